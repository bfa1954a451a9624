/*
 * Drives a numeric edit with key, mouse and focus events and checks what it shows, what it reads
 * back and when it complains. Typed characters pass a filter, the text is read back clamped to the
 * limits, and leaving the edit with a value outside them brings up an error box. That box comes
 * from the event loop, later than the event that caused it, so tests call Settle or WaitUntil
 * before they look for it. Apart from the parsing suite, they share a window with two edits set up
 * from a Limits; dialogs are recorded, except in the last test, which shows the real box.
 */
#include "ModalWatcher.h"
#include "RecordingDialogs.h"
#include "ScopedLocale.h"
#include "TRxCalcEdit.h"
#include "TestWaits.h"

#include <QApplication>
#include <QFocusEvent>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>

#include <ostream>

#include <algorithm>
#include <optional>

namespace {

using Kind = RecordingDialogs::Kind;

// The settings of one edit. A maxLength of 0 sets no limit, and zeroEmpty makes a zero show as an
// empty text while the edit has the focus.
struct Limits {
    double min;
    double max;
    int decimals;
    const char* format;
    int maxLength;
    bool zeroEmpty = true;
};

const Limits Attraction{1, 20, 0, ",0", 2};
const Limits Strength{0.5, 1, 2, "0.00", 4, false};

void Configure(TRxCalcEdit* edit, const Limits& l) {
    edit->SetMinValue(l.min);
    edit->SetMaxValue(l.max);
    edit->SetDecimalPlaces(l.decimals);
    edit->SetDisplayFormat(QString::fromLatin1(l.format));
    edit->SetMaxLength(l.maxLength);
    edit->SetZeroEmpty(l.zeroEmpty);
}

// A window with two numeric edits, the second where the focus goes on Tab.
class CalcEditTest : public ::testing::Test {
protected:
    // The window owns the layout and both edits, so nothing is deleted by hand. It has to be
    // active before a test starts, because no widget in it can hold the keyboard focus otherwise.
    void SetUp() override {
        auto* layout = new QVBoxLayout(&window);
        edit = new TRxCalcEdit(&window);
        next = new TRxCalcEdit(&window);
        layout->addWidget(edit);
        layout->addWidget(next);
        Configure(edit, Attraction);
        Configure(next, Attraction);
        window.show();
        ASSERT_TRUE(ActivateAndWait(&window));
    }

    static void Focus(TRxCalcEdit* target) {
        target->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(target->hasFocus());
    }

    // Enters the edit and replaces its whole text by typing.
    static void Retype(TRxCalcEdit* target, const char* keys) {
        Focus(target);
        target->selectAll();
        // Typing an empty string would send no key and leave the selected old text in place, so
        // Backspace deletes it instead.
        if (*keys)
            QTest::keyClicks(target, QString::fromLatin1(keys));
        else
            QTest::keyClick(target, Qt::Key_Backspace);
    }

    // Runs the event loop long enough for a check put off by a focus change to happen, or to show
    // that none comes.
    static void Settle() { QTest::qWait(20); }

