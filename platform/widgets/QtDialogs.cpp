#include "QtDialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>

namespace {

QWidget* DialogParent() {
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

void ShowBox(QMessageBox::Icon icon, const QString& text) {
    QMessageBox box(icon, ApplicationTitle(), text, QMessageBox::NoButton, DialogParent());
    QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.exec();
}

// Qt's file dialog reads its history, sidebar and last folder from the user's
// QtProject.conf when it is built and writes them back when it is destroyed.
// The program keeps no settings: every settings path points into Qt's
// resource file system, which is read-only and inside the program, so no
// settings file, folder, lock or temporary file is read or written.
void KeepNoSettings() {
    const QString nowhere = QStringLiteral(":/korvane-keeps-no-settings");
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        for (const QSettings::Scope scope : {QSettings::UserScope, QSettings::SystemScope})
            QSettings::setPath(format, scope, nowhere);
}

} // namespace

void QtDialogs::ShowMessage(const QString& text) {
    ShowBox(QMessageBox::NoIcon, text);
}

bool QtDialogs::Confirm(const QString& text) {
    QMessageBox box(QMessageBox::Question, QStringLiteral("Confirm"), text, QMessageBox::NoButton,
                    DialogParent());
    QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    QPushButton* cancel = box.addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(cancel);
    box.exec();
    return box.clickedButton() == ok;
}

std::optional<QString> QtDialogs::OpenFile() {
    KeepNoSettings();
    QFileDialog dialog(DialogParent(), QStringLiteral("Open"));
    // A desktop's own dialog (GTK's, KDE's) keeps settings and recent files of
    // its own; Qt's dialog keeps none once KeepNoSettings has run.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(QStringLiteral("cm 00/01 savegame (*.sav)"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return QFileInfo(dialog.selectedFiles().constFirst()).absoluteFilePath();
}

void QtDialogs::ShowError(const QString& text) {
    ShowBox(QMessageBox::Critical, text);
}
