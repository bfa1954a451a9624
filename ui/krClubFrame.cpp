/*
 * Lists clubs, shows one with its stadium, nation and divisions, and saves its status, match day,
 * attendances, training and reputation. Numeric edits pass through fields_ in both directions,
 * while the two drop-downs are converted by hand in ShowItem and btUpdateClick, whose offsets must
 * stay opposite. InitControls has to fill the drop-downs before a club is shown, because a
 * record's value selects an item by its place in the list. Saving works on the record that
 * ShownRecord names, not on the list line or the ID.
 */
#include "krClubFrame.h"

#include "TComboBox.h"
#include "TListBox.h"
#include "TRxCalcEdit.h"
#include "krControls.h"
#include "krStore.h"

#include <QGroupBox>
#include <QLabel>

#include <cstddef>
#include <string>

namespace {

constexpr int Row = 22; // height of an edit, a drop-down and a jump button

// The auto parameter lets one function serve text tables of different lengths. The order is kept,
// since an item's place in the drop-down stands for the stored value.
QStringList TableItems(const auto& table) {
    QStringList items;
    for (const char* text : table)
        items << QString::fromLatin1(text);
    return items;
}

} // namespace

TClubFrame::TClubFrame(QWidget* parent) : TVirtualFrame(parent) {}