    QWidget window;
    TRxCalcEdit* edit = nullptr;
    TRxCalcEdit* next = nullptr;
};

TEST_F(CalcEditTest, ProgramValuesAreClampedSilently) {
    // Records the boxes the edit asks for, so a test can tell a silent correction from a
    // complaint.
    RecordingDialogs dialogs;
    edit->SetValue(25);
    EXPECT_EQ(edit->Value(), 20);
    EXPECT_EQ(edit->text(), QStringLiteral("20"));
    edit->SetValue(-3);
    EXPECT_EQ(edit->AsInteger(), 1);
    edit->SetValue(std::nan("")); // a stored float that is no number
    EXPECT_EQ(edit->text(), QStringLiteral("1"));
    EXPECT_EQ(edit->Value(), 1);
    EXPECT_TRUE(dialogs.calls.empty());
}

struct DisplayCase {
    Limits limits;
    double value;
    const char* unfocused;
    const char* focused;
};

// GoogleTest finds this overload through the argument's namespace and uses it to describe the case
// in its output, instead of dumping the bytes of the struct.
void PrintTo(const DisplayCase& c, std::ostream* os) {
    *os << '"' << c.limits.format << "\" " << c.value << (c.limits.zeroEmpty ? " ZeroEmpty" : "");
}

class CalcEditDisplayTest : public CalcEditTest,
                            public ::testing::WithParamInterface<DisplayCase> {};

TEST_P(CalcEditDisplayTest, ByPatternWithoutFocusAndPlainWithIt) {
    const DisplayCase& c = GetParam();
    // The focus is parked on the neighbour first, since the edit uses its display pattern only
    // without it: 12345 under ",0" reads "12,345" there and "12345" once the edit is entered.
    Focus(next);
    Configure(edit, c.limits);
    edit->SetValue(c.value);
    EXPECT_EQ(edit->text().toStdString(), c.unfocused);
    EXPECT_TRUE(edit->alignment() & Qt::AlignRight);
    Focus(edit);
    EXPECT_EQ(edit->text().toStdString(), c.focused);
    Focus(next);
    EXPECT_EQ(edit->text().toStdString(), c.unfocused);
    EXPECT_EQ(edit->Value(), std::clamp(c.value, c.limits.min, c.limits.max));
}

// An edit can also be built with every setting at once; it must show and
// read what an edit set up one setting after another does, before and after
// a value is set.
TEST_P(CalcEditDisplayTest, AnEditBuiltWithItsSettingsShowsAsOneSetUpStepByStep) {
    const Limits& l = GetParam().limits;
    TRxCalcEdit built(&window, {l.min, l.max, l.decimals, QString::fromLatin1(l.format),
                                l.maxLength, l.zeroEmpty, true});
    // Neither of these edits is shown or takes the focus, so the texts compared are the ones made
    // with the display pattern.
    TRxCalcEdit stepped(&window);
    Configure(&stepped, l);
    EXPECT_EQ(built.text(), stepped.text());
    EXPECT_EQ(built.Value(), stepped.Value());
    EXPECT_EQ(built.RangeErrorText(), stepped.RangeErrorText());
    built.SetValue(GetParam().value);
    stepped.SetValue(GetParam().value);
    EXPECT_EQ(built.text(), stepped.text());
    EXPECT_EQ(built.Value(), stepped.Value());
}

// The case with 2147483647 has a maximum length of 6, yet shows all 13 characters of
// "2,147,483,647": the length limits typing, not values set by the program. The last case is
// clamped from 25 to 20 before it is shown.
INSTANTIATE_TEST_SUITE_P(
    Formats, CalcEditDisplayTest,
    ::testing::Values(
        DisplayCase{{0, 100000, 0, ",0", 6}, 12345, "12,345", "12345"},
        DisplayCase{Strength, 1, "1.00", "1"}, DisplayCase{Strength, 0.95, "0.95", "0.95"},
        DisplayCase{{0, 255, 0, ",0", 3, true}, 0, "0", ""},
        DisplayCase{{0, 255, 0, ",0", 3, false}, 0, "0", "0"},
        DisplayCase{
            {0, 2147483647, 0, ",0.##", 6, false}, 2147483647, "2,147,483,647", "2147483647"},
        DisplayCase{Attraction, 25, "20", "20"}));

// The text is what the box holds after the keys, with refused characters left out.
struct TypingCase {
    Limits limits;
    const char* keys;
    const char* text;
    bool formatOnEditing = true;
};

void PrintTo(const TypingCase& c, std::ostream* os) {
    *os << '"' << c.keys << "\" into " << c.limits.min << ".." << c.limits.max << " \""
        << c.limits.format << '"' << (c.formatOnEditing ? "" : " unformatted");
}

class CalcEditTypingTest : public CalcEditTest, public ::testing::WithParamInterface<TypingCase> {};

TEST_P(CalcEditTypingTest, RefusesCharactersThatBreakTheNumber) {
    const TypingCase& c = GetParam();
    Configure(edit, c.limits);
    edit->SetFormatOnEditing(c.formatOnEditing);
    Retype(edit, c.keys);
    EXPECT_EQ(edit->text().toStdString(), c.text) << c.keys;
}

// A minus is taken only when the minimum is negative, and a decimal point only when decimals are
// allowed, so "1.5" becomes "15" without them. Under a limit of 6, "123456" ends as "12,345": five
// digits and the comma fill the box, and the sixth digit is refused.
INSTANTIATE_TEST_SUITE_P(
    Filter, CalcEditTypingTest,
    ::testing::Values(TypingCase{{0, 255, 0, ",0", 3}, "12a3", "123"},
                      TypingCase{{0, 255, 0, ",0", 3}, "1234", "123"},
                      TypingCase{{0, 20, 0, ",0", 2}, "-5", "5"},
                      TypingCase{{-10, 10, 0, ",0", 3}, "-5", "-5"},
                      TypingCase{{0, 100, 0, ",0", 0}, "1.5", "15"},
                      TypingCase{Strength, "0.955", "0.95"},
                      TypingCase{{0, 1000, 2, "0.00", 0}, "1..5", "1.5"},
                      // Regrouped while typing when the format groups thousands.
                      TypingCase{{0, 1e7, 0, ",0", 0}, "1234567", "1,234,567"},
                      TypingCase{{0, 1e7, 0, ",0", 0}, "1234567", "1234567", false},
                      TypingCase{{0, 1e7, 2, "0.00", 0}, "12345", "12345"},
                      // MaxLength counts the separators in the box.
                      TypingCase{{0, 2147483647, 0, ",0.##", 6}, "123456", "12,345"}));

TEST_F(CalcEditTest, TheDecimalKeyFollowsTheLocale) {
    ScopedLocale swedish(QLocale(QLocale::Swedish, QLocale::Sweden));
    Configure(edit, {0, 1000, 2, "0.00", 0});
    // The key typed is a point, but the box must take it as the Swedish comma.
    Retype(edit, "2.5");
    EXPECT_EQ(edit->text(), QStringLiteral("2,5"));
    EXPECT_EQ(edit->Value(), 2.5);
}

TEST_F(CalcEditTest, EscapePutsBackTheLastValue) {
    RecordingDialogs dialogs;
    edit->SetValue(7);
    Retype(edit, "15");
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_EQ(edit->text(), QStringLiteral("7"));
    EXPECT_EQ(edit->selectedText(), QStringLiteral("7"));
    // The 15 was dropped by Escape, so leaving now checks 7 and raises no box.
    QTest::keyClick(edit, Qt::Key_Tab);
    Settle();
    EXPECT_EQ(QApplication::focusWidget(), next);
    EXPECT_EQ(edit->Value(), 7);
    EXPECT_TRUE(dialogs.calls.empty());
}

TEST_F(CalcEditTest, LeavingWithAValidValueKeepsIt) {
    RecordingDialogs dialogs;
    Retype(edit, "15");
    QTest::keyClick(edit, Qt::Key_Tab);
    Settle();
    EXPECT_EQ(QApplication::focusWidget(), next);
    EXPECT_EQ(edit->text(), QStringLiteral("15"));
    EXPECT_EQ(edit->AsInteger(), 15);
    EXPECT_TRUE(dialogs.calls.empty());
}

// The keys leave a value outside the limits, and the message is the whole text of the box that
// must follow.
struct LeaveCase {
    Limits limits;
    const char* keys;
    const char* message;
    bool byMouse = false;
};

void PrintTo(const LeaveCase& c, std::ostream* os) {
    *os << '"' << c.keys << "\" in " << c.limits.min << ".." << c.limits.max
        << (c.byMouse ? " left by mouse" : " left by Tab");
}

class CalcEditLeaveTest : public CalcEditTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(CalcEditLeaveTest, RefusesAValueOutsideTheLimits) {
    const LeaveCase& c = GetParam();
    RecordingDialogs dialogs;
    Configure(edit, c.limits);
    // Starts from a valid value, so only the typed text can cause the refusal.
    edit->SetValue(c.limits.max);
    Retype(edit, c.keys);
    // Taken from the box rather than from the keys, because the filter may change what is typed.
    // The refusal must keep this text and select it, so the user can type over it.
    const QString typed = edit->text();
    if (c.byMouse)
        QTest::mouseClick(next, Qt::LeftButton);
    else
        QTest::keyClick(edit, Qt::Key_Tab);
    Settle();

