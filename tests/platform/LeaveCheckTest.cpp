/*
 * Drives a window whose numeric edit holds a value outside its limits and checks what may happen
 * next. Ways to leave the edit are data, a label and a function that gets the fixture, so one
 * parameterized test takes the refused ones through several keyboard states and another takes
 * those that are no attempt at all. A test types a value, acts, lets the event loop run and then
 * reads the recorded dialogs, the focus, the edit's text and a counter shared by the handlers
 * bound in the fixture. The recorder must exist before the act, since messages are read back from
 * it.
 */
#include "Guard.h"
#include "RecordingDialogs.h"
#include "TComboBox.h"
#include "TListBox.h"
#include "TRxCalcEdit.h"
#include "TSpeedButton.h"
#include "TestWaits.h"
#include "UserInput.h"

#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace {

using Kind = RecordingDialogs::Kind;

// Where the keyboard is when an attempt to leave arrives: under X without a
// window manager, the click that activates a window reaches it before the
// activation does.
enum class Keyboard { Here, InAnotherWindow, InAnotherProgram };

// Used for trace messages only. The switch has no default, so a compiler can warn about an
// enumerator added without a text; the empty string is for a value outside the enum.
const char* Name(Keyboard k) {
    switch (k) {
    case Keyboard::Here:
        return "window active";
    case Keyboard::InAnotherWindow:
        return "another window active";
    case Keyboard::InAnotherProgram:
        return "no window active";
    }
    return "";
}

// A window like the program's: a menu, a status bar, two pages, and on the
// first a numeric edit with limits 1 and 20 among every kind of control that
// does something, and some that do nothing.
class LeaveCheckTest : public ::testing::Test {
public:
    void SetUp() override {
        fileMenu = window.menuBar()->addMenu("File");
        load = fileMenu->addAction("Load");
        Bind(load, &QAction::triggered, &window, [this] { ++ran; });
        status = new QLabel("Savegame Loaded.", window.statusBar());
        window.statusBar()->addPermanentWidget(status, 1);
        pages = new QTabWidget(&window);
        window.setCentralWidget(pages);
        auto* page = new QWidget;
        auto* layout = new QVBoxLayout(page);
        edit = new TRxCalcEdit(page);
        // With these limits 25 is too large and 0 too small, so the tests can break either end
        // with what they type.
        edit->SetMinValue(1);
        edit->SetMaxValue(20);
        edit->SetDecimalPlaces(0);
        edit->SetDisplayFormat(",0");
        // Two characters are just enough to type 25, a number that fits the edit but not its
        // limits.
        edit->SetMaxLength(2);
        // 7 lies between 1 and 20, so the edit starts in a state that may be left; a test makes it
        // refuse by calling Type.
        edit->SetValue(7);
        // Created right after the edit, which makes it the next stop in Qt's default tab order; a
        // test relies on Tab going here.
        other = new TRxCalcEdit(page);
        save = new QPushButton("Save", page);
        jump = new TSpeedButton(page);
        check = new QCheckBox("ECC", page);
        combo = new TComboBox(page);
        combo->AddItems({"Developed", "Developing", "Third World"});
        caption = new QLabel("Attraction", page);
        caption->setBuddy(edit);
        empty = new QWidget(page);
        // A bare widget has no size of its own, so without a minimum height the layout could leave
        // nothing to click on.
        empty->setMinimumHeight(20);
        disabledJump = new TSpeedButton(page);
        disabledJump->setEnabled(false);
        list = new TListBox(page);
        // More lines than the list can show at once, so that the wheel has something to scroll.
        for (int k = 0; k < 100; ++k)
            list->AddLine("line " + std::to_string(k));
        for (QWidget* w : std::initializer_list<QWidget*>{caption, edit, other, save, jump,
                                                          disabledJump, check, combo, empty, list})
            layout->addWidget(w);
        pages->addTab(page, "Cities");
        pages->addTab(new QWidget, "Nations");
        // The handlers are bound after the controls are filled: adding the first page makes it
        // current and emits currentChanged, which would otherwise count as a handler that ran
        // before the test began.
        Bind(save, &QPushButton::clicked, &window, [this] { ++ran; });
        Bind(jump, &TSpeedButton::clicked, &window, [this] { ++ran; });
        // Bound although the button is disabled, so that a click which got through to it would
        // show in the counter.
        Bind(disabledJump, &TSpeedButton::clicked, &window, [this] { ++ran; });
        Bind(check, &QCheckBox::toggled, &window, [this] { ++ran; });
        Bind(combo, &TComboBox::Change, &window, [this] { ++ran; });
        Bind(list, &TListBox::Click, &window, [this] { ++ran; });
        Bind(pages, &QTabWidget::currentChanged, &window, [this] { ++ran; });
        window.resize(400, 500);
        window.show();
        // QApplication::focusWidget() is null while none of the program's windows is active, so
        // the focus checks need an active window to start from.
        ASSERT_TRUE(ActivateAndWait(&window));
    }

