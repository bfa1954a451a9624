#pragma once

#include "TSpeedButton.h"
#include "krVirtualFrame.h"
#include <QPushButton>

class TClubFrame : public TVirtualFrame {
public:
    explicit TClubFrame(QWidget* parent = nullptr);

    TSpeedButton* btNation;
    TSpeedButton* btDivision;
    TSpeedButton* btLastDivision;
    TSpeedButton* btReserveDivision;
    TSpeedButton* btStadium;
    QPushButton* btListStaff;

    void InitControls();
    void AddItem(int32_t RecordIndex) override;
    void ShowItem(int32_t ListIndex) override;
    void Search() override;
    void btLoadAllClick() override;
    void btUpdateClick() override;
};