    // Stops the test when no box came, since the next lines read the first call.
    ASSERT_EQ(dialogs.calls.size(), 1u);
    EXPECT_EQ(dialogs.calls[0].kind, Kind::Error);
    EXPECT_EQ(dialogs.calls[0].caption, QStringLiteral("Korvane"));
    EXPECT_EQ(dialogs.calls[0].text.toStdString(), c.message);
    EXPECT_EQ(QApplication::focusWidget(), edit);
    EXPECT_EQ(edit->text(), typed);
    EXPECT_EQ(edit->selectedText(), typed);
}

// The limits in the message follow the display format: 0.5 and 1 under "0.00" read 0.50 and 1.00.
// An empty text is refused for 1 to 20 because 0 lies below the minimum.
INSTANTIATE_TEST_SUITE_P(
    Limits, CalcEditLeaveTest,
    ::testing::Values(LeaveCase{Attraction, "25", "Value must be between 1 and 20."},
                      LeaveCase{Attraction, "25", "Value must be between 1 and 20.", true},
                      // An empty text counts as 0.
                      LeaveCase{Attraction, "", "Value must be between 1 and 20."},
                      LeaveCase{Strength, "0.3", "Value must be between 0.50 and 1.00."},
                      LeaveCase{
                          {-5, 5, 1, "0.0", 0}, "-6", "Value must be between -5.0 and 5.0."}));

TEST_F(CalcEditTest, AValueSetBeforeTheBoxShowsCancelsIt) {
    RecordingDialogs dialogs;
    Retype(edit, "25");
    // At this point the box is only due, not shown, which leaves room for the program to set a
    // value first.
    QTest::mouseClick(next, Qt::LeftButton); // refused: the focus stays
    edit->SetValue(5);                       // the program puts a value in meanwhile
    Settle();
    EXPECT_TRUE(dialogs.calls.empty());
    EXPECT_EQ(QApplication::focusWidget(), edit);
    EXPECT_EQ(edit->text(), QStringLiteral("5"));
    QTest::keyClick(edit, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), next);
    EXPECT_EQ(edit->text(), QStringLiteral("5"));
}

