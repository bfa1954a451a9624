/*
 * Checks how nation records reach the panel, how Save and Open for Manage write them back, and how
 * the jump buttons lead to other pages. The usual path is to change records in the generated
 * world, load it, list the nations, click one and compare the panel or the file with what is
 * expected. Changes must be made before LoadWorld, which writes the world out and also sets the
 * frame pointer the helpers use. Written records are compared as raw bytes of the file, so a stray
 * change beside the edited fields is caught too.
 */
#include "UiTest.h"

#include "RecordingSeam.h"
#include "TComboBox.h"
#include "TListBox.h"
#include "TRxCalcEdit.h"
#include "TestWaits.h"
#include "krCityFrame.h"
#include "krContinentFrame.h"
#include "krNationFrame.h"
#include "krStadiumFrame.h"
#include "krStore.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include <climits>
#include <cstddef>
#include <functional>
#include <set>

namespace {

// Serves as the distance between records in the file, so the struct must match the stored layout
// byte for byte.
constexpr std::size_t NationSize = sizeof(TcmNationRec);

class NationFrameTest : public UiTest {
protected:
    // Each test gets a world of its own, so its changes cannot reach another test.
    World world = GenerateWorld(SmallWorld());
    // Stays null until LoadWorld, so ViewAll, ClickLine, Show and Save may only be called after
    // it.
    TNationFrame* frame = nullptr;

