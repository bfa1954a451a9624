#pragma once

#include "TSpeedButton.h"
#include "krVirtualFrame.h"

class TStaffFrame : public TVirtualFrame {
public:
    explicit TStaffFrame(QWidget* parent = nullptr);

    TSpeedButton* btNation1;
    TSpeedButton* btNation2;
    TSpeedButton* btClub;

    void InitControls();
    void AddItem(int32_t RecordIndex) override;
    void ShowItem(int32_t ListIndex) override;
    void Search() override;
    void btLoadAllClick() override;
    void btUpdateClick() override;
};
