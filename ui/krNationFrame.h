#pragma once

#include "TSpeedButton.h"
#include "krVirtualFrame.h"
#include <QPushButton>

class TNationFrame : public TVirtualFrame {
public:
    explicit TNationFrame(QWidget* parent = nullptr);

    TSpeedButton* btContinent;
    TSpeedButton* btCity;
    TSpeedButton* btStadium;
    QPushButton* btListClub;
    QPushButton* btListStaff;

    void InitControls();
    void AddItem(int32_t RecordIndex) override;
    void ShowItem(int32_t ListIndex) override;
    void Search() override;
    void btLoadAllClick() override;
    void btUpdateClick() override;
};
