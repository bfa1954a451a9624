// Stories a user lives through the real main window: following references
// from page to page, and the lists that name the record shown.
#include "UiTest.h"

#include "TListBox.h"
#include "TSpeedButton.h"
#include "krCityFrame.h"
#include "krClubCompFrame.h"
#include "krClubFrame.h"
#include "krContinentFrame.h"
#include "krNationFrame.h"
#include "krStaffFrame.h"
#include "krStore.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

// Clicks through the real main window on generated worlds and checks which page comes forward,
// which records its list holds and which one is shown. A frame's IndexMap ties the two halves
// together: entry n is the record position behind list line n, so LineOf searches it for a record
// and Where builds the list it should equal. A test must load its world before anything else,
// because the expected values come from the same cm tables the window reads. The frames keep their
// lists between steps, so what one click leaves behind is the starting state of the next.
class EndToEnd : public UiTest {
protected:
    // Positions are tried from 0 upwards, so comparing the result with an IndexMap checks the
    // order of the list as well as its members.
    static std::vector<int32_t> Where(int32_t count, const std::function<bool(int32_t)>& match) {
        std::vector<int32_t> v;
        for (int32_t i = 0; i < count; ++i)
            if (match(i))
                v.push_back(i);
        return v;
    }
    // The click goes to the viewport because visualRect gives viewport coordinates. The line must
    // exist and be scrolled into view, or the centre of its rectangle is no point on that line.
    static void ClickLine(TVirtualFrame* frame, int line) {
        QTest::mouseClick(
            frame->ItemsList->viewport(), Qt::LeftButton, {},
            frame->ItemsList->visualRect(frame->ItemsList->model()->index(line, 0)).center());
    }
    static int LineOf(TVirtualFrame* frame, int32_t record) {
        const auto it = std::find(frame->IndexMap.begin(), frame->IndexMap.end(), record);
        return it == frame->IndexMap.end() ? -1 : static_cast<int>(it - frame->IndexMap.begin());
    }
    QWidget* Page() const { return MainForm->MainPageControl->currentWidget(); }
};

TEST_F(EndToEnd, FollowsAPersonToTheClubItsDivisionItsClubsTheirNationAndItsStaff) {
    Load(GenerateWorld(WorldSpec::Demo()));
    TStaffFrame* staff = MainForm->StaffFrame;
    QTest::mouseClick(staff->btLoadAll, Qt::LeftButton);
    ASSERT_EQ(staff->ItemsList->Count(), cmStaffs.Count);

    // Someone who works for a club that plays in a division.
    int32_t person = -1;
    // Stops at the first match, since person is then no longer negative. The club is checked with
    // Has before its DivisionIndex is read, as c is used as an index there. Positions 0 to 5 are
    // passed over, so the person is never the one View All already shows.
    for (int32_t i = 0; i < cmStaffs.Count && person < 0; ++i) {
        const int32_t c = cmStaffs.Items[static_cast<size_t>(i)].ClubIndex;
        if (i > 5 && cmClubs.Has(c) &&
            cmClubComps.Has(cmClubs.Items[static_cast<size_t>(c)].DivisionIndex))
            person = i;
    }
    // The person is used as an index and as a line number from here on, so a world without a match
    // has to end the test.
    ASSERT_GE(person, 0);
    // View All lists the whole table in order, so the person's position is also the line number.
    // The line may lie below the visible part, and ClickLine needs it in view.
    staff->ItemsList->scrollTo(staff->ItemsList->model()->index(person, 0));
    ClickLine(staff, person);
    ASSERT_EQ(staff->ShownRecord(), person);
    const int32_t club = cmStaffs.Items[static_cast<size_t>(person)].ClubIndex;

    TClubFrame* clubs = MainForm->ClubFrame;
    // This text is set without searching, so that the check after the jump can tell whether the
    // jump touched the box.
    clubs->SearchEdit->setText("kept");
    QTest::mouseClick(staff->btClub, Qt::LeftButton);
    EXPECT_EQ(Page(), MainForm->SheetClub);
    EXPECT_EQ(clubs->IndexMap, std::vector<int32_t>{club});
    EXPECT_EQ(clubs->ShownRecord(), club);
    EXPECT_EQ(clubs->SearchEdit->text(), "kept") << "a jump leaves the search text";

    const int32_t division = cmClubs.Items[static_cast<size_t>(club)].DivisionIndex;
    QTest::mouseClick(clubs->btDivision, Qt::LeftButton);
    EXPECT_EQ(Page(), MainForm->SheetClubComp);
    EXPECT_EQ(MainForm->ClubCompFrame->ShownRecord(), division);

    QTest::mouseClick(MainForm->ClubCompFrame->btListClub, Qt::LeftButton);
    EXPECT_EQ(Page(), MainForm->SheetClub);
    // The list button gathers every club that names this division, unlike the jump before it,
    // which listed a single club.
    EXPECT_EQ(clubs->IndexMap, Where(cmClubs.Count, [&](int32_t i) {
                  return cmClubs.Items[static_cast<size_t>(i)].DivisionIndex == division;
              }));
    EXPECT_EQ(clubs->ShownRecord(), clubs->IndexMap.front());

    // The list now shows its first club, which need not be the one the story follows. Its line is
    // looked up and clicked so that the nation button refers to that club again.
    const int line = LineOf(clubs, club);
    ASSERT_GE(line, 0);
    ClickLine(clubs, line);
    const int32_t nation = cmClubs.Items[static_cast<size_t>(club)].NationIndex;
    QTest::mouseClick(clubs->btNation, Qt::LeftButton);
    EXPECT_EQ(Page(), MainForm->SheetNation);
    EXPECT_EQ(MainForm->NationFrame->IndexMap, std::vector<int32_t>{nation});

    QTest::mouseClick(MainForm->NationFrame->btListStaff, Qt::LeftButton);
    EXPECT_EQ(Page(), MainForm->SheetStaff);
    // The staff page still holds the full list from the start of the story, so this also shows
    // that the old lines were replaced.
    EXPECT_EQ(staff->IndexMap, Where(cmStaffs.Count, [&](int32_t i) {
                  return cmStaffs.Items[static_cast<size_t>(i)].NationIndex == nation;
              }));
    EXPECT_TRUE(Errors().isEmpty()) << Errors().join("; ").toStdString();
    EXPECT_TRUE(Messages().isEmpty());
}

