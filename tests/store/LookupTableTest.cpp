#include "StoreTest.h"

#include <cstring>

namespace {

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

TEST(LookupTables, ACodeOutsideItsTableIsARangeError) {
    EXPECT_THROW(TableText(StaffJobNames, 17), ERangeError);
    EXPECT_THROW(TableText(SelectionStatusNames, 7), ERangeError);
    EXPECT_THROW(TableText(RegionNames, -1), ERangeError);
    EXPECT_THROW(TableText(AreaNames, 15), ERangeError);
}

} // namespace
