/*
 * Shows a staff record together with the records tied to it: player part, non-player part,
 * preferences and up to two contracts, each on sheets that are hidden when the part is missing.
 * BuildEditPanel creates the sheets, collects their edits by object name and binds them to record
 * fields. ShowItem and btUpdateClick make the same lookups, so a part that was not shown is not
 * saved. Two positions are kept as tags: the person's on edName, and each preference's on its
 * edit, where the selection dialogs change it. InitControls must run before a person is shown.
 */
#include "krStaffFrame.h"

#include "TComboBox.h"
#include "TComboEdit.h"
#include "TDateEdit.h"
#include "TListBox.h"
#include "TRxCalcEdit.h"
#include "TSpeedButton.h"
#include "krClub.h"
#include "krClubSelect.h"
#include "krControls.h"
#include "krNation.h"
#include "krStaffSelect.h"

#include <QByteArray>
#include <QGroupBox>
#include <QLabel>
#include <QStringList>
#include <QTabWidget>

#include <cstddef>
#include <type_traits>

namespace {

// Position k in this table is entry k of the preference record, so the order must not change:
// clubs at 0 to 5, people at 6 to 11.
const char* const PreferenceEditNames[PreferenceEntries] = {"edFC1", "edFC2", "edFC3", "edDC1",
                                                            "edDC2", "edDC3", "edFS1", "edFS2",
                                                            "edFS3", "edDS1", "edDS2", "edDS3"};

// The first six preference entries name clubs, the other six people.
constexpr int ClubPreferences = 6;

// The sheet is created without a parent; addTab hands it to the tab widget, which then owns it.
QWidget* NewSheet(QTabWidget* pages, const char* name, const char* caption) {
    auto* sheet = new QWidget;
    sheet->setObjectName(name);
    pages->addTab(sheet, caption);
    return sheet;
}

// Entry k of `edits` is the child named prefix + k.
template <typename Edits>
void FindNumbered(const QHash<QString, QWidget*>& named, Edits& edits, const char* prefix) {
    using Edit = std::remove_pointer_t<typename Edits::value_type>;
    // Numbers start at 0, so the prefix "edS" finds "edS0" and so on. Names are matched whole,
    // which keeps "edS" from picking up "edSkills0". A missing name or a control of another type
    // leaves a null pointer in the array.
    for (std::size_t k = 0; k < edits.size(); ++k)
        edits[k] = qobject_cast<Edit*>(
            named.value(QString::fromLatin1(prefix) + QString::number(static_cast<int>(k))));
}

// The caller must have checked the position with cmClubs.Has. The result is a view into the club
// record, not a copy of its text.
std::string_view ClubShortName(int32_t club) {
    return FieldView<26>(cmClubs.Items[static_cast<std::size_t>(club)].ShortName);
}

} // namespace

TStaffFrame::TStaffFrame(QWidget* parent) : TVirtualFrame(parent) {}

