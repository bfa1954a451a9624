/*
 * Lists match officials from cmOfficials, shows the selected one and saves the edits to the
 * position it was listed from. InitControls must run once cities and nations are loaded and before
 * an official is shown, because the combo boxes hold table positions as item numbers: nations
 * directly, cities moved up by one for "none". ListLine supplies the text for both the list and
 * the search, and ShowItem takes the name from the list line. The ten numeric edits go through
 * fields_, while nation, city and birth date are converted by hand in ShowItem and btUpdateClick.
 */
#include "krOfficialFrame.h"

#include "TComboBox.h"
#include "TDateEdit.h"
#include "TListBox.h"
#include "TRxCalcEdit.h"
#include "krControls.h"
#include "krStore.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include <cstddef>

namespace {

// The columns leave 4 pixels between them: captions end at 70, a jump button covers 74 to 96, and
// the boxes start at 100.
constexpr int CaptionX = 10, CaptionW = 60, ButtonX = 74, BoxX = 100, BoxW = 220;

} // namespace

TOfficialFrame::TOfficialFrame(QWidget* parent) : TVirtualFrame(parent) {}

void TOfficialFrame::BuildEditPanel() {
    QWidget* p = EditPanel;

    btNation = NewJumpButton(p, "btNation", "Jump to nation");
    edNation = NewComboBox(p, "edNation");
    laNation = NewCaption(p, "laNation", "Nation", edNation);
    edDateOfBirth = NewDateEdit(p, "edDateOfBirth");
    laDateOfBirth = NewCaption(p, "laDateOfBirth", "Born", edDateOfBirth);
    btCity = NewJumpButton(p, "btCity", "Jump to city");
    edCity = NewComboBox(p, "edCity");
    laCity = NewCaption(p, "laCity", "City", edCity);

    laNation->setGeometry(CaptionX, 53, CaptionW, 16);
    btNation->setGeometry(ButtonX, 50, 22, 22);
    edNation->setGeometry(BoxX, 50, BoxW, 22);
    laDateOfBirth->setGeometry(CaptionX, 80, CaptionW, 16);
    edDateOfBirth->setGeometry(BoxX, 77, 110, 22);
    laCity->setGeometry(CaptionX, 107, CaptionW, 16);
    btCity->setGeometry(ButtonX, 104, 22, 22);
    edCity->setGeometry(BoxX, 104, BoxW, 22);

    EditsPanel = new QFrame(p);
    EditsPanel->setObjectName("EditsPanel");
    // A lowered outer and a raised inner bevel: an etched frame.
    EditsPanel->setFrameStyle(QFrame::Box | QFrame::Sunken);
    EditsPanel->setGeometry(CaptionX, 138, 430, 148);

    // The first two members point at the frame's own pointer members, so that one loop can create
    // the controls and still fill edG0, laG0 and the rest by name.
    struct EditSpec {
        TRxCalcEdit** edit;
        QLabel** label;
        const char* editName;
        const char* labelName;
        const char* caption;
        double max;
        int length;
    };
    const EditSpec specs[] = {
        {&edG0, &laG0, "edG0", "laG0", "Current Ability", 200, 4},
        {&edG1, &laG1, "edG1", "laG1", "Potential Ability", 200, 4},
        {&edG2, &laG2, "edG2", "laG2", "Reputation", 200, 4},
        {&edA0, &laA0, "edA0", "laA0", "Allowing Flow", 20, 2},
        {&edA1, &laA1, "edA1", "laA1", "Discipline", 20, 2},
        {&edA2, &laA2, "edA2", "laA2", "Impotant Matches", 20, 2},
        {&edA3, &laA3, "edA3", "laA3", "Pressure", 20, 2},
        {&edA4, &laA4, "edA4", "laA4", "Refereeing", 20, 2},
        {&edA5, &laA5, "edA5", "laA5", "Running Line", 20, 2},
        {&edA6, &laA6, "edA6", "laA6", "Timekeeping", 20, 2},
    };
    // Tab order runs from the city box through the edits in table order and on to btUpdate;
    // `previous` carries the last link from one pass to the next.
    QWidget* previous = edCity;
    setTabOrder(edNation, edDateOfBirth);
    setTabOrder(edDateOfBirth, edCity);
    for (std::size_t k = 0; k < std::size(specs); ++k) {
        const EditSpec& s = specs[k];
        *s.edit = NewCalcEdit(EditsPanel, s.editName, 1, s.max, s.length);
        *s.label = NewCaption(EditsPanel, s.labelName, s.caption, *s.edit);
        // Five to a column, each label left of its edit.
        const int column = static_cast<int>(k) / 5, row = static_cast<int>(k) % 5;
        // Entry 7 is column 1, row 2, so x is 224 and y is 64; its edit spans 352 to 412, inside
        // the panel's width of 430. A sixth row would start at 142 and run past the height of 148.
        const int x = 10 + column * 214, y = 12 + row * 26;
        (*s.label)->setGeometry(x, y + 3, 124, 16);
        (*s.edit)->setGeometry(x + 128, y, 60, 22);
        setTabOrder(previous, *s.edit);
        previous = *s.edit;
    }
    setTabOrder(previous, btUpdate);

    // Filled only after the loop, since the members are null before it. Each run names just its
    // first field, so array order must be record order: with I16 the second ability lies two bytes
    // after the first, with U8 each attribute one byte after the last.
    AbilityEdits = {edG0, edG1, edG2};
    AttributeEdits = {edA0, edA1, edA2, edA3, edA4, edA5, edA6};
    fields_.AddRun(AbilityEdits.data(), AbilityEdits.size(),
                   offsetof(TcmOfficialRec, CurrentAbility), FieldKind::I16);
    fields_.AddRun(AttributeEdits.data(), AttributeEdits.size(),
                   offsetof(TcmOfficialRec, AllowingFlow), FieldKind::U8);
}

