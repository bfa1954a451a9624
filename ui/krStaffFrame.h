#pragma once

#include "krContract.h"
#include "krFieldBinding.h"
#include "krPreference.h"
#include "krStaff.h"
#include "krVirtualFrame.h"

#include <QHash>

#include <array>
#include <cstdint>

class QGroupBox;
class QLabel;
class QTabWidget;
class TComboBox;
class TComboEdit;
class TDateEdit;
class TRxCalcEdit;
class TSpeedButton;

// The staff page: a person on six tabs, saved together with the player part,
// non-player part, preference record and contracts.
class TStaffFrame : public TVirtualFrame {
public:
    explicit TStaffFrame(QWidget* parent = nullptr);
    ~TStaffFrame() override;

    QLabel* edId2 = nullptr;
    QTabWidget* StaffPages = nullptr;
    QWidget* StaffSheet = nullptr;
    QWidget* PlayerSheet = nullptr;
    QWidget* SkillsSheet = nullptr;
    QWidget* NonPlayerSheet = nullptr;
    QWidget* PrefSheet = nullptr;
    QWidget* ContractSheet = nullptr;

    // Staff
    TDateEdit* edDateOfBirth = nullptr;
    TSpeedButton* btNation1 = nullptr;
    TComboBox* edNation = nullptr;
    TSpeedButton* btNation2 = nullptr;
    TComboBox* edSecondNation = nullptr;
    TRxCalcEdit* edIntA = nullptr;
    TRxCalcEdit* edIntG = nullptr;
    TSpeedButton* btClub = nullptr;
    QLabel* edClub = nullptr;

    // Non-Player
    QLabel* edFormation = nullptr;

    // Contract(s)
    QGroupBox* GroupBox1 = nullptr;
    QLabel* edClubContract1 = nullptr;
    TRxCalcEdit* edWage1 = nullptr;
    TRxCalcEdit* edGoalB1 = nullptr;
    TRxCalcEdit* edAsstB1 = nullptr;
    TRxCalcEdit* edCleanB1 = nullptr;
    TDateEdit* edDateJoin1 = nullptr;
    TDateEdit* edDateLeave1 = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QLabel* edClubContracted2 = nullptr;
    TRxCalcEdit* edWage2 = nullptr;
    TRxCalcEdit* edGoalB2 = nullptr;
    TRxCalcEdit* edAsstB2 = nullptr;
    TRxCalcEdit* edCleanB2 = nullptr;
    TDateEdit* edDateJoin2 = nullptr;
    TDateEdit* edDateLeave2 = nullptr;

    // Filled with the part sheets; entry k edits element k of its field group.
    std::array<TRxCalcEdit*, 8> MentalEdits{};
    std::array<TRxCalcEdit*, 5> PlayerAbilityEdits{};
    std::array<TRxCalcEdit*, 5> NonPlayerAbilityEdits{};
    std::array<TRxCalcEdit*, 21> NonPlayerAttributeEdits{};
    std::array<TRxCalcEdit*, 12> PositionEdits{};
    std::array<TComboEdit*, PreferenceEntries> PreferenceEdits{};
    std::array<TRxCalcEdit*, 43> SkillEdits{};

    void InitControls();
    void AddItem(int32_t RecordIndex) override;
    void ShowItem(int32_t ListIndex) override;
    void Search() override;
    void btLoadAllClick() override;
    void btUpdateClick() override;

    // The preference pickers: clubs and people.
    void edFC1ButtonClick(TComboEdit* Sender);
    void edFS1ButtonClick(TComboEdit* Sender);

    // The position of the person on show as edName holds it.
    int32_t NameTag() const;

protected:
    void BuildEditPanel() override;
    void PlaceControls() override;

private:
    // The controls of one contract group.
    struct TContractGroup {
        QGroupBox* Box;
        QLabel* Club;
        std::array<TRxCalcEdit*, 4> Amounts; // Wage, GoalBonus, AssistBonus, CleanSheetBonus
        TDateEdit* Joined;
        TDateEdit* Expired;
        TFieldBindings<TcmContractRec> Fields; // the four amounts
    };

    void BuildStaffSheet();
    void BuildPlayerSheet();
    void BuildSkillsSheet();
    void BuildNonPlayerSheet();
    void BuildPrefSheet();
    void BuildContractSheet();
    TContractGroup BuildContractGroup(QWidget* parent, int number, const char* clubName);
    // `named`: the frame's controls by name.
    void SetFocusOrder(const QHash<QString, QWidget*>& named);

    void ShowSheet(QWidget* sheet, bool visible);
    void ShowClubLine(const TcmStaffRec& r);
    void ShowPreferences(const TcmPreferenceRec& e);
    void ShowContract(const TContractGroup& group, const TcmContractRec& c);
    void SaveContract(const TContractGroup& group, TcmContractRec& c) const;

    TContractGroup mainContract_{};
    TContractGroup secondContract_{};

    // Each numeric edit bound once to its field, split where ShowItem and
    // Save handle other controls between them.
    TFieldBindings<TcmStaffRec> internationalFields_;
    TFieldBindings<TcmStaffRec> mentalFields_;
    TFieldBindings<TcmPlayerRec> playerFields_;
    TFieldBindings<TcmNonPlayerRec> nonPlayerFields_;
};
