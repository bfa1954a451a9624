#include "EditButton.h"
#include "TComboBox.h"
#include "TComboEdit.h"
#include "TestWaits.h"

#include <QClipboard>
#include <QGuiApplication>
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
    for (const int outside : {3, -1, -7, 1000}) {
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
    QSignalSpy changes(&box, &TComboBox::Change);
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
        EXPECT_EQ(changes.count(), ++picks) << step.text;
    }
    EXPECT_EQ(box.itemText(1), QStringLiteral("Developing"));
}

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
    edit.selectAll();
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(&edit, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(edit.Text(), QStringLiteral("Sparta"));
}

TEST_F(ComboEditTest, TheEllipsisButtonRaisesButtonClick) {
    QSignalSpy clicks(&edit, &TComboEdit::ButtonClick);
    EditButton* button = edit.Button();
    EXPECT_EQ(button->text(), QStringLiteral("..."));
    EXPECT_EQ(button->focusPolicy(), Qt::NoFocus);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 1);
    QTest::keyClick(&edit, Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(clicks.count(), 2);
    EXPECT_TRUE(edit.hasFocus());
}

} // namespace