// The blank is added even when a part is empty. Search matches this same text, so a query may span
// both names.
std::string TOfficialFrame::ListLine(const TcmOfficialRec& r) {
    std::string line(NameAt(cmNames.FirstNames, r.FirstNameIndex));
    line += ' ';
    line += NameAt(cmNames.SecondNames, r.SecondNameIndex);
    return line;
}

void TOfficialFrame::InitControls() {
    // Emptied first: a load repeated after a failure fills each box once.
    QStringList cities{"none"};
    // One more than the city count, for the "none" already in the list. City 0 thus becomes item
    // 1.
    cities.reserve(cmCities.Count + 1);
    for (const TcmCityRec& c : cmCities.Items)
        cities << ListText(FieldView<26>(c.Name));
    edCity->Clear();
    edCity->AddItems(cities);

    QStringList nations;
    nations.reserve(cmNations.Count);
    // No "none" entry here: item n is nation n, and ShowItem and btUpdateClick use the number
    // unchanged.
    for (const TcmNationRec& n : cmNations.Items)
        nations << ListText(FieldView<26>(n.AltName));
    edNation->Clear();
    edNation->AddItems(nations);
}

void TOfficialFrame::AddItem(int32_t RecordIndex) {
    const TcmOfficialRec& r = cmOfficials.Item(RecordIndex);
    TVirtualFrame::AddItem(RecordIndex);
    ItemsList->AddLine(ListLine(r));
}

// Fills the controls from the record behind the list line, or does nothing if there is no such
// line. The base class's call stays last, after the controls are complete.
void TOfficialFrame::ShowItem(int32_t ListIndex) {
    if (!HasLine(ListIndex))
        return;
    const ShowGuard guard(*this);
    const int32_t p = IndexMap[static_cast<size_t>(ListIndex)];
    const TcmOfficialRec& r = cmOfficials.Item(p);

    edId->setText(QString::number(p));
    edName->setText(ItemsList->LineText(ListIndex));

    // A reference outside its table is never handed on to a jump.
    edNation->SetItemIndex(r.NationIndex);
    btNation->Tag = r.NationIndex;
    btNation->setEnabled(cmNations.Has(r.NationIndex));
    // City 12 selects item 13 and -1 selects item 0, "none". A number outside the table selects
    // nothing, which keeps it apart from a stored "none".
    edCity->SetItemIndex(r.CityIndex == -1 || cmCities.Has(r.CityIndex) ? r.CityIndex + 1 : -1);
    btCity->Tag = r.CityIndex;
    btCity->setEnabled(cmCities.Has(r.CityIndex));

    edDateOfBirth->SetDate(GameDateToDate(r.BirthDate));
    fields_.Show(r);

    TVirtualFrame::ShowItem(ListIndex);
}

void TOfficialFrame::Search() {
    TVirtualFrame::Search();
    const std::string q = SearchBytes();
    ListRecords(cmOfficials.Count, [&](int32_t i) {
        return Matches(ListLine(cmOfficials.Items[static_cast<size_t>(i)]), q);
    });
    EndSearch("None found.");
}

void TOfficialFrame::btLoadAllClick() {
    TVirtualFrame::btLoadAllClick();
    ListRecords(cmOfficials.Count);
    ShowItem(0);
}

// Does nothing when no official is on show. The record is changed in memory first and written by
// the single SaveItem at the end, so a field assigned after that call would miss the write.
void TOfficialFrame::btUpdateClick() {
    // The official on show, at the position it was listed from, whatever its ID holds.
    const int32_t p = ShownRecord();
    if (p < 0)
        return;
    TcmOfficialRec& r = cmOfficials.Item(p);
    // With nothing selected this stores -1.
    r.NationIndex = edNation->ItemIndex();
    // "none" is item 0; nothing selected gives -2.
    r.CityIndex = edCity->ItemIndex() - 1;
    DateToGameDate(r.BirthDate, edDateOfBirth->Date());
    fields_.Save(r);
    cmOfficials.SaveItem(p);
}
