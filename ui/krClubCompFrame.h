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

    TSpeedButton* btNation;
    QLabel* edNation;
    TSpeedButton* btContinent;
    QLabel* edContinent;
    QLabel* laReputation;
    TRxCalcEdit* edReputation;
    QPushButton* btListClub;

    void AddItem(int32_t RecordIndex) override;
    void ShowItem(int32_t ListIndex) override;
    void Search() override;
    void btLoadAllClick() override;
    void btUpdateClick() override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    TFieldBindings<TcmClubCompRec> fields_;
};
