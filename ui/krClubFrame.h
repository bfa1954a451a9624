/*
 * Declares the club page, which takes part in the list, show, search and update steps that
 * TVirtualFrame defines. Its control pointers stay null until the controls are built, which the
 * main window does once during a load, before it calls InitControls. The main window also wires
 * the buttons: the five jump buttons lead to the record whose position is in their Tag, and
 * btListStaff lists the staff of the club on show.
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

    TSpeedButton* btNation = nullptr;
    TSpeedButton* btDivision = nullptr;
    TSpeedButton* btLastDivision = nullptr;
    TSpeedButton* btReserveDivision = nullptr;
    TSpeedButton* btStadium = nullptr;
    QPushButton* btListStaff = nullptr;

    QLabel* edNation = nullptr;
    TComboBox* edProfStatus = nullptr;
    QLabel* laMatchDay = nullptr;
    TComboBox* edHomeMatchDay = nullptr;
    QLabel* laDiv = nullptr;
    QLabel* edDivision = nullptr;
    QLabel* laLastDiv = nullptr;
    QLabel* edLastDivision = nullptr;
    QLabel* laResDiv = nullptr;
    QLabel* edReserveDivision = nullptr;
    QGroupBox* AttGroupBox = nullptr;
    QLabel* laAvgAtt = nullptr;
    TRxCalcEdit* edAvgAtt = nullptr;
    QLabel* laMinAtt = nullptr;
    TRxCalcEdit* edMinAtt = nullptr;
    QLabel* laMaxAtt = nullptr;
    TRxCalcEdit* edMaxAtt = nullptr;
    QLabel* laStadium = nullptr;
    QLabel* edStadium = nullptr;
    QLabel* laTrain = nullptr;
    TRxCalcEdit* edTrain = nullptr;
    QLabel* laRep = nullptr;
    TRxCalcEdit* edRep = nullptr;

    void InitControls();
    void AddItem(int32_t RecordIndex) override;
    void ShowItem(int32_t ListIndex) override;
    void Search() override;
    void btLoadAllClick() override;
    void btUpdateClick() override;

protected:
    void BuildEditPanel() override;
    void PlaceControls() override;

private:
    // Holds numeric edits only, since a binding stores a TRxCalcEdit pointer; the values of the
    // combo boxes edProfStatus and edHomeMatchDay need handling of their own.
    TFieldBindings<TcmClubRec> fields_;
};
