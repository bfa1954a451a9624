#pragma once

#include <QPoint>

class QWidget;

// Pointer input as the window system delivers it: to the top-level window at
// a position, which Qt then hands to the widget there. (QTest's widget
// overloads skip that first step.)
enum class Timing {
    BackToBack,   // the release follows the press with nothing in between
    EventsBetween // the event loop runs between press and release
};

void UserClick(QWidget* widget, Timing timing = Timing::BackToBack, QPoint at = QPoint(-1, -1));
void UserDoubleClick(QWidget* widget, QPoint at = QPoint(-1, -1));
void UserWheel(QWidget* widget, QPoint at = QPoint(-1, -1));
