#pragma once

#include <QObject>
#include <QPointer>

class QEvent;
class TRxCalcEdit;

// The check on leaving a numeric edit, for the whole application: while the
// edit that has the focus of a window holds a text outside its limits, every
// attempt to leave it (a press, the wheel or a key that would move the focus,
// change the page or a value, or run a button or a list) is swallowed before
// anything sees it, and the range message is shown once. What would do none
// of these, and the menus, pass. The outcome is decided when the event
// arrives, from the window it is aimed at, so it depends neither on how fast
// a release follows a press nor on which window is active.
class TLeaveCheck : public QObject {
public:
    explicit TLeaveCheck(QObject* parent);
    ~TLeaveCheck() override;

    // Whether the event must not reach `receiver`; asked of every event.
    bool Refuses(QObject* receiver, QEvent* event);
    // Whether a handler of a button's signal must not run: a click that came
    // without input events (an assistive tool's action) is an attempt to
    // leave too.
    bool RefusesHandler(const QObject* sender);
    // Whether a command that copies the numeric edits under `scope` into a
    // record must not run: one of them holds a typed text outside its
    // limits, however the focus got out of it. That edit is refused as on
    // leaving it.
    bool RefusesCopying(const QWidget* scope);

    // The application's check, or nullptr when none is installed.
    static TLeaveCheck* Current();

private:
    // The numeric edit that has the focus of the window `receiver` belongs
    // to, while it may not be left, else nullptr.
    TRxCalcEdit* RefusingEdit(const QObject* receiver) const;
    bool RefusesInput(QObject* receiver, QEvent* event);
    void Refuse(TRxCalcEdit* edit);
    void ShowRangeError();

    QPointer<TRxCalcEdit> refused_;     // whose message is waiting or showing
    QPointer<TRxCalcEdit> menuBarHeld_; // the edit the menu bar took the keyboard from
    bool swallowRelease_ = false;       // the press of this click was refused
};
