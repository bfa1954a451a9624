// Every numeric edit of every page: its caption, limits, length, display
// pattern and whether 0 shows as an empty box, as the user meets them.
#include "UiTest.h"

#include "TRxCalcEdit.h"

#include <QGroupBox>
#include <QLabel>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// Page indexes into UiTest::Frames().
enum Page { Continent, Official, City, Nation, Club, Staff, ClubComp, Stadium };

// Edits that share their settings; names[k] carries captions[k].
struct EditGroup {
    // The enumerators count from 0 and serve as vector indexes, so their order must stay that of
    // the frames Frames() returns; a swapped pair would search the wrong page for its names.
    Page page;
    // Object names as findChild() looks them up. Both lists need the same length, and the captions
    // are compared letter for letter with the text on the page.
    std::vector<std::string> names;
    std::vector<const char*> captions;
    // Compared with exact equality, which works because 0.5 and the whole numbers used here have
    // exact double values.
    double min, max;
    int decimals;
    const char* format;
    // Given separately because it does not follow from max: 200 goes with 4 for an official and
    // with 3 for a player, and MaxInt goes with both 9 and 6.
    int length;
    // Independent of min: of the edits that start at 0, the club competition's reputation has it
    // set and the stadium's capacities do not.
    bool zeroEmpty;
};

// Both ends count and no zeros are padded: ("edP", 0, 11) gives the twelve names edP0 to edP11.
// With last below first the result is empty.
std::vector<std::string> Numbered(const char* prefix, int first, int last) {
    std::vector<std::string> names;
    for (int k = first; k <= last; ++k)
        names.push_back(prefix + std::to_string(k));
    return names;
}

// The largest signed 32-bit value. A double holds it without rounding, so the equality check on
// MaxValue() can use it.
constexpr double MaxInt = 2147483647;

// Groups copies this list and the next while it is being initialized, so both have to stay defined
// above it.
const std::vector<const char*> AbilityCaptions = {"Current Ability", "Potential Ability"};
const std::vector<const char*> ReputationCaptions = {"Home Reputation", "Current Reputation",
                                                     "World Reputation"};

// Row order is free, since edits are found by name. A run of numbered edits has to be split where
// a setting changes: edSkills21, 32 and 42 stand alone because they stop at 20 with length 2,
// while the ranges 0-20, 22-31 and 33-41 around them go to 255 with length 3. A new edit on a page
// needs an entry here, or the closing loop of the test fails.
const EditGroup Groups[] = {
    {Continent, {"edStrength"}, {"Regional Strength"}, 0.5, 1, 2, "0.00", 4, false},
    {City, {"edAttraction"}, {"Attraction"}, 1, 20, 0, ",0", 2, true},
    {ClubComp, {"edReputation"}, {"Reputation"}, 0, 20, 0, ",0", 2, true},

    {Official,
     Numbered("edG", 0, 2),
     {"Current Ability", "Potential Ability", "Reputation"},
     1,
     200,
     0,
     ",0",
     4,
     true},
    {Official,
     Numbered("edA", 0, 6),
     {"Allowing Flow", "Discipline", "Impotant Matches", "Pressure", "Refereeing", "Running Line",
      "Timekeeping"},
     1,
     20,
     0,
     ",0",
     2,
     true},

    // The first capacity has no label: the group's title names it.
    {Stadium,
     {"edCap", "edSeatCap", "edExpCap"},
     {"Capacity", "Seating", "Expansion"},
     0,
     MaxInt,
     0,
     ",0",
     9,
     false},

    {Nation, {"edImportance"}, {"Game Importance"}, 0, 255, 0, ",0", 3, true},
    {Nation, {"edStandard"}, {"League Standard"}, 0, 20, 0, ",0", 2, true},
    {Nation, {"edReputation"}, {"Reputation"}, 0, 10000, 0, ",0", 6, true},

    {Club,
     {"edAvgAtt", "edMinAtt", "edMaxAtt"},
     {"Avg", "Min", "Max"},
     0,
     MaxInt,
     0,
     ",0",
     9,
     false},
    {Club, {"edTrain"}, {"Training"}, 1, 20, 0, ",0", 2, true},
    {Club, {"edRep"}, {"Reputation"}, 1, 10000, 0, ",0", 6, true},

    // Staff: person.
    {Staff, {"edIntA", "edIntG"}, {"Caps", "Goals"}, 0, 255, 0, ",0", 3, true},
    {Staff,
     Numbered("edS", 0, 7),
     {"Adaptability", "Ambition", "Determination", "Loyalty", "Pressure", "Professionalism",
      "Sportsmanship", "Temperament"},
     1,
     20,
     0,
     ",0",
     2,
     true},
    // Player.
    {Staff, Numbered("edPG", 0, 1), AbilityCaptions, 1, 200, 0, ",0", 3, true},
    {Staff, Numbered("edPG", 2, 4), ReputationCaptions, 1, 10000, 0, ",0", 6, true},
    {Staff,
     Numbered("edP", 0, 11),
     {"Goalkeeper", "Sweeper", "Defender", "Defensive Midfielder", "Midfielder",
      "Attacking Midfielder", "Attacker", "Wing Back", "Right Side", "Left Side", "Central",
      "Free Role"},
     1,
     20,
     0,
     ",0",
     2,
     true},
    // Skills: 0 shows as 0 also while edited; three of them only go to 20.
    {Staff,
     Numbered("edSkills", 0, 20),
     {"Acceleration",    "Aggression", "Agility",   "Anticipation", "Balance",   "Bravery",
      "Consistency",     "Corners",    "Crossing",  "Decisions",    "Dirtiness", "Dribbling",
      "Finishing",       "Flair",      "FreeKicks", "Hadling",      "Heading",   "ImportantMatches",
      "InjuryProneness", "Jumping",    "Leadership"},
     0,
     255,
     0,
     ",0",
     3,
     false},
    {Staff, {"edSkills21"}, {"LeftFoot"}, 0, 20, 0, ",0", 2, false},
    {Staff,
     Numbered("edSkills", 22, 31),
     {"LongShots", "Marking", "Movement", "NaturalFitness", "OneOnOnes", "Pace", "Passing",
      "Penalties", "Positioning", "Reflexes"},
     0,
     255,
     0,
     ",0",
     3,
     false},
    {Staff, {"edSkills32"}, {"RightFoot"}, 0, 20, 0, ",0", 2, false},
    {Staff,
     Numbered("edSkills", 33, 41),
     {"Stamina", "Strength", "Tackling", "Teamwork", "Technique", "ThrowIns", "Versatility",
      "Vision", "WorkRate"},
     0,
     255,
     0,
     ",0",
     3,
     false},
    {Staff, {"edSkills42"}, {"Morale"}, 0, 20, 0, ",0", 2, false},
    // Non-player.
    {Staff, Numbered("edNG", 0, 1), AbilityCaptions, 1, 200, 0, ",0", 3, true},
    {Staff, Numbered("edNG", 2, 4), ReputationCaptions, 1, 10000, 0, ",0", 6, true},
    {Staff,
     Numbered("edNA", 0, 20),
     {"Attacking",         "Business",      "Coaching",   "Coaching Gks", "Coaching Technique",
      "Directness",        "Discipline",    "Free Roles", "Interference", "Judgement",
      "Judging Potencial", "Man Hadling",   "Marking",    "Motivation",   "Offside",
      "Patience",          "Physiotherapy", "Pressing",   "Resources",    "Tactics",
      "Youngsters"},
     0,
     255,
     0,
     ",0",
     3,
     true},
    // Contracts.
    {Staff,
     {"edWage1", "edGoalB1", "edAsstB1", "edCleanB1", "edWage2", "edGoalB2", "edAsstB2",
      "edCleanB2"},
     {"Wage", "Goal Bonus", "Assists Bonus", "Clean Bonus", "Wage", "Goal Bonus", "Assists Bonus",
      "Clean Bonus"},
     0,
     MaxInt,
     0,
     ",0.##",
     6,
     false},
};