    void LoadWorld() {
        Load(world);
        frame = MainForm->NationFrame;
        MainForm->MainPageControl->setCurrentWidget(MainForm->SheetNation);
    }
    void ViewAll() { QTest::mouseClick(frame->btLoadAll, Qt::LeftButton); }
    // Shows a nation as the user does: View All, then a click on its line.
    void ClickLine(int line) {
        // visualRect answers in viewport coordinates, so the click has to go to the viewport and
        // not to the list widget.
        const QRect r = frame->ItemsList->visualRect(frame->ItemsList->model()->index(line, 0));
        QTest::mouseClick(frame->ItemsList->viewport(), Qt::LeftButton, {}, r.center());
    }
    // After View All the line number equals the record number, so one value serves for both, and
    // the assertion confirms it. In a list filled by a search the two differ, and ClickLine must
    // be used instead.
    void Show(int nation) {
        ViewAll();
        ClickLine(nation);
        ASSERT_EQ(frame->ShownRecord(), nation);
    }
    void Save() { QTest::mouseClick(frame->btUpdate, Qt::LeftButton); }
    std::string RecordInFile(std::size_t nation) const {
        // Record n starts at the table's data offset plus n record sizes. The offset comes from
        // the loaded savegame, so this has no meaning before LoadWorld.
        return file->Bytes().substr(cmNations.DataOffset + NationSize * nation, NationSize);
    }
    TcmNationRec NationInFile(std::size_t nation) const {
        TcmNationRec r;
        // Copying the bytes avoids reading a struct through a char pointer. The temporary string
        // lives until the end of this statement, so its data is still valid here.
        std::memcpy(&r, RecordInFile(nation).data(), NationSize);
        return r;
    }
};

TEST_F(NationFrameTest, ShowsTheNationsNamesReferencesRegionCountsAndStatus) {
    TcmNationRec& n = world.Nations[2];
    std::memset(n.Name, 'N', sizeof n.Name); // 51 bytes read, byte 55 never
    SetText(n.ShortName, "Shorty");
    SetText(n.Abbreviation, "ABCD"); // fills the field
    // A field filled to its last byte has no terminating zero, so the reader has to stop by
    // length. The panel is expected to show 26 letters.
    std::memset(n.AltName, 'a', sizeof n.AltName);
    n.ContinentIndex = 1;
    // Region 24 and area 14 are the highest codes accepted: 25 and 15 are range errors in a later
    // test.
    n.RegionIndex = 24;
    n.AreaIndex = 14;
    n.CapitalCityIndex = 7;
    n.StadiumIndex = 11;
    // The largest unsigned 16-bit value, which would show as -1 if the count were read as signed.
    n.NumberOfClubs = 65535;
    n.NumberOfStaff = -5;
    n.SelectionStatus = 5;
    SetText(world.Continents[1].Name, "Europa");
    SetText(world.Cities[7].Name, "Kapital");
    std::memset(world.Stadiums[11].Name, 'S', sizeof world.Stadiums[11].Name);
    LoadWorld();
    Show(2);

    EXPECT_EQ(frame->ItemsList->LineText(2), QString(51, 'N'));
    EXPECT_EQ(frame->edId->text(), "2");
    EXPECT_EQ(frame->edName->text(), QString(51, 'N') + " / Shorty / ABCD / " + QString(26, 'a'));
    EXPECT_EQ(frame->edContinent->text(), "Europa");
    EXPECT_EQ(frame->edRegion->text(), "Spain / UK and Ireland");
    EXPECT_EQ(frame->edCity->text(), "Kapital");
    EXPECT_EQ(frame->edStadium->text(), QString(51, 'S'));
    EXPECT_EQ(frame->edNumberC->text(), "65535");
    EXPECT_EQ(frame->edNumberS->text(), "-5");
    EXPECT_EQ(frame->edSelected->text(), "Selected Background, All Divisions Active");
    EXPECT_TRUE(frame->btListClub->isEnabled());
    EXPECT_FALSE(frame->btListStaff->isEnabled()) << "a negative staff count lists nothing";
    // A button's Tag holds the number of the record it leads to, so it must equal the index stored
    // in the nation.
    for (auto [button, tag] :
         {std::pair{frame->btContinent, 1}, {frame->btCity, 7}, {frame->btStadium, 11}}) {
        EXPECT_TRUE(button->isEnabled()) << button->objectName().toStdString();
        EXPECT_EQ(button->Tag, tag) << button->objectName().toStdString();
    }
    EXPECT_TRUE(Errors().isEmpty());
}

TEST_F(NationFrameTest, SelectionStatusAndCountsFollowTheStoredCodes) {
    // One stored status and pair of counts, with the text and button states they must produce. The
    // counts are typed as in the record, so the clubs cannot be negative but the staff can.
    struct Case {
        uint8_t status;
        const char* text;
        uint16_t clubs;
        int32_t staff;
        bool listClubs, listStaff;
    };
    // Codes 3 and 4 are accepted but have no text, unlike 7, which stops the showing altogether.
    // The counts test the edge between 0 and 1, where a list button becomes enabled, and the
    // lowest possible staff count.
    const Case cases[] = {
        {0, "Not Selected", 0, 0, false, false},
        {3, "", 1, 1, true, true},
        {4, "", 0, INT_MIN, false, false},
        {6, "Selected Foreground, All Divisions Active", 2, 151, true, true},
    };
    // Case i is stored in nation i, so line i of the full list shows it.
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        world.Nations[i].SelectionStatus = cases[i].status;
        world.Nations[i].NumberOfClubs = cases[i].clubs;
        world.Nations[i].NumberOfStaff = cases[i].staff;
    }
    LoadWorld();
    ViewAll();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        ClickLine(static_cast<int>(i));
        EXPECT_EQ(frame->edSelected->text(), cases[i].text);
        EXPECT_EQ(frame->edNumberS->text(), QString::number(cases[i].staff));
        EXPECT_EQ(frame->btListClub->isEnabled(), cases[i].listClubs);
        EXPECT_EQ(frame->btListStaff->isEnabled(), cases[i].listStaff);
    }
}

