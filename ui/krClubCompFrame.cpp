/*
 * Lists club competitions, shows one with its nation and continent, and saves its reputation. Each
 * list line leads through IndexMap to a record in cmClubComps, which ShowItem copies to the
 * controls and btUpdateClick fills again from the bound edit. The layout depends on the base class
 * placing its Save button first.
 */
#include "krClubCompFrame.h"

#include "TListBox.h"
#include "TRxCalcEdit.h"
#include "krControls.h"
#include "krStore.h"

#include <QLabel>

#include <cstddef>
#include <string>
#include <string_view>

namespace {

// Joins the three names as raw bytes, leaving ShowItem to turn the whole line into text once. The
// separators stay even when a part is empty, so a record with only the name "Cup" gives "Cup /  /
// ".
std::string NameLine(const TcmClubCompRec& r) {
    std::string line(FieldView<51>(r.Name));
    line += " / ";
    line += FieldView<26>(r.ShortName);
    line += " / ";
    line += FieldView<4>(r.Abbreviation);
    return line;
}

} // namespace

TClubCompFrame::TClubCompFrame(QWidget* parent) : TVirtualFrame(parent) {}

void TClubCompFrame::BuildEditPanel() {
    QWidget* p = EditPanel;
    btNation = NewJumpButton(p, "btNation", "Jump to nation");
    edNation = NewBoldLabel(p, "edNation");
    btContinent = NewJumpButton(p, "btContinent", "Jump to continent");
    edContinent = NewBoldLabel(p, "edContinent");
    edReputation = NewCalcEdit(p, "edReputation", 0, 20, 2);
    laReputation = NewCaption(p, "laReputation", "Reputation", edReputation);
    btListClub = new QPushButton("List Clubs", p);
    btListClub->setObjectName("btListClub");

    btNation->setGeometry(10, 48, 22, 22);
    edNation->setGeometry(36, 51, 420, 16);
    btContinent->setGeometry(10, 74, 22, 22);
    edContinent->setGeometry(36, 77, 420, 16);
    laReputation->setGeometry(10, 109, 128, 16);
    edReputation->setGeometry(140, 106, 40, 22);

    setTabOrder(edReputation, btUpdate);
    setTabOrder(btUpdate, btListClub);

    // Reputation takes two bytes in the record although the edit stops at 20; the kind must follow
    // the member's type, not the range of the edit.
    fields_.Add(edReputation, offsetof(TcmClubCompRec, Reputation), FieldKind::U16);
}

void TClubCompFrame::PlaceControls() {
    TVirtualFrame::PlaceControls();
    const QRect save = btUpdate->geometry();
    // The right edges line up, since the button starts 20 further left and is 20 wider.
    // QRect::bottom() is the last row inside the rectangle, so adding 5 leaves a gap of 4 pixels:
    // a Save button at y 10 and 22 high ends at 31, and this one starts at 36.
    btListClub->setGeometry(save.x() - 20, save.bottom() + 5, save.width() + 20, save.height());
}

void TClubCompFrame::AddItem(int32_t RecordIndex) {
    const TcmClubCompRec& r = cmClubComps.Item(RecordIndex);
    // The base class call and AddLine belong together: ShowItem looks up IndexMap by line number,
    // so each line needs its entry at the same place.
    TVirtualFrame::AddItem(RecordIndex);
    ItemsList->AddLine(FieldView<51>(r.Name));
}

void TClubCompFrame::ShowItem(int32_t ListIndex) {
    if (!HasLine(ListIndex))
        return;
    // The guard lives until the method returns, so it spans every control change below, including
    // those of the base class.
    const ShowGuard guard(*this);
    const TcmClubCompRec& r = cmClubComps.Item(IndexMap[static_cast<std::size_t>(ListIndex)]);
    edId->setText(QString::number(r.ID));
    edName->setText(ListText(NameLine(r)));
    fields_.Show(r);
    // Negative means none; a position beyond the table is shown the same way
    // rather than read.
    ShowReference(edNation, btNation, cmNations, r.NationIndex,
                  [](const TcmNationRec& n) { return FieldView<51>(n.Name); });
    ShowReference(edContinent, btContinent, cmContinents, r.ContinentIndex,
                  [](const TcmContinentRec& c) { return FieldView<26>(c.Name); });
    TVirtualFrame::ShowItem(ListIndex);
}

void TClubCompFrame::Search() {
    TVirtualFrame::Search();
    const std::string q = SearchBytes();
    ListRecords(cmClubComps.Count, [&](int32_t i) {
        // Only the long name is searched, though the heading also shows the short name and
        // abbreviation; text found in those alone gives no match.
        return Matches(FieldView<51>(cmClubComps.Items[static_cast<std::size_t>(i)].Name), q);
    });
    EndSearch("None found.");
}

void TClubCompFrame::btLoadAllClick() {
    TVirtualFrame::btLoadAllClick();
    ListRecords(cmClubComps.Count);
    ShowItem(0);
}

void TClubCompFrame::btUpdateClick() {
    // The record on show, at the position it was listed from: edId shows the
    // ID, which need not be that position.
    const int32_t p = ShownRecord();
    if (p < 0)
        return;
    TcmClubCompRec& r = cmClubComps.Item(p);
    // This changes the record in memory; SaveItem then takes it from the table by position.
    fields_.Save(r);
    cmClubComps.SaveItem(p);
}
