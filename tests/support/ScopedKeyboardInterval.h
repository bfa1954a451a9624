#pragma once

#include <QApplication>

// How long letters typed into a list add up to one prefix, for one test;
// then the platform's own again. A test that types letters together sets
// it far beyond any machine's pauses.
class ScopedKeyboardInterval {
public:
    explicit ScopedKeyboardInterval(int ms) { QApplication::setKeyboardInputInterval(ms); }
    ~ScopedKeyboardInterval() { QApplication::setKeyboardInputInterval(-1); }
    ScopedKeyboardInterval(const ScopedKeyboardInterval&) = delete;
    ScopedKeyboardInterval& operator=(const ScopedKeyboardInterval&) = delete;
};
