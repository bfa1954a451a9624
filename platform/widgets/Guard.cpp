#include "Guard.h"

#include "Dialogs.h"
#include "TLeaveCheck.h"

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

bool LeaveRefused(const QObject* sender) {
    bool refused = false;
    Guard([&] {
        if (TLeaveCheck* check = TLeaveCheck::Current())
            refused = check->RefusesHandler(sender);
    });
    return refused;
}

bool CopyRefused(const QWidget* scope) {
    bool refused = false;
    Guard([&] {
        if (TLeaveCheck* check = TLeaveCheck::Current())
            refused = check->RefusesCopying(scope);
    });
    return refused;
}
