#include "krCityFrame.h"

TCityFrame::TCityFrame(QWidget* parent) : TVirtualFrame(parent) {
    btNation = new TSpeedButton(EditPanel);
    btNation->setObjectName("btNation");
}

void TCityFrame::AddItem(int32_t RecordIndex) {
    TVirtualFrame::AddItem(RecordIndex);
}

void TCityFrame::ShowItem(int32_t ListIndex) {
    if (!HasLine(ListIndex))
        return;
    TVirtualFrame::ShowItem(ListIndex);
}

void TCityFrame::Search() {
    TVirtualFrame::Search();
}

void TCityFrame::btLoadAllClick() {
    TVirtualFrame::btLoadAllClick();
}

void TCityFrame::btUpdateClick() {}
