#pragma once

#include "TSpeedButton.h"
#include "krClubComp.h"
#include "krFieldBinding.h"
#include "krVirtualFrame.h"

#include <QPushButton>

class QLabel;
class TRxCalcEdit;

// The "Club Competitions" page: a competition's nation and continent, and
// its reputation, the one value the user may change.
class TClubCompFrame : public TVirtualFrame {
public:
    explicit TClubCompFrame(QWidget* parent = nullptr);

    TSpeedButton* btNation = nullptr;
    QLabel* edNation = nullptr;
    TSpeedButton* btContinent = nullptr;
    QLabel* edContinent = nullptr;
    QLabel* laReputation = nullptr;
    TRxCalcEdit* edReputation = nullptr;
    QPushButton* btListClub = nullptr;

    void AddItem(int32_t RecordIndex) override;
    void ShowItem(int32_t ListIndex) override;
    void Search() override;
    void btLoadAllClick() override;
    void btUpdateClick() override;

protected:
    void BuildEditPanel() override;
    void PlaceControls() override;

private:
    TFieldBindings<TcmClubCompRec> fields_;
};
