/*
 * Lists nations from cmNations and shows one at a time, then writes the edited values back to the
 * same record. BuildEditPanel creates the controls and binds the numeric edits; InitControls must
 * fill the state box before a nation is shown, since ShowItem selects a state by item number.
 * Search and btLoadAllClick fill the list, ShowItem turns a list line into a record position
 * through IndexMap, and btUpdateClick copies the controls into that record, saves it and shows it
 * again. btOpenManageClick changes the staff count first and then takes the same path.
 */
#include "krNationFrame.h"

#include "Guard.h"
#include "TComboBox.h"
#include "TListBox.h"
#include "TRxCalcEdit.h"
#include "krControls.h"
#include "krStore.h"

#include <QCheckBox>
#include <QLabel>

#include <cstddef>

namespace {

// Columns of the edit panel: captions, jump buttons and edits, values.
constexpr int CaptionX = 10, CaptionW = 128, EditX = 140, ValueX = 166, ValueW = 300;

QString TableLine(const char* text) {
    return QString::fromLatin1(text);
}

} // namespace

TNationFrame::TNationFrame(QWidget* parent) : TVirtualFrame(parent) {}

// Needs btUpdate to exist already, as the tab order is tied to it. Controls are created first,
// then placed, chained and bound, because the later steps use the pointers set by the earlier
// ones.
void TNationFrame::BuildEditPanel() {
    QWidget* p = EditPanel;

    btContinent = NewJumpButton(p, "btContinent", "Jump to continent");
    edContinent = NewBoldLabel(p, "edContinent");
    laRegion = NewCaption(p, "laRegion", "Region");
    edRegion = NewBoldLabel(p, "edRegion");
    laCity = NewCaption(p, "laCity", "Captital City");
    btCity = NewJumpButton(p, "btCity", "Jump to capital city");
    edCity = NewBoldLabel(p, "edCity");
    laStadium = NewCaption(p, "laStadium", "Stadium");
    btStadium = NewJumpButton(p, "btStadium", "Jump to stadium");
    edStadium = NewBoldLabel(p, "edStadium");

    // Each range fits the type its edit is bound to below: 255 is the most a U8 holds, and 10000
    // lies within a U16.
    edImportance = NewCalcEdit(p, "edImportance", 0, 255, 3);
    laImportance = NewCaption(p, "laImportance", "Game Importance", edImportance);
    edStandard = NewCalcEdit(p, "edStandard", 0, 20, 2);
    laStandard = NewCaption(p, "laStandard", "League Standard", edStandard);
    edReputation = NewCalcEdit(p, "edReputation", 0, 10000, 6);
    laReputation = NewCaption(p, "laReputation", "Reputation", edReputation);
    edState = NewComboBox(p, "edState");
    laState = NewCaption(p, "laState", "Development State", edState);
    edGroup = new QCheckBox("ECC Member", p);
    edGroup->setObjectName("edGroup");

    laNumberC = NewCaption(p, "laNumberC", "Number Of Clubs");
    edNumberC = NewBoldLabel(p, "edNumberC");
    laNumberS = NewCaption(p, "laNumberS", "Number Of Staff");
    edNumberS = NewBoldLabel(p, "edNumberS");
    btOpenManage = new QPushButton("Open for Manage", p);
    btOpenManage->setObjectName("btOpenManage");
    edSelected = NewBoldLabel(p, "edSelected");

    btListClub = new QPushButton("List Clubs", p);
    btListClub->setObjectName("btListClub");
    btListStaff = new QPushButton("List Staff", p);
    btListStaff->setObjectName("btListStaff");

    // A label 16 high starts 3 pixels below the top of the control 22 high beside it, so that
    // their centres meet: the city button at 98 and its caption at 101 both centre on 109.
    btContinent->setGeometry(CaptionX, 48, 22, 22);
    edContinent->setGeometry(CaptionX + 26, 51, ValueW, 16);
    laRegion->setGeometry(CaptionX, 77, CaptionW, 16);
    edRegion->setGeometry(ValueX, 77, ValueW, 16);
    laCity->setGeometry(CaptionX, 101, CaptionW, 16);
    btCity->setGeometry(EditX, 98, 22, 22);
    edCity->setGeometry(ValueX, 101, ValueW, 16);
    laStadium->setGeometry(CaptionX, 125, CaptionW, 16);
    btStadium->setGeometry(EditX, 122, 22, 22);
    edStadium->setGeometry(ValueX, 125, ValueW, 16);

    laImportance->setGeometry(CaptionX, 160, CaptionW, 16);
    edImportance->setGeometry(EditX, 157, 70, 22);
    laStandard->setGeometry(CaptionX, 187, CaptionW, 16);
    edStandard->setGeometry(EditX, 184, 70, 22);
    laReputation->setGeometry(CaptionX, 214, CaptionW, 16);
    edReputation->setGeometry(EditX, 211, 70, 22);
    laState->setGeometry(CaptionX, 242, CaptionW, 16);
    edState->setGeometry(EditX, 239, 150, 22);
    edGroup->setGeometry(EditX, 266, 150, 20);

    laNumberC->setGeometry(CaptionX, 298, CaptionW, 16);
    edNumberC->setGeometry(EditX, 298, 90, 16);
    laNumberS->setGeometry(CaptionX, 320, CaptionW, 16);
    edNumberS->setGeometry(EditX, 320, 90, 16);
    btOpenManage->setGeometry(EditX + 96, 315, 130, 25);
    edSelected->setGeometry(CaptionX, 352, ValueW + ValueX - CaptionX, 16);

    // Each call puts its second control right after the first, so the calls must follow the chain
    // from its start. It differs from the order of creation.
    setTabOrder(edState, edGroup);
    setTabOrder(edGroup, edImportance);
    setTabOrder(edImportance, edStandard);
    setTabOrder(edStandard, edReputation);
    setTabOrder(edReputation, btUpdate);
    setTabOrder(btUpdate, btListClub);
    setTabOrder(btListClub, btListStaff);
    setTabOrder(btListStaff, btOpenManage);

    // The kind must match the width of the field at that offset, or neighbouring bytes would be
    // read and written. The state box and the check box are not bound, because their stored values
    // differ from what the controls hold.
    fields_.Add(edImportance, offsetof(TcmNationRec, GameImportance), FieldKind::U8);
    fields_.Add(edStandard, offsetof(TcmNationRec, LeagueStandard), FieldKind::U8);
    fields_.Add(edReputation, offsetof(TcmNationRec, Reputation), FieldKind::U16);

    // It saves the nation as Save does.
    BindRecordCommand(btOpenManage, [this] { btOpenManageClick(); });
}

