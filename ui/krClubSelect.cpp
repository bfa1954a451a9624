/*
 * Fills the club picker from cmClubs and turns a chosen record into its short name. Search walks
 * the whole table in order and applies the matching rule of the record pages, and AddItem notes
 * the position behind each line.
 */
#include "krClubSelect.h"

#include "TListBox.h"
#include "krControls.h"
#include "krStore.h"
#include "krVirtualFrame.h"

TClubSelect* ClubSelect = nullptr;

TClubSelect::TClubSelect(QWidget* parent)
    : TSelectForm(parent, "ClubSelect", "Select Club", "Clubs") {}

void TClubSelect::AddItem(int32_t RecordIndex) {
    const TcmClubRec& club = cmClubs.Item(RecordIndex);
    // IndexMap and ItemsList grow together; adding to one alone would pair later lines with the
    // wrong club.
    IndexMap.push_back(RecordIndex);
    ItemsList->AddLine(FieldView<51>(club.Name));
}

void TClubSelect::Search() {
    ListMatches([this](const std::string& q) {
        for (int32_t i = 0; i < cmClubs.Count; ++i) {
            const TcmClubRec& club = cmClubs.Items[static_cast<std::size_t>(i)];
            if (TVirtualFrame::Matches(FieldView<51>(club.Name), q) ||
                TVirtualFrame::Matches(FieldView<26>(club.ShortName), q))
                AddItem(i);
        }
    });
}

int32_t TClubSelect::RecordCount() const {
    return cmClubs.Count;
}

QString TClubSelect::ChosenName(int32_t RecordIndex) const {
    return ListText(FieldView<26>(cmClubs.Item(RecordIndex).ShortName));
}
