// The "Clubs" page: what it shows of a club, its search, its Save and the
// buttons it hands to the main window.
#include "UiTest.h"

#include "Guard.h"
#include "TComboBox.h"
#include "TListBox.h"
#include "TRxCalcEdit.h"
#include "TSpeedButton.h"
#include "krClubFrame.h"
#include "krStore.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

#include <functional>

namespace {

// Base of the tests for this page. Tests change world, call LoadWorld, and then list the clubs
// either through Show or by clicking btLoadAll themselves, because LoadWorld only brings the page
// to the front.
class ClubFrameTest : public UiTest {
protected:
    World world = GenerateWorld(SmallWorld());

    // Asks the main window on each call instead of keeping a pointer that would have to be set
    // after start-up.
    TClubFrame* Frame() const { return MainForm->ClubFrame; }

    void LoadWorld() {
        Load(world);
        ASSERT_TRUE(Errors().isEmpty());
        MainForm->MainPageControl->setCurrentWidget(MainForm->SheetClub);
    }
    // Lists every club and shows the one at `position`.
    void Show(int32_t position) {
        // With every club listed, a line number is also the position in the table. The check below
        // relies on that, since ShowItem takes a line and ShownRecord gives a position.
        QTest::mouseClick(Frame()->btLoadAll, Qt::LeftButton);
        Frame()->ShowItem(position);
        ASSERT_EQ(Frame()->ShownRecord(), position);
    }
    // Removes the generated staff references of one club, so that a test knows exactly which slots
    // are filled. It changes world only and therefore has to run before LoadWorld.
    void ClearSlots(int club) {
        for (int k = 0; k < ClubStaffSlots; ++k)
            world.Clubs[static_cast<size_t>(club)].StaffIndexes.Set(k, -1);
    }
    // Finds a control by its object name, which lets a table of cases name its controls as text.
    // The result is null if the name is missing or belongs to a control of another type.
    template <typename T> T* Control(const char* name) const {
        T* control = Frame()->findChild<T*>(name);
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
};

// Where two savegames first differ, for a readable failure.
std::string FirstDifference(const std::string& actual, const std::string& expected) {
    if (actual == expected)
        return "none";
    // If one file is the beginning of the other, the result is the length of the shorter one: "ab"
    // against "abc" gives offset 2, as does "abd" against "abc".
    size_t k = 0;
    while (k < actual.size() && k < expected.size() && actual[k] == expected[k])
        ++k;
    return "at offset " + std::to_string(k);
}

TEST_F(ClubFrameTest, ShowsTheNameLineInTheListCodePageAndTheReferenceInTheDefaultOne) {
    // 0xE8 is č in windows-1250 and è in windows-1252. The same byte in the club's and the
    // nation's name shows that the two labels use different code pages.
    SetText(world.Clubs[3].Name, "Mla\xE8 Town");
    SetText(world.Clubs[3].ShortName, "Mla\xE8");
    world.Clubs[3].ID = 3;
    world.Clubs[3].NationIndex = 2;
    SetText(world.Nations[2].Name, "Ko\xE8");
    LoadWorld();
    Show(3);
    EXPECT_EQ(Frame()->edId->text(), "3");
    EXPECT_EQ(Frame()->edName->text(), QString::fromUtf8("Mlač Town / Mlač"));
    EXPECT_EQ(Frame()->ItemsList->LineText(3), QString::fromUtf8("Mlač Town"));
    EXPECT_EQ(Frame()->edNation->text(), QString::fromUtf8("Koè"));
}

TEST_F(ClubFrameTest, EachReferenceShowsItsRecordOrNoneAndNeverHandsOnAPositionOutsideItsTable) {
    SetText(world.Nations[2].Name, "Ruritania");
    SetText(world.ClubComps[3].ShortName, "Top Div");
    SetText(world.Stadiums[4].Name, "Old Ground");
    // The table sizes of the generated small world. Each is used below as the first position
    // outside its table, so they have to follow SmallWorld().
    const int32_t nations = 6, comps = 12, stadiums = 12;

    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*set)(TcmClubRec&, int32_t);
        int32_t value;
        const char* label;
        const char* button;
        const char* text;
        bool enabled;
    };
    auto nation = [](TcmClubRec& c, int32_t v) { c.NationIndex = v; };
    auto division = [](TcmClubRec& c, int32_t v) { c.DivisionIndex = v; };
    // Position 0 is set on purpose: a valid division still shows it, as "Top Div (0)", while an
    // invalid one leaves the label empty without any brackets.
    auto last = [](TcmClubRec& c, int32_t v) {
        c.LastDivisionIndex = v;
        c.LastPosition = 0;
    };
    auto reserve = [](TcmClubRec& c, int32_t v) { c.ReserveDivisionIndex = v; };
    auto stadium = [](TcmClubRec& c, int32_t v) { c.StadiumIndex = v; };
    // Each valid case comes before the invalid ones of its button, whose Tag must stay.
    const Case cases[] = {
        {"nation", nation, 2, "edNation", "btNation", "Ruritania", true},
        {"negative nation", nation, -1, "edNation", "btNation", "Unkhown", false},
        {"nation at the count", nation, nations, "edNation", "btNation", "Unkhown", false},
        {"division", division, 3, "edDivision", "btDivision", "Top Div", true},
        {"negative division", division, -1, "edDivision", "btDivision", "", false},
        {"division at the count", division, comps, "edDivision", "btDivision", "", false},
        {"last division, position 0", last, 3, "edLastDivision", "btLastDivision", "Top Div (0)",
         true},
        {"negative last division", last, -4, "edLastDivision", "btLastDivision", "", false},
        {"last division beyond the count", last, comps + 7, "edLastDivision", "btLastDivision", "",
         false},
        {"reserve division", reserve, 3, "edReserveDivision", "btReserveDivision", "Top Div", true},
        {"reserve division at the count", reserve, comps, "edReserveDivision", "btReserveDivision",
         "", false},
        {"stadium", stadium, 4, "edStadium", "btStadium", "Old Ground", true},
        {"negative stadium", stadium, -1, "edStadium", "btStadium", "none", false},
        {"stadium at the count", stadium, stadiums, "edStadium", "btStadium", "none", false},
    };
    // Case k is put into club k, so the world needs at least as many clubs as there are cases.
    for (size_t k = 0; k < std::size(cases); ++k)
        cases[k].set(world.Clubs[k], cases[k].value);
    LoadWorld();
    QTest::mouseClick(Frame()->btLoadAll, Qt::LeftButton);

