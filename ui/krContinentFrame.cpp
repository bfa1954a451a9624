#include "krContinentFrame.h"

TContinentFrame::TContinentFrame(QWidget* parent) : TVirtualFrame(parent) {
    btListNation = new QPushButton(EditPanel);
    btListNation->setObjectName("btListNation");
}

void TContinentFrame::AddItem(int32_t RecordIndex) {
    TVirtualFrame::AddItem(RecordIndex);
}

void TContinentFrame::ShowItem(int32_t ListIndex) {
    if (!HasLine(ListIndex))
        return;
    TVirtualFrame::ShowItem(ListIndex);
}

void TContinentFrame::Search() {
    TVirtualFrame::Search();
}

void TContinentFrame::btLoadAllClick() {
    TVirtualFrame::btLoadAllClick();
}

void TContinentFrame::btUpdateClick() {}