    // Takes the keyboard away from the window, as a glance at another program
    // does.
    void LookAwayFrom(Keyboard keyboard) {
        if (keyboard != Keyboard::Here) {
            ASSERT_TRUE(LookAway(&elsewhere, keyboard == Keyboard::InAnotherProgram));
        }
        // Confirms that the state asked for was reached: Here keeps this window active,
        // InAnotherWindow makes some other window of the program active, and InAnotherProgram
        // leaves no active window at all.
        ASSERT_EQ(window.isActiveWindow(), keyboard == Keyboard::Here);
        ASSERT_EQ(QApplication::activeWindow() == nullptr, keyboard == Keyboard::InAnotherProgram);
        ASSERT_EQ(window.focusWidget(), edit) << "the window keeps its focus widget";
    }

    // Replaces the whole text by way of key events. The selection makes the first key overwrite
    // what was there, so "25" typed over "7" gives "25" and not "725". An empty string sends no
    // keys and would leave the old text, hence the Backspace on the selection. The window must be
    // active, or the focus check fails.
    void Type(const char* keys) {
        edit->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(edit->hasFocus());
        edit->selectAll();
        if (*keys)
            QTest::keyClicks(edit, keys);
        else
            QTest::keyClick(edit, Qt::Key_Backspace);
    }

    QMainWindow window;
    QLineEdit elsewhere; // another window, with a focus of its own
    QMenu* fileMenu = nullptr;
    QAction* load = nullptr;
    QLabel* status = nullptr;
    QTabWidget* pages = nullptr;
    QLabel* caption = nullptr;
    TRxCalcEdit* edit = nullptr;
    TRxCalcEdit* other = nullptr;
    QPushButton* save = nullptr;
    TSpeedButton* jump = nullptr;
    TSpeedButton* disabledJump = nullptr;
    QWidget* empty = nullptr;
    QCheckBox* check = nullptr;
    TComboBox* combo = nullptr;
    TListBox* list = nullptr;
    int ran = 0; // handlers that ran
};

// The function gets the fixture itself and reaches for its controls from outside the class, so the
// fixture's members have to be public.
struct Attempt {
    const char* what;
    std::function<void(LeaveCheckTest&)> leave;
};

// GoogleTest finds this by its name and argument and prints the label for a failing parameter;
// without it the output would be the bytes of the struct.
void PrintTo(const Attempt& a, std::ostream* os) {
    *os << a.what;
}

// A class of its own keeps the parameter away from the plain tests, which use the base fixture
// directly and have none.
class LeaveAttemptTest : public LeaveCheckTest, public ::testing::WithParamInterface<Attempt> {};

// Six rounds, three keyboard states by two texts, share one window. That works because a refusal
// must leave everything as it was. The counter is not reset between rounds, so a handler that ran
// in one also fails the rounds after it.
TEST_P(LeaveAttemptTest, IsRefusedBeforeAnythingRuns) {
    for (const Keyboard keyboard :
         {Keyboard::Here, Keyboard::InAnotherWindow, Keyboard::InAnotherProgram}) {
        for (const char* typed : {"25", ""}) { // an empty text counts as 0
            SCOPED_TRACE(std::string(Name(keyboard)) + ", typed \"" + typed + "\"");
            // A new recorder for each round, so that the message expected below can only come from
            // this attempt.
            RecordingDialogs dialogs;
            ASSERT_TRUE(ActivateAndWait(&window));
            // Typing comes before looking away, since Type needs the edit to have the focus in an
            // active window.
            Type(typed);
            LookAwayFrom(keyboard);
            GetParam().leave(*this);
            // Nothing the event loop does later may undo the refusal.
            QTest::qWait(50);

            // Comparing the whole list catches a missing message and a repeated one alike.
            EXPECT_EQ(dialogs.Texts(Kind::Error), QStringList{"Value must be between 1 and 20."});
            EXPECT_TRUE(QTest::qWaitForWindowActive(&window)) << "the message gives it back";
            EXPECT_EQ(QApplication::focusWidget(), edit);
            EXPECT_EQ(edit->text(), typed);
            // The refused text comes back selected, so the next key the user types replaces it.
            EXPECT_EQ(edit->selectedText(), typed);
            EXPECT_EQ(ran, 0);
            EXPECT_EQ(pages->currentIndex(), 0);
            EXPECT_FALSE(check->isChecked());
            EXPECT_EQ(combo->ItemIndex(), -1);
            EXPECT_EQ(list->ItemIndex(), -1);
            EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "no menu or list dropped down";
        }
    }
}