    for (size_t k = 0; k < std::size(cases); ++k) {
        const Case& c = cases[k];
        SCOPED_TRACE(c.what);
        auto* button = Control<TSpeedButton>(c.button);
        // Read before ShowItem, because an invalid reference must leave the Tag alone. For
        // "negative nation" it is still 2 from the case before and must not become -1.
        const int32_t tagBefore = button->Tag;
        Frame()->ShowItem(static_cast<int32_t>(k));
        EXPECT_EQ(Control<QLabel>(c.label)->text(), c.text);
        EXPECT_EQ(button->isEnabled(), c.enabled);
        EXPECT_EQ(button->Tag, c.enabled ? c.value : tagBefore);
    }
    EXPECT_TRUE(Errors().isEmpty());
}

TEST_F(ClubFrameTest, DropDownsAndEditsShowTheStoredValues) {
    struct Case {
        uint8_t status;
        int8_t matchDay;
        int statusLine;
        int matchDayLine;
    };
    const Case cases[] = {
        {1, -1, 0, 0}, // the byte 255 is -1, "None"
        {0, 6, -1, 7},
        {3, 7, 2, -1},
        {4, -2, -1, -1},
    };
    for (size_t k = 0; k < std::size(cases); ++k) {
        world.Clubs[k].ProfessionalStatus = cases[k].status;
        world.Clubs[k].HomeMatchDay = cases[k].matchDay;
    }
    world.Clubs[0].AverageAttendance = 0;
    // Above the maximum of 20, while the reputation of 0 is below its minimum of 1; both are shown
    // clamped. An attendance of 0 is allowed and shown as it is.
    world.Clubs[0].Training = 25;
    world.Clubs[0].Reputation = 0;
    LoadWorld();
    QTest::mouseClick(Frame()->btLoadAll, Qt::LeftButton);

    for (size_t k = 0; k < std::size(cases); ++k) {
        SCOPED_TRACE(k);
        Frame()->ShowItem(static_cast<int32_t>(k));
        EXPECT_EQ(Frame()->edProfStatus->ItemIndex(), cases[k].statusLine);
        EXPECT_EQ(Frame()->edHomeMatchDay->ItemIndex(), cases[k].matchDayLine);
    }
    // The loop ended on another club; the values checked from here on were given to club 0.
    Frame()->ShowItem(0);
    EXPECT_EQ(Frame()->edProfStatus->currentText(), "Professional");
    EXPECT_EQ(Frame()->edHomeMatchDay->currentText(), "None");
    EXPECT_EQ(Frame()->edAvgAtt->text(), "0");
    EXPECT_EQ(Frame()->edTrain->text(), "20");
    EXPECT_EQ(Frame()->edRep->text(), "1");
    EXPECT_EQ(Frame()->AttGroupBox->title(), "Attendance");
}

