/*
 * Lists cities, shows the chosen one and saves its attraction. Search and btLoadAllClick fill the
 * list, IndexMap turns a list line into a position in cmCities, and ShowItem fills the controls
 * from that record. btUpdateClick goes the other way, through the same fields_ binding, so
 * BuildEditPanel has to run before a record is shown or saved.
 */
#include "krCityFrame.h"

#include "FormatFloat.h"
#include "TListBox.h"
#include "TRxCalcEdit.h"
#include "krControls.h"
#include "krStore.h"

#include <QLabel>
#include <QPushButton>

#include <cstddef>
#include <string_view>

TCityFrame::TCityFrame(QWidget* parent) : TVirtualFrame(parent) {}

void TCityFrame::BuildEditPanel() {
    QWidget* p = EditPanel;
    edCoords = NewBoldLabel(p, "edCoords");
    laCoords = NewCaption(p, "laCoords", "Lantitude, Longitude");
    edAttraction = NewCalcEdit(p, "edAttraction", 1, 20, 2);
    laAttraction = NewCaption(p, "laAttraction", "Attraction", edAttraction);
    edNation = NewBoldLabel(p, "edNation");
    btNation = NewJumpButton(p, "btNation", "Jump to nation");

    btNation->setGeometry(10, 48, 22, 22);
    edNation->setGeometry(36, 51, 440, 16);
    laCoords->setGeometry(10, 80, 128, 16);
    edCoords->setGeometry(140, 80, 300, 16);
    laAttraction->setGeometry(10, 107, 128, 16);
    edAttraction->setGeometry(140, 104, 40, 22);

    setTabOrder(edAttraction, btUpdate);

    // The binding knows the member only by offset and kind, so a change to the type of Attraction
    // needs a matching FieldKind here; the compiler does not check it.
    fields_.Add(edAttraction, offsetof(TcmCityRec, Attraction), FieldKind::U8);
}

void TCityFrame::AddItem(int32_t RecordIndex) {
    const TcmCityRec& r = cmCities.Item(RecordIndex);
    TVirtualFrame::AddItem(RecordIndex);
    ItemsList->AddLine(FieldView<26>(r.Name));
}

void TCityFrame::ShowItem(int32_t ListIndex) {
    if (!HasLine(ListIndex))
        return;
    const ShowGuard guard(*this);
    const int32_t p = IndexMap[static_cast<std::size_t>(ListIndex)];
    const TcmCityRec& r = cmCities.Item(p);
    edId->setText(QString::number(p));
    edName->setText(ListText(FieldView<26>(r.Name)));
    // A nation outside the table is shown as none rather than read.
    ShowReference(edNation, btNation, cmNations, r.NationIndex,
                  [](const TcmNationRec& n) { return FieldView<26>(n.ShortName); });
    // Both numbers get at least two whole digits and exactly three decimals, so 5.25 reads 05.250.
    edCoords->setText(FormatFloat("00.000", r.Latitude) + ", " +
                      FormatFloat("00.000", r.Longitude));
    fields_.Show(r);
    TVirtualFrame::ShowItem(ListIndex);
}

void TCityFrame::Search() {
    TVirtualFrame::Search();
    const std::string q = SearchBytes();
    ListRecords(cmCities.Count, [&](int32_t i) {
        return Matches(FieldView<26>(cmCities.Items[static_cast<std::size_t>(i)].Name), q);
    });
    EndSearch("None found.");
}

void TCityFrame::btLoadAllClick() {
    TVirtualFrame::btLoadAllClick();
    ListRecords(cmCities.Count);
    ShowItem(0);
}

void TCityFrame::btUpdateClick() {
    // The record on show, at the position it was listed from, whatever its ID holds.
    const int32_t p = ShownRecord();
    if (p < 0)
        return;
    TcmCityRec& r = cmCities.Item(p);
    // r refers to the table's own record, so the edit must be stored here before SaveItem, which
    // is given only the position.
    fields_.Save(r);
    cmCities.SaveItem(p);
}
