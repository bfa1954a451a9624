/*
 * Exercises the person page: which tabs and values it shows, how it fails on bad records, what
 * Save writes, and its search, pickers and focus order. Tests prepare `world`, call LoadWorld,
 * show a person by Show, a list line or a search, and then act on the controls. A person's data is
 * spread over several tables, so one Save may write the person, player, non-player, preference and
 * contract records. Most saving tests build a second World with the expected changes and compare
 * the complete file with it. Derived fixtures add known names or preference entries in their
 * SetUp.
 */
#include "UiTest.h"

#include "EditButton.h"
#include "Guard.h"
#include "ModalWatcher.h"
#include "TComboBox.h"
#include "TComboEdit.h"
#include "TDateEdit.h"
#include "TListBox.h"
#include "TRxCalcEdit.h"
#include "TSpeedButton.h"
#include "TestWaits.h"
#include "krClubFrame.h"
#include "krClubSelect.h"
#include "krControls.h"
#include "krStaffFrame.h"
#include "krStaffSelect.h"
#include "krStore.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// Goes through the program's own conversion, so it cannot reveal a mistake there.
// BirthDatesConvertBothWays checks that conversion against written-out values.
GameDate DateOf(int year, int month, int day) {
    GameDate g;
    DateToGameDate(g, EncodeDate(year, month, day));
    return g;
}

// The first byte at which two files differ, or -1.
long FirstDifference(const std::string& a, const std::string& b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t k = 0; k < n; ++k)
        if (a[k] != b[k])
            return static_cast<long>(k);
    // When one file is the beginning of the other, they differ at the end of the shorter: "abc"
    // and "abcd" give 3.
    return a.size() == b.size() ? -1 : static_cast<long>(n);
}

// Expectations throughout depend on the sizes and links noted here. With 80 players, for example,
// 79 is the last valid player index and 80 the first invalid one.
class StaffFrameTest : public UiTest {
protected:
    // SmallWorld: people 0..79 play (player part k = person k), people 76..105
    // have non-player part k - 76, people 0..89 preference record k = person k;
    // 6 nations, 18 clubs, 120 people, 100 contracts.
    World world = GenerateWorld(SmallWorld());
    // Null until LoadWorld has run.
    TStaffFrame* frame = nullptr;

    // Call it after all changes to `world`, since the page sees only what was loaded. The check
    // for errors makes sure that later ones come from the test's own steps.
    void LoadWorld() {
        Load(world);
        frame = MainForm->StaffFrame;
        ASSERT_TRUE(Errors().isEmpty());
    }
    // Lists one person and shows them, as a jump from another page does.
    void Show(int person) {
        frame->ClearList();
        frame->AddItem(person);
        frame->ShowItem(0);
    }
    void ViewAll() { QTest::mouseClick(frame->btLoadAll, Qt::LeftButton); }
    void ClickLine(int line) {
        // An item view receives its mouse events through the viewport, and visualRect is given in
        // the viewport's coordinates.
        const QRect r = frame->ItemsList->visualRect(frame->ItemsList->model()->index(line, 0));
        QTest::mouseClick(frame->ItemsList->viewport(), Qt::LeftButton, {}, r.center());
    }
    // This name hides the SearchFor that takes a frame as well, so tests in this class call it
    // with the text alone.
    void SearchFor(const QString& text) {
        frame->SearchEdit->setText(text);
        QTest::keyClick(frame->SearchEdit, Qt::Key_Return);
    }
    void Save() { QTest::mouseClick(frame->btUpdate, Qt::LeftButton); }

