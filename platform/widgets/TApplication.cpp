#include "TApplication.h"

#include "TLeaveCheck.h"

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
    leaveCheck_ = new TLeaveCheck(this);
}

TApplication::~TApplication() = default;

bool TApplication::notify(QObject* receiver, QEvent* event) {
    // Qt already sends events while the base class is being built.
    if (leaveCheck_ && leaveCheck_->Refuses(receiver, event))
        return true;
    return QApplication::notify(receiver, event);
}