TEST_F(ClubFrameTest, InitControlsFillsTheDropDownsOnceInTableOrder) {
    LoadWorld();
    Frame()->InitControls(); // a second call must not add the texts again
    auto items = [](const TComboBox* box) {
        QStringList texts;
        for (int i = 0; i < box->Count(); ++i)
            texts << box->itemText(i);
        return texts;
    };
    EXPECT_EQ(items(Frame()->edProfStatus), (QStringList{"Professional", "Semi-Pro", "Amateur"}));
    // "None" comes first because the match day codes start at -1, so a line number is the code
    // plus one.
    EXPECT_EQ(items(Frame()->edHomeMatchDay),
              (QStringList{"None", "SUN", "MON", "TUE", "WED", "THUR", "FRI", "SAT"}));
}

TEST_F(ClubFrameTest, ASearchLooksInTheNameAndInTheShortNameApart) {
    SetText(world.Clubs[5].Name, "Alpha Town");
    SetText(world.Clubs[5].ShortName, "Zqx Short");
    SetText(world.Clubs[9].Name, "Zqx in the name");
    LoadWorld();
    struct Case {
        const char* text;
        std::vector<int32_t> found;
    };
    // "Zqx" is found in the short name of club 5 and in the name of club 9, and the matches are
    // listed in table order. The later cases would match only if the two texts were joined before
    // the search.
    const Case cases[] = {
        {"Zqx", {5, 9}},    {"x Sho", {5}}, {"zqx", {}}, // case-sensitive
        {"Town / Zqx", {}},                              // not the name line
        {"TownZqx", {}},                                 // nor name and short name run together
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Calls are collected over the whole test, so a "Not found" from one case would otherwise
        // count in the next.
        dialogs->calls.clear();
        Frame()->SearchEdit->setText(c.text);
        QTest::keyClick(Frame()->SearchEdit, Qt::Key_Return);
        EXPECT_EQ(Frame()->IndexMap, c.found);
        if (c.found.empty()) {
            EXPECT_EQ(Messages(), QStringList{"Not found"});
        } else {
            EXPECT_TRUE(Messages().isEmpty());
            EXPECT_EQ(Frame()->ShownRecord(), c.found.front());
        }
    }
    Frame()->SearchEdit->setText("Zqx");
    QTest::keyClick(Frame()->SearchEdit, Qt::Key_Return);
    // Club 5 was found by its short name, yet the list line shows its name.
    EXPECT_EQ(Frame()->ItemsList->LineText(0), "Alpha Town");
}

