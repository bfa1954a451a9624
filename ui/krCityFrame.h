#pragma once

#include "TSpeedButton.h"
#include "krCity.h"
#include "krFieldBinding.h"
#include "krVirtualFrame.h"

class QLabel;
class TRxCalcEdit;

// The "Cities" page: a city's nation and coordinates, and its attraction,
// the one value the user may change.
class TCityFrame : public TVirtualFrame {
public:
    explicit TCityFrame(QWidget* parent = nullptr);

    QLabel* laCoords = nullptr;
    QLabel* edCoords = nullptr;
    QLabel* laAttraction = nullptr;
    TRxCalcEdit* edAttraction = nullptr;
    QLabel* edNation = nullptr;
    TSpeedButton* btNation = nullptr;

    void AddItem(int32_t RecordIndex) override;
    void ShowItem(int32_t ListIndex) override;
    void Search() override;
    void btLoadAllClick() override;
    void btUpdateClick() override;

protected:
    void BuildEditPanel() override;

private:
    TFieldBindings<TcmCityRec> fields_;
};
