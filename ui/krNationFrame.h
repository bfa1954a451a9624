#pragma once

#include "TSpeedButton.h"
#include "krFieldBinding.h"
#include "krNation.h"
#include "krVirtualFrame.h"

#include <QPushButton>

class QCheckBox;
class QLabel;
class TComboBox;
class TRxCalcEdit;

// The "Nations" page: a nation's references, region, counts and selection
// status, and its five editable fields. "Open for Manage" gives the shown
// nation the staff count that opens it for management.
class TNationFrame : public TVirtualFrame {
public:
    explicit TNationFrame(QWidget* parent = nullptr);

    TSpeedButton* btContinent = nullptr;
    QLabel* edContinent = nullptr;
    QLabel* laRegion = nullptr;
    QLabel* edRegion = nullptr;
    QLabel* laCity = nullptr;
    TSpeedButton* btCity = nullptr;
    QLabel* edCity = nullptr;
    QLabel* laStadium = nullptr;
    TSpeedButton* btStadium = nullptr;
    QLabel* edStadium = nullptr;
    QLabel* laImportance = nullptr;
    TRxCalcEdit* edImportance = nullptr;
    QLabel* laStandard = nullptr;
    TRxCalcEdit* edStandard = nullptr;
    QLabel* laReputation = nullptr;
    TRxCalcEdit* edReputation = nullptr;
    QLabel* laState = nullptr;
    TComboBox* edState = nullptr;
    QCheckBox* edGroup = nullptr;
    QLabel* laNumberC = nullptr;
    QLabel* edNumberC = nullptr;
    QLabel* laNumberS = nullptr;
    QLabel* edNumberS = nullptr;
    QPushButton* btOpenManage = nullptr;
    QLabel* edSelected = nullptr;
    QPushButton* btListClub = nullptr;
    QPushButton* btListStaff = nullptr;

    void InitControls();
    void AddItem(int32_t RecordIndex) override;
    void ShowItem(int32_t ListIndex) override;
    void Search() override;
    void btLoadAllClick() override;
    void btUpdateClick() override;
    void btOpenManageClick();

protected:
    void BuildEditPanel() override;
    void PlaceControls() override;

private:
    TFieldBindings<TcmNationRec> fields_;
    int32_t shownLine_ = -1; // the list line on show, for Save to show it again
};