    template <typename T> T* Child(const char* name) const {
        // Uses EXPECT because an ASSERT cannot return from a function with a result. A wrong name
        // therefore gives a failure and a null pointer to the caller.
        T* w = frame->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    TRxCalcEdit* Edit(const char* name) const { return Child<TRxCalcEdit>(name); }
    TComboEdit* Picker(const char* name) const { return Child<TComboEdit>(name); }
    bool TabShown(QWidget* sheet) const {
        // Tabs of missing parts stay in the tab widget and are only hidden, so their presence says
        // nothing.
        return frame->StaffPages->isTabVisible(frame->StaffPages->indexOf(sheet));
    }

    // Hands the person exactly these contracts, in file order.
    void GiveContracts(int person, const std::vector<int>& contracts) {
        // Contracts the world generator gave the person are released first; otherwise they could
        // become the main or second contract. The listed ones are taken from whoever held them.
        // Must be called before LoadWorld.
        for (TcmContractRec& c : world.Contracts)
            if (c.StaffIndex == person)
                c.StaffIndex = -1;
        for (int j : contracts)
            world.Contracts[static_cast<std::size_t>(j)].StaffIndex = person;
    }

    // The file holds the savegame of `expected` byte for byte.
    void ExpectFileHolds(const World& expected) const {
        // Compares the position of the first difference and not the contents, so a failure prints
        // an offset instead of two files.
        EXPECT_EQ(FirstDifference(file->Bytes(), expected.Builder().Build()), -1);
    }
    TcmStaffRec StaffInFile(int person) const {
        TcmStaffRec r;
        // The bytes are kept in a variable because the pointer passed to memcpy must stay valid.
        // The record's size in memory has to equal its size in the file for the offset to be
        // right.
        const std::string bytes = file->Bytes();
        std::memcpy(&r, bytes.data() + cmStaffs.DataOffset + sizeof r * person, sizeof r);
        return r;
    }
};

// ---- what the person page shows ----------------------------------------------

TEST_F(StaffFrameTest, ShowsNumbersNameBirthCapsAndMentalValuesOfTheLineChosen) {
    // Person 78 both plays and has a non-player part, 78 - 76 = 2, which is where the "78 / 2"
    // below comes from.
    TcmStaffRec& s = world.Staff[78];
    s.BirthDate = DateOf(1973, 11, 27);
    s.InternationalCaps = 255;
    s.InternationalGoals = 0;
    LoadWorld();
    ViewAll();
    ClickLine(78);
    EXPECT_EQ(frame->edId->text(), "78");
    EXPECT_EQ(frame->edId2->text(), "78 / 2");
    EXPECT_EQ(frame->edName->text(), ListText(cmStaffs.DisplayNames[78]));
    EXPECT_EQ(frame->NameTag(), 78);
    EXPECT_EQ(frame->edDateOfBirth->Date(), EncodeDate(1973, 11, 27));
    EXPECT_EQ(frame->edIntA->Value(), 255);
    EXPECT_EQ(frame->edIntG->text(), "0");
    for (std::size_t k = 0; k < 8; ++k)
        EXPECT_EQ(frame->MentalEdits[k]->Value(), s.MentalAttributes[static_cast<int64_t>(k)]);
    // Caps of 0 is an empty box while the edit has the focus.
    ASSERT_TRUE(ActivateAndWait(MainForm));
    // Setting the focus works only in an active window, hence the wait before it. The same field
    // showed "0" above while it had no focus.
    frame->edIntG->setFocus();
    EXPECT_EQ(frame->edIntG->text(), "");
}

TEST_F(StaffFrameTest, TheClubLineNamesClubJobAndSquadOrSaysThereIsNone) {
    struct Case {
        int32_t club;
        uint8_t job, squad;
        const char* line;
        bool enabled;
        int32_t tag; // after the cases before
    };
    // The order matters, because the Tag is written only for a club inside the table. The 4 of the
    // first case is therefore still there after -1, 18 and -7, and the disabled button keeps it
    // from being used.
    const Case cases[] = {
        {4, 8, 1, "Kickers / Coach / Senior Squad", true, 4},
        {-1, 17, 11, "no club job", false, 4},    // job and squad not read; the Tag stays
        {4, 8, 3, "Kickers / Coach / ", true, 4}, // an empty squad text
        {18, 8, 1, "none", false, 4},             // beyond the club table
        {-7, 8, 1, "none", false, 4},
    };
    SetText(world.Clubs[4].ShortName, "Kickers");
    // Each case gets a person of its own from 100 on, so all of them can be loaded at once.
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        TcmStaffRec& s = world.Staff[100 + k];
        s.ClubIndex = cases[k].club;
        s.JobIndex = cases[k].job;
        s.SquadIndex = cases[k].squad;
    }
    LoadWorld();
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        SCOPED_TRACE(cases[k].line);
        Show(static_cast<int>(100 + k));
        EXPECT_FALSE(frame->EditPanel->isHidden());
        EXPECT_EQ(frame->edClub->text(), cases[k].line);
        EXPECT_EQ(frame->btClub->isEnabled(), cases[k].enabled);
        EXPECT_EQ(frame->btClub->Tag, cases[k].tag);
    }
    // The last case left the button disabled, so a person with a valid club is shown again before
    // the click.
    Show(100);
    QTest::mouseClick(frame->btClub, Qt::LeftButton);
    EXPECT_EQ(MainForm->MainPageControl->currentWidget(), MainForm->SheetClub);
    EXPECT_EQ(MainForm->ClubFrame->ShownRecord(), 4);
    EXPECT_TRUE(Errors().isEmpty());
}

TEST_F(StaffFrameTest, NationListsHoldEveryNationOnceAfterARepeatedSetUp) {
    SetText(world.Nations[0].AltName, "Altland");
    std::memset(world.Nations[5].AltName, 'z', sizeof world.Nations[5].AltName);
    LoadWorld();
    // Loading has already filled the lists. A second set-up has to refill them and not append, or
    // the counts would be doubled.
    frame->InitControls();
    ASSERT_EQ(frame->edNation->Count(), 6);
    // "none" takes item 0 of the second list, so nation k is item k there but one further down:
    // nation 0 is item 1 and nation 5 is item 6.
    ASSERT_EQ(frame->edSecondNation->Count(), 7);
    EXPECT_EQ(frame->edNation->itemText(0), "Altland");
    EXPECT_EQ(frame->edSecondNation->itemText(0), "none");
    EXPECT_EQ(frame->edSecondNation->itemText(1), "Altland");
    // The name fills all 26 bytes without a terminating zero, and the text must end with the
    // field.
    EXPECT_EQ(frame->edNation->itemText(5), QString(26, 'z'));
}

TEST_F(StaffFrameTest, NationsSelectTheirItemAndOnlyANationOfTheTableLeadsToIt) {
    struct Case {
        int32_t nation, second;
        int nationItem;
        bool nationButton;
        int secondItem;
        bool secondButton;
        int32_t savedNation, savedSecond;
    };
    // The first list saves its item number and the second its item number minus one. No selection
    // is item -1, so it saves -1 in the first and -1 - 1 = -2 in the second, whatever was stored
    // before.
    const Case cases[] = {
        {2, -1, 2, true, 0, false, 2, -1},
        {2, 0, 2, true, 1, true, 2, 0},
        {0, 5, 0, true, 6, true, 0, 5},
        {2, -5, 2, true, -1, false, 2, -2},   // nothing selected saves -2
        {6, 6, -1, false, -1, false, -1, -2}, // both beyond the table
        {-3, INT_MAX, -1, false, -1, false, -1, -2},
    };
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        world.Staff[10 + k].NationIndex = cases[k].nation;
        world.Staff[10 + k].SecondNationIndex = cases[k].second;
    }
    LoadWorld();
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        SCOPED_TRACE(k);
        const Case& c = cases[k];
        Show(static_cast<int>(10 + k));
        EXPECT_EQ(frame->edNation->ItemIndex(), c.nationItem);
        EXPECT_EQ(frame->btNation1->isEnabled(), c.nationButton);
        EXPECT_EQ(frame->edSecondNation->ItemIndex(), c.secondItem);
        EXPECT_EQ(frame->btNation2->isEnabled(), c.secondButton);
        // Unlike the club button, these take the stored index as their Tag even when it is out of
        // range; only the disabled state keeps it from being followed.
        EXPECT_EQ(frame->btNation1->Tag, c.nation);
        EXPECT_EQ(frame->btNation2->Tag, c.second);
        Save();
        // Read from the file and not from the controls, since the selection is turned into an
        // index only on saving.
        const TcmStaffRec saved = StaffInFile(static_cast<int>(10 + k));
        EXPECT_EQ(saved.NationIndex, c.savedNation);
        EXPECT_EQ(saved.SecondNationIndex, c.savedSecond);
    }
    EXPECT_TRUE(Errors().isEmpty());
}

