#include "Guard.h"

#include "Dialogs.h"

#include <stdexcept>

void Guard(const std::function<void()>& handler) noexcept {
    try {
        handler();
    } catch (const std::exception& e) {
        ShowException(e);
    } catch (...) {
        ShowException(std::runtime_error("Unknown error"));
    }
}

void GuardedSingleShot(int msec, QObject* context, std::function<void()> handler) {
    QTimer::singleShot(msec, context, [handler = std::move(handler)] { Guard(handler); });
}
