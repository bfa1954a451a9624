#pragma once

#include "TSpeedButton.h"
#include "krVirtualFrame.h"

class TStadiumFrame : public TVirtualFrame {
public:
    explicit TStadiumFrame(QWidget* parent = nullptr);

    TSpeedButton* btCity;
    TSpeedButton* btStadium;

    void AddItem(int32_t RecordIndex) override;
    void ShowItem(int32_t ListIndex) override;
    void Search() override;
    void btLoadAllClick() override;
    void btUpdateClick() override;
};