// The base class goes first, as both list buttons are placed from the final position of btUpdate.
// QRect::bottom() is the last row inside, so adding 5 leaves 4 free rows: a button at y 6 and 25
// high ends at 30, and the next two start at 35 and 64.
void TNationFrame::PlaceControls() {
    TVirtualFrame::PlaceControls();
    const QRect save = btUpdate->geometry();
    btListClub->setGeometry(save.x(), save.bottom() + 5, save.width(), save.height());
    btListStaff->setGeometry(save.x(), save.bottom() + 5 + save.height() + 4, save.width(),
                             save.height());
}

void TNationFrame::InitControls() {
    // A load repeated after a failure must not add the states twice: a fourth
    // item would save a state above 3.
    edState->Clear();
    // Item k stands for state k + 1, so the order of the names is the stored numbering.
    for (const char* state : DevelopmentStateNames)
        edState->AddItem(TableLine(state));
}

// One call must add exactly one line, because ShowItem looks up a line's record in IndexMap under
// the same number.
void TNationFrame::AddItem(int32_t RecordIndex) {
    const TcmNationRec& r = cmNations.Item(RecordIndex);
    TVirtualFrame::AddItem(RecordIndex);
    ItemsList->AddLine(FieldView<51>(r.Name));
}

// A line that does not exist is ignored and leaves the controls as they are. The base class's
// ShowItem comes last, once the controls hold the new nation.
void TNationFrame::ShowItem(int32_t ListIndex) {
    if (!HasLine(ListIndex))
        return;
    const ShowGuard guard(*this);
    const int32_t p = IndexMap[static_cast<size_t>(ListIndex)];
    const TcmNationRec& r = cmNations.Item(p);

    edId->setText(QString::number(p));
    // The four names are joined as bytes in a string of their own and converted once at the end;
    // the record itself is not touched.
    std::string names(FieldView<51>(r.Name));
    names.append(" / ").append(FieldView<26>(r.ShortName));
    names.append(" / ").append(FieldView<4>(r.Abbreviation));
    names.append(" / ").append(FieldView<26>(r.AltName));
    edName->setText(ListText(names));

    // A continent position beyond the table names no continent either.
    ShowReference(edContinent, btContinent, cmContinents, r.ContinentIndex,
                  [](const TcmContinentRec& c) { return FieldView<26>(c.Name); });

    edNumberC->setText(QString::number(r.NumberOfClubs));
    edNumberS->setText(QString::number(r.NumberOfStaff));
    edSelected->setText(TableLine(TableText(SelectionStatusNames, r.SelectionStatus)));
    btListClub->setEnabled(r.NumberOfClubs > 0);
    btListStaff->setEnabled(r.NumberOfStaff > 0);
    edRegion->setText(TableLine(TableText(RegionNames, r.RegionIndex)) + " / " +
                      TableLine(TableText(AreaNames, r.AreaIndex)));

    ShowReference(edCity, btCity, cmCities, r.CapitalCityIndex,
                  [](const TcmCityRec& c) { return FieldView<26>(c.Name); });
    ShowReference(edStadium, btStadium, cmStadiums, r.StadiumIndex,
                  [](const TcmStadiumRec& s) { return FieldView<51>(s.Name); });

    // State 2 selects item 1, and saving adds the 1 again. A stored 0 gives -1, which selects
    // nothing.
    edState->SetItemIndex(r.DevelopmentState - 1);
    edGroup->setChecked(r.ECCMember == 2);
    fields_.Show(r);

    shownLine_ = ListIndex;
    TVirtualFrame::ShowItem(ListIndex);
}

