#include "Dialogs.h"

#include "Exceptions.h"
#include "QtDialogs.h"

#include <QApplication>

namespace {

Dialogs* installed = nullptr;

} // namespace

Dialogs& Dialogs::Current() {
    static QtDialogs real;
    return installed ? *installed : real;
}

void Dialogs::Install(Dialogs* dialogs) {
    installed = dialogs;
}

void SetApplicationTitle(const QString& title) {
    QApplication::setApplicationDisplayName(title);
}

QString ApplicationTitle() {
    return QApplication::applicationDisplayName();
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
