#pragma once

#include <QDialog>

class TClubSelect : public QDialog {
public:
    explicit TClubSelect(QWidget* parent = nullptr);
};

extern TClubSelect* ClubSelect;
