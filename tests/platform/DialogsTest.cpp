/*
 * Covers the path from a thrown exception to the box the user sees, and the real boxes themselves.
 * ExceptionText shapes the message, ShowException sends it to the error box, Guard does this for
 * one call, and Bind for a handler connected to a signal. Those tests use RecordingDialogs, which
 * keeps the calls instead of blocking. The last group opens real modal dialogs, where a
 * ModalWatcher has to exist before the blocking call so that it can answer from inside.
 */
#include "Dialogs.h"
#include "Exceptions.h"
#include "Guard.h"
#include "ModalWatcher.h"
#include "QtDialogs.h"
#include "RecordingDialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <ostream>

#include <new>
#include <stdexcept>

namespace {

using Kind = RecordingDialogs::Kind;

struct StopCase {
    const char* message;
    const char* shown;
};

// The quotes keep the case with an empty message visible in the test output.
void PrintTo(const StopCase& c, std::ostream* os) {
    *os << '"' << c.message << '"';
}

class ExceptionTextTest : public ::testing::TestWithParam<StopCase> {};

TEST_P(ExceptionTextTest, AddsAFullStopAfterCharactersThatSortAfterIt) {
    EXPECT_EQ(ExceptionText(Exception(GetParam().message)).toStdString(), GetParam().shown);
}

// The last character is compared with the full stop by its code, not by whether it ends a
// sentence. Letters, digits and ? sort after it, so "Really?" becomes "Really?."; the ! and the
// comma sort before it and get nothing. A message that ends in a full stop and an empty one stay
// as they are.
INSTANTIATE_TEST_SUITE_P(
    LastCharacter, ExceptionTextTest,
    ::testing::Values(StopCase{"Range check error", "Range check error."},
                      StopCase{"Not found.", "Not found."},
                      StopCase{"Value must be between 1 and 20", "Value must be between 1 and 20."},
                      StopCase{"Cannot open file /tmp/a.sav", "Cannot open file /tmp/a.sav."},
                      StopCase{"Really?", "Really?."}, StopCase{"Stop!", "Stop!"},
                      StopCase{"a,", "a,"}, StopCase{"", ""}));

TEST(ShowExceptionTest, GoesToTheErrorBoxWithTheApplicationTitle) {
    RecordingDialogs dialogs;
    // The text of bad_alloc's what() depends on the standard library, so the box has to show a
    // fixed message for it.
    ShowException(std::bad_alloc());
    ShowException(std::runtime_error("disk on fire"));
    // An assertion and not an expectation, because the lines below index into the list.
    ASSERT_EQ(dialogs.calls.size(), 2u);
    EXPECT_EQ(dialogs.calls[0].kind, Kind::Error);
    EXPECT_EQ(dialogs.calls[0].caption, QStringLiteral("Korvane"));
    EXPECT_EQ(dialogs.calls[0].text, QStringLiteral("Out of memory."));
    EXPECT_EQ(dialogs.calls[1].text, QStringLiteral("disk on fire."));
}

TEST(GuardTest, ShowsWhatAHandlerThrowsAndSwallowsIt) {
    RecordingDialogs dialogs;
    bool after = false;
    Guard([] { throw ERangeError(); });
    // Reached only if the first Guard kept the exception to itself; it also shows that a handler
    // that does not throw runs normally.
    Guard([&] { after = true; });
    EXPECT_TRUE(after);
    EXPECT_EQ(dialogs.Texts(Kind::Error), QStringList{QStringLiteral("Range check error.")});
}

TEST(BindTest, AThrowingHandlerStopsNeitherTheSignalNorItsOtherSlots) {
    RecordingDialogs dialogs;
    QLineEdit sender;
    QObject context;
    QString seen;
    int plain = 0;
    // Qt calls slots in the order they were connected, so the throwing one comes first and the
    // other two show that the signal carried on. The message "bad x" gets its full stop on the way
    // to the box.
    Bind(&sender, &QLineEdit::textChanged, &context,
         [](const QString& text) { throw Exception("bad " + text.toStdString()); });
    Bind(&sender, &QLineEdit::textChanged, &context, [&](const QString& text) { seen = text; });
    Bind(&sender, &QLineEdit::textChanged, &context, [&] { ++plain; });
    sender.setText(QStringLiteral("x"));
    EXPECT_EQ(seen, QStringLiteral("x"));
    EXPECT_EQ(plain, 1);
    EXPECT_EQ(dialogs.Texts(Kind::Error), QStringList{QStringLiteral("bad x.")});
}

// A member handler may take fewer arguments than the signal carries.
class Counter : public QObject {
public:
    void Clicked() { ++clicks; }
    void Text(const QString& text) { last = text; }
    int clicks = 0;
    QString last;
};

TEST(BindTest, MemberHandlersTakeALeadingPartOfTheArguments) {
    QLineEdit sender;
    Counter counter;
    Bind(&sender, &QLineEdit::textEdited, &counter, &Counter::Clicked);
    Bind(&sender, &QLineEdit::textEdited, &counter, &Counter::Text);
    // The signal is emitted by hand because setText does not raise textEdited, which is meant for
    // changes made by the user.
    emit sender.textEdited(QStringLiteral("y"));
    EXPECT_EQ(counter.clicks, 1);
    EXPECT_EQ(counter.last, QStringLiteral("y"));
}

TEST(BindTest, PrivateSignalsReachMemberHandlers) {
    QTimer timer;
    Counter counter;
    // QTimer::timeout carries a private argument that outside code cannot name. Clicked takes no
    // arguments, so Bind has to connect the two without passing it on.
    Bind(&timer, &QTimer::timeout, &counter, &Counter::Clicked);
    // A zero interval fires whenever the event loop is idle, so the number of calls is open and
    // only a minimum is checked.
    timer.start(0);
    QTest::qWait(20);
    EXPECT_GE(counter.clicks, 1);
}

TEST(BindTest, TheConnectionEndsWithItsContext) {
    QLineEdit sender;
    int calls = 0;
    {
        // The context lives only in this block. Once it is destroyed, the connection must be gone,
        // or the change of text below would still reach the handler.
        QObject context;
        Bind(&sender, &QLineEdit::textChanged, &context, [&] { ++calls; });
    }
    sender.setText(QStringLiteral("z"));
    EXPECT_EQ(calls, 0);
}

// The real boxes, answered by clicking their buttons.
class QtDialogsTest : public ::testing::Test {
protected:
    QtDialogs real;
};

// One way to answer the box and the result Confirm should give for it.
struct ConfirmCase {
    const char* answer; // button text, or "" for Escape
    bool expected;
};

void PrintTo(const ConfirmCase& c, std::ostream* os) {
    *os << (*c.answer ? c.answer : "Escape");
}

class ConfirmTest : public QtDialogsTest, public ::testing::WithParamInterface<ConfirmCase> {};

TEST_P(ConfirmTest, OnlyOkConfirms) {
    const QString answer = QString::fromLatin1(GetParam().answer);
    QStringList buttons;
    QString defaultButton;
    // Confirm blocks until the box is closed, so the callback does its work while the box is up:
    // it copies what is to be checked into locals first and answers last.
    ModalWatcher watcher([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        // An assertion inside the lambda leaves only the lambda, not the test, which is why
        // Handled is asserted separately below.
        ASSERT_NE(box, nullptr);
        for (QAbstractButton* b : box->buttons())
            buttons << b->text();
        if (box->defaultButton())
            defaultButton = box->defaultButton()->text();
        // Press and Click each return a callable, which is applied to the box right away.
        if (answer.isEmpty())
            ModalWatcher::Press(Qt::Key_Escape)(modal);
        else
            ModalWatcher::Click(answer)(modal);
    });
    EXPECT_EQ(real.Confirm(QStringLiteral("Open them all?")), GetParam().expected);
    ASSERT_TRUE(watcher.Handled());
    EXPECT_EQ(watcher.Title(), QStringLiteral("Confirm"));
    EXPECT_EQ(watcher.Text(), QStringLiteral("Open them all?"));
    // The order of the buttons follows the platform's style, so the names are sorted before they
    // are compared.
    buttons.sort();
    EXPECT_EQ(buttons, (QStringList{QStringLiteral("Cancel"), QStringLiteral("OK")}));
    EXPECT_EQ(defaultButton, QStringLiteral("OK"));
}

INSTANTIATE_TEST_SUITE_P(Answers, ConfirmTest,
                         ::testing::Values(ConfirmCase{"OK", true}, ConfirmCase{"Cancel", false},
                                           ConfirmCase{"", false}));

TEST_F(QtDialogsTest, MessageAndErrorBoxesAreCaptionedWithTheApplicationTitle) {
    for (const bool error : {false, true}) {
        // Every box needs its own watcher, created before the call that blocks.
        ModalWatcher watcher(ModalWatcher::Click(QStringLiteral("OK")));
        if (error)
            real.ShowError(QStringLiteral("Range check error."));
        else
            real.ShowMessage(QStringLiteral("None found."));
        ASSERT_TRUE(watcher.Handled());
        EXPECT_EQ(watcher.Title(), QStringLiteral("Korvane"));
        EXPECT_EQ(watcher.Text(),
                  error ? QStringLiteral("Range check error.") : QStringLiteral("None found."));
    }
}

TEST_F(QtDialogsTest, OpenReturnsTheFullPathOfAFileThatNeedNotExist) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The file is only named and never created, so the dialog has to accept a path that does not
    // exist.
    const QString wanted = QDir(dir.path()).filePath(QStringLiteral("missing.sav"));
    QStringList filters;
    ModalWatcher watcher([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        filters = dialog->nameFilters();
        // A desktop's own dialog would keep settings of its own.
        EXPECT_TRUE(dialog->testOption(QFileDialog::DontUseNativeDialog));
        // This is the object name Qt gives the name field in its own file dialog. A native dialog
        // would have no such child widget.
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        name->setText(wanted);
        QTest::keyClick(name, Qt::Key_Return);
    });
    EXPECT_EQ(real.OpenFile(), std::optional<QString>(wanted));
    EXPECT_EQ(filters, QStringList{QStringLiteral("cm 00/01 savegame (*.sav)")});
}

TEST_F(QtDialogsTest, CancelledOpenReturnsNothing) {
    ModalWatcher watcher(ModalWatcher::Click(QStringLiteral("Cancel")));
    // Cancelling gives no value at all, which differs from an optional that holds an empty path.
    EXPECT_EQ(real.OpenFile(), std::nullopt);
    EXPECT_TRUE(watcher.Handled());
}

} // namespace
