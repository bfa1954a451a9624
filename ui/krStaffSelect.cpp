#include "krStaffSelect.h"

#include "TListBox.h"
#include "krControls.h"
#include "krStore.h"

TStaffSelect* StaffSelect = nullptr;

namespace {

std::string_view DisplayName(int32_t person) {
    return cmStaffs.DisplayNames[person];
}

} // namespace

TStaffSelect::TStaffSelect(QWidget* parent)
    : TSelectForm(parent, "StaffSelect", "Select Staff", "Staff") {}

void TStaffSelect::AddItem(int32_t RecordIndex) {
    const std::string_view name = DisplayName(RecordIndex);
    IndexMap.push_back(RecordIndex);
    ItemsList->AddLine(name);
}

void TStaffSelect::Search() {
    ListMatches(
        [this](const std::string& q) { cmStaffs.FindNames(q, [this](int32_t i) { AddItem(i); }); });
}

int32_t TStaffSelect::RecordCount() const {
    return cmStaffs.Count;
}

QString TStaffSelect::ChosenName(int32_t RecordIndex) const {
    return ListText(DisplayName(RecordIndex));
}
