#include "krStaffFrame.h"

#include "krStaff.h"

TStaffFrame::TStaffFrame(QWidget* parent) : TVirtualFrame(parent) {
    btNation1 = new TSpeedButton(EditPanel);
    btNation1->setObjectName("btNation1");
    btNation2 = new TSpeedButton(EditPanel);
    btNation2->setObjectName("btNation2");
    btClub = new TSpeedButton(EditPanel);
    btClub->setObjectName("btClub");
}

void TStaffFrame::InitControls() {
    cmStaffs.BuildIndexes();
}

void TStaffFrame::AddItem(int32_t RecordIndex) {
    TVirtualFrame::AddItem(RecordIndex);
}

void TStaffFrame::ShowItem(int32_t ListIndex) {
    if (!HasLine(ListIndex))
        return;
    TVirtualFrame::ShowItem(ListIndex);
}

void TStaffFrame::Search() {
    TVirtualFrame::Search();
}

void TStaffFrame::btLoadAllClick() {
    TVirtualFrame::btLoadAllClick();
}

void TStaffFrame::btUpdateClick() {}
