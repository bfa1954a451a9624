#pragma once

#include <QString>

#include <exception>
#include <optional>

// Every message, confirmation, open dialog and error box of the program goes
// through the installed instance, so tests can answer them without a modal loop.
class Dialogs {
public:
    virtual ~Dialogs() = default;

    // Plain message box: the application title as caption, an OK button.
    virtual void ShowMessage(const QString& text) = 0;
    // Caption "Confirm", buttons "OK" (default) and "Cancel"; true only for OK.
    virtual bool Confirm(const QString& text) = 0;
    // The savegame open dialog; the full path of the chosen file, which need not exist.
    virtual std::optional<QString> OpenFile() = 0;
    // The default error box: the application title as caption.
    virtual void ShowError(const QString& text) = 0;

    static Dialogs& Current();
    // nullptr puts the real QMessageBox / QFileDialog one back.
    static void Install(Dialogs* dialogs);
};

// The application title: the caption of the message and error boxes.
void SetApplicationTitle(const QString& title);
QString ApplicationTitle();

// The default error box for an error that reached a handler: its text, with a
// full stop added when the last character sorts after '.'.
QString ExceptionText(const std::exception& e);
void ShowException(const std::exception& e);