TEST_F(ClubFrameTest, SaveWritesTheSevenFieldsOfTheShownClubAndNothingElse) {
    // Stored values outside the edits or the drop-downs, saved unchanged.
    TcmClubRec& odd = world.Clubs[2];
    odd.ProfessionalStatus = 0;
    odd.HomeMatchDay = 7;
    odd.MinimumAttendance = -5;
    odd.Training = 25;
    odd.Reputation = 0;
    world.Clubs[5].ProfessionalStatus = 9;
    world.Clubs[5].HomeMatchDay = -56;
    world.Clubs[5].Reputation = 20000;
    // A club whose ID names another record is still written at its own place.
    world.Clubs[4].ID = 11;
    LoadWorld();

    // Save writes what the controls hold, even if nobody touched them. Match day 7 has no line and
    // is written as -2, the code for no selection; training 25 was shown as 20 and is written as
    // 20.
    World expected = world;
    expected.Clubs[2].ProfessionalStatus = 0;
    expected.Clubs[2].HomeMatchDay = -2;
    expected.Clubs[2].MinimumAttendance = 0;
    expected.Clubs[2].Training = 20;
    expected.Clubs[2].Reputation = 1;
    expected.Clubs[5].ProfessionalStatus = 0;
    expected.Clubs[5].HomeMatchDay = -2;
    expected.Clubs[5].Reputation = 10000;

    QTest::mouseClick(Frame()->btLoadAll, Qt::LeftButton);
    for (int32_t club : {2, 5}) {
        Frame()->ShowItem(club);
        QTest::mouseClick(Frame()->btUpdate, Qt::LeftButton);
    }

    // Every edit set by hand, at its limits.
    Frame()->ShowItem(3);
    Frame()->edProfStatus->SetItemIndex(2);
    Frame()->edHomeMatchDay->SetItemIndex(0);
    // The largest signed 32-bit number has to pass through the edit without being rounded or cut.
    Frame()->edAvgAtt->SetValue(2147483647);
    Frame()->edMinAtt->SetValue(0);
    Frame()->edMaxAtt->SetValue(12345);
    Frame()->edTrain->SetValue(1);
    Frame()->edRep->SetValue(10000);
    QTest::mouseClick(Frame()->btUpdate, Qt::LeftButton);
    TcmClubRec& edited = expected.Clubs[3];
    edited.ProfessionalStatus = 3;
    edited.HomeMatchDay = -1;
    edited.AverageAttendance = 2147483647;
    edited.MinimumAttendance = 0;
    edited.MaximumAttendance = 12345;
    edited.Training = 1;
    edited.Reputation = 10000;

    // Picking no entry writes the codes of no selection.
    Frame()->ShowItem(4);
    // The same shift applies to line -1: the status becomes -1 + 1 = 0 and the match day -1 - 1 =
    // -2.
    Frame()->edProfStatus->SetItemIndex(-1);
    Frame()->edHomeMatchDay->SetItemIndex(-1);
    Frame()->edTrain->SetValue(7);
    QTest::mouseClick(Frame()->btUpdate, Qt::LeftButton);
    expected.Clubs[4].ProfessionalStatus = 0;
    expected.Clubs[4].HomeMatchDay = -2;
    expected.Clubs[4].Training = 7;
    // Save does not show the club again: the edits keep what was entered.
    EXPECT_EQ(Frame()->edProfStatus->ItemIndex(), -1);
    EXPECT_EQ(Frame()->edTrain->text(), "7");

    EXPECT_TRUE(Errors().isEmpty());
    const std::string bytes = file->Bytes();
    // Builds a complete file from the expected world, so a changed byte in another record or table
    // fails the test too.
    const std::string want = expected.Builder().Build();
    // Compared as a condition, so that a failure prints one offset instead of two whole binary
    // files.
    EXPECT_TRUE(bytes == want) << "first difference " << FirstDifference(bytes, want);
    // Save must also update the table in memory. Club 11 has to stay as it was, although the ID of
    // club 4 names it.
    EXPECT_EQ(cmClubs.Items[4].Training, 7);
    EXPECT_EQ(cmClubs.Items[11].Training, world.Clubs[11].Training);
}

TEST_F(ClubFrameTest, ListStaffIsEnabledByAnyValidSlotAndByNoOther) {
    // The number of people in the generated world. 119 is therefore the last valid person and 120
    // the first position outside.
    const int32_t people = 120;
    struct Case {
        const char* what;
        std::vector<std::pair<int, int32_t>> filled; // slot, value
        bool enabled;
    };
    // The valid entries sit in slots 5, 60 and 70, behind empty ones, so a check that stops at the
    // first empty slot or looks only at the front of the list would fail. Person 0 counts as a
    // valid reference.
    const Case cases[] = {
        {"every slot empty", {}, false},
        {"only in slot 60", {{60, 5}}, true},
        {"slots at and beyond the count", {{0, people}, {30, -7}, {70, 2147483647}}, false},
        {"only the last slot, the last person", {{70, people - 1}}, true},
        {"person 0 behind an empty slot", {{0, -1}, {5, 0}}, true},
    };
    for (size_t k = 0; k < std::size(cases); ++k) {
        // Without this, a generated reference could enable the button in a case that expects it
        // disabled.
        ClearSlots(static_cast<int>(k));
        for (const auto& [slot, value] : cases[k].filled)
            world.Clubs[k].StaffIndexes.Set(slot, value);
    }
    LoadWorld();
    QTest::mouseClick(Frame()->btLoadAll, Qt::LeftButton);
    for (size_t k = 0; k < std::size(cases); ++k) {
        SCOPED_TRACE(cases[k].what);
        Frame()->ShowItem(static_cast<int32_t>(k));
        EXPECT_EQ(Frame()->btListStaff->isEnabled(), cases[k].enabled);
    }
}

