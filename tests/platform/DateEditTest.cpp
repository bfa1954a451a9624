/*
 * Checks a date box that writes and reads dates in the order of the current locale, and treats
 * zero as no date. The first tests set and parse values without showing a window; the later ones
 * type into a shown window with two boxes, so that focus has somewhere to go. Each test that
 * depends on the order of day and month installs its locale with a scoped object before it creates
 * a box. The calendar test opens the popup, picks a day and reads the result back from the box.
 */
#include "DateUtils.h"
#include "RecordingDialogs.h"
#include "ScopedLocale.h"
#include "TDateEdit.h"
#include "TestWaits.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QTableView>
#include <QTest>
#include <QTextCharFormat>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct OrderCase {
    QLocale::Language language;
    QLocale::Territory territory;
    const char* text; // 5 March 2000
};

// GoogleTest finds this overload by the argument's type and names a failing case by its locale
// instead of dumping its bytes.
void PrintTo(const OrderCase& c, std::ostream* os) {
    *os << QLocale(c.language, c.territory).name().toStdString();
}

class DateEditOrderTest : public ::testing::TestWithParam<OrderCase> {};

TEST_P(DateEditOrderTest, WritesTheLocaleOrderAndReadsItBack) {
    const OrderCase& c = GetParam();
    // Declared before the box, so the locale is in force while the box is built and is given back
    // only after the box is destroyed.
    ScopedLocale locale(QLocale(c.language, c.territory));
    TDateEdit edit;
    const TDateTime date = EncodeDate(2000, 3, 5);
    edit.SetDate(date);
    EXPECT_EQ(edit.text(), QString::fromUtf8(c.text));
    EXPECT_EQ(edit.Date(), date);
    // The ends of the four-digit years, a year's last day and a leap day. Year 1 lies before the
    // zero day of 30 December 1899, so its value is negative and must not be mistaken for the null
    // date.
    for (const TDateTime other : {EncodeDate(1, 1, 1), EncodeDate(1999, 12, 31),
                                  EncodeDate(2024, 2, 29), EncodeDate(9999, 12, 31)}) {
        edit.SetDate(other);
        EXPECT_EQ(edit.Date(), other) << edit.text().toStdString();
    }
}

// Day 5 and month 3 differ, so a swapped order shows up at once. The Hungarian separator is a dot
// and a space, with no dot after the day.
INSTANTIATE_TEST_SUITE_P(
    Locales, DateEditOrderTest,
    ::testing::Values(OrderCase{QLocale::English, QLocale::UnitedStates, "03/05/2000"},
                      OrderCase{QLocale::English, QLocale::UnitedKingdom, "05/03/2000"},
                      OrderCase{QLocale::German, QLocale::Germany, "05.03.2000"},
                      OrderCase{QLocale::Swedish, QLocale::Sweden, "2000-03-05"},
                      OrderCase{QLocale::Hungarian, QLocale::Hungary, "2000. 03. 05"}));

TEST(DateEditTest, TheNullDateIsAnEmptyBox) {
    TDateEdit edit;
    edit.SetDate(EncodeDate(1980, 6, 1));
    edit.SetDate(0);
    EXPECT_EQ(edit.text(), QString());
    EXPECT_EQ(edit.Date(), 0);
    // The null date and 30 December 1899 are the same number, so a box cannot tell them apart:
    // that day shows as empty too.
    EXPECT_EQ(EncodeDate(1899, 12, 30), 0);
}

class DateEditParseTest : public ::testing::TestWithParam<const char*> {};

TEST_P(DateEditParseTest, TextThatIsNoCompleteValidDateReadsAsNull) {
    ScopedLocale british(QLocale(QLocale::English, QLocale::UnitedKingdom));
    EXPECT_EQ(TDateEdit::ParseDate(QString::fromLatin1(GetParam())), 0) << GetParam();
}

// In turn: no text, a day February lacks, 29 February in 1900 (not a leap year), month 13, day 0,
// a two-digit year, no year, the wrong separator, a part too many, and letters. Each must give 0
// and not a nearby valid date.
INSTANTIATE_TEST_SUITE_P(Texts, DateEditParseTest,
                         ::testing::Values("", "31/02/2000", "29/02/1900", "05/13/2000",
                                           "00/03/2000", "05/03/00", "05/03", "05-03-2000",
                                           "05/03/2000/1", "aa/bb/cccc"));

