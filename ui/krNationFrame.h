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

    TSpeedButton* btContinent;
    QLabel* edContinent;
    QLabel* laRegion;
    QLabel* edRegion;
    QLabel* laCity;
    TSpeedButton* btCity;
    QLabel* edCity;
    QLabel* laStadium;
    TSpeedButton* btStadium;
    QLabel* edStadium;
    QLabel* laImportance;
    TRxCalcEdit* edImportance;
    QLabel* laStandard;
    TRxCalcEdit* edStandard;
    QLabel* laReputation;
    TRxCalcEdit* edReputation;
    QLabel* laState;
    TComboBox* edState;
    QCheckBox* edGroup;
    QLabel* laNumberC;
    QLabel* edNumberC;
    QLabel* laNumberS;
    QLabel* edNumberS;
    QPushButton* btOpenManage;
    QLabel* edSelected;
    QPushButton* btListClub;
    QPushButton* btListStaff;

    void InitControls();
    void AddItem(int32_t RecordIndex) override;
    void ShowItem(int32_t ListIndex) override;
    void Search() override;
    void btLoadAllClick() override;
    void btUpdateClick() override;
    void btOpenManageClick();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    TFieldBindings<TcmNationRec> fields_;
    int32_t shownLine_ = -1; // the list line on show, for Save to show it again
};
