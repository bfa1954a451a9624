#include "krStaffSelect.h"

TStaffSelect* StaffSelect = nullptr;

TStaffSelect::TStaffSelect(QWidget* parent) : QDialog(parent) {}
