#pragma once

#include "TSpeedButton.h"
#include "krVirtualFrame.h"
#include <QPushButton>

class TClubCompFrame : public TVirtualFrame {
public:
    explicit TClubCompFrame(QWidget* parent = nullptr);

    TSpeedButton* btNation;
    TSpeedButton* btContinent;
    QPushButton* btListClub;

    void AddItem(int32_t RecordIndex) override;
    void ShowItem(int32_t ListIndex) override;
    void Search() override;
    void btLoadAllClick() override;
    void btUpdateClick() override;
};
