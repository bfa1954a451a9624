#include "krOfficialFrame.h"

TOfficialFrame::TOfficialFrame(QWidget* parent) : TVirtualFrame(parent) {
    btNation = new TSpeedButton(EditPanel);
    btNation->setObjectName("btNation");
    btCity = new TSpeedButton(EditPanel);
    btCity->setObjectName("btCity");
}

void TOfficialFrame::InitControls() {}

void TOfficialFrame::AddItem(int32_t RecordIndex) {
    TVirtualFrame::AddItem(RecordIndex);
}

void TOfficialFrame::ShowItem(int32_t ListIndex) {
    if (!HasLine(ListIndex))
        return;
    TVirtualFrame::ShowItem(ListIndex);
}

void TOfficialFrame::Search() {
    TVirtualFrame::Search();
}

void TOfficialFrame::btLoadAllClick() {
    TVirtualFrame::btLoadAllClick();
}

void TOfficialFrame::btUpdateClick() {}