// The point is in the tab bar's own coordinates, so it must go with events sent to the tab bar and
// not to the tab widget around it.
QPoint TabCentre(QTabWidget* pages, int tab) {
    return pages->tabBar()->tabRect(tab).center();
}

// An attempt added here goes through all six rounds of the test above, so it must work from an
// inactive window too.
INSTANTIATE_TEST_SUITE_P(
    Ways, LeaveAttemptTest,
    ::testing::Values(
        Attempt{"Save, press and release back to back", [](auto& t) { UserClick(t.save); }},
        Attempt{"Save, events between press and release",
                [](auto& t) { UserClick(t.save, Timing::EventsBetween); }},
        Attempt{"Save, double click", [](auto& t) { UserDoubleClick(t.save); }},
        Attempt{"Save, straight to the widget",
                [](auto& t) { QTest::mouseClick(t.save, Qt::LeftButton); }},
        Attempt{"a button that takes no focus", [](auto& t) { UserClick(t.jump); }},
        Attempt{"a button that takes no focus, events between",
                [](auto& t) { UserClick(t.jump, Timing::EventsBetween); }},
        Attempt{"the other page's tab",
                [](auto& t) {
                    // Tab 1 is the page not on show; had the click gone through, currentIndex
                    // would be 1.
                    UserClick(t.pages->tabBar(), Timing::BackToBack, TabCentre(t.pages, 1));
                }},
        Attempt{"the other page's tab, events between",
                [](auto& t) {
                    UserClick(t.pages->tabBar(), Timing::EventsBetween, TabCentre(t.pages, 1));
                }},
        Attempt{"the wheel over the tabs",
                [](auto& t) { UserWheel(t.pages->tabBar(), TabCentre(t.pages, 0)); }},
        Attempt{"the wheel over a drop-down list", [](auto& t) { UserWheel(t.combo); }},
        Attempt{"another numeric edit", [](auto& t) { UserClick(t.other); }},
        Attempt{"a check box", [](auto& t) { UserClick(t.check); }},
        Attempt{"a drop-down list", [](auto& t) { UserClick(t.combo); }},
        Attempt{"a list line",
                [](auto& t) {
                    // visualRect answers in the viewport's coordinates, so the viewport gets the
                    // click, on the second line.
                    UserClick(t.list->viewport(), Timing::BackToBack,
                              t.list->visualRect(t.list->model()->index(1, 0)).center());
                }},
        Attempt{"Tab", [](auto& t) { QTest::keyClick(t.edit, Qt::Key_Tab); }},
        Attempt{"Shift+Tab", [](auto& t) { QTest::keyClick(t.edit, Qt::Key_Backtab); }},
        Attempt{"Ctrl+Tab, the next page",
                [](auto& t) { QTest::keyClick(t.edit, Qt::Key_Tab, Qt::ControlModifier); }},
        Attempt{"Ctrl+PageDown, the next page",
                [](auto& t) { QTest::keyClick(t.edit, Qt::Key_PageDown, Qt::ControlModifier); }},
        Attempt{"Save pressed by an assistive tool", [](auto& t) { t.save->click(); }},
        Attempt{"three keys before the message shows", [](auto& t) {
                    // Each of these keys is refused on its own in the entries above; sent in a row
                    // they must still end in one message, because the test compares the full list
                    // of errors.
                    QTest::keyClick(t.edit, Qt::Key_Tab);
                    QTest::keyClick(t.edit, Qt::Key_Tab, Qt::ControlModifier);
                    QTest::keyClick(t.edit, Qt::Key_Backtab);
                }}));

// Separate from the refused attempts because the expectations are the opposite: the same typed 25,
// but no message.
class HarmlessAttemptTest : public LeaveCheckTest, public ::testing::WithParamInterface<Attempt> {};

