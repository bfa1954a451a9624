/*
 * Drives TComboBox and TComboEdit with key presses, mouse clicks and direct calls, then checks the
 * selected index, the shown text and how often their signals fire. Tests that drop the list show a
 * window and wait until it is active, then wait again for the list to appear, since both happen
 * through the event loop. Two of them also compare grabbed images, so the widgets compared need
 * the same size, items and selection. The combo edit tests get a new focused widget each from a
 * shared fixture.
 */
#include "EditButton.h"
#include "TComboBox.h"
#include "TComboEdit.h"
#include "TestWaits.h"
#include "UserInput.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <functional>

#include <gtest/gtest.h>

namespace {

TEST(ComboBoxTest, AddingItemsSelectsNone) {
    TComboBox box;
    for (const char* name : {"Developed", "Developing", "Third World"})
        box.AddItem(QString::fromLatin1(name));
    EXPECT_EQ(box.Count(), 3);
    // A plain QComboBox selects its first item when one is added to an empty box; this one must
    // stay at -1 until something is picked.
    EXPECT_EQ(box.ItemIndex(), -1);
    EXPECT_EQ(box.currentText(), QString());
    EXPECT_FALSE(box.isEditable());
}

TEST(ComboBoxTest, APositionOutsideTheItemsShowsAnEmptyBox) {
    TComboBox box;
    box.AddItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    box.SetItemIndex(1);
    EXPECT_EQ(box.ItemIndex(), 1);
    EXPECT_EQ(box.currentText(), QStringLiteral("b"));
    // With three items the valid positions are 0 to 2, so 3 is the first one past the end.
    for (const int outside : {3, -1, -7, 1000}) {
        // Selecting "b" again gives each outside position a selection to clear; otherwise the -1
        // left by the round before would satisfy the checks.
        box.SetItemIndex(1);
        box.SetItemIndex(outside);
        EXPECT_EQ(box.ItemIndex(), -1) << outside;
        EXPECT_EQ(box.currentText(), QString()) << outside;
    }
    box.Clear();
    EXPECT_EQ(box.Count(), 0);
    EXPECT_EQ(box.ItemIndex(), -1);
}

TEST(ComboBoxTest, AddingToASelectionKeepsIt) {
    TComboBox box;
    box.AddItem(QStringLiteral("a"));
    box.SetItemIndex(0);
    box.AddItem(QStringLiteral("b"));
    EXPECT_EQ(box.ItemIndex(), 0);
}

TEST(ComboBoxTest, TheUserPicksWithTheKeyboardAndEachPickIsAChange) {
    TComboBox box;
    box.AddItems({QStringLiteral("Developed"), QStringLiteral("Developing")});
    box.AddItem(QStringLiteral("Third World"));
    // Watches only from here on, so nothing emitted while the items were added enters the count.
    QSignalSpy changes(&box, &TComboBox::Change);
    // The steps build on each other: from no selection the first Down lands on 0, the second on 1,
    // T jumps to the one item starting with it, and Home returns to 0.
    struct Step {
        std::function<void()> press;
        int index;
        const char* text;
    } steps[] = {
        {[&] { QTest::keyClick(&box, Qt::Key_Down); }, 0, "Developed"},
        {[&] { QTest::keyClick(&box, Qt::Key_Down); }, 1, "Developing"},
        {[&] { QTest::keyClick(&box, Qt::Key_T); }, 2, "Third World"},
        {[&] { QTest::keyClick(&box, Qt::Key_Home); }, 0, "Developed"},
    };
    int picks = 0;
    for (const Step& step : steps) {
        step.press();
        EXPECT_EQ(box.ItemIndex(), step.index) << step.text;
        EXPECT_EQ(box.currentText(), QString::fromLatin1(step.text));
        // Counting up inside the check demands exactly one more Change per key, so a missing or
        // doubled signal fails at its own step.
        EXPECT_EQ(changes.count(), ++picks) << step.text;
    }
    EXPECT_EQ(box.itemText(1), QStringLiteral("Developing"));
}

// The list drops down below the box, as a drop-down list does, rather than
// popping up over it: it holds the box's items with the chosen one current
// and in view, and a pick from it is a change. Closed, the box looks as a
// plain one does.
TEST(ComboBoxTest, TheListDropsDownBelowTheBoxAndAPickFromItIsAChange) {
    QWidget window;
    window.resize(320, 400);
    TComboBox box(&window);
    box.setGeometry(10, 10, 150, 22);
    QComboBox plain(&window);
    plain.setGeometry(170, 10, 150, 22);
    QStringList items;
    for (int k = 0; k < 40; ++k)
        items << QStringLiteral("City %1").arg(k);
    box.AddItems(items);
    plain.addItems(items);
    box.SetItemIndex(25);
    plain.setCurrentIndex(25);
    window.show();
    ASSERT_TRUE(ActivateAndWait(&window));
    // Each grab renders its widget alone, so the different positions in the window don't matter,
    // while the equal size, items and index do.
    EXPECT_TRUE(box.grab().toImage() == plain.grab().toImage());

    // Created after SetItemIndex(25), so the single change expected at the end can only belong to
    // the pick.
    QSignalSpy changes(&box, &TComboBox::Change);
    box.showPopup();
    QAbstractItemView* list = box.view();
    ASSERT_TRUE(WaitUntil([&] { return list->isVisible(); }));
    const QRect dropped = list->window()->geometry();
    // The box is 22 high, so this is the first pixel row under it; the check on the top edge lets
    // the list overlap the box by one row.
    const QPoint below = box.mapToGlobal(QPoint(0, box.height()));
    EXPECT_EQ(dropped.left(), below.x());
    EXPECT_GE(dropped.top(), below.y() - 1) << "the list starts below the box";
    EXPECT_EQ(list->model()->rowCount(), 40);
    EXPECT_EQ(list->currentIndex().row(), 25);
    EXPECT_TRUE(list->viewport()->rect().contains(list->visualRect(list->currentIndex())));
    // Sent to the list, not the box: Down moves the highlight from 25 to 26 and Return takes it.
    // One change in total means that moving the highlight doesn't count as a pick.
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_TRUE(WaitUntil([&] { return !list->isVisible(); }));
    EXPECT_EQ(box.ItemIndex(), 26);
    EXPECT_EQ(box.currentText(), QStringLiteral("City 26"));
    EXPECT_EQ(changes.count(), 1);
}

// However a long list is first dropped, it shows its scroll bar and looks as
// one dropped by the program does: a mouse press or a typed letter builds
// the list before the box takes the style that drops it.
TEST(ComboBoxTest, ALongListShowsItsScrollBarHoweverItIsFirstOpened) {
    using Open = std::function<void(TComboBox&)>;
    const std::pair<const char*, Open> openers[] = {
        {"a click", [](TComboBox& box) { UserClick(&box); }},
        {"F4", [](TComboBox& box) { QTest::keyClick(&box, Qt::Key_F4); }},
        {"Alt+Down", [](TComboBox& box) { QTest::keyClick(&box, Qt::Key_Down, Qt::AltModifier); }},
        {"Space", [](TComboBox& box) { QTest::keyClick(&box, Qt::Key_Space); }},
    };
    QStringList items;
    for (int k = 0; k < 200; ++k)
        items << QStringLiteral("City %1").arg(k);
    // A box of its own, opened once; what its list looked like.
    auto dropped = [&](const std::string& what, const std::function<void(TComboBox&)>& before,
                       const Open& open) {
        // The view is kept once built, so a first opening can be seen only on a new box.
        QWidget window;
        window.resize(320, 400);
        TComboBox box(&window);
        box.setGeometry(10, 10, 150, 22);
        box.AddItems(items);
        window.show();
        EXPECT_TRUE(ActivateAndWait(&window)) << what;
        box.setFocus();
        before(box);
        open(box);
        QAbstractItemView* list = box.view();
        // A lambda that returns a value can't use ASSERT macros, hence the recorded failure and
        // the empty image.
        if (!WaitUntil([&] { return list->isVisible(); })) {
            ADD_FAILURE() << what << ": the list did not drop";
            return QImage();
        }
        const QScrollBar* bar = list->verticalScrollBar();
        EXPECT_TRUE(bar->isVisible()) << what;
        EXPECT_GT(bar->maximum(), 0) << what;
        // Grabs the popup's whole window, frame and scroll bar included, while it is still open.
        const QImage look = list->window()->grab().toImage();
        box.hidePopup();
        return look;
    };
    // The letter moves the selection from -1 to 0, so each round makes its own reference image
    // with the same index; otherwise the highlighted row alone would make the images differ.
    for (const bool typedFirst : {false, true}) {
        const QImage expected = dropped(
            typedFirst ? "the program's own after a pick" : "the program's own",
            [&](TComboBox& box) { box.SetItemIndex(typedFirst ? 0 : -1); },
            [](TComboBox& box) { box.showPopup(); });
        for (const auto& [how, open] : openers) {
            const std::string what = std::string(how) + (typedFirst ? " after a letter" : "");
            const QImage look = dropped(
                what,
                [&](TComboBox& box) {
                    if (!typedFirst)
                        return;
                    // Every item starts with C, so the search from no selection stops at the
                    // first, "City 0".
                    QTest::keyClick(&box, Qt::Key_C);
                    EXPECT_EQ(box.ItemIndex(), 0) << what;
                },
                open);
            EXPECT_TRUE(look == expected) << what << ": the list looks different";
        }
    }
}

// Gives each test its own visible, focused edit holding "Sparta". The window must be active before
// focus is requested, and a failed activation ends the test before its body runs.
class ComboEditTest : public ::testing::Test {
protected:
    void SetUp() override {
        edit.resize(160, 24);
        edit.SetText(QStringLiteral("Sparta"));
        edit.show();
        ASSERT_TRUE(ActivateAndWait(&edit));
        edit.setFocus(Qt::OtherFocusReason);
    }