TEST_F(NationFrameTest, CaptionsItemsAndKeyboardOrder) {
    LoadWorld();
    Show(0);
    const std::pair<const char*, const char*> captions[] = {
        {"laRegion", "Region"},
        {"laCity", "Captital City"},
        {"laStadium", "Stadium"},
        {"laImportance", "Game Importance"},
        {"laStandard", "League Standard"},
        {"laReputation", "Reputation"},
        {"laState", "Development State"},
        {"laNumberC", "Number Of Clubs"},
        {"laNumberS", "Number Of Staff"},
    };
    for (const auto& [name, text] : captions) {
        const auto* label = frame->EditPanel->findChild<QLabel*>(name);
        ASSERT_NE(label, nullptr) << name;
        EXPECT_EQ(label->text(), text);
        // A label narrower than its size hint would not have room for its whole text.
        EXPECT_GE(label->width(), label->sizeHint().width()) << name << " is cut off";
    }
    EXPECT_EQ(frame->edGroup->text(), "ECC Member");
    EXPECT_EQ(frame->btOpenManage->text(), "Open for Manage");
    EXPECT_EQ(frame->btListClub->text(), "List Clubs");
    EXPECT_EQ(frame->btListStaff->text(), "List Staff");
    EXPECT_EQ(frame->laImportance->buddy(), frame->edImportance);
    EXPECT_EQ(frame->laState->buddy(), frame->edState);

    // The list buttons stand below Save.
    EXPECT_GT(frame->btListClub->y(), frame->btUpdate->geometry().bottom());
    EXPECT_GT(frame->btListStaff->y(), frame->btListClub->geometry().bottom());

    // The lengths count characters as displayed: 255 needs 3, 20 needs 2, and 10,000 needs 6
    // because the format groups thousands with a comma.
    const struct {
        TRxCalcEdit* edit;
        double min, max;
        int length;
    } edits[] = {{frame->edImportance, 0, 255, 3},
                 {frame->edStandard, 0, 20, 2},
                 {frame->edReputation, 0, 10000, 6}};
    for (const auto& e : edits) {
        SCOPED_TRACE(e.edit->objectName().toStdString());
        EXPECT_EQ(e.edit->MinValue(), e.min);
        EXPECT_EQ(e.edit->MaxValue(), e.max);
        EXPECT_EQ(e.edit->MaxLength(), e.length);
        EXPECT_EQ(e.edit->DecimalPlaces(), 0);
        EXPECT_EQ(e.edit->DisplayFormat(), ",0");
        EXPECT_TRUE(e.edit->ZeroEmpty());
    }

    // A load repeated after a failure sets the frame up again: the states are there once.
    frame->InitControls();
    // The load had already filled the list once, so a second filling without clearing would give 6
    // items.
    ASSERT_EQ(frame->edState->Count(), 3);
    EXPECT_EQ(frame->edState->itemText(0), "Developed");
    EXPECT_EQ(frame->edState->itemText(1), "Developing");
    EXPECT_EQ(frame->edState->itemText(2), "Third World");

    // The walk below sends each key to the widget with the focus, and there is none while the
    // window is inactive.
    ASSERT_TRUE(ActivateAndWait(MainForm));
    frame->edState->setFocus();
    // The walk starts at the state list, so that list is not in the array. Tab passes over
    // disabled widgets, so nation 0 needs clubs and staff for the two list buttons to take their
    // turn.
    const QWidget* order[] = {frame->edGroup,      frame->edImportance, frame->edStandard,
                              frame->edReputation, frame->btUpdate,     frame->btListClub,
                              frame->btListStaff,  frame->btOpenManage};
    for (const QWidget* next : order) {
        // Each key goes to the widget reached by the one before, so a single wrong step also fails
        // the steps after it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next) << next->objectName().toStdString();
    }
}