// What names an edit on the screen: the label it is the buddy of, or for an
// edit without one the group box that holds it.
QString CaptionOf(const QWidget* frame, const TRxCalcEdit* edit) {
    // Searches the whole frame, because a buddy need not share its edit's parent. A label always
    // wins over a group title.
    for (const QLabel* label : frame->findChildren<QLabel*>())
        if (label->buddy() == edit)
            return label->text();
    // Looks at the direct parent only; a group box further up does not count. This is how edCap
    // gets "Capacity".
    if (const auto* group = qobject_cast<const QGroupBox*>(edit->parentWidget()))
        return group->title();
    // An empty caption matches no entry of the table, so an edit that nothing names fails the
    // comparison.
    return QString();
}

// Adds nothing to the base; the class exists to give the test its suite name.
class NumericEditTable : public UiTest {};

// Compares in both directions: first each table entry against the page, noting its name, then each
// numeric edit found on a page against the noted names. The first pass catches missing or changed
// edits, the second catches edits that were added without an entry.
TEST_F(NumericEditTable, EveryEditOfEveryPageHasItsCaptionLimitsLengthAndPattern) {
    // No record is selected afterwards; what is checked are the settings the edits have once
    // loading is done.
    Load(GenerateWorld(SmallWorld()));
    ASSERT_TRUE(Errors().isEmpty());
    const std::vector<TVirtualFrame*> frames = Frames();
    // Kept per page because names repeat: edReputation exists on both the nation and the club
    // competition page, and one common set would let either entry vouch for the other.
    std::map<Page, std::set<std::string>> listed;

    for (const EditGroup& g : Groups) {
        // captions is indexed with the positions of names below, so a shorter caption list would
        // be read past its end.
        ASSERT_EQ(g.names.size(), g.captions.size()) << g.names.front();
        const TVirtualFrame* frame = frames[static_cast<std::size_t>(g.page)];
        for (std::size_t k = 0; k < g.names.size(); ++k) {
            const std::string& name = g.names[k];
            SCOPED_TRACE(frame->objectName().toStdString() + "." + name);
            listed[g.page].insert(name);
            // Matches on type as well as name and searches nested widgets too. A widget of this
            // name but another class yields null, which has to end the test before the edit is
            // used.
            const auto* edit = frame->findChild<TRxCalcEdit*>(QString::fromStdString(name));
            ASSERT_NE(edit, nullptr);
            EXPECT_EQ(CaptionOf(frame, edit), g.captions[k]);
            EXPECT_EQ(edit->MinValue(), g.min);
            EXPECT_EQ(edit->MaxValue(), g.max);
            EXPECT_EQ(edit->DecimalPlaces(), g.decimals);
            EXPECT_EQ(edit->DisplayFormat(), g.format);
            EXPECT_EQ(edit->MaxLength(), g.length);
            EXPECT_EQ(edit->ZeroEmpty(), g.zeroEmpty);
        }
    }

    // No page holds a numeric edit the table does not know.
    for (std::size_t page = 0; page < frames.size(); ++page)
        for (const TRxCalcEdit* edit : frames[page]->findChildren<TRxCalcEdit*>())
            EXPECT_TRUE(listed[static_cast<Page>(page)].count(edit->objectName().toStdString()))
                << frames[page]->objectName().toStdString() << " holds "
                << edit->objectName().toStdString();
}

} // namespace
