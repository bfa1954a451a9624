#pragma once

#include <QDialog>

#include <string>

class QFrame;
class QLabel;
class QPushButton;

// The About window: the program's name and the file version read from the
// program's own file each time it is shown.
class TAboutForm : public QDialog {
    Q_OBJECT

public:
    explicit TAboutForm(QWidget* parent = nullptr);

    QFrame* MainPanel;
    QLabel* Image;
    QLabel* laVersion;
    QLabel* Image1;
    QLabel* Image2;
    QLabel* Image3;
    QPushButton* CloseButton;

    // The file whose version is shown; empty for the program's own file.
    std::string VersionFile;

    void FormShow();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

extern TAboutForm* AboutForm;