TEST_F(NationFrameTest, AReferenceOutsideItsTableShowsNoneWithItsButtonDisabled) {
    struct Case {
        int32_t continent, city, stadium;
    };
    // A table's size is the first index past its end, which the second case uses for all three
    // references.
    const int32_t continents = static_cast<int32_t>(world.Continents.size());
    const int32_t cities = static_cast<int32_t>(world.Cities.size());
    const int32_t stadiums = static_cast<int32_t>(world.Stadiums.size());
    // The cases cover -1, the first index past each table, and values far out on both sides, so a
    // check of one bound alone would not pass.
    const Case cases[] = {
        {-1, -1, -1},
        {continents, cities, stadiums},
        {INT_MIN, INT_MAX, -7},
    };
    // The cases go to nations 1 to 3, which leaves nation 0 with its good references for the loop
    // below.
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        world.Nations[i + 1].ContinentIndex = cases[i].continent;
        world.Nations[i + 1].CapitalCityIndex = cases[i].city;
        world.Nations[i + 1].StadiumIndex = cases[i].stadium;
    }
    LoadWorld();
    ViewAll();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        ClickLine(0); // a nation with every reference, so each line is set afresh
        // Confirms that the good nation enabled the button, so finding it disabled afterwards is
        // the work of the next click.
        ASSERT_TRUE(frame->btContinent->isEnabled());
        ClickLine(static_cast<int>(i + 1));
        ASSERT_EQ(frame->ShownRecord(), static_cast<int32_t>(i + 1));
        for (auto [label, button] : {std::pair{frame->edContinent, frame->btContinent},
                                     {frame->edCity, frame->btCity},
                                     {frame->edStadium, frame->btStadium}}) {
            EXPECT_EQ(label->text(), "none") << label->objectName().toStdString();
            EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();
        }
    }
    EXPECT_TRUE(Errors().isEmpty());
}

TEST_F(NationFrameTest, JumpButtonsLeadToTheReferencedRecords) {
    world.Nations[3].ContinentIndex = 2;
    world.Nations[3].CapitalCityIndex = 9;
    world.Nations[3].StadiumIndex = 10;
    LoadWorld();
    // The table reads its buttons through frame, so it can be built only after LoadWorld has set
    // that pointer.
    const struct {
        TSpeedButton* button;
        TVirtualFrame* target;
        QWidget* sheet;
        int32_t record;
    } jumps[] = {
        {frame->btContinent, MainForm->ContinentFrame, MainForm->SheetContinent, 2},
        {frame->btCity, MainForm->CityFrame, MainForm->SheetCity, 9},
        {frame->btStadium, MainForm->StadiumFrame, MainForm->SheetStadium, 10},
    };
    for (const auto& j : jumps) {
        SCOPED_TRACE(j.button->objectName().toStdString());
        // The previous jump left another page in front, so the nation page has to come back before
        // its list can be clicked.
        MainForm->MainPageControl->setCurrentWidget(MainForm->SheetNation);
        Show(3);
        QTest::mouseClick(j.button, Qt::LeftButton);
        EXPECT_EQ(MainForm->MainPageControl->currentWidget(), j.sheet);
        // A jump fills the target's list with the one record it leads to, whatever that page
        // listed before.
        EXPECT_EQ(j.target->IndexMap, std::vector<int32_t>{j.record});
        EXPECT_EQ(j.target->ShownRecord(), j.record);
    }
}

// Each case shows a good nation first, then clicks the one that fails.
TEST_F(NationFrameTest, ACodeOutsideItsTableStopsShowingAndLeavesNothingToSave) {
    // Each fault lies outside a table: 25 and 15 are one past the last accepted codes, -1 and -128
    // lie below zero, and 7 follows the last status that has a text.
    const std::function<void(TcmNationRec&)> faults[] = {
        [](TcmNationRec& n) { n.RegionIndex = 25; },    [](TcmNationRec& n) { n.RegionIndex = -1; },
        [](TcmNationRec& n) { n.AreaIndex = 15; },      [](TcmNationRec& n) { n.AreaIndex = -128; },
        [](TcmNationRec& n) { n.SelectionStatus = 7; },
    };
    for (std::size_t i = 0; i < std::size(faults); ++i)
        faults[i](world.Nations[i + 1]);
    LoadWorld();
    const std::string before = file->Bytes();
    // Recording begins after the load, so any write it holds comes from the clicks and calls
    // below.
    RecordingSeam seam;
    ViewAll();
    for (std::size_t i = 0; i < std::size(faults); ++i) {
        SCOPED_TRACE(i);
        dialogs->calls.clear();
        ClickLine(0);
        ASSERT_EQ(frame->ShownRecord(), 0);
        // The value stays unsaved in the panel when the next line is clicked, so a save that
        // ignored the failed showing would carry 4321 into the wrong nation.
        frame->edReputation->SetValue(4321); // a value the failing nation must not get
        ClickLine(static_cast<int>(i + 1));
        EXPECT_EQ(Errors(), QStringList{"Range check error."});
        EXPECT_TRUE(frame->EditPanel->isHidden());
        EXPECT_FALSE(frame->btUpdate->isVisible());
        EXPECT_FALSE(frame->ItemsList->isHidden()) << "the list stays to choose another";
        // -1 means that no record is shown, which is what keeps the two handlers below from
        // writing.
        EXPECT_EQ(frame->ShownRecord(), -1);
        // The panel is hidden, so its buttons cannot be clicked. Calling the handlers directly
        // shows that they refuse by themselves when no record is shown.
        frame->btUpdateClick();
        frame->btOpenManageClick();
    }
    EXPECT_TRUE(seam.Writes.empty());
    EXPECT_EQ(file->Bytes(), before);
    // Open for Manage changes the staff count, so the record in memory is checked as well as the
    // file. Nation 2 is one of those that failed.
    EXPECT_EQ(cmNations.Items[2].NumberOfStaff, world.Nations[2].NumberOfStaff);
}

