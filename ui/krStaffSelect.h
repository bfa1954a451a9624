#pragma once

#include <QDialog>

class TStaffSelect : public QDialog {
public:
    explicit TStaffSelect(QWidget* parent = nullptr);
};

extern TStaffSelect* StaffSelect;