TEST_F(StaffFrameTest, BirthDatesConvertBothWays) {
    world.Staff[3].BirthDate = {363, 1899, 0}; // 30 December 1899: the null date
    LoadWorld();
    Show(3);
    EXPECT_EQ(frame->edDateOfBirth->text(), "");

    struct Case {
        std::function<void(TDateEdit*)> enter;
        GameDate saved;
    };
    // Days count from 0: 29 February is the 60th day and is stored as 59. The year 1900 is not a
    // leap year, so its last day is 364 with a leap mark of 0. An empty or incomplete text such as
    // "99" is saved as the null date.
    const Case cases[] = {
        {[](TDateEdit* e) { e->setText(""); }, {363, 1899, 0}},
        {[](TDateEdit* e) { e->setText("99"); }, {363, 1899, 0}},
        {[](TDateEdit* e) { e->SetDate(EncodeDate(2000, 2, 29)); }, {59, 2000, 1}},
        {[](TDateEdit* e) { e->SetDate(EncodeDate(1900, 12, 31)); }, {364, 1900, 0}},
    };
    for (const Case& c : cases) {
        // Showing the person again discards the previous case's edit and loads what that case
        // saved.
        Show(4);
        c.enter(frame->edDateOfBirth);
        Save();
        const GameDate saved = StaffInFile(4).BirthDate;
        EXPECT_EQ(saved.DayOfYear, c.saved.DayOfYear);
        EXPECT_EQ(saved.Year, c.saved.Year);
        EXPECT_EQ(saved.LeapYear, c.saved.LeapYear);
    }
}

// ---- which tabs a person has ---------------------------------------------------

TEST_F(StaffFrameTest, TabsAreShownForThePartsAPersonHasAndComeBackInTheirPlace) {
    struct Case {
        int person;
        int32_t player, nonPlayer, preferences;
        std::vector<int> contracts;
        const char* id2;
        std::vector<QString> tabs; // shown, in order
        bool secondGroup;
    };
    // The numbers in id2 are the links as stored, even when they lead nowhere. Person 103 has each
    // link exactly one past its table: 80 players, 30 non-players and 90 preference records.
    const Case cases[] = {
        {100, -1, 7, -1, {}, "-1 / 7", {"Staff", "Non-Player"}, false},
        {101,
         3,
         -1,
         5,
         {10},
         "3 / -1",
         {"Staff", "Player", "Skills", "Preferences", "Contract(s)"},
         false},
        {102,
         3,
         7,
         5,
         {11, 12},
         "3 / 7",
         {"Staff", "Player", "Skills", "Non-Player", "Preferences", "Contract(s)"},
         true},
        // Links beyond their tables count as no such part.
        {103, 80, 30, 90, {}, "80 / 30", {"Staff"}, false},
        {104, -2, INT_MIN, -1, {}, "-2 / -2147483648", {"Staff"}, false},
    };
    for (const Case& c : cases) {
        TcmStaffRec& s = world.Staff[static_cast<std::size_t>(c.person)];
        s.PlayerDataIndex = c.player;
        s.NonPlayerDataIndex = c.nonPlayer;
        s.PreferencesIndex = c.preferences;
        // An empty list matters too: it removes generated contracts, which would otherwise add a
        // contract tab.
        GiveContracts(c.person, c.contracts);
    }
    LoadWorld();
    // Twice over, so each tab is removed and shown again.
    for (int round = 0; round < 2; ++round) {
        // In the second round the first person follows one with hardly any tabs, so tabs have to
        // come back in their original order and not at the end.
        for (const Case& c : cases) {
            SCOPED_TRACE(c.id2);
            // The tab the user looks at may be one the next person lacks.
            if (TabShown(frame->NonPlayerSheet))
                frame->StaffPages->setCurrentWidget(frame->NonPlayerSheet);
            Show(c.person);
            EXPECT_EQ(frame->edId2->text(), c.id2);
            // The tabs are gathered from left to right, so the comparison checks their order as
            // well as their presence.
            std::vector<QString> shown;
            for (int t = 0; t < frame->StaffPages->count(); ++t)
                if (frame->StaffPages->isTabVisible(t))
                    shown.push_back(frame->StaffPages->tabText(t));
            EXPECT_EQ(shown, c.tabs);
            // If the tab in use was hidden for this person, the page must have moved to one that
            // is still shown.
            EXPECT_TRUE(frame->StaffPages->isTabVisible(frame->StaffPages->currentIndex()));
            EXPECT_TRUE(frame->StaffPages->currentWidget()->isVisible());
            // The contract sheet is usually not the current one, so isVisible would be false
            // either way. isVisibleTo tells whether the group would show once its sheet does.
            EXPECT_EQ(frame->GroupBox2->isVisibleTo(frame->ContractSheet), c.secondGroup);
        }
    }
    EXPECT_TRUE(Errors().isEmpty());
}