// The order matters: the sheets are filled first, then their edits are looked up by name, and only
// then bound, since the bindings take the pointers found.
void TStaffFrame::BuildEditPanel() {
    // The list holds no text of its own for its lines; it gets each name through IndexMap when
    // needed.
    ItemsList->SetSource(DisplayNameLines(IndexMap));
    edId2 = NewBoldLabel(EditPanel, "edId2");
    edId2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // -1 stands for no person. Without it NameTag would turn the unset property into 0, which is a
    // valid position.
    edName->setProperty("Tag", -1);

    StaffPages = new QTabWidget(EditPanel);
    StaffPages->setObjectName("StaffPages");
    StaffSheet = NewSheet(StaffPages, "StaffSheet", "Staff");
    PlayerSheet = NewSheet(StaffPages, "PlayerSheet", "Player");
    SkillsSheet = NewSheet(StaffPages, "SkillsSheet", "Skills");
    NonPlayerSheet = NewSheet(StaffPages, "NonPlayerSheet", "Non-Player");
    PrefSheet = NewSheet(StaffPages, "PrefSheet", "Preferences");
    ContractSheet = NewSheet(StaffPages, "ContractSheet", "Contract(s)");
    BuildStaffSheet();
    StaffPages->setCurrentWidget(StaffSheet);

    BuildPlayerSheet();
    BuildSkillsSheet();
    BuildNonPlayerSheet();
    BuildPrefSheet();
    BuildContractSheet();

    // Taken once after all sheets are built, as a control created later would not be in it. The
    // same table serves the lookups below and the focus order.
    const QHash<QString, QWidget*> named = ChildrenByName(this);
    FindNumbered(named, MentalEdits, "edS");
    FindNumbered(named, PlayerAbilityEdits, "edPG");
    FindNumbered(named, NonPlayerAbilityEdits, "edNG");
    FindNumbered(named, NonPlayerAttributeEdits, "edNA");
    FindNumbered(named, PositionEdits, "edP");
    // These names carry no running number from 0, so they come from the table instead of
    // FindNumbered.
    for (std::size_t k = 0; k < PreferenceEdits.size(); ++k)
        PreferenceEdits[k] =
            qobject_cast<TComboEdit*>(named.value(QString::fromLatin1(PreferenceEditNames[k])));
    FindNumbered(named, SkillEdits, "edSkills");

    internationalFields_.Add(edIntA, offsetof(TcmStaffRec, InternationalCaps), FieldKind::U8);
    internationalFields_.Add(edIntG, offsetof(TcmStaffRec, InternationalGoals), FieldKind::U8);
    // A run gives only its first field, so the edits must stand in record order; each further edit
    // takes the next field of the given kind.
    mentalFields_.AddRun(MentalEdits.data(), MentalEdits.size(),
                         offsetof(TcmStaffRec, MentalAttributes), FieldKind::I8);
    playerFields_.AddRun(PlayerAbilityEdits.data(), PlayerAbilityEdits.size(),
                         offsetof(TcmPlayerRec, CurrentAbility), FieldKind::U16);
    playerFields_.AddRun(PositionEdits.data(), PositionEdits.size(),
                         offsetof(TcmPlayerRec, PositionRatings), FieldKind::I8);
    playerFields_.AddRun(SkillEdits.data(), SkillEdits.size(), offsetof(TcmPlayerRec, Skills),
                         FieldKind::U8);
    nonPlayerFields_.AddRun(NonPlayerAbilityEdits.data(), NonPlayerAbilityEdits.size(),
                            offsetof(TcmNonPlayerRec, CurrentAbility), FieldKind::U16);
    nonPlayerFields_.AddRun(NonPlayerAttributeEdits.data(), NonPlayerAttributeEdits.size(),
                            offsetof(TcmNonPlayerRec, NonPlayerAttributes), FieldKind::U8);
    // Both groups bind to the same fields. Which contract is meant is decided later by the record
    // passed to ShowContract or SaveContract.
    for (TContractGroup* g : {&mainContract_, &secondContract_}) {
        g->Fields.AddRun(g->Amounts.data(), g->Amounts.size(), offsetof(TcmContractRec, Wage),
                         FieldKind::I32);
    }

    SetFocusOrder(named);
}

// The list reads IndexMap, which goes before the list does.
TStaffFrame::~TStaffFrame() {
    if (ItemsList)
        ItemsList->SetSource(nullptr);
}

// The two number labels share the top row: for a width of 700, edId covers 10 to 410 and edId2 410
// to 610, which leaves 90 pixels for the button. The pages end 4 pixels above the bottom edge.
void TStaffFrame::PlaceControls() {
    TVirtualFrame::PlaceControls();
    const int w = EditPanel->width(), h = EditPanel->height();
    // edId leaves the top right to the part numbers beside "Save".
    edId->setGeometry(10, 6, w - 300, 16);
    edId2->setGeometry(w - 290, 6, 200, 16);
    StaffPages->setGeometry(4, 46, w - 8, h - 50);
}

