/*
 * Drives the main window with simulated clicks and keys while one numeric edit holds a number
 * beyond its limits, and checks what is refused and what still runs. A test opens a page with
 * Show, fills the edit with Type, acts as a user would, and lets ExpectRefused compare the
 * messages, the focus, the page and the file with what they should be. The file's bytes are taken
 * before the attempts, so a stray write shows as a difference. ExpectRefused also empties the
 * recorded dialogs, which lets several attempts follow one another within a test.
 */
#include "UiTest.h"

#include "ModalWatcher.h"
#include "TListBox.h"
#include "TRxCalcEdit.h"
#include "TSpeedButton.h"
#include "TestWaits.h"
#include "UserInput.h"
#include "krAbout.h"
#include "krCityFrame.h"
#include "krNationFrame.h"
#include "krStaffFrame.h"
#include "krStore.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

#include <cstring>
#include <string>

namespace {

// A value outside its edit's limits never leaves the edit: whatever the user
// presses, nothing runs, the page stays and the file is not written; also
// when the click comes into the window while another program has the
// keyboard, before the window is activated.
class LeaveRefusal : public UiTest {
protected:
    // Built along with the fixture, so SetUp can still change records before the world is loaded.
    World world = GenerateWorld(SmallWorld());
    QLineEdit elsewhere; // another program's window

    // The user glances at another program: no window of this one is active.
    void LookAway() {
        // The leading :: is needed: inside the class the plain name finds this member, which takes
        // no arguments. A failed ASSERT returns from this helper alone; the calling test goes on.
        ASSERT_TRUE(::LookAway(&elsewhere, true));
        // The other window is a widget of this same process, so this makes sure that Qt does not
        // count it as active.
        ASSERT_EQ(QApplication::activeWindow(), nullptr);
    }

    // The records must be changed before Load. Attraction 7 lies within 1 to 20 and differs from
    // the 25 and 15 typed later, so a save that should not happen would change the file.
    void SetUp() override {
        UiTest::SetUp();
        world.Cities[0].NationIndex = 2;
        world.Cities[0].Attraction = 7;
        Load(world);
        ASSERT_TRUE(ActivateAndWait(MainForm));
    }

    // A load leaves the lists empty and the edit panels hidden, so "View All" has to be clicked
    // before there is an edit to type into. The visible panel shows that this worked.
    void Show(TVirtualFrame* frame, QWidget* sheet) {
        MainForm->MainPageControl->setCurrentWidget(sheet);
        QTest::mouseClick(frame->btLoadAll, Qt::LeftButton);
        ASSERT_FALSE(frame->EditPanel->isHidden());
    }

    // Selecting everything first makes the keys replace the old value instead of adding to it.
    static void Type(TRxCalcEdit* edit, const char* keys) {
        edit->setFocus(Qt::TabFocusReason);
        edit->selectAll();
        QTest::keyClicks(edit, keys);
    }

    // The point is in the tab bar's own coordinates, so the click has to be sent to the tab bar
    // and not to the page control.
    static QPoint TabOf(QWidget* sheet) {
        QTabWidget* pages = MainForm->MainPageControl;
        return pages->tabBar()->tabRect(pages->indexOf(sheet)).center();
    }

