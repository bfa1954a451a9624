/*
 * Declares a page that fills its controls from one stadium record and copies the editable ones
 * back on request.
 */
#pragma once

#include "TSpeedButton.h"
#include "krFieldBinding.h"
#include "krStadium.h"
#include "krVirtualFrame.h"

// Only pointers to these types appear here, so their names are enough.
class QCheckBox;
class QGroupBox;
class QLabel;
class TRxCalcEdit;

// The "Stadiums" page: a stadium's city and nearby stadium, and its
// capacities, cover and under-soil heating, which the user may change.
class TStadiumFrame : public TVirtualFrame {
public:
    explicit TStadiumFrame(QWidget* parent = nullptr);

    // The pointers are null until BuildEditPanel runs, so nothing may use them earlier.
    QLabel* laCity = nullptr;
    TSpeedButton* btCity = nullptr;
    QLabel* edCity = nullptr;
    QGroupBox* CapGroupBox = nullptr;
    TRxCalcEdit* edCap = nullptr;
    QLabel* laSeatCap = nullptr;
    TRxCalcEdit* edSeatCap = nullptr;
    QLabel* laExpCap = nullptr;
    TRxCalcEdit* edExpCap = nullptr;
    QCheckBox* edCovered = nullptr;
    QCheckBox* edUnderSoilHeating = nullptr;
    QLabel* laNearby = nullptr;
    TSpeedButton* btStadium = nullptr;
    QLabel* edNearby = nullptr;

    void AddItem(int32_t RecordIndex) override;
    void ShowItem(int32_t ListIndex) override;
    void Search() override;
    void btLoadAllClick() override;
    void btUpdateClick() override;

protected:
    void BuildEditPanel() override;

private:
    // Ties the three capacity edits to their record fields for both showing and saving.
    TFieldBindings<TcmStadiumRec> fields_;
};