void TStaffFrame::InitControls() {
    cmStaffs.BuildIndexes();
    // Emptied first: a failed load may already have filled them.
    edNation->Clear();
    edSecondNation->Clear();
    // Puts each second nation one item lower than its table position; edNation has no such entry
    // and uses the position itself.
    edSecondNation->AddItem("none");
    QStringList nations;
    nations.reserve(cmNations.Count);
    for (int32_t k = 0; k < cmNations.Count; ++k)
        nations << ListText(FieldView<26>(cmNations.Items[static_cast<std::size_t>(k)].AltName));
    edNation->AddItems(nations);
    edSecondNation->AddItems(nations);
}

// The index is checked before the base class and the list change, so a failed check leaves both as
// they were. The new line gets no text here, because the list's source supplies it.
void TStaffFrame::AddItem(int32_t RecordIndex) {
    CheckIndex(RecordIndex, cmStaffs.DisplayNames.size());
    TVirtualFrame::AddItem(RecordIndex);
    ItemsList->AddSourceLine();
}

// Fills the page in parts and hides the sheets of missing ones. Their controls keep the previous
// person's values, which does no harm as long as btUpdateClick repeats the same lookups before
// saving. The base class's call must stay last: ShownRecord has to report a person only when
// everything was filled.
void TStaffFrame::ShowItem(int32_t ListIndex) {
    if (!HasLine(ListIndex))
        return;
    const ShowGuard guard(*this);
    const int32_t p = IndexMap[static_cast<std::size_t>(ListIndex)];
    const TcmStaffRec& r = cmStaffs.Item(p);

    edId->setText(QString::number(r.ID));
    // The positions of the player and non-player parts, as stored.
    edId2->setText(QString("%1 / %2").arg(r.PlayerDataIndex).arg(r.NonPlayerDataIndex));
    edName->setText(ItemsList->LineText(ListIndex));
    // The position in cmStaffs, not the ID shown in edId; btUpdateClick saves to it.
    edName->setProperty("Tag", p);

    // A nation outside the table selects nothing and leads nowhere.
    edNation->SetItemIndex(r.NationIndex);
    btNation1->Tag = r.NationIndex;
    btNation1->setEnabled(cmNations.Has(r.NationIndex));
    // Widened before adding, because 2147483647 + 1 would overflow an int32_t. A stored -1 becomes
    // item 0, "none", and 4 becomes item 5; a result below 0 or past the last item selects
    // nothing.
    const int64_t second = static_cast<int64_t>(r.SecondNationIndex) + 1;
    edSecondNation->SetItemIndex(
        second >= 0 && second < edSecondNation->Count() ? static_cast<int>(second) : -1);
    btNation2->Tag = r.SecondNationIndex;
    btNation2->setEnabled(cmNations.Has(r.SecondNationIndex));

    internationalFields_.Show(r);
    edDateOfBirth->SetDate(GameDateToDate(r.BirthDate));
    ShowClubLine(r);
    mentalFields_.Show(r);

    // One player record feeds two sheets, so both appear or vanish together.
    if (const int32_t k = cmStaffs.PlayerOf(r); k >= 0) {
        playerFields_.Show(cmStaffs.Players.Items[static_cast<std::size_t>(k)]);
        ShowSheet(PlayerSheet, true);
        ShowSheet(SkillsSheet, true);
    } else {
        ShowSheet(PlayerSheet, false);
        ShowSheet(SkillsSheet, false);
    }

    if (const int32_t k = cmStaffs.NonPlayerOf(r); k >= 0) {
        const TcmNonPlayerRec& n = cmStaffs.NonPlayers.Items[static_cast<std::size_t>(k)];
        nonPlayerFields_.Show(n);
        // Shown as text only; btUpdateClick does not write the formation back.
        edFormation->setText(QString::fromLatin1(TableText(FormationNames, n.PreferredFormation)));
        ShowSheet(NonPlayerSheet, true);
    } else {
        ShowSheet(NonPlayerSheet, false);
    }

    if (const int32_t k = cmStaffs.PreferenceOf(r); k >= 0) {
        ShowPreferences(cmPreferences.Items[static_cast<std::size_t>(k)]);
        ShowSheet(PrefSheet, true);
    } else {
        ShowSheet(PrefSheet, false);
    }

    // The contract tables are indexed by the person's position and hold a contract position,
    // negative for none. Without a main contract the whole sheet is hidden, without a second one
    // just its group box.
    CheckIndex(p, cmStaffs.MainContract.size());
    const int32_t mainIndex = cmStaffs.MainContract[static_cast<std::size_t>(p)];
    if (mainIndex >= 0)
        ShowContract(mainContract_, cmContracts.Item(mainIndex));
    ShowSheet(ContractSheet, mainIndex >= 0);
    CheckIndex(p, cmStaffs.SecondContract.size());
    const int32_t secondIndex = cmStaffs.SecondContract[static_cast<std::size_t>(p)];
    if (secondIndex >= 0)
        ShowContract(secondContract_, cmContracts.Item(secondIndex));
    GroupBox2->setVisible(secondIndex >= 0);

    TVirtualFrame::ShowItem(ListIndex);
}