    // One message, the focus and the selected text still in the shown edit.
    void ExpectRefused(TRxCalcEdit* edit, const QString& typed, const QString& message,
                       QWidget* sheet, const std::string& bytes) {
        // Gives a late second message time to arrive; the next check accepts exactly one.
        QTest::qWait(50);
        EXPECT_EQ(Errors(), QStringList{message});
        // Comes before the focus check, because without an active window there is no focus widget
        // to compare.
        EXPECT_TRUE(QTest::qWaitForWindowActive(MainForm)) << "the message gives it back";
        EXPECT_EQ(QApplication::focusWidget(), edit);
        EXPECT_TRUE(edit->isVisible());
        // The text is compared as the edit shows it, which can differ from the keys typed: 20000
        // is expected as "20,000".
        EXPECT_EQ(edit->selectedText(), typed);
        EXPECT_EQ(MainForm->MainPageControl->currentWidget(), sheet);
        EXPECT_TRUE(SameBytes(file->Bytes(), bytes));
        // The next call again expects a list of one message, so this one must not remain in it.
        dialogs->calls.clear();
    }
};

// The number is typed once and has to survive eight ways of leaving, tried first with the window
// active and then inactive: sixteen refusals in a row.
TEST_F(LeaveRefusal, AttractionTypedOutOfRangeStaysOnTheCitiesPage) {
    TCityFrame* city = MainForm->CityFrame;
    Show(city, MainForm->SheetCity);
    const std::string bytes = file->Bytes();
    const QString message = "Value must be between 1 and 20.";
    Type(city->edAttraction, "25");

    // The name of an attempt goes into the failure trace, since all of them share the same checks.
    const std::vector<std::pair<const char*, std::function<void()>>> attempts = {
        {"the Nations tab",
         [] {
             UserClick(MainForm->MainPageControl->tabBar(), Timing::BackToBack,
                       TabOf(MainForm->SheetNation));
         }},
        {"the Nations tab, events between",
         [] {
             UserClick(MainForm->MainPageControl->tabBar(), Timing::EventsBetween,
                       TabOf(MainForm->SheetNation));
         }},
        {"the nation's jump button", [city] { UserClick(city->btNation); }},
        {"Save, back to back", [city] { UserClick(city->btUpdate); }},
        {"Save, events between", [city] { UserClick(city->btUpdate, Timing::EventsBetween); }},
        {"View All", [city] { UserClick(city->btLoadAll); }},
        {"the search box", [city] { UserClick(city->SearchEdit); }},
        {"Tab", [city] { QTest::keyClick(city->edAttraction, Qt::Key_Tab); }},
    };
    for (const bool away : {false, true}) {
        for (const auto& [what, attempt] : attempts) {
            SCOPED_TRACE(std::string(what) + (away ? ", window inactive" : ""));
            // Needed before every attempt of the second round, as ExpectRefused ends with the
            // window active again.
            if (away)
                LookAway();
            attempt();
            ExpectRefused(city->edAttraction, "25", message, MainForm->SheetCity, bytes);
            // The nations list is empty after a load and this test never fills it, so an entry
            // here would mean that the jump button had run.
            EXPECT_TRUE(MainForm->NationFrame->IndexMap.empty()) << "no jump";
            EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        }
    }
    // The keys typed next go into the edit the user sees.
    QTest::keyClicks(QApplication::focusWidget(), "15");
    // The 25 was still selected, so the keys replace it; with the selection lost, they would have
    // been added to it.
    EXPECT_EQ(city->edAttraction->text(), "15");
    UserClick(city->btUpdate);
    EXPECT_TRUE(Errors().isEmpty());
    // The table's start plus 51, with no record size added, is a byte of the first city's record.
    // It held 7 until this save. The cast keeps a char above 127 from being compared as a negative
    // number.
    EXPECT_EQ(static_cast<uint8_t>(file->Bytes()[static_cast<size_t>(cmCities.DataOffset) + 51]),
              15);
}

TEST_F(LeaveRefusal, StaffSaveWritesNothingWhileAdaptabilityIsOutOfRange) {
    TStaffFrame* staff = MainForm->StaffFrame;
    Show(staff, MainForm->SheetStaff);
    const std::string bytes = file->Bytes();
    TRxCalcEdit* adaptability = staff->MentalEdits[0];
    // Typed once, before the loop: the second round relies on the first refusal having kept the
    // text.
    Type(adaptability, "25");
    for (const bool away : {false, true}) {
        SCOPED_TRACE(away ? "window inactive" : "window active");
        if (away)
            LookAway();
        UserClick(staff->btUpdate);
        ExpectRefused(adaptability, "25", "Value must be between 1 and 20.", MainForm->SheetStaff,
                      bytes);
    }
}

// The real box: Enter closes it, and a click on "Save" comes in the same
// batch of events, before the box's exec() has returned.
TEST_F(LeaveRefusal, EnterOnTheMessageWithAClickOnSaveWritesNothing) {
    TCityFrame* city = MainForm->CityFrame;
    Show(city, MainForm->SheetCity);
    const std::string bytes = file->Bytes();
    Type(city->edAttraction, "25");

    // Without the recorder the message comes up as a real QMessageBox, which runs its own event
    // loop until it is answered.
    Dialogs::Install(nullptr);
    // Puts the recorder back however the test ends, so that the fixture is torn down with it in
    // place.
    struct Restore {
        RecordingDialogs* recording;
        ~Restore() { Dialogs::Install(recording); }
    } restore{dialogs.get()};
    QStringList shown;
    QTimer answer; // answers every box that comes up
    // Runs inside the box's event loop, while the click on "Save" that raised the box has not
    // returned yet.
    QObject::connect(&answer, &QTimer::timeout, &answer, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // The timer can fire again before an answered box is gone, so the property keeps a box
        // from being answered twice.
        if (!box || !box->isVisible() || box->property("answered").toBool())
            return;
        // Set before the key is sent, because handling the key may let further events in.
        box->setProperty("answered", true);
        shown << box->text();
        // The box has the keyboard, as the window system gives it; offscreen
        // gives it none here, so its activation state is set by hand.
        QApplication::setActiveWindow(box);
        QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Return);
        // Clicks after the first box alone. A second box would be answered and listed in shown,
        // but would not lead to a third click.
        if (shown.size() == 1)
            UserClick(city->btUpdate);
    });
    answer.start(5);
    UserClick(city->btUpdate);
    // Waits for the box to have come up and gone; testing for no modal widget alone would also
    // hold before it appears.
    EXPECT_TRUE(WaitUntil([&] { return !shown.isEmpty() && !QApplication::activeModalWidget(); }));
    // The timer keeps running here, so a second box caused by the click would still be caught.
    QTest::qWait(50);
    answer.stop();

    // "Save" was clicked twice, yet one message is expected.
    EXPECT_EQ(shown, QStringList{"Value must be between 1 and 20."});
    EXPECT_TRUE(QTest::qWaitForWindowActive(MainForm));
    EXPECT_EQ(QApplication::focusWidget(), city->edAttraction);
    EXPECT_EQ(city->edAttraction->selectedText(), "25");
    EXPECT_TRUE(SameBytes(file->Bytes(), bytes));
}