TEST_F(StaffFrameTest, AMainContractIsTheFirstAndASecondTheLastOfAPersonsContracts) {
    // With three contracts the page has room for two: number 40 is shown nowhere, and its wage of
    // 2222 must not turn up.
    GiveContracts(5, {20, 40, 60});
    world.Contracts[20].Wage = 1111;
    world.Contracts[40].Wage = 2222;
    world.Contracts[60].Wage = 3333;
    SetText(world.Clubs[2].ShortName, "Firsts");
    SetText(world.Clubs[3].ShortName, "Thirds");
    world.Contracts[20].ClubIndex = 2;
    world.Contracts[60].ClubIndex = 3;
    GiveContracts(6, {30});
    // This contract combines three values that cannot be shown as they are: an unknown club reads
    // "none", a negative wage 0 and the null date an empty box.
    world.Contracts[30].ClubIndex = 18; // beyond the club table
    world.Contracts[30].Wage = -100;
    world.Contracts[30].DateJoined = {363, 1899, 0};
    LoadWorld();
    Show(5);
    EXPECT_EQ(frame->edClubContract1->text(), "Firsts");
    EXPECT_EQ(frame->edWage1->Value(), 1111);
    EXPECT_EQ(frame->edClubContracted2->text(), "Thirds");
    EXPECT_EQ(frame->edWage2->Value(), 3333);
    Show(6);
    EXPECT_EQ(frame->edClubContract1->text(), "none");
    EXPECT_EQ(frame->edWage1->text(), "0");
    EXPECT_EQ(frame->edDateJoin1->text(), "");
    EXPECT_TRUE(Errors().isEmpty());
}

TEST_F(StaffFrameTest, NonPlayerTabShowsTheFormationAndSkillsShowZeroWhileEdited) {
    // Person 78 has non-player part 2 and person 79 has part 3, so these two records are seen by
    // showing those people.
    world.NonPlayers[2].PreferredFormation = 3;
    world.NonPlayers[3].PreferredFormation = 0;
    world.NonPlayers[2].NonPlayerAttributes.Set(0, 0);
    world.Players[78].Skills.Set(0, 0);
    LoadWorld();
    Show(79);
    EXPECT_EQ(frame->edFormation->text(), "None");
    Show(78);
    EXPECT_EQ(frame->edFormation->text(), "4-4-2");

    ASSERT_TRUE(ActivateAndWait(MainForm));
    // The sheet must be the current one, because a widget on a hidden page cannot take the focus.
    frame->StaffPages->setCurrentWidget(frame->SkillsSheet);
    frame->SkillEdits[0]->setFocus();
    EXPECT_EQ(frame->SkillEdits[0]->text(), "0");
    frame->StaffPages->setCurrentWidget(frame->NonPlayerSheet);
    frame->NonPlayerAttributeEdits[0]->setFocus();
    // The two kinds of edit differ on purpose in this test: a focused skill keeps its "0", while a
    // focused non-player attribute of 0 is an empty box.
    EXPECT_EQ(frame->NonPlayerAttributeEdits[0]->text(), "");
}

// ---- errors that stop ShowItem ---------------------------------------------------

struct ShowErrorCase {
    // Also becomes part of the test's name, so it may hold only letters, digits and underscores.
    const char* what;
    std::function<void(World&)> spoil; // person 0
    const char* error;
};

// GoogleTest finds this overload through the argument's type and prints the name, where it would
// otherwise dump the struct's bytes.
void PrintTo(const ShowErrorCase& c, std::ostream* os) {
    *os << c.what;
}

// A club beyond its table is merely shown as "none", but a bad job, squad, formation or favourite
// person raises an error. The person index 120 is one past the 120 people. A year of 0 cannot be
// encoded as a date.
const ShowErrorCase ShowErrorCases[] = {
    {"Job", [](World& w) { w.Staff[0].JobIndex = 17; }, "Range check error."},
    {"Squad", [](World& w) { w.Staff[0].SquadIndex = 11; }, "Range check error."},
    {"Formation",
     [](World& w) {
         // Person 0 has no non-player part in the generated world, and the formation is read only
         // for someone who has one.
         w.Staff[0].NonPlayerDataIndex = 4;
         w.NonPlayers[4].PreferredFormation = 10;
     },
     "Range check error."},
    {"FavouritePerson", [](World& w) { w.Preferences[0].FavoriteStaff.Set(1, 120); },
     "Range check error."},
    {"BirthYear", [](World& w) { w.Staff[0].BirthDate.Year = 0; },
     "Invalid argument to date encode."},
    {"ContractYear",
     [](World& w) {
         // Every contract of the person is spoilt, so it does not matter which of them the page
         // shows.
         for (TcmContractRec& c : w.Contracts)
             if (c.StaffIndex == 0)
                 c.DateExpires.Year = 0;
     },
     "Invalid argument to date encode."},
};

class StaffShowErrorTest : public StaffFrameTest,
                           public ::testing::WithParamInterface<ShowErrorCase> {};

TEST_P(StaffShowErrorTest, StopsShowItemAndLeavesNothingToSave) {
    TcmStaffRec& s = world.Staff[0]; // player 0, preferences 0, a contract
    // Job and squad are read only for a person with a club. All three are made valid here, before
    // spoil runs, so that the one spoilt value is the only cause of the error.
    s.ClubIndex = 1;
    s.JobIndex = 8;
    s.SquadIndex = 1;
    world.Contracts[0].StaffIndex = 0;
    GetParam().spoil(world);
    LoadWorld();
    const std::string before = file->Bytes();

    ViewAll(); // person 0 is the first line
    // Exactly one message is expected: showing stops at the first error and does not go on to
    // collect more.
    EXPECT_EQ(Errors(), QStringList{GetParam().error});
    EXPECT_TRUE(frame->EditPanel->isHidden());
    EXPECT_TRUE(frame->ItemsList->isHidden());
    EXPECT_EQ(frame->ShownRecord(), -1);

    // Another person shown completely, then the spoilt one: its Tag is set
    // while the later controls hold the other person's values.
    frame->ShowItem(1);
    ASSERT_EQ(frame->ShownRecord(), 1);
    // An unsaved value of person 1. If the save below went ahead with the Tag of 0, this 99 would
    // be written to person 0.
    frame->edIntA->SetValue(99);
    Guard([this] { frame->ShowItem(0); }); // as a click on its line runs it
    EXPECT_EQ(frame->NameTag(), 0);
    EXPECT_TRUE(frame->EditPanel->isHidden());
    // Called directly because the button's panel is hidden. The Tag names a valid person at this
    // point, and still nothing may be written.
    frame->btUpdateClick();
    EXPECT_EQ(file->Bytes(), before);
    // One error came from View All and one from ShowItem, so the save itself added none.
    EXPECT_EQ(Errors().size(), 2);
}

