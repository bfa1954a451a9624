#pragma once

#include <QObject>
#include <QPointer>

class QEvent;
class TRxCalcEdit;

// The check on leaving a numeric edit, for the whole application: while the
// focused edit holds a text outside its limits, every attempt to leave it (a
// press anywhere else in its window, a key that moves the focus or the page,
// the menus) is swallowed before anything sees it, and the range message is
// shown once. The outcome is decided when the event arrives, so it cannot
// depend on how fast a release follows a press.
class TLeaveCheck : public QObject {
public:
    explicit TLeaveCheck(QObject* parent);
    ~TLeaveCheck() override;

    // Whether the event must not reach `receiver`; asked of every event.
    bool Refuses(QObject* receiver, QEvent* event);
    // Whether a handler of a button's or a menu command's signal must not
    // run: a click that came without input events (an assistive tool's
    // action) is an attempt to leave too.
    bool RefusesHandler(const QObject* sender);

    // The application's check, or nullptr when none is installed.
    static TLeaveCheck* Current();

private:
    bool RefusesInput(QObject* receiver, QEvent* event);
    void Refuse(TRxCalcEdit* edit);
    void ShowRangeError();

    QPointer<TRxCalcEdit> refused_; // whose message is waiting or showing
    bool swallowRelease_ = false;   // the press of this click was refused
};
