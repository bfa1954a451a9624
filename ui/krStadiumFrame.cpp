#include "krStadiumFrame.h"

TStadiumFrame::TStadiumFrame(QWidget* parent) : TVirtualFrame(parent) {
    btCity = new TSpeedButton(EditPanel);
    btCity->setObjectName("btCity");
    btStadium = new TSpeedButton(EditPanel);
    btStadium->setObjectName("btStadium");
}

void TStadiumFrame::AddItem(int32_t RecordIndex) {
    TVirtualFrame::AddItem(RecordIndex);
}

void TStadiumFrame::ShowItem(int32_t ListIndex) {
    if (!HasLine(ListIndex))
        return;
    TVirtualFrame::ShowItem(ListIndex);
}

void TStadiumFrame::Search() {
    TVirtualFrame::Search();
}

void TStadiumFrame::btLoadAllClick() {
    TVirtualFrame::btLoadAllClick();
}

void TStadiumFrame::btUpdateClick() {}
