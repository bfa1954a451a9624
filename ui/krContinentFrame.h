#pragma once

#include "krContinent.h"
#include "krFieldBinding.h"
#include "krVirtualFrame.h"

#include <QPushButton>

class QLabel;
class TRxCalcEdit;

// The "Continents" page: a continent's names and federation, and its
// regional strength, the one value the user may change.
class TContinentFrame : public TVirtualFrame {
public:
    explicit TContinentFrame(QWidget* parent = nullptr);

    TRxCalcEdit* edStrength = nullptr;
    QLabel* edFederation = nullptr;
    QLabel* laRegionalStrength = nullptr;
    QPushButton* btListNation = nullptr;

    void AddItem(int32_t RecordIndex) override;
    void ShowItem(int32_t ListIndex) override;
    void Search() override;
    void btLoadAllClick() override;
    void btUpdateClick() override;

protected:
    void BuildEditPanel() override;
    void PlaceControls() override;

private:
    TFieldBindings<TcmContinentRec> fields_;
};
