#pragma once

#include "TSpeedButton.h"
#include "krFieldBinding.h"
#include "krOfficial.h"
#include "krVirtualFrame.h"

#include <array>
#include <string>

class QFrame;
class QLabel;
class TComboBox;
class TDateEdit;
class TRxCalcEdit;

// The "Officials" page: a match official's nation, birth date, city, three
// abilities and seven attributes. The name comes from the name tables and
// is not edited.
class TOfficialFrame : public TVirtualFrame {
public:
    explicit TOfficialFrame(QWidget* parent = nullptr);

    QLabel* laNation = nullptr;
    TSpeedButton* btNation = nullptr;
    TComboBox* edNation = nullptr;
    QLabel* laDateOfBirth = nullptr;
    TDateEdit* edDateOfBirth = nullptr;
    QLabel* laCity = nullptr;
    TSpeedButton* btCity = nullptr;
    TComboBox* edCity = nullptr;
    QFrame* EditsPanel = nullptr;
    TRxCalcEdit *edG0 = nullptr, *edG1 = nullptr, *edG2 = nullptr;
    TRxCalcEdit *edA0 = nullptr, *edA1 = nullptr, *edA2 = nullptr, *edA3 = nullptr, *edA4 = nullptr,
                *edA5 = nullptr, *edA6 = nullptr;
    QLabel *laG0 = nullptr, *laG1 = nullptr, *laG2 = nullptr;
    QLabel *laA0 = nullptr, *laA1 = nullptr, *laA2 = nullptr, *laA3 = nullptr, *laA4 = nullptr,
           *laA5 = nullptr, *laA6 = nullptr;

    // Filled with the controls, in the order of the record's fields.
    std::array<TRxCalcEdit*, 3> AbilityEdits{};
    std::array<TRxCalcEdit*, 7> AttributeEdits{};

    void InitControls();
    void AddItem(int32_t RecordIndex) override;
    void ShowItem(int32_t ListIndex) override;
    void Search() override;
    void btLoadAllClick() override;
    void btUpdateClick() override;

    // First name, a blank, second name; a name index outside its table gives an empty part.
    static std::string ListLine(const TcmOfficialRec& r);

protected:
    void BuildEditPanel() override;

private:
    TFieldBindings<TcmOfficialRec> fields_;
};