TEST_F(CalcEditTest, ALimitMessageUsesTheLocaleDecimalSeparator) {
    ScopedLocale german(QLocale(QLocale::German, QLocale::Germany));
    Configure(edit, Strength);
    // The text from RangeErrorText has no full stop, unlike the message in the box, which ends in
    // one.
    EXPECT_EQ(edit->RangeErrorText(), QStringLiteral("Value must be between 0,50 and 1,00"));
}

TEST_F(CalcEditTest, FocusLostToAnotherWindowOrAPopupIsNoLeaving) {
    RecordingDialogs dialogs;
    Retype(edit, "25");
    for (const Qt::FocusReason reason :
         {Qt::ActiveWindowFocusReason, Qt::PopupFocusReason, Qt::MenuBarFocusReason}) {
        // The event is sent straight to the edit while the real focus stays where it is. With 25
        // in the box, a box would come up if one of these reasons counted as leaving.
        QFocusEvent out(QEvent::FocusOut, reason);
        QApplication::sendEvent(edit, &out);
        Settle();
    }
    EXPECT_TRUE(dialogs.calls.empty());
    EXPECT_EQ(edit->text(), QStringLiteral("25"));
}

struct ReadCase {
    Limits limits;
    const char* text;
    double value;
    long long integer;
};

void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << '"' << c.text << "\" in " << c.limits.min << ".." << c.limits.max;
}

class CalcEditReadTest : public CalcEditTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(CalcEditReadTest, ReadsTheTextBackClamped) {
    const ReadCase& c = GetParam();
    RecordingDialogs dialogs;
    Configure(edit, c.limits);
    Focus(edit);
    // Set directly, without the key filter, so texts that could not be typed, such as "abc", reach
    // the reading code.
    edit->setText(QString::fromLatin1(c.text));
    EXPECT_DOUBLE_EQ(edit->Value(), c.value) << c.text;
    EXPECT_EQ(edit->AsInteger(), c.integer) << c.text;
    EXPECT_TRUE(dialogs.calls.empty());
}

INSTANTIATE_TEST_SUITE_P(Texts, CalcEditReadTest,
                         ::testing::Values(ReadCase{Attraction, "25", 20, 20},
                                           ReadCase{Attraction, "", 1, 1},
                                           ReadCase{Attraction, "abc", 1, 1},
                                           ReadCase{{0, 255, 0, ",0", 3}, "", 0, 0},
                                           ReadCase{{0, 10000, 0, ",0", 6}, "1,234", 1234, 1234},
                                           ReadCase{{0, 10, 2, "0.00", 0}, "7.9", 7.9, 7},
                                           ReadCase{{-10, 10, 2, "0.00", 0}, "-7.9", -7.9, -7}));

struct ParseCase {
    QLocale::Language language;
    QLocale::Territory territory;
    const char* text;
    std::optional<double> value;
};

void PrintTo(const ParseCase& c, std::ostream* os) {
    *os << QLocale(c.language, c.territory).name().toStdString() << " \"" << c.text << '"';
}