// Each case runs as its own test with a fresh world and window, named after its `what`.
INSTANTIATE_TEST_SUITE_P(Spoilt, StaffShowErrorTest, ::testing::ValuesIn(ShowErrorCases),
                         [](const auto& info) { return std::string(info.param.what); });

// ---- saving ------------------------------------------------------------------------

TEST_F(StaffFrameTest, SavingUneditedWritesStoredValuesClampedAndLeavesEveryOtherByte) {
    // Person 78: player 78, non-player 2, preferences 78, one contract.
    GiveContracts(78, {33});
    // The values below lie partly outside and partly at the edge of what the edits accept, spread
    // over all the records this person reaches.
    TcmStaffRec& s = world.Staff[78];
    s.MentalAttributes.Set(0, 0);
    s.MentalAttributes.Set(1, -1); // the byte 0xFF
    s.MentalAttributes.Set(2, 25);
    s.InternationalCaps = 0;
    TcmPlayerRec& p = world.Players[78];
    p.Skills.Set(5, 255);
    p.Skills.Set(21, 25); // LeftFoot
    p.Skills.Set(42, 21); // Morale
    p.Skills.Set(0, 0);
    p.PositionRatings.Set(0, 0);
    p.WorldReputation = 65535;
    world.NonPlayers[2].NonPlayerAttributes.Set(3, 0);
    world.NonPlayers[2].CurrentAbility = 0;
    world.Contracts[33].Wage = -100;
    world.Contracts[33].CleanSheetBonus = INT32_MAX;
    LoadWorld();
    Show(78);
    // The byte 0xFF is read as -1, not 255, because these values are signed, and so it goes up to
    // 1 and not down to 20.
    EXPECT_EQ(frame->MentalEdits[1]->text(), "1");
    EXPECT_EQ(frame->MentalEdits[2]->text(), "20");
    // Skills 21, 32 and 42 are limited to 20; this one may hold any byte value, so 255 passes
    // unchanged.
    EXPECT_EQ(frame->SkillEdits[5]->text(), "255");
    EXPECT_EQ(frame->SkillEdits[21]->text(), "20");
    EXPECT_EQ(frame->PositionEdits[0]->text(), "1");
    EXPECT_EQ(frame->edWage1->text(), "0");
    Save();

    // Only clamped fields are listed. Caps of 0, skills of 0 and 255, the attribute of 0 and the
    // bonus of INT32_MAX are within their limits and must come back as stored.
    World expected = world;
    expected.Staff[78].MentalAttributes.Set(0, 1);
    expected.Staff[78].MentalAttributes.Set(1, 1);
    expected.Staff[78].MentalAttributes.Set(2, 20);
    expected.Players[78].Skills.Set(21, 20);
    expected.Players[78].Skills.Set(42, 20);
    expected.Players[78].PositionRatings.Set(0, 1);
    expected.Players[78].WorldReputation = 10000;
    expected.NonPlayers[2].CurrentAbility = 1;
    expected.Contracts[33].Wage = 0;
    ExpectFileHolds(expected);
    EXPECT_TRUE(Errors().isEmpty());
}

TEST_F(StaffFrameTest, SaveCopiesEveryEditIntoItsOwnFieldOfEachRecord) {
    GiveContracts(78, {33, 44});
    LoadWorld();
    Show(78);
    // Copied after the contracts were handed out, so both worlds agree on them. From here each
    // edit is paired with the field it should reach.
    World expected = world;
    TcmStaffRec& s = expected.Staff[78];
    TcmPlayerRec& p = expected.Players[78];
    TcmNonPlayerRec& n = expected.NonPlayers[2];

    // Item 4 of the first list is nation 4, while item 0 of the second list is "none" and is saved
    // as -1.
    frame->edNation->SetItemIndex(4);
    s.NationIndex = 4;
    frame->edSecondNation->SetItemIndex(0);
    s.SecondNationIndex = -1;
    frame->edIntA->SetValue(201);
    s.InternationalCaps = 201;
    frame->edIntG->SetValue(17);
    s.InternationalGoals = 17;
    frame->edDateOfBirth->SetDate(EncodeDate(1976, 3, 1));
    s.BirthDate = DateOf(1976, 3, 1);
    // The values 2 to 9 all differ, so two edits that swapped their fields would be noticed. The
    // arrays below follow the same idea.
    for (int k = 0; k < 8; ++k) {
        frame->MentalEdits[static_cast<std::size_t>(k)]->SetValue(k + 2);
        s.MentalAttributes.Set(k, static_cast<int8_t>(k + 2));
    }
    // In each array the entries are current ability, potential ability, then home, current and
    // world reputation, as the assignments below the loop show.
    const int playerAbilities[] = {150, 199, 9999, 5000, 1};
    const int nonPlayerAbilities[] = {120, 130, 7000, 8000, 9000};
    for (std::size_t k = 0; k < 5; ++k) {
        frame->PlayerAbilityEdits[k]->SetValue(playerAbilities[k]);
        frame->NonPlayerAbilityEdits[k]->SetValue(nonPlayerAbilities[k]);
    }
    p.CurrentAbility = 150;
    p.PotentialAbility = 199;
    p.HomeReputation = 9999;
    p.CurrentReputation = 5000;
    p.WorldReputation = 1;
    n.CurrentAbility = 120;
    n.PotentialAbility = 130;
    n.HomeReputation = 7000;
    n.CurrentReputation = 8000;
    n.WorldReputation = 9000;
    for (int k = 0; k < 12; ++k) {
        frame->PositionEdits[static_cast<std::size_t>(k)]->SetValue(20 - k);
        p.PositionRatings.Set(k, static_cast<int8_t>(20 - k));
    }
    for (int k = 0; k < 43; ++k) {
        // The three skills limited to 20 get 21 % 19 = 2, 32 % 19 = 13 and 42 % 19 = 4. The others
        // run from 250 downwards, above the range of a signed byte, which would reveal a wrong
        // sign.
        const int v = (k == 21 || k == 32 || k == 42) ? k % 19 : 250 - k;
        frame->SkillEdits[static_cast<std::size_t>(k)]->SetValue(v);
        p.Skills.Set(k, static_cast<uint8_t>(v));
    }
    for (int k = 0; k < 21; ++k) {
        frame->NonPlayerAttributeEdits[static_cast<std::size_t>(k)]->SetValue(k * 12);
        n.NonPlayerAttributes.Set(k, static_cast<uint8_t>(k * 12));
    }
    // Contract 33 comes first in the file and fills the first group, and 44 comes last and fills
    // the second.
    TcmContractRec& c1 = expected.Contracts[33];
    TcmContractRec& c2 = expected.Contracts[44];
    frame->edWage1->SetValue(1000);
    c1.Wage = 1000;
    frame->edGoalB1->SetValue(2000);
    c1.GoalBonus = 2000;
    frame->edAsstB1->SetValue(3000);
    c1.AssistBonus = 3000;
    frame->edCleanB1->SetValue(4000);
    c1.CleanSheetBonus = 4000;
    frame->edDateJoin1->SetDate(EncodeDate(1996, 7, 14));
    c1.DateJoined = DateOf(1996, 7, 14);
    frame->edDateLeave1->SetDate(EncodeDate(2004, 12, 31));
    c1.DateExpires = DateOf(2004, 12, 31);
    // The largest 32-bit value must pass through the edit and back without rounding or overflow.
    frame->edWage2->SetValue(2147483647);
    c2.Wage = 2147483647;
    frame->edGoalB2->SetValue(6000);
    c2.GoalBonus = 6000;
    frame->edAsstB2->SetValue(0);
    c2.AssistBonus = 0;
    frame->edCleanB2->SetValue(8000);
    c2.CleanSheetBonus = 8000;
    // Date 0 is the null date, which the record stores as day 363 of 1899.
    frame->edDateJoin2->SetDate(0);
    c2.DateJoined = {363, 1899, 0};
    frame->edDateLeave2->SetDate(EncodeDate(2008, 2, 29));
    c2.DateExpires = DateOf(2008, 2, 29);
    Save();
    ExpectFileHolds(expected);

    // What the page shows from now on is what the file holds.
    Show(1);
    // Person 1 was shown in between, so the controls have been overwritten and these values must
    // have been read from the saved records.
    Show(78);
    EXPECT_EQ(frame->edCleanB2->Value(), 8000);
    EXPECT_EQ(frame->edWage2->Value(), 2147483647);
    EXPECT_EQ(frame->edDateLeave1->Date(), EncodeDate(2004, 12, 31));
    EXPECT_TRUE(Errors().isEmpty());
}