// However the focus got out of an edit that holds a text outside its limits
// (here the program moves it, as an assistive tool may), the commands that
// copy their frame's edits into a record refuse as on leaving that edit.
TEST_F(LeaveRefusal, CommandsThatCopyEditsRefuseWhileOneOfTheirFrameIsOutOfRange) {
    TCityFrame* city = MainForm->CityFrame;
    TNationFrame* nation = MainForm->NationFrame;
    TStaffFrame* staff = MainForm->StaffFrame;
    // Finds the first visible staff tab other than the "Staff" one. The cast gives both returns
    // the same type, which a lambda without a declared return type needs.
    const auto otherStaffSheet = [staff] {
        QTabWidget* pages = staff->StaffPages;
        for (int k = 0; k < pages->count(); ++k)
            if (pages->isTabVisible(k) && pages->widget(k) != staff->StaffSheet)
                return pages->widget(k);
        return static_cast<QWidget*>(nullptr);
    };
    // typed holds the keys and shown the text expected after the refusal; moveFocus takes the
    // focus away without a click.
    struct Case {
        const char* what;
        TVirtualFrame* frame;
        QWidget* sheet;
        TRxCalcEdit* edit;
        const char* typed;
        const char* shown;
        const char* message;
        std::vector<QPushButton*> commands;
        std::function<void()> moveFocus;
    };
    const Case cases[] = {
        {"Attraction, the focus in the search box",
         city,
         MainForm->SheetCity,
         city->edAttraction,
         "25",
         "25",
         "Value must be between 1 and 20.",
         {city->btUpdate},
         [city] { city->SearchEdit->setFocus(Qt::OtherFocusReason); }},
        {"Reputation, the focus in the search box",
         nation,
         MainForm->SheetNation,
         nation->edReputation,
         "20000",
         "20,000",
         "Value must be between 0 and 10000.",
         {nation->btOpenManage, nation->btUpdate},
         [nation] { nation->SearchEdit->setFocus(Qt::OtherFocusReason); }},
        {"Adaptability, on a staff tab no longer shown",
         staff,
         MainForm->SheetStaff,
         staff->MentalEdits[0],
         "25",
         "25",
         "Value must be between 1 and 20.",
         {staff->btUpdate},
         [staff, otherStaffSheet] { staff->StaffPages->setCurrentWidget(otherStaffSheet()); }},
    };
    // Taken once for all cases, since none of them may write.
    const std::string bytes = file->Bytes();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Show(c.frame, c.sheet);
        for (QPushButton* command : c.commands) {
            // Typed anew for each command, because the refusal before it has put the focus back
            // into the edit.
            Type(c.edit, c.typed);
            c.moveFocus();
            // Without this the click itself could be what leaves the edit, and the command's own
            // refusal would go untested.
            ASSERT_NE(QApplication::focusWidget(), c.edit);
            UserClick(command);
            // For the staff case this also means that the tab with the edit is in front again, as
            // the edit must be visible.
            ExpectRefused(c.edit, c.shown, c.message, c.sheet, bytes);
        }
        // With the bad text left in place, opening the next case's page could be refused.
        QTest::keyClick(c.edit, Qt::Key_Escape); // its value back
    }
}

// These targets do not take the focus, so the edit is not left and there is nothing to refuse. The
// text is typed once, and each attempt relies on the one before having kept it.
TEST_F(LeaveRefusal, WhatLeadsNowhereShowsNothingAndKeepsTheTypedText) {
    TCityFrame* city = MainForm->CityFrame;
    Show(city, MainForm->SheetCity);
    const std::string bytes = file->Bytes();
    Type(city->edAttraction, "25");

    const std::vector<std::pair<const char*, std::function<void()>>> attempts = {
        {"its caption", [city] { UserClick(city->laAttraction); }},
        {"the coordinates", [city] { UserClick(city->edCoords); }},
        {"an empty part of the edit panel",
         [city] { UserClick(city->EditPanel, Timing::EventsBetween, QPoint(300, 300)); }},
        {"the status bar", [] { UserClick(MainForm->MainStatusBar); }},
        {"the wheel over the list", [city] { UserWheel(city->ItemsList->viewport()); }},
    };
    for (const auto& [what, attempt] : attempts) {
        SCOPED_TRACE(what);
        attempt();
        QTest::qWait(50);
        // The recorded dialogs are not cleared in this loop, so a message from an earlier attempt
        // would show up here too.
        EXPECT_TRUE(Errors().isEmpty());
        EXPECT_EQ(QApplication::focusWidget(), city->edAttraction);
        EXPECT_EQ(city->edAttraction->text(), "25");
        EXPECT_EQ(MainForm->MainPageControl->currentWidget(), MainForm->SheetCity);
        EXPECT_TRUE(SameBytes(file->Bytes(), bytes));
    }
}