// What would neither move the focus, nor change the page, nor run a button or
// a list is no attempt to leave: it shows nothing and the edit stays as it is.
TEST_P(HarmlessAttemptTest, ShowsNothingAndLeavesTheEditAsItIs) {
    RecordingDialogs dialogs;
    Type("25");
    // Puts the cursor between the 2 and the 5 with nothing selected. A refusal selects the whole
    // text, so this position shows whether the edit was touched.
    edit->setCursorPosition(1);
    GetParam().leave(*this);
    QTest::qWait(50);

    // Looks at calls of any kind, not only at errors.
    EXPECT_TRUE(dialogs.calls.empty());
    EXPECT_EQ(QApplication::focusWidget(), edit);
    EXPECT_EQ(edit->text(), "25");
    EXPECT_FALSE(edit->hasSelectedText());
    EXPECT_EQ(edit->cursorPosition(), 1);
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(pages->currentIndex(), 0);
    EXPECT_EQ(list->ItemIndex(), -1);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, HarmlessAttemptTest,
    ::testing::Values(Attempt{"a caption", [](auto& t) { UserClick(t.caption); }},
                      Attempt{"an empty part of the page",
                              [](auto& t) { UserClick(t.empty, Timing::EventsBetween); }},
                      Attempt{"the status bar", [](auto& t) { UserClick(t.status); }},
                      Attempt{"a disabled button", [](auto& t) { UserClick(t.disabledJump); }},
                      Attempt{"the tab of the page on show",
                              [](auto& t) {
                                  UserClick(t.pages->tabBar(), Timing::BackToBack,
                                            TabCentre(t.pages, 0));
                              }},
                      Attempt{"the wheel over a list, which scrolls it",
                              [](auto& t) {
                                  UserWheel(t.list->viewport());
                                  // Shows that the wheel did reach the list; an event that was
                                  // lost would pass the other checks just as well.
                                  EXPECT_GT(t.list->verticalScrollBar()->value(), 0);
                              }},
                      Attempt{"the wheel over a list's scroll bar",
                              [](auto& t) {
                                  UserWheel(t.list->verticalScrollBar());
                                  EXPECT_GT(t.list->verticalScrollBar()->value(), 0);
                              }},
                      Attempt{"the menu key, with the pointer over another edit",
                              [](auto& t) {
                                  QWindow* window = t.window.windowHandle();
                                  const QPoint over =
                                      t.other->mapTo(&t.window, t.other->rect().center());
                                  // Sent to the window and not to a widget, so that Qt picks the
                                  // receiver: a context menu asked for by key belongs to the
                                  // widget with the focus, although the position given lies over
                                  // the other edit.
                                  QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, over,
                                                            window->mapToGlobal(over));
                                  QCoreApplication::sendEvent(window, &menuKey);
                                  QWidget* menu = QApplication::activePopupWidget();
                                  ASSERT_NE(menu, nullptr) << "the edit's own menu";
                                  menu->close();
                                  // Offscreen gives the keyboard back to no window by itself.
                                  ASSERT_TRUE(ActivateAndWait(&t.window));
                              }},
                      Attempt{"Alt+Tab to another program", [](auto& t) {
                                  QTest::keyPress(t.edit, Qt::Key_Alt, Qt::AltModifier);
                                  // Tab arrives while Alt is held, so the release that follows is
                                  // not that of a lone Alt, which would hand the keyboard to the
                                  // menu bar.
                                  QTest::keyClick(t.edit, Qt::Key_Tab, Qt::AltModifier);
                                  QTest::keyRelease(t.edit, Qt::Key_Alt);
                              }}));

// The menus are no way out of the edit: nothing on them copies an edit into
// a record. They open, their commands run, and the edit keeps its text.
TEST_F(LeaveCheckTest, MenusOpenAndTheirCommandsRun) {
    RecordingDialogs dialogs;
    Type("25");
    QMenuBar* bar = window.menuBar();
    UserClick(bar, Timing::EventsBetween, bar->actionGeometry(fileMenu->menuAction()).center());
    ASSERT_EQ(QApplication::activePopupWidget(), fileMenu);
    UserClick(fileMenu, Timing::EventsBetween, fileMenu->actionGeometry(load).center());
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(ran, 1);
    // Runs the action without mouse, popup or focus change, and the counter goes from 1 to 2.
    load->trigger(); // as an assistive tool runs it
    EXPECT_EQ(ran, 2);
    QTest::qWait(20);
    EXPECT_TRUE(dialogs.calls.empty());
    EXPECT_EQ(QApplication::focusWidget(), edit);
    EXPECT_EQ(edit->text(), "25");
    // The edit still may not be left.
    QTest::keyClick(edit, Qt::Key_Tab);
    QTest::qWait(20);
    // One message in all: the Tab caused it, and the menu commands before it added none.
    EXPECT_EQ(dialogs.Texts(Kind::Error), QStringList{"Value must be between 1 and 20."});
    EXPECT_EQ(QApplication::focusWidget(), edit);
}