TEST_F(StaffFrameTest, SaveTouchesOnlyThePartsThePersonHasWhateverTheHiddenTabsHold) {
    TcmStaffRec& s = world.Staff[110];
    s.PlayerDataIndex = 80; // one past the player table
    s.NonPlayerDataIndex = -1;
    s.PreferencesIndex = 999;
    GiveContracts(110, {});
    LoadWorld();
    // Leaves the controls of the tabs hidden next full of person 78's values. A save that looked
    // at the controls without checking the links would write them into some record.
    Show(78); // fills every tab
    Show(110);
    frame->MentalEdits[7]->SetValue(13);
    Save();
    World expected = world;
    // The edited mental value is the one difference in the entire file; the links 80 and 999 also
    // have to stay as they are.
    expected.Staff[110].MentalAttributes.Set(7, 13);
    ExpectFileHolds(expected);
}

// ---- list and search ------------------------------------------------------------

class StaffSearchTest : public StaffFrameTest {
protected:
    // The base set-up runs first. The names are only put into `world` here, and each test still
    // calls LoadWorld itself, after any changes of its own.
    void SetUp() override {
        StaffFrameTest::SetUp();
        SetText(world.CommonNames[0].Name, "Pele");
        // Names made of blanks count as missing: person 5 below, who has both, is shown by the
        // common name alone.
        SetText(world.FirstNames[0].Name, "  ");
        SetText(world.SecondNames[0].Name, " ");
        SetText(world.FirstNames[1].Name, "\x8A"
                                          "ime"); // Š in the savegame's code page
        SetText(world.SecondNames[2].Name, "Nascimento");
        // Removes the generated common names, so that the people set below are the only ones who
        // can have a bracket in their display name.
        for (TcmStaffRec& r : world.Staff)
            r.CommonNameIndex = -1;
        // Sets the three name links of one person; -1 as the common link means there is none.
        auto name = [&](int person, int32_t common, int32_t first, int32_t second) {
            world.Staff[static_cast<std::size_t>(person)].CommonNameIndex = common;
            world.Staff[static_cast<std::size_t>(person)].FirstNameIndex = first;
            world.Staff[static_cast<std::size_t>(person)].SecondNameIndex = second;
        };
        name(3, 0, 1, 2);  // Pele (Šime Nascimento)
        name(5, 0, 0, 0);  // Pele
        name(8, 0, 0, 2);  // Pele (Nascimento)
        name(9, -1, 1, 2); // Šime Nascimento
    }
};

TEST_F(StaffSearchTest, AnOpeningBracketFindsPeopleWithACommonAndAGivenName) {
    LoadWorld();
    SearchFor("(");
    // A bracket appears only when a common name is followed by a given one. Person 5 has just the
    // common name and person 9 just the given ones, so neither is found.
    EXPECT_EQ(frame->IndexMap, (std::vector<int32_t>{3, 8}));
    EXPECT_EQ(frame->ItemsList->LineText(0), QStringLiteral("Pele (Šime Nascimento)"));
    EXPECT_EQ(frame->edName->text(), QStringLiteral("Pele (Šime Nascimento)"));
    EXPECT_EQ(frame->ShownRecord(), 3);
}