// Hides the tab but keeps the page and its controls, so the bindings stay valid.
void TStaffFrame::ShowSheet(QWidget* sheet, bool visible) {
    StaffPages->setTabVisible(StaffPages->indexOf(sheet), visible);
}

// Tells apart -1, shown as "no club job", and a number outside the club table, shown as "none".
// Both disable the button, so the tag it still has from an earlier person is not used.
void TStaffFrame::ShowClubLine(const TcmStaffRec& r) {
    if (r.ClubIndex == -1) {
        edClub->setText("no club job");
        btClub->setEnabled(false);
        return;
    }
    if (!cmClubs.Has(r.ClubIndex)) {
        edClub->setText("none");
        btClub->setEnabled(false);
        return;
    }
    const char* job = TableText(StaffJobNames, r.JobIndex);
    const char* squad = TableText(SquadNames, r.SquadIndex);
    edClub->setText(ReferenceText(ClubShortName(r.ClubIndex)) + " / " + QString::fromLatin1(job) +
                    " / " + QString::fromLatin1(squad));
    btClub->Tag = r.ClubIndex;
    btClub->setEnabled(true);
}

void TStaffFrame::ShowPreferences(const TcmPreferenceRec& e) {
    // All tags are set before any text is made. If a check in the second loop fails, the tags
    // still belong to one person and not to a mixture of two.
    for (int k = 0; k < PreferenceEntries; ++k)
        PreferenceEdits[static_cast<std::size_t>(k)]->Tag = e.Entry(k);
    for (int k = 0; k < PreferenceEntries; ++k) {
        TComboEdit* edit = PreferenceEdits[static_cast<std::size_t>(k)];
        const int32_t tag = edit->Tag;
        // A negative entry means none for clubs and people alike. Otherwise k picks the table: the
        // same tag 7 is club 7 in entry 2 but person 7 in entry 8.
        if (tag < 0) {
            edit->SetText("none");
        } else if (k < ClubPreferences) {
            // A club outside the table is shown as none; its entry is kept as stored.
            edit->SetText(cmClubs.Has(tag) ? ListText(ClubShortName(tag)) : QString("none"));
        } else {
            CheckIndex(tag, cmStaffs.DisplayNames.size());
            edit->SetText(ListText(cmStaffs.DisplayNames[static_cast<std::size_t>(tag)]));
        }
    }
}

// The group is const, yet its controls change, because it only points to them.
void TStaffFrame::ShowContract(const TContractGroup& group, const TcmContractRec& c) {
    group.Club->setText(cmClubs.Has(c.ClubIndex) ? ReferenceText(ClubShortName(c.ClubIndex))
                                                 : QString("none"));
    group.Fields.Show(c);
    group.Joined->SetDate(GameDateToDate(c.DateJoined));
    group.Expired->SetDate(GameDateToDate(c.DateExpires));
}

// The counterpart of ShowContract for amounts and dates; the club is display only and stays as
// stored. It changes the record in memory, ahead of the SaveItem call in btUpdateClick.
void TStaffFrame::SaveContract(const TContractGroup& group, TcmContractRec& c) const {
    group.Fields.Save(c);
    DateToGameDate(c.DateJoined, group.Joined->Date());
    DateToGameDate(c.DateExpires, group.Expired->Date());
}

