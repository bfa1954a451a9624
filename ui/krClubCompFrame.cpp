#include "krClubCompFrame.h"

TClubCompFrame::TClubCompFrame(QWidget* parent) : TVirtualFrame(parent) {
    btNation = new TSpeedButton(EditPanel);
    btNation->setObjectName("btNation");
    btContinent = new TSpeedButton(EditPanel);
    btContinent->setObjectName("btContinent");
    btListClub = new QPushButton(EditPanel);
    btListClub->setObjectName("btListClub");
}

void TClubCompFrame::AddItem(int32_t RecordIndex) {
    TVirtualFrame::AddItem(RecordIndex);
}

void TClubCompFrame::ShowItem(int32_t ListIndex) {
    if (!HasLine(ListIndex))
        return;
    TVirtualFrame::ShowItem(ListIndex);
}

void TClubCompFrame::Search() {
    TVirtualFrame::Search();
}

void TClubCompFrame::btLoadAllClick() {
    TVirtualFrame::btLoadAllClick();
}

void TClubCompFrame::btUpdateClick() {}
