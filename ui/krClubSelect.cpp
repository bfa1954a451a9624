#include "krClubSelect.h"

TClubSelect* ClubSelect = nullptr;

TClubSelect::TClubSelect(QWidget* parent) : QDialog(parent) {}
