#include "krStaffSelect.h"

#include "TListBox.h"
#include "krControls.h"
#include "krStore.h"

TStaffSelect* StaffSelect = nullptr;

namespace {

const std::string& DisplayName(int32_t person) {
    CheckIndex(person, cmStaffs.DisplayNames.size());
    return cmStaffs.DisplayNames[static_cast<std::size_t>(person)];
}

} // namespace

TStaffSelect::TStaffSelect(QWidget* parent)
    : TSelectForm(parent, "StaffSelect", "Select Staff", "Staff") {}

void TStaffSelect::AddItem(int32_t RecordIndex) {
    const std::string& name = DisplayName(RecordIndex);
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
