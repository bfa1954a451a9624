#include "Dialogs.h"

#include "Exceptions.h"
#include "QtDialogs.h"

#include <QApplication>

namespace {

Dialogs* installed = nullptr;
// Kept apart from Qt's display name, which X11 would append to every other
// window's caption.
QString applicationTitle;

} // namespace

Dialogs& Dialogs::Current() {
    static QtDialogs real;
    return installed ? *installed : real;
}

void Dialogs::Install(Dialogs* dialogs) {
    installed = dialogs;
}

void SetApplicationTitle(const QString& title) {
    applicationTitle = title;
}

QString ApplicationTitle() {
    return applicationTitle;
}

QString ExceptionText(const std::exception& e) {
    QString text = QString::fromStdString(ErrorText(e));
    if (!text.isEmpty() && text.back() > u'.')
        text += u'.';
    return text;
}

void ShowException(const std::exception& e) {
    Dialogs::Current().ShowError(ExceptionText(e));
}
