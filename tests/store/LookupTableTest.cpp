/*
 * Pins down the fixed texts that stand for the numeric codes in the records. A code is simply a
 * position in its table, so the tests check single codes through TableText, then the whole of each
 * table in order, and last the codes just outside the tables.
 */
#include "StoreTest.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

// Takes several tables at their last code, such as 16, 10, 24 and 14, where a missing entry would
// show first. The texts are compared by content and not by pointer. Codes without a meaning, such
// as squad 3, give an empty text and no error.
TEST(LookupTables, HoldTheTextsOfTheirCodes) {
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {
        {TableText(StaffJobNames, 0), "Invalid"},
        {TableText(StaffJobNames, 16), "Retired"},
        {TableText(SquadNames, 3), ""},
        {TableText(SquadNames, 10), "Nation Man B + Reserve Squad"},
        {TableText(FormationNames, 3), "4-4-2"},
        {TableText(RegionNames, 24), "Spain"},
        {TableText(AreaNames, 4), "Cenrtal America"},
        {TableText(AreaNames, 14), "UK and Ireland"},
        {TableText(SelectionStatusNames, 4), ""},
        {TableText(SelectionStatusNames, 5), "Selected Background, All Divisions Active"},
        {TableText(DevelopmentStateNames, 2), "Third World"},
        {TableText(ProfessionalStatusNames, 1), "Semi-Pro"},
        {TableText(MatchDayNames, 0), "None"},
        {TableText(MatchDayNames, 5), "THUR"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(c.text, c.expected);
}

// Compares each table as a whole, so an entry that is added, dropped or moved fails the test. The
// empty texts must stay in place: without the two at 3 and 4, "Nation Man + Senior Squad" would
// slip from code 5 to code 3 and records holding a 5 would show another squad.
TEST(LookupTables, HoldEveryTextInCodeOrder) {
    // The tables differ in length; copying each into a vector of strings lets one struct hold them
    // all and makes the comparison cover length as well as content.
    auto texts = [](const auto& table) {
        return std::vector<std::string>(table.begin(), table.end());
    };
    using Texts = std::vector<std::string>;
    const struct {
        const char* table;
        Texts held, expected;
    } tables[] = {
        {"StaffJobNames",
         texts(StaffJobNames),
         {"Invalid", "Chairman", "Managing Director", "General Manager", "Director Of Football",
          "Manager", "Assistant Manager", "Reserve Team Manager", "Coach", "Scout", "Physio",
          "Player", "Player - Manager", "Player - Assistant Manager",
          "Player - Reserve Team Manager", "Player - Coach", "Retired"}},
        {"SquadNames",
         texts(SquadNames),
         {"Invalid Squad", "Senior Squad", "Reserve Squad", "", "", "Nation Man + Senior Squad",
          "Nation Man + Reserve Squad", "", "", "Nation Man B + Senior Squad",
          "Nation Man B + Reserve Squad"}},
        {"FormationNames",
         texts(FormationNames),
         {"None", "5-3-2 Sw", "5-3-2", "4-4-2", "4-3-3", "4-2-4", "3-5-2", "4-1-2-1-2", "4-5-1",
          "3-4-3"}},
        {"RegionNames",
         texts(RegionNames),
         {"none",           "Africa",          "Asia",          "Balkan",
          "Brazil",         "Britain",         "Caribbean",     "Central America",
          "Eastern Europe", "France",          "Germany",       "Holland",
          "Italy",          "Japan",           "Middle East",   "North Africa",
          "North America",  "Northern Europe", "Oceania",       "Russia",
          "Scandinavia",    "South Africa",    "South America", "Southern Europe",
          "Spain"}},
        {"AreaNames",
         texts(AreaNames),
         {"none", "Africa", "Asia", "Caribbean", "Cenrtal America", "Central Europe",
          "Eastern Europe", "Middle East", "North Africa", "North America", "Oceania",
          "Scandinavia", "South America", "Southern Europe", "UK and Ireland"}},
        {"SelectionStatusNames",
         texts(SelectionStatusNames),
         {"Not Selected", "Selected Background", "Selected Foreground", "", "",
          "Selected Background, All Divisions Active",
          "Selected Foreground, All Divisions Active"}},
        {"DevelopmentStateNames",
         texts(DevelopmentStateNames),
         {"Developed", "Developing", "Third World"}},
        {"ProfessionalStatusNames",
         texts(ProfessionalStatusNames),
         {"Professional", "Semi-Pro", "Amateur"}},
        {"MatchDayNames",
         texts(MatchDayNames),
         {"None", "SUN", "MON", "TUE", "WED", "THUR", "FRI", "SAT"}},
    };
    for (const auto& t : tables)
        EXPECT_EQ(t.held, t.expected) << t.table;
}

// 17, 7 and 15 are the lengths of their tables and so the first codes past the end, the last valid
// ones being 16, 6 and 14. -1 must be caught too and not be turned into a large unsigned index.
TEST(LookupTables, ACodeOutsideItsTableIsARangeError) {
    EXPECT_THROW(TableText(StaffJobNames, 17), ERangeError);
    EXPECT_THROW(TableText(SelectionStatusNames, 7), ERangeError);
    EXPECT_THROW(TableText(RegionNames, -1), ERangeError);
    EXPECT_THROW(TableText(AreaNames, 15), ERangeError);
}

} // namespace
