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

    QLabel* laNation;
    TSpeedButton* btNation;
    TComboBox* edNation;
    QLabel* laDateOfBirth;
    TDateEdit* edDateOfBirth;
    QLabel* laCity;
    TSpeedButton* btCity;
    TComboBox* edCity;
    QFrame* EditsPanel;
    TRxCalcEdit *edG0, *edG1, *edG2;
    TRxCalcEdit *edA0, *edA1, *edA2, *edA3, *edA4, *edA5, *edA6;
    QLabel *laG0, *laG1, *laG2;
    QLabel *laA0, *laA1, *laA2, *laA3, *laA4, *laA5, *laA6;

    // Filled by InitControls, in the order of the record's fields.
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

private:
    TFieldBindings<TcmOfficialRec> fields_;
};
