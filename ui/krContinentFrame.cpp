/*
 * Fills the continent page from cmContinents and takes the edited strength back into it. Searching
 * and loading all records both go through ListRecords, and a chosen line leads back to its record
 * through IndexMap. Showing and updating share one field binding, so the edit is read from and
 * stored to the same place in the record.
 */
#include "krContinentFrame.h"

#include "TListBox.h"
#include "TRxCalcEdit.h"
#include "krControls.h"
#include "krStore.h"

#include <QLabel>

#include <cstddef>
#include <string>

namespace {

// Both separators are added whatever the parts hold, so "Europe", "EUR" and "European" give
// "Europe / EUR / European", and an empty part leaves its separators standing.
std::string NameLine(const TcmContinentRec& r) {
    std::string line(FieldView<26>(r.Name));
    line += " / ";
    line += FieldView<4>(r.Abbreviation);
    line += " / ";
    line += FieldView<26>(r.AltName);
    return line;
}

std::string FederationLine(const TcmContinentRec& r) {
    std::string line(FieldView<101>(r.FederationName));
    line += " / ";
    line += FieldView<26>(r.FederationShortName);
    return line;
}

} // namespace

TContinentFrame::TContinentFrame(QWidget* parent) : TVirtualFrame(parent) {}

void TContinentFrame::BuildEditPanel() {
    QWidget* p = EditPanel;
    // The value runs from 0.5 to 1; four characters are just enough for two decimals, as in
    // "0.75".
    edStrength = NewCalcEdit(p, "edStrength", 0.5, 1, 4, false, "0.00", 2);
    edFederation = NewBoldLabel(p, "edFederation");
    laRegionalStrength = NewCaption(p, "laRegionalStrength", "Regional Strength", edStrength);
    btListNation = new QPushButton("List Nations", p);
    btListNation->setObjectName("btListNation");

    edFederation->setGeometry(10, 42, 445, 16);
    laRegionalStrength->setGeometry(10, 77, 128, 16);
    edStrength->setGeometry(140, 74, 60, 22);

    setTabOrder(edStrength, btUpdate);
    setTabOrder(btUpdate, btListNation);

    // The kind must match the field's type in the record: F64 copies eight raw bytes at this
    // offset.
    fields_.Add(edStrength, offsetof(TcmContinentRec, RegionalStrength), FieldKind::F64);
}

void TContinentFrame::PlaceControls() {
    TVirtualFrame::PlaceControls();
    // Needs btUpdate already placed by the base call. The button keeps its right edge and grows 20
    // to the left: x 300 and width 75 become 280 and 95. QRect::bottom() is the last row inside,
    // so adding 5 leaves a gap of 4 pixels.
    const QRect save = btUpdate->geometry();
    btListNation->setGeometry(save.x() - 20, save.bottom() + 5, save.width() + 20, save.height());
}

void TContinentFrame::AddItem(int32_t RecordIndex) {
    const TcmContinentRec& r = cmContinents.Item(RecordIndex);
    TVirtualFrame::AddItem(RecordIndex);
    // One line per record keeps list lines in step with IndexMap, which ShowItem reads by line
    // number.
    ItemsList->AddLine(FieldView<26>(r.Name));
}

void TContinentFrame::ShowItem(int32_t ListIndex) {
    if (!HasLine(ListIndex))
        return;
    const ShowGuard guard(*this);
    const int32_t p = IndexMap[static_cast<std::size_t>(ListIndex)];
    const TcmContinentRec& r = cmContinents.Item(p);
    // The ID shown is the record's position in the table, not a value stored in the record.
    edId->setText(QString::number(p));
    edName->setText(ListText(NameLine(r)));
    edFederation->setText(ListText(FederationLine(r)));
    fields_.Show(r);
    TVirtualFrame::ShowItem(ListIndex);
}

void TContinentFrame::Search() {
    TVirtualFrame::Search();
    const std::string q = SearchBytes();
    ListRecords(cmContinents.Count, [&](int32_t i) {
        return Matches(FieldView<26>(cmContinents.Items[static_cast<std::size_t>(i)].Name), q);
    });
    EndSearch("None found.");
}

void TContinentFrame::btLoadAllClick() {
    TVirtualFrame::btLoadAllClick();
    ListRecords(cmContinents.Count);
    ShowItem(0);
}

void TContinentFrame::btUpdateClick() {
    // The record on show, at the position it was listed from, whatever its ID holds.
    const int32_t p = ShownRecord();
    if (p < 0)
        return;
    // A reference, not a copy: Save changes the record in the table, and SaveItem then gets only
    // its position.
    TcmContinentRec& r = cmContinents.Item(p);
    fields_.Save(r);
    cmContinents.SaveItem(p);
}
