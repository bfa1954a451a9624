#include "krClubFrame.h"

TClubFrame::TClubFrame(QWidget* parent) : TVirtualFrame(parent) {
    btNation = new TSpeedButton(EditPanel);
    btNation->setObjectName("btNation");
    btDivision = new TSpeedButton(EditPanel);
    btDivision->setObjectName("btDivision");
    btLastDivision = new TSpeedButton(EditPanel);
    btLastDivision->setObjectName("btLastDivision");
    btReserveDivision = new TSpeedButton(EditPanel);
    btReserveDivision->setObjectName("btReserveDivision");
    btStadium = new TSpeedButton(EditPanel);
    btStadium->setObjectName("btStadium");
    btListStaff = new QPushButton(EditPanel);
    btListStaff->setObjectName("btListStaff");
}

void TClubFrame::InitControls() {}

void TClubFrame::AddItem(int32_t RecordIndex) {
    TVirtualFrame::AddItem(RecordIndex);
}

void TClubFrame::ShowItem(int32_t ListIndex) {
    if (!HasLine(ListIndex))
        return;
    TVirtualFrame::ShowItem(ListIndex);
}

void TClubFrame::Search() {
    TVirtualFrame::Search();
}

void TClubFrame::btLoadAllClick() {
    TVirtualFrame::btLoadAllClick();
}

void TClubFrame::btUpdateClick() {}
