/*
 * Sends mouse and wheel input to the top-level window rather than the widget, so Qt finds the
 * receiving widget itself. That window needs a native handle, which it has once it has been shown.
 */
#include "UserInput.h"

#include <QGuiApplication>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

namespace {

QPoint InWindow(QWidget* widget, QPoint at) {
    // The point (-1, -1) stands for the widget's centre.
    if (at == QPoint(-1, -1))
        at = widget->rect().center();
    return widget->mapTo(widget->window(), at);
}

} // namespace

void UserClick(QWidget* widget, Timing timing, QPoint at) {
    QWindow* window = widget->window()->windowHandle();
    const QPoint pos = InWindow(widget, at);
    // QTest runs the event loop after each call, so a click in one call is
    // the only press and release with nothing between them.
    if (timing == Timing::BackToBack) {
        QTest::mouseClick(window, Qt::LeftButton, {}, pos);
        return;
    }
    QTest::mousePress(window, Qt::LeftButton, {}, pos);
    // The wait lets timers and repaints run while the button is down.
    QTest::qWait(30);
    QTest::mouseRelease(window, Qt::LeftButton, {}, pos);
}

void UserDoubleClick(QWidget* widget, QPoint at) {
    QWindow* window = widget->window()->windowHandle();
    const QPoint pos = InWindow(widget, at);
    QTest::mouseDClick(window, Qt::LeftButton, {}, pos);
}

void UserWheel(QWidget* widget, QPoint at) {
    QWindow* window = widget->window()->windowHandle();
    const QPoint pos = InWindow(widget, at);
    // An angle delta of -120 is one notch down on a common mouse wheel.
    QWheelEvent wheel(pos, window->mapToGlobal(pos), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(window, &wheel);
}