TEST_F(EndToEnd, AClubsStaffListWalksItsSlotsInTheirOrderAndSkipsEmptyOnes) {
    World world = GenerateWorld(SmallWorld());
    TcmClubRec& club = world.Clubs[0];
    // Clears the generated slots first, so that only the entries set below can reach the list.
    for (int k = 0; k < ClubStaffSlots; ++k)
        club.StaffIndexes.Set(k, -1);
    club.StaffIndexes.Set(60, 3);
    club.StaffIndexes.Set(2, 7);
    club.StaffIndexes.Set(30, 1);
    club.StaffIndexes.Set(6, 7);                                        // listed twice
    // The size is the first position past the end: with 50 people the valid positions are 0 to 49,
    // and 50 must be skipped.
    club.StaffIndexes.Set(0, static_cast<int32_t>(world.Staff.size())); // beyond the staff
    club.StaffIndexes.Set(70, -9);
    Load(world);
    TClubFrame* clubs = MainForm->ClubFrame;
    // View All shows record 0, which is the club whose slots were just filled.
    QTest::mouseClick(clubs->btLoadAll, Qt::LeftButton);
    ASSERT_EQ(clubs->ShownRecord(), 0);
    QTest::mouseClick(clubs->btListStaff, Qt::LeftButton);
    EXPECT_EQ(Page(), MainForm->SheetStaff);
    // The walk does not follow ascending slot numbers, which would give 7, 7, 1, 3. Slot 60
    // (record 3) comes between the two slots that hold 7, and slot 30 (record 1) comes last. The
    // repeated person stays in twice, while -1, -9 and the position past the end leave no line.
    EXPECT_EQ(MainForm->StaffFrame->IndexMap, (std::vector<int32_t>{7, 3, 7, 1}));
}

