#pragma once

#include "TSpeedButton.h"
#include "krVirtualFrame.h"

class TOfficialFrame : public TVirtualFrame {
public:
    explicit TOfficialFrame(QWidget* parent = nullptr);

    TSpeedButton* btNation;
    TSpeedButton* btCity;

    void InitControls();
    void AddItem(int32_t RecordIndex) override;
    void ShowItem(int32_t ListIndex) override;
    void Search() override;
    void btLoadAllClick() override;
    void btUpdateClick() override;
};