TEST_F(NationFrameTest, SaveWritesTheEditedFieldsClampedAndOnlyThem) {
    // One round trip through the panel. The function stored changes the record before the load,
    // shown checks the panel and may edit it before Save, and written checks the record read back
    // from the file.
    struct Case {
        const char* name;
        std::function<void(TcmNationRec&)> stored;
        std::function<void(TNationFrame&)> shown; // checks and user changes
        std::function<void(const TcmNationRec&)> written;
    };
    const Case cases[] = {
        {"LeagueStandard 30 is shown and saved as 20",
         [](TcmNationRec& n) { n.LeagueStandard = 30; },
         [](TNationFrame& f) { EXPECT_EQ(f.edStandard->text(), "20"); },
         [](const TcmNationRec& n) { EXPECT_EQ(n.LeagueStandard, 20); }},
        {"GameImportance 0 shows 0 and saves 0", [](TcmNationRec& n) { n.GameImportance = 0; },
         [](TNationFrame& f) { EXPECT_EQ(f.edImportance->text(), "0"); },
         [](const TcmNationRec& n) { EXPECT_EQ(n.GameImportance, 0); }},
        {"Reputation above 10000 is shown grouped and saved as 10000",
         [](TcmNationRec& n) { n.Reputation = 65535; },
         [](TNationFrame& f) { EXPECT_EQ(f.edReputation->text(), "10,000"); },
         [](const TcmNationRec& n) { EXPECT_EQ(n.Reputation, 10000); }},
        {"typed values are written", [](TcmNationRec&) {},
         [](TNationFrame& f) {
             f.edImportance->SetValue(255);
             f.edStandard->SetValue(7);
             f.edReputation->SetValue(9999);
         },
         [](const TcmNationRec& n) {
             EXPECT_EQ(n.GameImportance, 255);
             EXPECT_EQ(n.LeagueStandard, 7);
             EXPECT_EQ(n.Reputation, 9999);
         }},
        {"DevelopmentState 0 shows no state and saves 0",
         [](TcmNationRec& n) { n.DevelopmentState = 0; },
         [](TNationFrame& f) { EXPECT_EQ(f.edState->ItemIndex(), -1); },
         [](const TcmNationRec& n) { EXPECT_EQ(n.DevelopmentState, 0); }},
        {"DevelopmentState 4 shows no state and saves 0",
         [](TcmNationRec& n) { n.DevelopmentState = 4; },
         [](TNationFrame& f) { EXPECT_EQ(f.edState->ItemIndex(), -1); },
         [](const TcmNationRec& n) { EXPECT_EQ(n.DevelopmentState, 0); }},
        {"DevelopmentState 2 picks Developing; picking Third World saves 3",
         [](TcmNationRec& n) { n.DevelopmentState = 2; },
         [](TNationFrame& f) {
             EXPECT_EQ(f.edState->currentText(), "Developing");
             // Index 2 is the third entry, so the saved state is 2 + 1 = 3.
             f.edState->SetItemIndex(2);
         },
         [](const TcmNationRec& n) { EXPECT_EQ(n.DevelopmentState, 3); }},
        {"ECCMember 0 is unticked and saves 1", [](TcmNationRec& n) { n.ECCMember = 0; },
         [](TNationFrame& f) { EXPECT_FALSE(f.edGroup->isChecked()); },
         [](const TcmNationRec& n) { EXPECT_EQ(n.ECCMember, 1); }},
        {"ECCMember 2 is ticked and saves 2", [](TcmNationRec& n) { n.ECCMember = 2; },
         [](TNationFrame& f) { EXPECT_TRUE(f.edGroup->isChecked()); },
         [](const TcmNationRec& n) { EXPECT_EQ(n.ECCMember, 2); }},
        {"ticking ECC Member saves 2", [](TcmNationRec& n) { n.ECCMember = 7; },
         [](TNationFrame& f) {
             // A stored 7 is not 2, so the box starts unticked and the single click below ticks
             // it.
             EXPECT_FALSE(f.edGroup->isChecked());
             QTest::mouseClick(f.edGroup, Qt::LeftButton);
             EXPECT_TRUE(f.edGroup->isChecked());
         },
         [](const TcmNationRec& n) { EXPECT_EQ(n.ECCMember, 2); }},
    };
    // Each case on a nation of its own, whose ID names another position:
    // Save writes where the nation was listed from.
    WorldSpec plan = SmallWorld();
    // One nation more than there are cases, because nation 0 is kept out of them and holds the
    // position that the false IDs name.
    plan.Nations = static_cast<int>(std::size(cases)) + 1;
    // This replaces the world made with the fixture, so it must come before the cases change their
    // records.
    world = GenerateWorld(plan);
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        // If Save went by the ID, it would write to nation 0, and the byte comparison below would
        // report it.
        world.Nations[k + 1].ID = 0;
        cases[k].stored(world.Nations[k + 1]);
    }
    LoadWorld();
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        const Case& c = cases[k];
        SCOPED_TRACE(c.name);
        const std::size_t nation = k + 1;
        // Taken afresh for each case, because the earlier cases have already changed the file.
        const std::string before = file->Bytes();
        Show(static_cast<int>(nation));
        c.shown(*frame);
        Save();
        EXPECT_TRUE(Errors().isEmpty());
        c.written(NationInFile(nation));

        // Nothing but the five fields may differ, in the record and in the file.
        const std::set<std::size_t> editable = {126, 127, 132, 133, 142, 143};
        const std::string after = file->Bytes();
        ASSERT_EQ(after.size(), before.size());
        const std::size_t start = cmNations.DataOffset + NationSize * nation;
        // This k counts bytes of the file and hides the case number of the outer loop, so the
        // record is reached through nation and start, both computed before it.
        for (std::size_t k = 0; k < after.size(); ++k)
            if (after[k] != before[k]) {
                // The range is tested first, so k - start is computed only where it cannot wrap
                // below zero.
                EXPECT_TRUE(k >= start && k < start + NationSize && editable.count(k - start))
                    << "byte " << k << " changed";
            }
        // The panel shows the nation again, as now stored.
        EXPECT_EQ(frame->ShownRecord(), static_cast<int32_t>(nation));
        // The index must match the state as written: a state saved as 0 gives -1.
        EXPECT_EQ(frame->edState->ItemIndex(), NationInFile(nation).DevelopmentState - 1);
    }
}

