#include "krNationFrame.h"

TNationFrame::TNationFrame(QWidget* parent) : TVirtualFrame(parent) {
    btContinent = new TSpeedButton(EditPanel);
    btContinent->setObjectName("btContinent");
    btCity = new TSpeedButton(EditPanel);
    btCity->setObjectName("btCity");
    btStadium = new TSpeedButton(EditPanel);
    btStadium->setObjectName("btStadium");
    btListClub = new QPushButton(EditPanel);
    btListClub->setObjectName("btListClub");
    btListStaff = new QPushButton(EditPanel);
    btListStaff->setObjectName("btListStaff");
}

void TNationFrame::InitControls() {}

void TNationFrame::AddItem(int32_t RecordIndex) {
    TVirtualFrame::AddItem(RecordIndex);
}

void TNationFrame::ShowItem(int32_t ListIndex) {
    if (!HasLine(ListIndex))
        return;
    TVirtualFrame::ShowItem(ListIndex);
}

void TNationFrame::Search() {
    TVirtualFrame::Search();
}

void TNationFrame::btLoadAllClick() {
    TVirtualFrame::btLoadAllClick();
}

void TNationFrame::btUpdateClick() {}
