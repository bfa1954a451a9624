/*
 * Holds the controls and the field binding of a page that lists clubs, shows one and saves edits
 * to it. The widgets are public pointers filled in by the constructor. The list, show and save
 * steps override the base class, while InitControls is not an override and has to be called on
 * this class before a club is shown.
 */
#pragma once

#include "TSpeedButton.h"
#include "krClub.h"
#include "krFieldBinding.h"
#include "krVirtualFrame.h"
#include <QPushButton>

class QGroupBox;
class QLabel;
class TComboBox;
class TRxCalcEdit;

// The "Clubs" page: a club with its nation, divisions and stadium by name,
// and the seven values it edits.
class TClubFrame : public TVirtualFrame {
public:
    explicit TClubFrame(QWidget* parent = nullptr);

    TSpeedButton* btNation;
    TSpeedButton* btDivision;
    TSpeedButton* btLastDivision;
    TSpeedButton* btReserveDivision;
    TSpeedButton* btStadium;
    QPushButton* btListStaff;

    QLabel* edNation;
    TComboBox* edProfStatus;
    QLabel* laMatchDay;
    TComboBox* edHomeMatchDay;
    QLabel* laDiv;
    QLabel* edDivision;
    QLabel* laLastDiv;
    QLabel* edLastDivision;
    QLabel* laResDiv;
    QLabel* edReserveDivision;
    QGroupBox* AttGroupBox;
    QLabel* laAvgAtt;
    TRxCalcEdit* edAvgAtt;
    QLabel* laMinAtt;
    TRxCalcEdit* edMinAtt;
    QLabel* laMaxAtt;
    TRxCalcEdit* edMaxAtt;
    QLabel* laStadium;
    QLabel* edStadium;
    QLabel* laTrain;
    TRxCalcEdit* edTrain;
    QLabel* laRep;
    TRxCalcEdit* edRep;

    void InitControls();
    void AddItem(int32_t RecordIndex) override;
    void ShowItem(int32_t ListIndex) override;
    void Search() override;
    void btLoadAllClick() override;
    void btUpdateClick() override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // Covers five of the seven edited values; the two drop-downs are shown and saved by hand.
    TFieldBindings<TcmClubRec> fields_;
};