TEST_F(NationFrameTest, SaveShowsTheSameListedNationAgain) {
    for (int k : {1, 3, 5})
        SetText(world.Nations[static_cast<std::size_t>(k)].Name, "Triplet " + std::to_string(k));
    // State 9 has no entry in the list, so the save will turn it into 0 and the panel has to show
    // the stored result.
    world.Nations[3].DevelopmentState = 9;
    LoadWorld();
    frame->SearchEdit->setText("Triplet");
    // Return starts the search, which lists just the three nations whose names contain the text.
    QTest::keyClick(frame->SearchEdit, Qt::Key_Return);
    ASSERT_EQ(frame->IndexMap, (std::vector<int32_t>{1, 3, 5}));
    ClickLine(1);
    ASSERT_EQ(frame->ShownRecord(), 3);
    frame->edStandard->SetValue(12);
    Save();
    // The nation is found again by its record number after the save, with the search result still
    // in place.
    EXPECT_EQ(frame->ShownRecord(), 3);
    EXPECT_EQ(frame->edName->text().left(9), "Triplet 3");
    EXPECT_EQ(frame->edState->ItemIndex(), -1) << "a state written as 0 shows no selection";
    EXPECT_EQ(frame->edStandard->text(), "12");
    EXPECT_EQ(cmNations.Items[3].DevelopmentState, 0);
    EXPECT_EQ(frame->IndexMap, (std::vector<int32_t>{1, 3, 5})) << "the list is not refilled";
}