TEST_F(EndToEnd, AListWithNothingToListShowsItsPageEmptyAndSaysNothing) {
    World world = GenerateWorld(SmallWorld());
    // A continent without nations; a nation without clubs or people whose
    // counts say otherwise; a competition that is nobody's division; a club
    // with no valid staff slot.
    for (auto& n : world.Nations)
        if (n.ContinentIndex == 2)
            n.ContinentIndex = 0;
    for (auto& c : world.Clubs)
        if (c.NationIndex == 1)
            c.NationIndex = 0;
    for (auto& s : world.Staff)
        if (s.NationIndex == 1)
            s.NationIndex = 0;
    // No club or person names nation 1 any more, so counts of 3 separate a list gathered from the
    // records from one that believes the counts.
    world.Nations[1].NumberOfClubs = 3;
    world.Nations[1].NumberOfStaff = 3;
    for (auto& c : world.Clubs)
        if (c.DivisionIndex == 5)
            c.DivisionIndex = 4;
    // Even slots get a position far past the staff and odd ones -1, so both kinds of invalid entry
    // are met. This relies on the world having no more than 100000 people.
    for (int k = 0; k < ClubStaffSlots; ++k)
        world.Clubs[2].StaffIndexes.Set(k, k % 2 ? -1 : 100000);
    Load(world);

    struct Case {
        const char* what;
        TVirtualFrame* source;
        int32_t record;
        // A function rather than a button, because the last case calls the window's handler
        // directly instead of clicking.
        std::function<void()> press;
        QWidget* page;
        TVirtualFrame* target;
    } cases[] = {
        {"List Nations", MainForm->ContinentFrame, 2,
         [] { QTest::mouseClick(MainForm->ContinentFrame->btListNation, Qt::LeftButton); },
         MainForm->SheetNation, MainForm->NationFrame},
        {"a nation's List Clubs", MainForm->NationFrame, 1,
         [] { QTest::mouseClick(MainForm->NationFrame->btListClub, Qt::LeftButton); },
         MainForm->SheetClub, MainForm->ClubFrame},
        {"a nation's List Staff", MainForm->NationFrame, 1,
         [] { QTest::mouseClick(MainForm->NationFrame->btListStaff, Qt::LeftButton); },
         MainForm->SheetStaff, MainForm->StaffFrame},
        {"a competition's List Clubs", MainForm->ClubCompFrame, 5,
         [] { QTest::mouseClick(MainForm->ClubCompFrame->btListClub, Qt::LeftButton); },
         MainForm->SheetClub, MainForm->ClubFrame},
        {"a club's List Staff", MainForm->ClubFrame, 2,
         [] { MainForm->ClubFramebtListStaffClick(); }, MainForm->SheetStaff, MainForm->StaffFrame},
    };
    for (const Case& c : cases) {
        QTest::mouseClick(c.target->btLoadAll, Qt::LeftButton); // something shown before
        c.source->ClearList();
        c.source->AddItem(c.record);
        c.source->ShowItem(0);
        ASSERT_EQ(c.source->ShownRecord(), c.record) << c.what;
        c.press();
        // Neighbouring cases expect different pages, so a press that fails to switch is not hidden
        // by the page the previous case left.
        EXPECT_EQ(Page(), c.page) << c.what;
        EXPECT_TRUE(c.target->ItemsList->isHidden()) << c.what;
        EXPECT_TRUE(c.target->EditPanel->isHidden()) << c.what;
        EXPECT_EQ(c.target->ItemsList->Count(), 0) << c.what;
    }
    EXPECT_TRUE(Messages().isEmpty());
    EXPECT_TRUE(Errors().isEmpty());
}