// Needs no window, because TextToValue is static and depends only on the text and the locale.
class CalcEditParseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(CalcEditParseTest, ReadsSeparatorsAsTheLocaleHasThem) {
    const ParseCase& c = GetParam();
    ScopedLocale locale(QLocale(c.language, c.territory));
    EXPECT_EQ(TRxCalcEdit::TextToValue(QString::fromLatin1(c.text)), c.value) << c.text;
}

// An empty text or a lone minus, as found halfway through typing, counts as 0, while "1.2.3" and
// "12x" give no value at all. Swedish takes both the point and its own comma as the decimal
// separator.
INSTANTIATE_TEST_SUITE_P(
    Locales, CalcEditParseTest,
    ::testing::Values(ParseCase{QLocale::English, QLocale::UnitedStates, "1,234.5", 1234.5},
                      ParseCase{QLocale::English, QLocale::UnitedStates, "", 0.0},
                      ParseCase{QLocale::English, QLocale::UnitedStates, "-", 0.0},
                      ParseCase{QLocale::English, QLocale::UnitedStates, "1.2.3", std::nullopt},
                      ParseCase{QLocale::English, QLocale::UnitedStates, "12x", std::nullopt},
                      ParseCase{QLocale::German, QLocale::Germany, "1.234,5", 1234.5},
                      ParseCase{QLocale::Swedish, QLocale::Sweden, "0.75", 0.75},
                      ParseCase{QLocale::Swedish, QLocale::Sweden, "0,75", 0.75}));

TEST_F(CalcEditTest, TwoInvalidEditsInARowShowTheirBoxesOneAtATime) {
    RecordingDialogs dialogs;
    int depth = 0;
    int deepest = 0;
    // Each box runs the event loop while it is up, as a modal one does.
    dialogs.whileShown = [&](const RecordingDialogs::Call&) {
        // The depth would reach 2 if a second box opened from the event loop of the first, so a
        // deepest value of 1 proves that they never overlap.
        deepest = std::max(deepest, ++depth);
        QTest::qWait(30);
        --depth;
    };

    Retype(edit, "25");
    QTest::mouseClick(next, Qt::LeftButton); // leaves the first edit invalid
    Retype(next, "30");
    // Both edits are now invalid and the loop has not yet settled. One box must come, for the
    // first edit, which gets the focus back with its 25 selected.
    QTest::mouseClick(edit, Qt::LeftButton); // and the second one too
    Settle();
    EXPECT_EQ(dialogs.Texts(Kind::Error),
              QStringList{QStringLiteral("Value must be between 1 and 20.")});
    EXPECT_EQ(QApplication::focusWidget(), edit);
    EXPECT_EQ(edit->selectedText(), QStringLiteral("25"));

    // Mended, the first edit lets the user go; the second is checked when left.
    Retype(edit, "5");
    QTest::keyClick(edit, Qt::Key_Tab);
    Settle();
    ASSERT_EQ(QApplication::focusWidget(), next);
    // The second edit still holds 30, so leaving it brings the second box and keeps the focus
    // there.
    QTest::keyClick(next, Qt::Key_Tab);
    Settle();
    EXPECT_EQ(dialogs.Texts(Kind::Error).size(), 2);
    EXPECT_EQ(QApplication::focusWidget(), next);
    EXPECT_EQ(deepest, 1);
    EXPECT_EQ(edit->AsInteger(), 5);
}

TEST_F(CalcEditTest, TheRealErrorBoxGivesTheFocusBackWithTheTextSelected) {
    // Set up before the key is sent, so it is ready to press OK when the modal box appears.
    ModalWatcher watcher(ModalWatcher::Click(QStringLiteral("OK")));
    Retype(edit, "25");
    QTest::keyClick(edit, Qt::Key_Tab);
    ASSERT_TRUE(WaitUntil([&] { return watcher.Handled(); }));
    EXPECT_EQ(watcher.Title(), QStringLiteral("Korvane"));
    EXPECT_EQ(watcher.Text(), QStringLiteral("Value must be between 1 and 20."));
    ASSERT_TRUE(WaitUntil([] { return QApplication::activeModalWidget() == nullptr; }));
    // Once the box is gone the window has to be active again before the edit can count as the
    // focus widget.
    ASSERT_TRUE(ActivateAndWait(&window));
    ASSERT_TRUE(WaitUntil([&] { return QApplication::focusWidget() == edit; }));
    EXPECT_EQ(edit->selectedText(), QStringLiteral("25"));
}

} // namespace
