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

namespace {

// What the leave check answers, once one is installed; an error it raises
// is shown and refuses nothing.
template <typename Ask> bool CheckRefuses(Ask ask) {
    bool refused = false;
    Guard([&] {
        if (TLeaveCheck* check = TLeaveCheck::Current())
            refused = ask(*check);
    });
    return refused;
}

} // namespace

bool LeaveRefused(const QObject* sender) {
    return CheckRefuses([sender](TLeaveCheck& check) { return check.RefusesHandler(sender); });
}

bool CopyRefused(const QWidget* scope) {
    return CheckRefuses([scope](TLeaveCheck& check) { return check.RefusesCopying(scope); });
}
