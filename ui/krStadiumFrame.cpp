/*
 * Lists stadiums from cmStadiums, shows one and saves its capacities and two flags. City and
 * nearby stadium are display only, each with a jump button, and btUpdateClick leaves them alone.
 * Search and btLoadAllClick fill the list through AddItem, ShowItem reads the record behind a line
 * through IndexMap, and btUpdateClick asks ShownRecord for the position to write to. The
 * capacities pass through fields_, bound once in BuildEditPanel, while the flags are converted by
 * hand.
 */
#include "krStadiumFrame.h"

#include "TListBox.h"
#include "TRxCalcEdit.h"
#include "krControls.h"
#include "krStore.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <cstddef>
#include <string_view>

namespace {

// The largest int32_t, which a double holds exactly; the capacities are stored as I32.
constexpr double MaxCapacity = 2147483647;

TRxCalcEdit* NewCapacityEdit(QWidget* parent, const char* name) {
    return NewCalcEdit(parent, name, 0, MaxCapacity, 9, false);
}

// Changes a copy of the font and sets it back, because altering the copy alone has no effect on
// the box. The parent owns the box.
QCheckBox* NewBoldCheckBox(QWidget* parent, const char* name, const QString& text) {
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(name);
    QFont font = box->font();
    font.setBold(true);
    box->setFont(font);
    return box;
}

} // namespace

TStadiumFrame::TStadiumFrame(QWidget* parent) : TVirtualFrame(parent) {}

void TStadiumFrame::BuildEditPanel() {
    QWidget* p = EditPanel;
    laCity = NewCaption(p, "laCity", "City");
    btCity = NewJumpButton(p, "btCity", "Jump to city");
    edCity = NewBoldLabel(p, "edCity");

    // The capacity edits are children of the group, so their positions count from its corner:
    // edCap at 130, 22 appears at 140, 100 on the panel, in line with the jump buttons.
    CapGroupBox = new QGroupBox("Capacity", p);
    CapGroupBox->setObjectName("CapGroupBox");
    edCap = NewCapacityEdit(CapGroupBox, "edCap");
    // The group's caption names it; it has no label of its own.
    edCap->setAccessibleName("Capacity");
    edSeatCap = NewCapacityEdit(CapGroupBox, "edSeatCap");
    laSeatCap = NewCaption(CapGroupBox, "laSeatCap", "Seating", edSeatCap);
    edExpCap = NewCapacityEdit(CapGroupBox, "edExpCap");
    laExpCap = NewCaption(CapGroupBox, "laExpCap", "Expansion", edExpCap);

    edCovered = NewBoldCheckBox(p, "edCovered", "Covered");
    edUnderSoilHeating = NewBoldCheckBox(p, "edUnderSoilHeating", "Under Soil Heating");

    laNearby = NewCaption(p, "laNearby", "Nearby Stadium");
    btStadium = NewJumpButton(p, "btStadium", "Jump to nearby stadium");
    edNearby = NewBoldLabel(p, "edNearby");

    laCity->setGeometry(10, 51, 128, 16);
    btCity->setGeometry(140, 48, 22, 22);
    edCity->setGeometry(166, 51, 300, 16);
    CapGroupBox->setGeometry(10, 78, 250, 112);
    edCap->setGeometry(130, 22, 100, 22);
    laSeatCap->setGeometry(12, 55, 100, 16);
    edSeatCap->setGeometry(130, 52, 100, 22);
    laExpCap->setGeometry(12, 85, 100, 16);
    edExpCap->setGeometry(130, 82, 100, 22);
    edCovered->setGeometry(10, 198, 240, 20);
    edUnderSoilHeating->setGeometry(10, 222, 240, 20);
    laNearby->setGeometry(10, 255, 128, 16);
    btStadium->setGeometry(140, 252, 22, 22);
    edNearby->setGeometry(166, 255, 380, 16);

    setTabOrder(edCap, edSeatCap);
    setTabOrder(edSeatCap, edExpCap);
    setTabOrder(edExpCap, edCovered);
    setTabOrder(edCovered, edUnderSoilHeating);
    setTabOrder(edUnderSoilHeating, btUpdate);

    // Only the capacities can be bound as plain numbers. The controls must exist by now, since the
    // bindings take their pointers.
    fields_.Add(edCap, offsetof(TcmStadiumRec, Capacity), FieldKind::I32);
    fields_.Add(edSeatCap, offsetof(TcmStadiumRec, SeatingCapacity), FieldKind::I32);
    fields_.Add(edExpCap, offsetof(TcmStadiumRec, ExpansionCapacity), FieldKind::I32);
}

void TStadiumFrame::AddItem(int32_t RecordIndex) {
    const TcmStadiumRec& r = cmStadiums.Item(RecordIndex);
    TVirtualFrame::AddItem(RecordIndex);
    ItemsList->AddLine(FieldView<51>(r.Name));
}

void TStadiumFrame::ShowItem(int32_t ListIndex) {
    if (!HasLine(ListIndex))
        return;
    const ShowGuard guard(*this);
    const TcmStadiumRec& r = cmStadiums.Item(IndexMap[static_cast<std::size_t>(ListIndex)]);
    edId->setText(QString::number(r.ID));
    edName->setText(ListText(FieldView<51>(r.Name)));
    // References outside their tables are shown as none rather than read.
    ShowReference(edCity, btCity, cmCities, r.CityIndex,
                  [](const TcmCityRec& c) { return FieldView<26>(c.Name); });
    fields_.Show(r);
    // The nearby stadium is looked up in the same table as the stadium itself.
    ShowReference(edNearby, btStadium, cmStadiums, r.NearbyStadiumIndex,
                  [](const TcmStadiumRec& s) { return FieldView<51>(s.Name); });
    // Any value but 0 counts as set, whereas btUpdateClick writes 255 for a ticked box: a stored 1
    // shows as ticked and becomes 255 on the next save.
    edCovered->setChecked(r.Covered != 0);
    edUnderSoilHeating->setChecked(r.UnderSoilHeating != 0);
    TVirtualFrame::ShowItem(ListIndex);
}

// Compares the query with the stadium's own name only, not with its city or nearby stadium.
void TStadiumFrame::Search() {
    TVirtualFrame::Search();
    const std::string q = SearchBytes();
    ListRecords(cmStadiums.Count, [&](int32_t i) {
        return Matches(FieldView<51>(cmStadiums.Items[static_cast<std::size_t>(i)].Name), q);
    });
    EndSearch("Not found");
}

void TStadiumFrame::btLoadAllClick() {
    TVirtualFrame::btLoadAllClick();
    ListRecords(cmStadiums.Count);
    ShowItem(0);
}

void TStadiumFrame::btUpdateClick() {
    // The record on show, at the position it was listed from: edId shows the
    // ID, which need not be that position.
    const int32_t p = ShownRecord();
    if (p < 0)
        return;
    // A reference, not a copy: the assignments change the table's record, which SaveItem then
    // writes by its position.
    TcmStadiumRec& r = cmStadiums.Item(p);
    fields_.Save(r);
    r.Covered = edCovered->isChecked() ? 255 : 0;
    r.UnderSoilHeating = edUnderSoilHeating->isChecked() ? 255 : 0;
    cmStadiums.SaveItem(p);
}
