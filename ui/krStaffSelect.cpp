/*
 * Fills the staff picker's list with display names looked up through IndexMap, either for records
 * added one by one or for those matching a search.
 */
#include "krStaffSelect.h"

#include "TListBox.h"
#include "krControls.h"
#include "krStore.h"

TStaffSelect* StaffSelect = nullptr;

TStaffSelect::TStaffSelect(QWidget* parent)
    : TSelectForm(parent, "StaffSelect", "Select Staff", "Staff") {
    ItemsList->SetSource(DisplayNameLines(IndexMap));
}

// The list reads IndexMap, which goes before the list does.
TStaffSelect::~TStaffSelect() {
    ItemsList->SetSource(nullptr);
}

void TStaffSelect::AddItem(int32_t RecordIndex) {
    CheckIndex(RecordIndex, cmStaffs.DisplayNames.size());
    // IndexMap grows before the list is told of the new line, because the list's source reads its
    // text through IndexMap.
    IndexMap.push_back(RecordIndex);
    ItemsList->AddSourceLine();
}

void TStaffSelect::Search() {
    ListMatches(
        [this](const std::string& q) { cmStaffs.FindNames(q, [this](int32_t i) { AddItem(i); }); });
}

int32_t TStaffSelect::RecordCount() const {
    return cmStaffs.Count;
}

QString TStaffSelect::ChosenName(int32_t RecordIndex) const {
    return ListText(cmStaffs.DisplayNames[RecordIndex]);
}
