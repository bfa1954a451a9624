#pragma once

#include "TSpeedButton.h"
#include "krVirtualFrame.h"

class TCityFrame : public TVirtualFrame {
public:
    explicit TCityFrame(QWidget* parent = nullptr);

    TSpeedButton* btNation;

    void AddItem(int32_t RecordIndex) override;
    void ShowItem(int32_t ListIndex) override;
    void Search() override;
    void btLoadAllClick() override;
    void btUpdateClick() override;
};