void TNationFrame::Search() {
    TVirtualFrame::Search();
    const std::string q = SearchBytes();
    ListRecords(cmNations.Count, [&](int32_t i) {
        return Matches(FieldView<51>(cmNations.Items[static_cast<size_t>(i)].Name), q);
    });
    EndSearch("None found.");
}

void TNationFrame::btLoadAllClick() {
    TVirtualFrame::btLoadAllClick();
    ListRecords(cmNations.Count);
    ShowItem(0);
}

void TNationFrame::btUpdateClick() {
    // The nation on show, at the position it was listed from, whatever its ID holds.
    const int32_t p = ShownRecord();
    if (p < 0)
        return;
    TcmNationRec& r = cmNations.Item(p);
    r.DevelopmentState = Fit<uint8_t>(edState->ItemIndex() + 1);
    // Membership is stored as 2 for yes and 1 for no, never as 0. ShowItem ticks the box for 2
    // alone.
    r.ECCMember = edGroup->isChecked() ? 2 : 1;
    fields_.Save(r);
    cmNations.SaveItem(p);
    // Fills the controls from the record again, which brings a staff count set by
    // btOpenManageClick onto the page and enables btListStaff to match.
    ShowItem(shownLine_);
}

// Edits still pending on the page are saved along with the new count, since btUpdateClick copies
// all of them.
void TNationFrame::btOpenManageClick() {
    const int32_t p = ShownRecord();
    if (p < 0)
        return;
    // Exactly the count, a larger one included; written by Save's one write.
    cmNations.Item(p).NumberOfStaff = ManageableStaffCount;
    btUpdateClick();
}