// No menu command copies an edit into a record: they all run as ever.
TEST_F(LeaveRefusal, TheMenusRunWhileAttractionIsOutOfRange) {
    TCityFrame* city = MainForm->CityFrame;
    Show(city, MainForm->SheetCity);
    Type(city->edAttraction, "25");
    QMenuBar* bar = MainForm->krMainMenu;
    // Opens the menu from the bar and then clicks the command in it. Events run in between, as the
    // menu must be open before its own geometry can be clicked.
    auto choose = [bar](QMenu* menu, QAction* command) {
        UserClick(bar, Timing::EventsBetween, bar->actionGeometry(menu->menuAction()).center());
        ASSERT_EQ(QApplication::activePopupWidget(), menu);
        UserClick(menu, Timing::EventsBetween, menu->actionGeometry(command).center());
    };

    // Queued beforehand, because the command asks its question while it runs.
    dialogs->confirmAnswers.push_back(true);
    choose(MainForm->ToolsItem, MainForm->OpenAllNationsforManagementItem);
    EXPECT_EQ(dialogs->Texts(RecordingDialogs::Kind::Confirm),
              QStringList{"All nation will be avaliable for manage. Continue?"});
    // This command does write the file, so the bytes are taken again here as the measure for the
    // steps that follow.
    const std::string opened = file->Bytes();
    int32_t staff = 0;
    // Copies four bytes at 136 in the first nation's record; memcpy is used because that place
    // need not be aligned for an int32_t.
    std::memcpy(&staff, opened.data() + cmNations.DataOffset + 136, sizeof staff);
    EXPECT_EQ(staff, 151) << "the first nation has a continent and fewer staff";
    // The 7 that SetUp gave the city, still there although the edit shows 25.
    EXPECT_EQ(static_cast<uint8_t>(opened[static_cast<size_t>(cmCities.DataOffset) + 51]), 7)
        << "the city is not saved";

    QWidget* shown = nullptr;
    // Must exist before the click, as the modal box holds up the code that opened it.
    ModalWatcher about([&](QWidget* modal) {
        shown = modal;
        ModalWatcher::Click("OK")(modal);
    });
    UserClick(bar, Timing::EventsBetween, bar->actionGeometry(MainForm->AboutItem).center());
    EXPECT_TRUE(WaitUntil([&] { return about.Handled(); }));
    EXPECT_EQ(shown, AboutForm);
    EXPECT_FALSE(AboutForm->isVisible());
    EXPECT_EQ(city->edAttraction->text(), "25");

    choose(MainForm->FileItem, MainForm->ExitItem);
    EXPECT_FALSE(MainForm->isVisible()) << "closed as by its close box";
    EXPECT_EQ(SavegameStream, nullptr);
    // Leaving with 25 still in the edit adds nothing to what the menu command wrote.
    EXPECT_TRUE(SameBytes(file->Bytes(), opened));
    EXPECT_TRUE(Errors().isEmpty());
}

// Tries both buttons with both timings, four refusals for one typing. In the second round the
// window is inactive for the first button; the refusal makes it active again before "Save" is
// clicked.
TEST_F(LeaveRefusal, OpenForManageWritesNothingWhileReputationIsOutOfRange) {
    TNationFrame* nation = MainForm->NationFrame;
    Show(nation, MainForm->SheetNation);
    const std::string bytes = file->Bytes();
    Type(nation->edReputation, "20000");
    for (const Timing timing : {Timing::BackToBack, Timing::EventsBetween}) {
        if (timing == Timing::EventsBetween)
            LookAway();
        UserClick(nation->btOpenManage, timing);
        ExpectRefused(nation->edReputation, "20,000", "Value must be between 0 and 10000.",
                      MainForm->SheetNation, bytes);
        UserClick(nation->btUpdate, timing);
        ExpectRefused(nation->edReputation, "20,000", "Value must be between 0 and 10000.",
                      MainForm->SheetNation, bytes);
    }
    EXPECT_EQ(nation->edReputation->text(), "20,000");
}

} // namespace