TEST(DateEditTest, OneDigitDayAndMonthAreRead) {
    ScopedLocale british(QLocale(QLocale::English, QLocale::UnitedKingdom));
    EXPECT_EQ(TDateEdit::ParseDate(QStringLiteral("5/3/2000")), EncodeDate(2000, 3, 5));
}

class DateEditWindowTest : public ::testing::Test {
protected:
    // The window owns the layout and both boxes as their parent, so the raw pointers need no
    // delete. The second box is there to receive the focus when the first is left.
    void SetUp() override {
        auto* layout = new QVBoxLayout(&window);
        edit = new TDateEdit(&window);
        other = new TDateEdit(&window);
        layout->addWidget(edit);
        layout->addWidget(other);
        window.show();
        ASSERT_TRUE(ActivateAndWait(&window));
        edit->setFocus(Qt::OtherFocusReason);
    }

    // Declared ahead of the window: members are built in order and destroyed in reverse, so the
    // locale outlasts the boxes.
    ScopedLocale british{QLocale(QLocale::English, QLocale::UnitedKingdom)};
    QWidget window;
    TDateEdit* edit = nullptr;
    TDateEdit* other = nullptr;
};

TEST_F(DateEditWindowTest, AnEmptiedBoxReadsAsTheNullDate) {
    edit->SetDate(EncodeDate(1975, 4, 12));
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->Date(), 0);
}

TEST_F(DateEditWindowTest, TakesOnlyDigitsAndTheSeparator) {
    edit->clear();
    // The letters, the dash and the dot are dropped, which leaves 12/03/199912. The box is full
    // after ten characters, so the final 12 is not taken either.
    QTest::keyClicks(edit, QStringLiteral("1a2/0x3/1-9.9912"));
    EXPECT_EQ(edit->text(), QStringLiteral("12/03/1999"));
    EXPECT_EQ(edit->Date(), EncodeDate(1999, 3, 12));
}

TEST_F(DateEditWindowTest, LeavingAnInvalidDateIsAllowed) {
    RecordingDialogs dialogs;
    edit->clear();
    // The text has the right shape, so it can be typed, but it is no date. Leaving must keep it as
    // it stands and show no message.
    QTest::keyClicks(edit, QStringLiteral("99/99/9999"));
    QTest::keyClick(edit, Qt::Key_Tab);
    // Runs the event loop briefly, so that a message or a focus change put off until later would
    // still be caught.
    QTest::qWait(20);
    EXPECT_EQ(QApplication::focusWidget(), other);
    EXPECT_EQ(edit->text(), QStringLiteral("99/99/9999"));
    EXPECT_TRUE(dialogs.calls.empty());
}

TEST_F(DateEditWindowTest, TheCalendarPicksADateAndMarksNoWeekend) {
    edit->SetDate(EncodeDate(2001, 7, 14));
    QTest::keyClick(edit, Qt::Key_Down, Qt::AltModifier);
    QCalendarWidget* calendar = edit->Calendar();
    ASSERT_TRUE(WaitUntil([&] { return calendar->isVisible(); }));
    EXPECT_EQ(calendar->selectedDate(), QDate(2001, 7, 14));
    // QCalendarWidget paints weekends in a colour of their own by default, so both days are
    // compared with Monday's.
    const QColor weekday = calendar->weekdayTextFormat(Qt::Monday).foreground().color();
    EXPECT_EQ(calendar->weekdayTextFormat(Qt::Saturday).foreground().color(), weekday);
    EXPECT_EQ(calendar->weekdayTextFormat(Qt::Sunday).foreground().color(), weekday);

    // Setting the selection does not pick the date yet. Return in the day grid, the table view
    // inside the calendar, does so and closes the popup.
    calendar->setSelectedDate(QDate(2001, 7, 20));
    auto* days = calendar->findChild<QTableView*>();
    ASSERT_NE(days, nullptr);
    QTest::keyClick(days, Qt::Key_Return);
    EXPECT_FALSE(calendar->isVisible());
    EXPECT_EQ(edit->Date(), EncodeDate(2001, 7, 20));
    EXPECT_EQ(edit->text(), QStringLiteral("20/07/2001"));
}

} // namespace
