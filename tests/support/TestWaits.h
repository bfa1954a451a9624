#pragma once

#include <functional>

class QWidget;

// Processes events until `condition` holds; false on timeout.
bool WaitUntil(const std::function<bool()>& condition, int timeoutMs = 5000);

// Activates the window of `widget` and waits until it is active. The
// offscreen platform activates no window by itself after a modal one closes,
// and key events then reach nothing.
bool ActivateAndWait(QWidget* widget, int timeoutMs = 5000);

// The user turns to another program: the window of `elsewhere` takes the
// keyboard; with `leaveNone` it then closes, and offscreen, a window that
// closes while active leaves no window active. False when it could not.
bool LookAway(QWidget* elsewhere, bool leaveNone);