void TStaffFrame::Search() {
    TVirtualFrame::Search();
    const std::string q = SearchBytes();
    // An empty query adds no one instead of listing everybody.
    if (!q.empty()) {
        // Covers the additions only. Its block ends before EndSearch, so the list has finished
        // updating by then.
        const TListBox::Update update(ItemsList);
        cmStaffs.FindNames(q, [this](int32_t i) { AddItem(i); });
    }
    EndSearch("None found.");
}

void TStaffFrame::btLoadAllClick() {
    TVirtualFrame::btLoadAllClick();
    ListRecords(cmStaffs.Count);
    ShowItem(0);
}

// The position of the person last put into edName, or -1 before the first one.
int32_t TStaffFrame::NameTag() const {
    return edName->property("Tag").toInt();
}

// Copies the controls into the staff record and the records tied to it, then saves once at the
// end. Nothing is written when no person is completely on show.
void TStaffFrame::btUpdateClick() {
    // Only a person shown completely: after a ShowItem that stopped at an
    // error the controls still hold the previous person's values.
    if (ShownRecord() < 0)
        return;
    const int32_t p = NameTag();
    TcmStaffRec& r = cmStaffs.Item(p);

    // The contracts are those ShowItem read, at the person's position.
    CheckIndex(p, cmStaffs.MainContract.size());
    if (const int32_t j = cmStaffs.MainContract[static_cast<std::size_t>(p)]; j >= 0)
        SaveContract(mainContract_, cmContracts.Item(j));
    CheckIndex(p, cmStaffs.SecondContract.size());
    if (const int32_t j = cmStaffs.SecondContract[static_cast<std::size_t>(p)]; j >= 0)
        SaveContract(secondContract_, cmContracts.Item(j));

    r.NationIndex = edNation->ItemIndex();
    // Reverses the shift in ShowItem: "none" is item 0 and gives -1, item 5 gives nation 4.
    r.SecondNationIndex = edSecondNation->ItemIndex() - 1;
    internationalFields_.Save(r);
    DateToGameDate(r.BirthDate, edDateOfBirth->Date());
    mentalFields_.Save(r);

    // A missing part is skipped, since its hidden edits may still hold another person's numbers.
    if (const int32_t k = cmStaffs.PlayerOf(r); k >= 0)
        playerFields_.Save(cmStaffs.Players.Items[static_cast<std::size_t>(k)]);
    if (const int32_t k = cmStaffs.NonPlayerOf(r); k >= 0)
        nonPlayerFields_.Save(cmStaffs.NonPlayers.Items[static_cast<std::size_t>(k)]);
    if (const int32_t k = cmStaffs.PreferenceOf(r); k >= 0) {
        TcmPreferenceRec& e = cmPreferences.Items[static_cast<std::size_t>(k)];
        // The tag is saved, not the text: a club shown as "none" because it lies outside the table
        // keeps its number.
        for (int n = 0; n < PreferenceEntries; ++n)
            e.SetEntry(n, PreferenceEdits[static_cast<std::size_t>(n)]->Tag);
    }

    cmStaffs.SaveItem(p);
}

// For the club entries. Closing the dialog leaves the edit alone, while "Set to None" is accepted
// too and brings -1. The result must be compared with the dialog's own constant, as it is 5 and
// not QDialog::Accepted. The record itself changes only in btUpdateClick.
void TStaffFrame::edFC1ButtonClick(TComboEdit* Sender) {
    if (ClubSelect->exec() != TClubSelect::AcceptedResult)
        return;
    Sender->Tag = ClubSelect->SelectedIndex;
    Sender->SetText(ClubSelect->SelectedName);
}

// For the people entries, where the tag is a position in cmStaffs. Tag and text are set together,
// so that what is shown is what will be saved.
void TStaffFrame::edFS1ButtonClick(TComboEdit* Sender) {
    if (StaffSelect->exec() != TStaffSelect::AcceptedResult)
        return;
    Sender->Tag = StaffSelect->SelectedIndex;
    Sender->SetText(StaffSelect->SelectedName);
}