TEST_F(LeaveCheckTest, AValueInsideTheLimitsLeavesAndTheClickGoesThrough) {
    RecordingDialogs dialogs;
    Type("25");
    UserClick(save);
    QTest::qWait(20);
    // The baseline for the later count, which must still be 1 after the good value.
    ASSERT_EQ(dialogs.calls.size(), 1u);
    Type("15");
    UserClick(save);
    // Two clicks on Save but one run: the refused click is dropped, not kept and delivered once
    // the value is good.
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(edit->AsInteger(), 15);
    EXPECT_EQ(dialogs.calls.size(), 1u) << "no second message";
    UserClick(pages->tabBar(), Timing::BackToBack, TabCentre(pages, 1));
    EXPECT_EQ(pages->currentIndex(), 1);
}

TEST_F(LeaveCheckTest, InsideTheEditEverythingStillWorks) {
    RecordingDialogs dialogs;
    Type("25");
    UserClick(edit, Timing::EventsBetween, QPoint(2, 2));
    // Home moves before the 2 and drops any selection, so Delete takes one character: 25 becomes
    // 5, which is inside the limits, and the Tab below may leave.
    QTest::keyClick(edit, Qt::Key_Home);
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::qWait(20);
    EXPECT_TRUE(dialogs.calls.empty());
    EXPECT_EQ(edit->text(), "5");
    QTest::keyClick(edit, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), other);
    EXPECT_EQ(edit->AsInteger(), 5);
}

// Alt gives the menu bar the keyboard, as anywhere else; the edit is not
// left by it, and what would leave it from there is refused as from the edit.
TEST_F(LeaveCheckTest, TheAltKeyOpensTheMenusAndTheEditStillMayNotBeLeft) {
    RecordingDialogs dialogs;
    Type("25");
    // Each round needs the edit focused with 25 in it, which the refusal of the round before
    // provides.
    for (const auto& leave : std::initializer_list<std::function<void()>>{
             [this] { UserClick(save); },
             [this] { UserClick(pages->tabBar(), Timing::BackToBack, TabCentre(pages, 1)); }}) {
        QTest::keyClick(edit, Qt::Key_Alt);
        ASSERT_EQ(QApplication::focusWidget(), window.menuBar());
        leave();
        QTest::qWait(20);
        EXPECT_EQ(dialogs.Texts(Kind::Error), QStringList{"Value must be between 1 and 20."});
        EXPECT_EQ(ran, 0);
        EXPECT_EQ(pages->currentIndex(), 0);
        EXPECT_EQ(QApplication::focusWidget(), edit);
        EXPECT_EQ(edit->selectedText(), "25");
        // Without this the second round would find two messages where it expects one.
        dialogs.calls.clear();
    }

    QTest::keyClick(edit, Qt::Key_Alt);
    // The menu bar has the keyboard after Alt, so Down goes there and opens the menu; Return then
    // runs its only command.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    ASSERT_EQ(QApplication::activePopupWidget(), fileMenu);
    QTest::keyClick(fileMenu, Qt::Key_Return);
    QTest::qWait(20);
    EXPECT_EQ(ran, 1) << "the menu's command ran";
    EXPECT_TRUE(dialogs.calls.empty());
    // The menu bar gives the window's focus back to the edit (offscreen
    // leaves the window inactive once the menu has closed).
    EXPECT_EQ(window.focusWidget(), edit);
    EXPECT_EQ(edit->text(), "25");
}

// While the box is up, attempts to leave are refused without a second box.
TEST_F(LeaveCheckTest, TheMessageShowsOnceWhileItIsUp) {
    RecordingDialogs dialogs;
    int attemptsWhileShown = 0;
    dialogs.whileShown = [&](const RecordingDialogs::Call&) {
        // Only the first box triggers further attempts. The second box, near the end of the test,
        // finds the count at 1 and makes none, so that its own message is counted alone.
        if (attemptsWhileShown++ == 0) {
            UserClick(save);
            QTest::keyClick(edit, Qt::Key_Tab);
            QTest::qWait(30);
        }
    };
    Type("25");
    UserClick(save);
    QTest::qWait(50);
    // Three attempts so far, the click that raised the box and the click and Tab made while it was
    // up, and one message.
    EXPECT_EQ(dialogs.Texts(Kind::Error).size(), 1);
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(QApplication::focusWidget(), edit);
    // A later attempt is a new refusal with its own message.
    UserClick(save);
    QTest::qWait(20);
    EXPECT_EQ(dialogs.Texts(Kind::Error).size(), 2);
    EXPECT_EQ(ran, 0);
}

} // namespace
