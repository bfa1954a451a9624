#pragma once

#include "krSelectForm.h"

// The staff picker: lists and finds people by display name and hands the
// display name back.
class TStaffSelect : public TSelectForm {
public:
    explicit TStaffSelect(QWidget* parent = nullptr);
    ~TStaffSelect() override;

    void AddItem(int32_t RecordIndex) override;
    void Search() override;

protected:
    int32_t RecordCount() const override;
    QString ChosenName(int32_t RecordIndex) const override;
};

extern TStaffSelect* StaffSelect;
