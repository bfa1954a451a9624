#pragma once

#include "TSpeedButton.h"
#include "krFieldBinding.h"
#include "krStadium.h"
#include "krVirtualFrame.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class TRxCalcEdit;

// The "Stadiums" page: a stadium's city and nearby stadium, and its
// capacities, cover and under-soil heating, which the user may change.
class TStadiumFrame : public TVirtualFrame {
public:
    explicit TStadiumFrame(QWidget* parent = nullptr);

    QLabel* laCity;
    TSpeedButton* btCity;
    QLabel* edCity;
    QGroupBox* CapGroupBox;
    TRxCalcEdit* edCap;
    QLabel* laSeatCap;
    TRxCalcEdit* edSeatCap;
    QLabel* laExpCap;
    TRxCalcEdit* edExpCap;
    QCheckBox* edCovered;
    QCheckBox* edUnderSoilHeating;
    QLabel* laNearby;
    TSpeedButton* btStadium;
    QLabel* edNearby;

    void AddItem(int32_t RecordIndex) override;
    void ShowItem(int32_t ListIndex) override;
    void Search() override;
    void btLoadAllClick() override;
    void btUpdateClick() override;

private:
    TFieldBindings<TcmStadiumRec> fields_;
};