TEST_F(StaffSearchTest, SearchMatchesTheDisplayNameBytesExactly) {
    LoadWorld();
    // The expected list is built from the loaded display names, because other generated people may
    // share the first name changed in SetUp. It looks for the single byte 0x8A, while the search
    // gets the typed character and has to convert it.
    std::vector<int32_t> withS;
    for (int32_t i = 0; i < cmStaffs.Count; ++i)
        if (cmStaffs.DisplayNames[static_cast<std::size_t>(i)].find('\x8A') != std::string::npos)
            withS.push_back(i);
    SearchFor(QStringLiteral("Š"));
    EXPECT_EQ(frame->IndexMap, withS);
    // The closing bracket leaves out person 9, whose display name ends in "Nascimento" without
    // one.
    SearchFor("Nascimento)");
    EXPECT_EQ(frame->IndexMap, (std::vector<int32_t>{3, 8}));
    // The lower-case p matches nobody, since the search does not ignore case.
    SearchFor("pele");
    EXPECT_EQ(Messages(), QStringList{"None found."});
    EXPECT_TRUE(frame->EditPanel->isHidden());
}

TEST_F(StaffSearchTest, SaveAfterASearchWritesThePersonTheLineStandsFor) {
    // Record 8 now carries the ID of the other person found, so writing by ID would change person
    // 3.
    world.Staff[8].ID = 3; // a wrong ID never redirects the save
    GiveContracts(8, {50});
    GiveContracts(3, {60});
    LoadWorld();
    SearchFor("Pele (");
    ASSERT_EQ(frame->IndexMap, (std::vector<int32_t>{3, 8}));
    ClickLine(1);
    EXPECT_EQ(frame->edId->text(), "3");
    frame->edIntA->SetValue(77);
    frame->edWage1->SetValue(4321);
    Save();
    // The wage belongs in contract 50, held by person 8; contract 60 of person 3 has to stay as it
    // was.
    World expected = world;
    expected.Staff[8].InternationalCaps = 77;
    expected.Contracts[50].Wage = 4321;
    ExpectFileHolds(expected);
}

// ---- preferences and their pickers ------------------------------------------------

class StaffPreferenceTest : public StaffFrameTest {
protected:
    // Person 7 has preference record 7.
    void SetUp() override {
        StaffFrameTest::SetUp();
        SetText(world.Clubs[4].ShortName, "Kickers");
        // Entries 0 to 2 are favourite clubs, 3 to 5 disliked clubs, 6 to 8 favourite people and 9
        // to 11 disliked people. The values -7 and 18 lie on either side of the club table, and
        // 119 is the last person.
        const int32_t entries[] = {-1, -7, 18, 4, -1, -1, 5, -1, -1, -1, 119, -1};
        for (int k = 0; k < PreferenceEntries; ++k)
            world.Preferences[7].SetEntry(k, entries[k]);
    }
    void ShowPreferences() {
        Show(7);
        // The pickers' buttons must be visible to be clicked, so the sheet is brought to the
        // front.
        frame->StaffPages->setCurrentWidget(frame->PrefSheet);
    }
    // Presses the picker button of `edit` and lets `answer` end the modal picker.
    void Pick(TComboEdit* edit, QDialog* picker, const std::function<void(QWidget*)>& answer) {
        // The watcher has to exist before the click, because the click does not return until the
        // modal picker has closed.
        ModalWatcher watcher([&](QWidget* modal) {
            EXPECT_EQ(modal, picker);
            answer(modal);
        });
        QTest::mouseClick(edit->Button(), Qt::LeftButton);
        // Without this check a picker that never opened would skip the answer and its expectations
        // unnoticed.
        EXPECT_TRUE(watcher.Handled());
    }
    // Fills in the picker's result and closes it as accepted, without working its list. The result
    // must be set before done(), since the page reads it once the dialog has ended.
    void SetClub(TComboEdit* edit, int32_t index, const QString& name) {
        Pick(edit, ClubSelect, [=](QWidget*) {
            ClubSelect->SelectedIndex = index;
            ClubSelect->SelectedName = name;
            ClubSelect->done(TClubSelect::AcceptedResult);
        });
    }
    // The same for people, who have a picker dialog of their own.
    void SetStaff(TComboEdit* edit, int32_t index, const QString& name) {
        Pick(edit, StaffSelect, [=](QWidget*) {
            StaffSelect->SelectedIndex = index;
            StaffSelect->SelectedName = name;
            StaffSelect->done(TStaffSelect::AcceptedResult);
        });
    }
};

TEST_F(StaffPreferenceTest, EntriesShowClubShortNamesDisplayNamesOrNone) {
    LoadWorld();
    ShowPreferences();
    // The texts follow the order of the entries in SetUp: -7 and 18 read "none" just like -1, and
    // people appear under their display names.
    const QString texts[] = {"none",
                             "none",
                             "none",
                             "Kickers",
                             "none",
                             "none",
                             ListText(cmStaffs.DisplayNames[5]),
                             "none",
                             "none",
                             "none",
                             ListText(cmStaffs.DisplayNames[119]),
                             "none"};
    for (std::size_t k = 0; k < 12; ++k) {
        EXPECT_EQ(frame->PreferenceEdits[k]->Text(), texts[k]) << k;
        // The Tag keeps the stored number even where the text says "none". This is why the
        // unedited save below can leave -7 and 18 in the file.
        EXPECT_EQ(frame->PreferenceEdits[k]->Tag, world.Preferences[7].Entry(static_cast<int>(k)));
    }
    // Entries out of the club table are kept as stored.
    Save();
    ExpectFileHolds(world);
}