// A list button or a jump fills its page's list anew: it shows from its
// first line, however far down that list was scrolled before.
TEST_F(EndToEnd, AListOrAJumpShowsItsPagesListFromTheFirstLine) {
    WorldSpec plan = SmallWorld();
    plan.Nations = plan.Clubs = plan.People = 200;
    World world = GenerateWorld(plan);
    // Everything is made to refer to record 0, so each list button pressed from record 0 has a
    // long list to fill.
    for (auto& n : world.Nations)
        n.ContinentIndex = 0;
    for (auto& c : world.Clubs) {
        c.NationIndex = 0;
        c.DivisionIndex = 0;
    }
    for (auto& p : world.Staff)
        p.NationIndex = 0;
    world.Nations[0].NumberOfClubs = world.Nations[0].NumberOfStaff = 200;
    // Slot k names person k, so every slot is valid and the list has ClubStaffSlots lines. The 200
    // people must therefore be at least as many as the slots.
    for (int k = 0; k < ClubStaffSlots; ++k)
        world.Clubs[0].StaffIndexes.Set(k, k);
    Load(world);

    struct Case {
        const char* what;
        TVirtualFrame* source;
        QAbstractButton* button;
        QWidget* page;
        TVirtualFrame* target;
        size_t listed;
    } cases[] = {
        {"List Nations", MainForm->ContinentFrame, MainForm->ContinentFrame->btListNation,
         MainForm->SheetNation, MainForm->NationFrame, 200},
        {"a nation's List Clubs", MainForm->NationFrame, MainForm->NationFrame->btListClub,
         MainForm->SheetClub, MainForm->ClubFrame, 200},
        {"a nation's List Staff", MainForm->NationFrame, MainForm->NationFrame->btListStaff,
         MainForm->SheetStaff, MainForm->StaffFrame, 200},
        {"a competition's List Clubs", MainForm->ClubCompFrame, MainForm->ClubCompFrame->btListClub,
         MainForm->SheetClub, MainForm->ClubFrame, 200},
        {"a club's List Staff", MainForm->ClubFrame, MainForm->ClubFrame->btListStaff,
         MainForm->SheetStaff, MainForm->StaffFrame, ClubStaffSlots},
        {"a jump", MainForm->StaffFrame, MainForm->StaffFrame->btNation1, MainForm->SheetNation,
         MainForm->NationFrame, 1},
    };
    for (const Case& c : cases) {
        TListBox* list = c.target->ItemsList;
        MainForm->MainPageControl->setCurrentWidget(c.page);
        QTest::mouseClick(c.target->btLoadAll, Qt::LeftButton);
        // Gives the list a current line, from which the End key then moves to the last one.
        ClickLine(c.target, 0);
        QTest::keyClick(list, Qt::Key_End);
        // Proves that the list really is scrolled down. Without this, the check for the first line
        // at the end would pass even if nothing had reset the list.
        ASSERT_GT(list->indexAt(QPoint(1, 1)).row(), 0) << c.what;

        // The source is brought forward only after the target was scrolled, and filling it leaves
        // the target's list alone, since no case has the same frame as both.
        MainForm->MainPageControl->setCurrentWidget(c.source->parentWidget());
        c.source->ClearList();
        c.source->AddItem(0);
        c.source->ShowItem(0);
        // A disabled button ignores the click, which would otherwise look like a list that failed
        // to fill.
        ASSERT_TRUE(c.button->isEnabled()) << c.what;
        QTest::mouseClick(c.button, Qt::LeftButton);
        ASSERT_EQ(Page(), c.page) << c.what;
        EXPECT_EQ(c.target->IndexMap.size(), c.listed) << c.what;
        EXPECT_EQ(c.target->ShownRecord(), c.target->IndexMap.front()) << c.what;
        EXPECT_EQ(list->indexAt(QPoint(1, 1)).row(), 0) << c.what;
    }
    EXPECT_TRUE(Errors().isEmpty());
}

TEST_F(EndToEnd, AJumpNeverHandsOnATagThatNamesNoRecord) {
    Load(GenerateWorld(SmallWorld()));
    TCityFrame* cities = MainForm->CityFrame;
    QTest::mouseClick(cities->btLoadAll, Qt::LeftButton);
    QTest::mouseClick(MainForm->NationFrame->btLoadAll, Qt::LeftButton);
    // A copy, so that a jump that refilled the list could not change the expected value too.
    const std::vector<int32_t> before = MainForm->NationFrame->IndexMap;
    MainForm->MainPageControl->setCurrentWidget(MainForm->SheetCity);
    // One tag below the table, one just past its last record and one far beyond it.
    for (int32_t tag : {-1, cmNations.Count, 1 << 30}) {
        // Enabled by hand so that the click reaches the handler with the bad tag, whatever state
        // the shown city gave the button.
        cities->btNation->setEnabled(true);
        cities->btNation->Tag = tag;
        QTest::mouseClick(cities->btNation, Qt::LeftButton);
        EXPECT_EQ(Page(), MainForm->SheetCity) << tag;
        EXPECT_EQ(MainForm->NationFrame->IndexMap, before) << tag;
    }
}

} // namespace
