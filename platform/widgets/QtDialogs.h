#pragma once

#include "Dialogs.h"

// The real dialogs: QMessageBox and QFileDialog, shown modally.
class QtDialogs : public Dialogs {
public:
    void ShowMessage(const QString& text) override;
    bool Confirm(const QString& text) override;
    std::optional<QString> OpenFile() override;
    void ShowError(const QString& text) override;
};