    TComboEdit edit;
};

TEST_F(ComboEditTest, NothingCanBeTypedPastedOrDeleted) {
    QGuiApplication::clipboard()->setText(QStringLiteral("pasted"));
    QTest::keyClicks(&edit, QStringLiteral("xyz"));
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QTest::keyClick(&edit, Qt::Key_Delete);
    // Gives Ctrl+V a text to replace and Ctrl+X one to remove; with nothing selected, a cut would
    // change nothing even in an editable field.
    edit.selectAll();
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(&edit, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(edit.Text(), QStringLiteral("Sparta"));
}

TEST_F(ComboEditTest, TheEllipsisButtonRaisesButtonClick) {
    QSignalSpy clicks(&edit, &TComboEdit::ButtonClick);
    EditButton* button = edit.Button();
    EXPECT_EQ(button->text(), QStringLiteral("..."));
    // Without a focus policy the button leaves the focus in the edit when clicked, which the last
    // check confirms.
    EXPECT_EQ(button->focusPolicy(), Qt::NoFocus);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 1);
    // The keyboard way to the same signal: the key goes to the edit itself and the count rises
    // from 1 to 2.
    QTest::keyClick(&edit, Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(clicks.count(), 2);
    EXPECT_TRUE(edit.hasFocus());
}

} // namespace