void TClubFrame::BuildEditPanel() {
    btListStaff = new QPushButton("List Staff", EditPanel);
    btListStaff->setObjectName("btListStaff");

    btNation = NewJumpButton(EditPanel, "btNation", "Jump to nation");
    btNation->setGeometry(10, 52, Row, Row);
    edNation = NewBoldLabel(EditPanel, "edNation");
    edNation->setGeometry(38, 55, 500, 16);

    edProfStatus = NewComboBox(EditPanel, "edProfStatus");
    edProfStatus->setAccessibleName("Professional Status");
    edProfStatus->setGeometry(10, 82, 130, Row);
    edHomeMatchDay = NewComboBox(EditPanel, "edHomeMatchDay");
    edHomeMatchDay->setGeometry(268, 82, 90, Row);
    laMatchDay = NewCaption(EditPanel, "laMatchDay", "Home Match Day", edHomeMatchDay);
    laMatchDay->setGeometry(160, 85, 104, 16);

    // The first three members are references to the frame's own pointers, so the loop below sets
    // laDiv, btDivision and the rest, not copies of them.
    struct DivisionRow {
        QLabel*& caption;
        TSpeedButton*& button;
        QLabel*& label;
        const char* captionName;
        const char* captionText;
        const char* buttonName;
        const char* accessibleName;
        const char* labelName;
    };
    const DivisionRow divisions[] = {
        {laDiv, btDivision, edDivision, "laDiv", "Division", "btDivision", "Jump to division",
         "edDivision"},
        {laLastDiv, btLastDivision, edLastDivision, "laLastDiv", "Last Division", "btLastDivision",
         "Jump to last division", "edLastDivision"},
        {laResDiv, btReserveDivision, edReserveDivision, "laResDiv", "Reserve Division",
         "btReserveDivision", "Jump to reserve division", "edReserveDivision"},
    };
    // Rows start at 116, 142 and 168. Text sits 3 lower than its button, which centres 16 pixels
    // in 22, and the last row ends at 190, clear of the attendance box at 200.
    int y = 116;
    for (const DivisionRow& d : divisions) {
        d.caption = NewCaption(EditPanel, d.captionName, d.captionText);
        d.caption->setGeometry(10, y + 3, 110, 16);
        d.button = NewJumpButton(EditPanel, d.buttonName, d.accessibleName);
        d.button->setGeometry(122, y, Row, Row);
        d.label = NewBoldLabel(EditPanel, d.labelName);
        d.label->setGeometry(150, y + 3, 400, 16);
        y += 26;
    }

    AttGroupBox = new QGroupBox("Attendance", EditPanel);
    AttGroupBox->setObjectName("AttGroupBox");
    AttGroupBox->setGeometry(10, 200, 170, 108);
    struct AttendanceRow {
        QLabel*& caption;
        TRxCalcEdit*& edit;
        const char* captionName;
        const char* captionText;
        const char* editName;
    };
    const AttendanceRow attendances[] = {
        {laAvgAtt, edAvgAtt, "laAvgAtt", "Avg", "edAvgAtt"},
        {laMinAtt, edMinAtt, "laMinAtt", "Min", "edMinAtt"},
        {laMaxAtt, edMaxAtt, "laMaxAtt", "Max", "edMaxAtt"},
    };
    // These positions count from the group box, the parent of the edits: rows at 22, 50 and 78,
    // the last ending at 100 in a box 108 high.
    y = 22;
    for (const AttendanceRow& a : attendances) {
        // Attendances show 0 as 0, not as an empty box.
        a.edit = NewCalcEdit(AttGroupBox, a.editName, 0, 2147483647, 9, false);
        a.edit->setGeometry(54, y, 104, Row);
        // The edit is created before its caption because the caption is given the edit.
        a.caption = NewCaption(AttGroupBox, a.captionName, a.captionText, a.edit);
        a.caption->setGeometry(12, y + 3, 40, 16);
        y += 28;
    }

    laStadium = NewCaption(EditPanel, "laStadium", "Stadium");
    laStadium->setGeometry(192, 226, 56, 16);
    btStadium = NewJumpButton(EditPanel, "btStadium", "Jump to stadium");
    btStadium->setGeometry(250, 223, Row, Row);
    edStadium = NewBoldLabel(EditPanel, "edStadium");
    edStadium->setGeometry(278, 226, 284, 16);

    edTrain = NewCalcEdit(EditPanel, "edTrain", 1, 20, 2);
    edTrain->setGeometry(100, 320, 50, Row);
    laTrain = NewCaption(EditPanel, "laTrain", "Training", edTrain);
    laTrain->setGeometry(10, 323, 86, 16);
    edRep = NewCalcEdit(EditPanel, "edRep", 1, 10000, 6);
    edRep->setGeometry(100, 348, 70, Row);
    laRep = NewCaption(EditPanel, "laRep", "Reputation", edRep);
    laRep->setGeometry(10, 351, 86, 16);

    // Each kind must match the width of its member, and each edit's upper limit must fit the kind:
    // 2147483647 is the largest I32, 20 fits a U8 and 10000 a U16. The drop-downs are not bound,
    // because their item numbers are shifted against the stored values.
    fields_.Add(edAvgAtt, offsetof(TcmClubRec, AverageAttendance), FieldKind::I32);
    fields_.Add(edMinAtt, offsetof(TcmClubRec, MinimumAttendance), FieldKind::I32);
    fields_.Add(edMaxAtt, offsetof(TcmClubRec, MaximumAttendance), FieldKind::I32);
    fields_.Add(edTrain, offsetof(TcmClubRec, Training), FieldKind::U8);
    fields_.Add(edRep, offsetof(TcmClubRec, Reputation), FieldKind::U16);

    QWidget* const order[] = {edProfStatus, edHomeMatchDay, edAvgAtt, edMinAtt,   edMaxAtt,
                              edTrain,      edRep,          btUpdate, btListStaff};
    // Starts at 1 because each step links a control to the one before it; nine controls make eight
    // links.
    for (std::size_t k = 1; k < std::size(order); ++k)
        setTabOrder(order[k - 1], order[k]);
}

void TClubFrame::PlaceControls() {
    TVirtualFrame::PlaceControls();
    // "List Staff" stands left of "Save"; the name line stops short of both.
    const int save = btUpdate->x();
    // Moved before the name line is resized, since that width is measured from this button. With
    // Save at x 500 the button covers 408 to 493, leaving 6 pixels, and the name line ends 6
    // pixels before 408.
    btListStaff->setGeometry(save - 92, btUpdate->y(), 86, btUpdate->height());
    edName->resize(btListStaff->x() - edName->x() - 6, edName->height());
    edId->resize(edName->width(), edId->height());
}

void TClubFrame::InitControls() {
    // Cleared first, so a second load attempt does not list every text twice.
    edProfStatus->Clear();
    // ShowItem and btUpdateClick rely on the order of both tables: the first status text stands
    // for 1, the first match day text for -1.
    edProfStatus->AddItems(TableItems(ProfessionalStatusNames));
    edHomeMatchDay->Clear();
    edHomeMatchDay->AddItems(TableItems(MatchDayNames));
}

void TClubFrame::AddItem(int32_t RecordIndex) {
    const TcmClubRec& r = cmClubs.Item(RecordIndex);
    TVirtualFrame::AddItem(RecordIndex);
    ItemsList->AddLine(FieldView<51>(r.Name));
}

