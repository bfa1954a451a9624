#pragma once

#include "krSelectForm.h"

// The club picker: lists clubs by name, finds them by name or short name and
// hands back the short name.
class TClubSelect : public TSelectForm {
public:
    explicit TClubSelect(QWidget* parent = nullptr);

    void AddItem(int32_t RecordIndex) override;
    void Search() override;

protected:
    int32_t RecordCount() const override;
    QString ChosenName(int32_t RecordIndex) const override;
};

extern TClubSelect* ClubSelect;