TEST_F(NationFrameTest, OpenForManageSetsExactly151InTheSaveOfThePanel) {
    struct Case {
        int32_t stored;
        bool listStaffBefore;
    };
    // The counts lie above 151, at zero, below zero, at 151 itself and just under it. All must end
    // at exactly 151, so a larger count is lowered as well.
    const Case cases[] = {{300, true}, {0, false}, {-20, false}, {151, true}, {150, true}};
    for (std::size_t i = 0; i < std::size(cases); ++i)
        world.Nations[i].NumberOfStaff = cases[i].stored;
    LoadWorld();
    ViewAll();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].stored);
        ClickLine(static_cast<int>(i));
        EXPECT_EQ(frame->btListStaff->isEnabled(), cases[i].listStaffBefore);
        // Left unsaved in the panel, so it reaches the file only if Open for Manage saves the
        // panel along with the count.
        frame->edReputation->SetValue(1234);
        const std::string before = file->Bytes();
        dialogs->calls.clear();
        // Made anew in each pass, so its lists hold only the reads and writes of this one click.
        RecordingSeam seam;
        QTest::mouseClick(frame->btOpenManage, Qt::LeftButton);

        ASSERT_EQ(seam.Writes.size(), 1u) << "one write carries the count and the panel";
        // The write starts at the record's first byte and, by the next check, covers the whole
        // record and not just the changed fields.
        EXPECT_EQ(seam.Writes[0].Position,
                  static_cast<int64_t>(cmNations.DataOffset + NationSize * i));
        EXPECT_EQ(seam.Writes[0].Count, NationSize);
        // No read is needed, because the record is written from the copy in memory.
        EXPECT_TRUE(seam.Reads.empty());
        EXPECT_TRUE(dialogs->calls.empty()) << "no question is asked";
        const TcmNationRec saved = NationInFile(i);
        EXPECT_EQ(saved.NumberOfStaff, 151);
        EXPECT_EQ(saved.Reputation, 1234);
        EXPECT_EQ(frame->edNumberS->text(), "151");
        // 151 is above zero, so the button is now enabled also for the nations that began with 0
        // or -20.
        EXPECT_TRUE(frame->btListStaff->isEnabled());
        EXPECT_EQ(frame->ShownRecord(), static_cast<int32_t>(i));

        // Apart from the count and the reputation the file is as it was.
        std::string after = file->Bytes();
        const std::size_t start = cmNations.DataOffset + NationSize * i;
        // Puts the old count, four bytes at 136, and then the old reputation, two bytes at 142,
        // back into the new contents. Any difference that remains is a byte that should not have
        // changed.
        std::memcpy(after.data() + start + 136, before.data() + start + 136, 4);
        std::memcpy(after.data() + start + 142, before.data() + start + 142, 2);
        // The save writes the other panel fields too, so this holds only if the generated nations
        // carry values that pass through the panel unchanged, such as a state from 1 to 3.
        EXPECT_EQ(after, before);
    }
}

} // namespace