TEST_F(StaffPreferenceTest, PickerChoicesReachTheRecordOnSave) {
    LoadWorld();
    ShowPreferences();
    SetClub(Picker("edFC1"), 9, "Niners");
    EXPECT_EQ(Picker("edFC1")->Text(), "Niners");
    EXPECT_EQ(Picker("edFC1")->Tag, 9);
    SetClub(Picker("edDC1"), -1, "none");
    SetClub(Picker("edFC2"), -1, "none"); // -7 becomes -1
    // The second disliked person is entry 10, which SetUp filled with 119.
    SetStaff(Picker("edDS2"), 42, "Someone");
    EXPECT_EQ(Picker("edDS2")->Text(), "Someone");
    SetStaff(Picker("edFS1"), -1, "none");
    // Closed any other way, the picker changes nothing.
    Pick(Picker("edFC3"), ClubSelect, [](QWidget*) {
        // The picker's fields hold a complete choice here, so only the result of done() can tell
        // the page to ignore it.
        ClubSelect->SelectedIndex = 2;
        ClubSelect->SelectedName = "Twos";
        ClubSelect->done(2);
    });
    EXPECT_EQ(Picker("edFC3")->Text(), "none");
    // The stored 18 is still the Tag and not the 2 left in the picker, and so it is also missing
    // from the changes expected below.
    EXPECT_EQ(Picker("edFC3")->Tag, 18);
    Pick(Picker("edDS3"), StaffSelect, [](QWidget*) { StaffSelect->reject(); }); // close box
    Save();

    World expected = world;
    TcmPreferenceRec& e = expected.Preferences[7];
    // The index within each group is one less than the number in the edit's name: edFC1 is 0 and
    // edDS2 is 1.
    e.FavoriteClubs.Set(0, 9);
    e.FavoriteClubs.Set(1, -1);
    e.DislikedClubs.Set(0, -1);
    e.DislikedStaff.Set(1, 42);
    e.FavoriteStaff.Set(0, -1);
    ExpectFileHolds(expected);
    EXPECT_TRUE(Errors().isEmpty());
}

TEST_F(StaffPreferenceTest, ThePickersAsTheUserWorksThemFillTheEntries) {
    LoadWorld();
    ShowPreferences();
    Pick(Picker("edDC2"), ClubSelect, [](QWidget*) {
        QTest::mouseClick(ClubSelect->btLoadAll, Qt::LeftButton);
        ClubSelect->ItemsList->SetItemIndex(4);
        QTest::mouseClick(ClubSelect->btSet, Qt::LeftButton);
    });
    EXPECT_EQ(Picker("edDC2")->Text(), "Kickers");
    Pick(Picker("edFS1"), StaffSelect, ModalWatcher::Click("Set to None"));
    EXPECT_EQ(Picker("edFS1")->Text(), "none");
    Save();
    World expected = world;
    // Entry 4 was -1 and takes the club chosen by hand; entry 6 was person 5 and becomes -1.
    expected.Preferences[7].DislikedClubs.Set(1, 4);
    expected.Preferences[7].FavoriteStaff.Set(0, -1);
    ExpectFileHolds(expected);
}

TEST_F(StaffPreferenceTest, AChoiceIsLostWhenAnotherPersonIsShownBeforeSave) {
    LoadWorld();
    ShowPreferences();
    SetClub(Picker("edDC1"), 3, "Threes");
    SetStaff(Picker("edFS2"), 4, "Four");
    // A picker's choice lives only in the edit's text and Tag. Showing person 8 and then person 7
    // again fills both from the stored record.
    Show(8);
    ShowPreferences();
    EXPECT_EQ(Picker("edDC1")->Tag, 4);
    EXPECT_EQ(Picker("edDC1")->Text(), "Kickers");
    Save();
    ExpectFileHolds(world);
}

// ---- focus orders -------------------------------------------------------------

TEST_F(StaffFrameTest, TabWalksEachPageInItsOwnOrderAndEndsOnSave) {
    // Two contracts are needed to make the second group visible, because Tab skips hidden edits.
    GiveContracts(78, {33, 44});
    LoadWorld();
    Show(78);
    // Builds a run of control names, both ends included: ("edS", 0, 7) gives edS0 to edS7.
    auto numbered = [](const char* prefix, int from, int to) {
        std::vector<QString> names;
        for (int k = from; k <= to; ++k)
            names.push_back(prefix + QString::number(k));
        return names;
    };
    // Adds the Save button to the end of each list, as every page's order has to finish there.
    auto join = [](std::vector<QString> a, const std::vector<QString>& b) {
        a.insert(a.end(), b.begin(), b.end());
        a.push_back("btUpdate");
        return a;
    };
    struct Case {
        QWidget* sheet;
        std::vector<QString> order;
    };
    // The orders are not always the visual or numeric ones: edDS2 comes before edDS1, and the
    // second contract starts at its clean-sheet bonus and goes up to the wage. A change to the
    // form's tab order has to be matched here.
    const Case cases[] = {
        {frame->StaffSheet,
         join({"edDateOfBirth", "edNation", "edSecondNation", "edIntA", "edIntG"},
              numbered("edS", 0, 7))},
        {frame->PlayerSheet, join(numbered("edPG", 0, 4), numbered("edP", 0, 11))},
        {frame->SkillsSheet, join(numbered("edSkills", 0, 42), {})},
        {frame->NonPlayerSheet, join(numbered("edNG", 0, 4), numbered("edNA", 0, 20))},
        {frame->PrefSheet, join({"edFC1", "edFC2", "edFC3", "edDC1", "edDC2", "edDC3", "edFS1",
                                 "edFS2", "edFS3", "edDS2", "edDS1", "edDS3"},
                                {})},
        {frame->ContractSheet,
         join({"edWage1", "edGoalB1", "edAsstB1", "edCleanB1", "edDateLeave1", "edDateJoin1"},
              {"edCleanB2", "edAsstB2", "edGoalB2", "edWage2", "edDateJoin2", "edDateLeave2"})},
    };
    ASSERT_TRUE(ActivateAndWait(MainForm));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sheet->objectName().toStdString());
        // The page is made current before the focus is set, since Tab moves only among visible
        // controls.
        frame->StaffPages->setCurrentWidget(c.sheet);
        frame->findChild<QWidget*>(c.order.front())->setFocus();
        std::vector<QString> walked{QApplication::focusWidget()->objectName()};
        // Presses Tab once less than there are names, because the starting control is already in
        // the list. The whole walk is compared at the end, so a failure shows the complete order.
        while (walked.size() < c.order.size()) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            walked.push_back(QApplication::focusWidget()->objectName());
        }
        EXPECT_EQ(walked, c.order);
    }
}

} // namespace
