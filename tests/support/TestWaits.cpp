/*
 * Polls conditions and moves window activation for tests, with Qt's event loop running during the
 * waits.
 */
#include "TestWaits.h"

#include <QDeadlineTimer>
#include <QTest>
#include <QWidget>

bool WaitUntil(const std::function<bool()>& condition, int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    // The condition is tested before the deadline, so a timeout of 0 still gets one check.
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(5);
    }
    return true;
}

bool LookAway(QWidget* elsewhere, bool leaveNone) {
    if (!ActivateAndWait(elsewhere))
        return false;
    if (leaveNone)
        elsewhere->window()->hide();
    return true;
}

bool ActivateAndWait(QWidget* widget, int timeoutMs) {
    QWidget* window = widget->window();
    if (!window->isVisible())
        window->show();
    window->activateWindow();
    return QTest::qWaitForWindowActive(window, timeoutMs);
}