void TClubFrame::ShowItem(int32_t ListIndex) {
    if (!HasLine(ListIndex))
        return;
    // Held to the end of the method, so the drop-downs and the base class call are covered too.
    const ShowGuard guard(*this);
    const TcmClubRec& r = cmClubs.Item(IndexMap[static_cast<std::size_t>(ListIndex)]);

    edId->setText(QString::number(r.ID));
    std::string name(FieldView<51>(r.Name));
    name += " / ";
    name += FieldView<26>(r.ShortName);
    edName->setText(ListText(name));
    fields_.Show(r);

    // A reference outside its table is neither read nor handed to its button.
    ShowReference(edStadium, btStadium, cmStadiums, r.StadiumIndex,
                  [](const TcmStadiumRec& s) { return FieldView<51>(s.Name); });
    ShowReference(
        edNation, btNation, cmNations, r.NationIndex,
        [](const TcmNationRec& n) { return FieldView<51>(n.Name); }, "Unkhown");

    // A division that is none shows an empty label.
    auto division = [](const TcmClubCompRec& c) { return FieldView<26>(c.ShortName); };
    ShowReference(edDivision, btDivision, cmClubComps, r.DivisionIndex, division, QString());
    // Joined as bytes: no trail byte of a double-byte code page lies below
    // 0x40, so a lead byte that ends the name never takes the " (".
    ShowReference(
        edLastDivision, btLastDivision, cmClubComps, r.LastDivisionIndex,
        [&r](const TcmClubCompRec& c) {
            // The position belongs to the club, not the competition, hence the captured r. A short
            // name "Second" with a LastPosition of 4 reads "Second (4)".
            return std::string(FieldView<26>(c.ShortName)) + " (" + std::to_string(r.LastPosition) +
                   ")";
        },
        QString());
    ShowReference(edReserveDivision, btReserveDivision, cmClubComps, r.ReserveDivisionIndex,
                  division, QString());

    // Status counts from 1 and items from 0, so 1 selects item 0. A stored 0 gives -1, which is no
    // item.
    edProfStatus->SetItemIndex(r.ProfessionalStatus - 1);
    // Match day starts one below zero: -1 selects item 0 and 0 selects item 1.
    edHomeMatchDay->SetItemIndex(r.HomeMatchDay + 1);

    // One staff slot that cmStaffs.Has accepts is enough to enable the button, and the loop stops
    // there; a club with none has it disabled.
    bool staff = false;
    for (int k = 0; k < ClubStaffSlots && !staff; ++k)
        staff = cmStaffs.Has(r.StaffIndexes[k]);
    btListStaff->setEnabled(staff);

    TVirtualFrame::ShowItem(ListIndex);
}

void TClubFrame::Search() {
    TVirtualFrame::Search();
    const std::string q = SearchBytes();
    // Either name may match, and a club whose two names both hold the text is still listed once,
    // because the test gives one answer per record.
    ListRecords(cmClubs.Count, [&](int32_t i) {
        const TcmClubRec& c = cmClubs.Items[static_cast<std::size_t>(i)];
        return Matches(FieldView<51>(c.Name), q) || Matches(FieldView<26>(c.ShortName), q);
    });
    EndSearch("Not found");
}

void TClubFrame::btLoadAllClick() {
    TVirtualFrame::btLoadAllClick();
    ListRecords(cmClubs.Count);
    ShowItem(0);
}

void TClubFrame::btUpdateClick() {
    // The club at the position it was listed from, whatever its ID holds.
    const int32_t p = ShownRecord();
    if (p < 0)
        return;
    // Filled in a copy, so an error on the way leaves the club in memory as it was.
    TcmClubRec r = cmClubs.Item(p);
    // Reverses the shifts of ShowItem: item 0 becomes status 1 and match day -1. With no item
    // selected, -1 becomes status 0, the value that ShowItem turns back into no selection.
    r.ProfessionalStatus = Fit<uint8_t>(edProfStatus->ItemIndex() + 1);
    r.HomeMatchDay = Fit<int8_t>(edHomeMatchDay->ItemIndex() - 1);
    fields_.Save(r);
    // The table must hold the finished copy before SaveItem runs, as that call gets only the
    // position.
    cmClubs.Item(p) = r;
    cmClubs.SaveItem(p);
}