TEST_F(ClubFrameTest, EachButtonLeadsThroughTheMainWindowToItsRecord) {
    // Each reference gets a different number, so a button wired to the wrong field lists the wrong
    // record.
    TcmClubRec& club = world.Clubs[1];
    club.NationIndex = 2;
    club.DivisionIndex = 3;
    club.LastDivisionIndex = 4;
    club.ReserveDivisionIndex = 5;
    club.StadiumIndex = 6;
    ClearSlots(1);
    // In slot order the people would be 7, 9, 8. The expected list is 7, 8, 9, so the staff page
    // lists them by position in the table and not by slot.
    club.StaffIndexes.Set(6, 9);
    club.StaffIndexes.Set(56, 8);
    club.StaffIndexes.Set(0, 7);
    LoadWorld();
    Show(1);

    struct Case {
        QAbstractButton* button;
        QWidget* sheet;
        TVirtualFrame* target;
        std::vector<int32_t> listed;
    };
    // Pairs each button with the page it must bring to the front, the frame that receives the
    // list, and the records listed there.
    const Case cases[] = {
        {Frame()->btNation, MainForm->SheetNation, Frames()[3], {2}},
        {Frame()->btDivision, MainForm->SheetClubComp, Frames()[6], {3}},
        {Frame()->btLastDivision, MainForm->SheetClubComp, Frames()[6], {4}},
        {Frame()->btReserveDivision, MainForm->SheetClubComp, Frames()[6], {5}},
        {Frame()->btStadium, MainForm->SheetStadium, Frames()[7], {6}},
        {Frame()->btListStaff, MainForm->SheetStaff, Frames()[5], {7, 8, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button->objectName().toStdString());
        // The jump of the previous case left another page in front, so the Clubs page is brought
        // back before the next click.
        MainForm->MainPageControl->setCurrentWidget(MainForm->SheetClub);
        ASSERT_TRUE(c.button->isEnabled());
        QTest::mouseClick(c.button, Qt::LeftButton);
        EXPECT_EQ(MainForm->MainPageControl->currentWidget(), c.sheet);
        EXPECT_EQ(c.target->IndexMap, c.listed);
        EXPECT_EQ(c.target->ShownRecord(), c.listed.front());
    }
    // The jumps must not change which club this page shows.
    EXPECT_EQ(Frame()->ShownRecord(), 1);
}

TEST_F(ClubFrameTest, APositionOutsideTheClubTableIsNeverReadNorSaved) {
    LoadWorld();
    const std::string before = file->Bytes();
    Show(0);
    // Count is the first position after the last club. The failed range check has to arrive as a
    // reported error, which the next line reads.
    Guard([this] { Frame()->AddItem(cmClubs.Count); });
    EXPECT_EQ(Errors(), QStringList{"Range check error."});
    // IndexMap and the list belong together line by line, so a refused club must not have been
    // added to just one of them.
    EXPECT_EQ(Frame()->IndexMap.size(), static_cast<size_t>(Frame()->ItemsList->Count()));

    // A line that names no club, however it got there, shows nothing and
    // leaves nothing that Save could write.
    Frame()->IndexMap.push_back(cmClubs.Count);
    // Added together with the entry in IndexMap, so that the last line really leads to the
    // position outside the table.
    Frame()->ItemsList->AddLine("stray");
    Guard([this] { Frame()->ShowItem(Frame()->ItemsList->Count() - 1); });
    // The error of the refused AddItem is still counted, so this call adds the second one.
    EXPECT_EQ(Errors().size(), 2);
    EXPECT_TRUE(Frame()->EditPanel->isHidden());
    EXPECT_EQ(Frame()->ShownRecord(), -1);
    // Called directly because the button lies in the panel that is now hidden. With -1 as the
    // shown record there is no position to write to, and the file stays as it was.
    Frame()->btUpdateClick();
    EXPECT_EQ(file->Bytes(), before);
}

TEST_F(ClubFrameTest, TabWalksTheEditsThenSaveThenListStaff) {
    LoadWorld();
    Show(0);
    const QStringList expected = {"edProfStatus", "edHomeMatchDay", "edAvgAtt",
                                  "edMinAtt",     "edMaxAtt",       "edTrain",
                                  "edRep",        "btUpdate",       "btListStaff"};
    QStringList order;
    QWidget* w = Frame()->edProfStatus;
    // The focus chain is a ring, so without the limit of 200 steps the walk would never end if an
    // expected control were missing.
    for (int guard = 0; guard < 200 && order.size() < expected.size(); ++guard) {
        // The chain also holds labels, inner parts of controls and widgets of other pages. Only
        // those that Tab stops at, that lie inside the edit panel and are not hidden in it are
        // counted. isVisibleTo() gives the right answer even while the window itself is not shown.
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(Frame()->EditPanel) &&
            Frame()->EditPanel->isAncestorOf(w))
            order << w->objectName();
        w = w->nextInFocusChain();
    }
    EXPECT_EQ(order, expected);
}

} // namespace
