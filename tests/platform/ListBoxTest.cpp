#include "Exceptions.h"
#include "TListBox.h"
#include "TListBoxModel.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <string>

namespace {

class ListBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        list.resize(200, 120);
        list.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    }

    void Fill(int lines) {
        list.BeginUpdate();
        for (int i = 0; i < lines; ++i)
            list.AddLine("line " + std::to_string(i));
        list.EndUpdate();
    }

    QPoint RowCentre(int row) const {
        return list.visualRect(list.model()->index(row, 0)).center();
    }

    TListBox list;
};

TEST_F(ListBoxTest, ABulkFillReachesTheViewAsOneReset) {
    QSignalSpy resets(list.model(), &QAbstractItemModel::modelReset);
    QSignalSpy inserts(list.model(), &QAbstractItemModel::rowsInserted);
    list.BeginUpdate();
    list.BeginUpdate();
    for (int i = 0; i < 200000; ++i)
        list.AddLine("Person " + std::to_string(i));
    list.EndUpdate();
    EXPECT_EQ(resets.count(), 0) << "the inner EndUpdate must not publish";
    EXPECT_EQ(list.model()->rowCount(), 0);
    EXPECT_EQ(list.Count(), 200000);
    list.EndUpdate();
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(inserts.count(), 0);
    EXPECT_EQ(list.model()->rowCount(), 200000);
    EXPECT_EQ(list.LineText(199999), QStringLiteral("Person 199999"));
    QTest::qWait(1); // paints the first page
}

TEST_F(ListBoxTest, AddingOutsideAnUpdateInsertsOneRow) {
    Fill(2);
    QSignalSpy resets(list.model(), &QAbstractItemModel::modelReset);
    QSignalSpy inserts(list.model(), &QAbstractItemModel::rowsInserted);
    list.AddLine("third");
    EXPECT_EQ(inserts.count(), 1);
    EXPECT_EQ(resets.count(), 0);
    EXPECT_EQ(list.model()->rowCount(), 3);
}

TEST_F(ListBoxTest, AClearInsideAnUpdateIsPartOfItsOneReset) {
    Fill(5);
    QSignalSpy resets(list.model(), &QAbstractItemModel::modelReset);
    list.BeginUpdate();
    list.Clear();
    list.AddLine("only");
    list.EndUpdate();
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(list.model()->rowCount(), 1);
    EXPECT_EQ(list.LineText(0), QStringLiteral("only"));
}

TEST_F(ListBoxTest, LinesKeepTheirBytesAndDecodeAsCentralEuropean) {
    const std::string raw = "Dvo\xF8\xE1k, Anton\xEDn";
    list.AddLine(raw);
    list.AddLine("");
    EXPECT_EQ(list.Line(0), raw);
    EXPECT_EQ(list.Line(1), "");
    EXPECT_EQ(list.LineText(0), QString::fromUtf8("Dvořák, Antonín"));
    EXPECT_EQ(list.model()->data(list.model()->index(0, 0)).toString(), list.LineText(0));
    EXPECT_THROW(list.Line(2), ERangeError);
    EXPECT_THROW(list.Line(-1), ERangeError);

    list.SetCodePage(TCodePage::Default);
    EXPECT_EQ(list.LineText(0), QString::fromUtf8("Dvoøák, Antonín"));
}

TEST_F(ListBoxTest, ClickReportsOnlyTheUsersChangesOfSelection) {
    Fill(5);
    QSignalSpy clicks(&list, &TListBox::Click);

    list.SetItemIndex(1);
    EXPECT_EQ(list.ItemIndex(), 1);
    EXPECT_EQ(clicks.count(), 0);

    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, RowCentre(3));
    EXPECT_EQ(list.ItemIndex(), 3);
    EXPECT_EQ(clicks.count(), 1);

    QTest::keyClick(&list, Qt::Key_Down);
    EXPECT_EQ(list.ItemIndex(), 4);
    EXPECT_EQ(clicks.count(), 2);

    QTest::keyClick(&list, Qt::Key_Up);
    EXPECT_EQ(list.ItemIndex(), 3);
    EXPECT_EQ(clicks.count(), 3);

    list.Clear();
    EXPECT_EQ(list.ItemIndex(), -1);
    EXPECT_EQ(clicks.count(), 3);
}

TEST_F(ListBoxTest, AFillSelectsNothingAndTheArrowKeyStartsAtTheFirstLine) {
    Fill(3);
    EXPECT_EQ(list.ItemIndex(), -1);
    QSignalSpy clicks(&list, &TListBox::Click);
    QTest::keyClick(&list, Qt::Key_Down);
    EXPECT_EQ(list.ItemIndex(), 0);
    EXPECT_EQ(clicks.count(), 1);
}

TEST_F(ListBoxTest, AClickBelowTheLastLineSelectsNothing) {
    Fill(2);
    QSignalSpy clicks(&list, &TListBox::Click);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                      QPoint(20, list.viewport()->height() - 5));
    EXPECT_EQ(list.ItemIndex(), -1);
    EXPECT_EQ(clicks.count(), 0);
}

TEST_F(ListBoxTest, SettingAPositionOutsideTheLinesSelectsNone) {
    Fill(3);
    list.SetItemIndex(2);
    list.SetItemIndex(3);
    EXPECT_EQ(list.ItemIndex(), -1);
    list.SetItemIndex(0);
    list.SetItemIndex(-1);
    EXPECT_EQ(list.ItemIndex(), -1);
}

} // namespace
