/*
 * Types a value beyond an edit's limits and then tries, one way after another, to leave the edit,
 * checking after each attempt that nothing moved. A test shows a record with Show, copies the
 * file's bytes, types with Type and calls ExpectRefused after every click or key. ExpectRefused
 * ends by emptying the recorded dialog calls, so each attempt is judged on its own message. The
 * bad value is typed once per test, so each attempt starts from the state that the refusal before
 * it had to preserve.
 */
#include "UiTest.h"

#include "TRxCalcEdit.h"
#include "TSpeedButton.h"
#include "TestWaits.h"
#include "UserInput.h"
#include "krCityFrame.h"
#include "krNationFrame.h"
#include "krStore.h"

#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

namespace {

// A value outside its edit's limits never leaves the edit: whatever the user
// presses, nothing runs, the page stays and the file is not written.
class LeaveRefusal : public UiTest {
protected:
    World world = GenerateWorld(SmallWorld());

    void SetUp() override {
        UiTest::SetUp();
        // The jump button attempt needs a city that refers to a nation. An attraction of 7 lies
        // within 1 to 20, so the typed value is the only one out of range.
        world.Cities[0].NationIndex = 2;
        world.Cities[0].Attraction = 7;
        Load(world);
        // QApplication::focusWidget() is null while no window is active, so the focus checks need
        // this.
        ASSERT_TRUE(ActivateAndWait(MainForm));
    }

    void Show(TVirtualFrame* frame, QWidget* sheet) {
        MainForm->MainPageControl->setCurrentWidget(sheet);
        QTest::mouseClick(frame->btLoadAll, Qt::LeftButton);
        ASSERT_FALSE(frame->EditPanel->isHidden());
    }

    static void Type(TRxCalcEdit* edit, const char* keys) {
        edit->setFocus(Qt::TabFocusReason);
        // Selecting first makes the keys replace the stored value: with 7 stored, typing 25 gives
        // 25 and not 725.
        edit->selectAll();
        QTest::keyClicks(edit, keys);
    }

    static QPoint TabOf(QWidget* sheet) {
        QTabWidget* pages = MainForm->MainPageControl;
        // tabRect answers in the tab bar's own coordinates, so the point is good only for clicks
        // sent to the tab bar.
        return pages->tabBar()->tabRect(pages->indexOf(sheet)).center();
    }

    // One message, the focus and the selected text still in the shown edit.
    void ExpectRefused(TRxCalcEdit* edit, const QString& typed, const QString& message,
                       QWidget* sheet, const std::string& bytes) {
        // Gives queued events time to run, so that a late second message or page change is caught
        // too.
        QTest::qWait(50);
        EXPECT_EQ(Errors(), QStringList{message});
        EXPECT_EQ(QApplication::focusWidget(), edit);
        EXPECT_TRUE(edit->isVisible());
        EXPECT_EQ(edit->selectedText(), typed);
        EXPECT_EQ(MainForm->MainPageControl->currentWidget(), sheet);
        EXPECT_TRUE(SameBytes(file->Bytes(), bytes));
        dialogs->calls.clear();
    }
};

TEST_F(LeaveRefusal, AttractionTypedOutOfRangeStaysOnTheCitiesPage) {
    TCityFrame* city = MainForm->CityFrame;
    Show(city, MainForm->SheetCity);
    const std::string bytes = file->Bytes();
    const QString message = "Value must be between 1 and 20.";
    Type(city->edAttraction, "25");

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
        {"the Tools menu",
         [] {
             QMenuBar* bar = MainForm->krMainMenu;
             UserClick(bar, Timing::EventsBetween,
                       bar->actionGeometry(MainForm->ToolsItem->menuAction()).center());
         }},
    };
    for (const auto& [what, attempt] : attempts) {
        SCOPED_TRACE(what);
        attempt();
        ExpectRefused(city->edAttraction, "25", message, MainForm->SheetCity, bytes);
        // A jump would have filled the nation list, even if the page had then been switched back.
        EXPECT_TRUE(MainForm->NationFrame->IndexMap.empty()) << "no jump";
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    }
    // The keys typed next go into the edit the user sees.
    QTest::keyClicks(QApplication::focusWidget(), "15");
    // Nothing was selected again before typing, so 15 replaces 25 only because the selection
    // outlived every attempt.
    EXPECT_EQ(city->edAttraction->text(), "15");
    UserClick(city->btUpdate);
    EXPECT_TRUE(Errors().isEmpty());
    // City 0 starts at the data offset itself, so no record size is added to reach its byte 51.
    EXPECT_EQ(static_cast<uint8_t>(file->Bytes()[static_cast<size_t>(cmCities.DataOffset) + 51]),
              15);
}

TEST_F(LeaveRefusal, OpenForManageWritesNothingWhileReputationIsOutOfRange) {
    TNationFrame* nation = MainForm->NationFrame;
    Show(nation, MainForm->SheetNation);
    const std::string bytes = file->Bytes();
    Type(nation->edReputation, "20000");
    for (const Timing timing : {Timing::BackToBack, Timing::EventsBetween}) {
        UserClick(nation->btOpenManage, timing);
        // The edit shows thousands grouped, so the selected text is 20,000 although the keys were
        // 20000.
        ExpectRefused(nation->edReputation, "20,000", "Value must be between 0 and 10000.",
                      MainForm->SheetNation, bytes);
        UserClick(nation->btUpdate, timing);
        ExpectRefused(nation->edReputation, "20,000", "Value must be between 0 and 10000.",
                      MainForm->SheetNation, bytes);
    }
    EXPECT_EQ(nation->edReputation->text(), "20,000");
}

} // namespace
