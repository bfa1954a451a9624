// The six tabs of the staff page: their controls, captions, limits and
// positions. What they show and save is in krStaffFrame.cpp.
#include "krStaffFrame.h"

#include "Guard.h"
#include "TComboBox.h"
#include "TComboEdit.h"
#include "TDateEdit.h"
#include "TRxCalcEdit.h"
#include "TSpeedButton.h"
#include "krControls.h"

#include <QByteArray>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include <vector>

namespace {

constexpr int EditHeight = 22;
// An edit's height plus 4 pixels, so that stacked rows do not touch. Some panel heights below are
// computed from it and others are plain numbers (88, 116, 166), so a larger pitch means checking
// those by hand.
constexpr int RowPitch = 26;
constexpr int Gap = 4;

// Entry k becomes the caption of edit "edS" plus k, and that edit stands for element k of its
// field group. Moving a caption here without its field would label one value with another's name.
const char* const MentalCaptions[] = {"Adaptability",  "Ambition",   "Determination",
                                      "Loyalty",       "Pressure",   "Professionalism",
                                      "Sportsmanship", "Temperament"};

const char* const AbilityCaptions[] = {"Current Ability", "Potential Ability", "Home Reputation",
                                       "Current Reputation", "World Reputation"};

// The source shows these in pairs, but BuildPlayerSheet fills column by column: the first six
// entries go down the left side and the last six, from "Attacker", down the right.
const char* const PositionCaptions[] = {"Goalkeeper", "Sweeper",
                                        "Defender",   "Defensive Midfielder",
                                        "Midfielder", "Attacking Midfielder",
                                        "Attacker",   "Wing Back",
                                        "Right Side", "Left Side",
                                        "Central",    "Free Role"};

// BuildSkillsSheet picks out entries 21, 32 and 42 ("LeftFoot", "RightFoot", "Morale") by index,
// so inserting or moving a caption shifts both their limits and the layout.
const char* const SkillCaptions[] = {"Acceleration",    "Aggression",
                                     "Agility",         "Anticipation",
                                     "Balance",         "Bravery",
                                     "Consistency",     "Corners",
                                     "Crossing",        "Decisions",
                                     "Dirtiness",       "Dribbling",
                                     "Finishing",       "Flair",
                                     "FreeKicks",       "Hadling",
                                     "Heading",         "ImportantMatches",
                                     "InjuryProneness", "Jumping",
                                     "Leadership",      "LeftFoot",
                                     "LongShots",       "Marking",
                                     "Movement",        "NaturalFitness",
                                     "OneOnOnes",       "Pace",
                                     "Passing",         "Penalties",
                                     "Positioning",     "Reflexes",
                                     "RightFoot",       "Stamina",
                                     "Strength",        "Tackling",
                                     "Teamwork",        "Technique",
                                     "ThrowIns",        "Versatility",
                                     "Vision",          "WorkRate",
                                     "Morale"};

const char* const NonPlayerCaptions[] = {
    "Attacking",  "Business",   "Coaching",     "Coaching Gks", "Coaching Technique", "Directness",
    "Discipline", "Free Roles", "Interference", "Judgement",    "Judging Potencial",  "Man Hadling",
    "Marking",    "Motivation", "Offside",      "Patience",     "Physiotherapy",      "Pressing",
    "Resources",  "Tactics",    "Youngsters"};

// Makes the object names, for example "edPG" and 3 give "edPG3". SetFocusOrder builds the same
// names again to find the edits, so prefixes and numbering must agree on both sides. The result is
// a temporary: a constData() pointer taken from it lasts only to the end of the full expression.
QByteArray Numbered(const char* prefix, int k) {
    return QByteArray(prefix) + QByteArray::number(k);
}

// A panel with a raised inner and a lowered outer bevel.
QFrame* NewBevelPanel(QWidget* parent, const char* name, const QRect& geometry) {
    auto* panel = new QFrame(parent);
    panel->setObjectName(name);
    panel->setFrameStyle(QFrame::Box | QFrame::Sunken);
    panel->setGeometry(geometry);
    return panel;
}

// Where a caption and the edit to its right stand.
struct Cell {
    // EditWidth counts only in PlaceEdit. Callers that place a caption beside a date edit pass 0
    // there and set the edit's own geometry themselves.
    int X, Y, CaptionWidth, EditWidth;
};

QLabel* PlaceCaption(QWidget* parent, const QByteArray& name, const char* text, QWidget* buddy,
                     const Cell& at) {
    QLabel* label = NewCaption(parent, name.constData(), text, buddy);
    label->setGeometry(at.X, at.Y, at.CaptionWidth, EditHeight);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

// Makes the edit before its caption, because the caption needs the edit as its buddy. The edit
// starts after the caption and the gap: the cell {10, 8, 120, 34} puts the caption at x 10 and the
// edit at 10 + 120 + 4 = 134, ending at 168.
TRxCalcEdit* PlaceEdit(QWidget* parent, const QByteArray& editName, const QByteArray& labelName,
                       const char* caption, double minValue, double maxValue, int maxLength,
                       bool zeroEmpty, const Cell& at, const char* displayFormat = ",0") {
    TRxCalcEdit* edit = NewCalcEdit(parent, editName.constData(), minValue, maxValue, maxLength,
                                    zeroEmpty, displayFormat);
    edit->setGeometry(at.X + at.CaptionWidth + Gap, at.Y, at.EditWidth, EditHeight);
    PlaceCaption(parent, labelName, caption, edit, at);
    return edit;
}

// The five general values of a player or non-player part: two on the left,
// three on the right.
void PlaceAbilities(QWidget* panel, const char* editPrefix, const char* labelPrefix, int left,
                    int leftCaption, int right, int rightCaption) {
    for (int k = 0; k < 5; ++k) {
        // Entries 0 and 1 are the abilities, limited to 1 to 200; entries 2 to 4 are the
        // reputations, limited to 1 to 10000 and given a wider edit. The row restarts in the right
        // column, so k = 3 is row 1 there, at y = 8 + 26 = 34.
        const bool reputation = k >= 2;
        const Cell at{reputation ? right : left, 8 + RowPitch * (reputation ? k - 2 : k),
                      reputation ? rightCaption : leftCaption, reputation ? 56 : 40};
        PlaceEdit(panel, Numbered(editPrefix, k), Numbered(labelPrefix, k), AbilityCaptions[k], 1,
                  reputation ? 10000 : 200, reputation ? 6 : 3, true, at);
    }
}

} // namespace

// The class gives these staff pointers no initial value, unlike those of the part sheets, so this
// must run before anything reads them. StaffSheet must already exist, as it becomes the parent of
// every control made here.
void TStaffFrame::BuildStaffSheet() {
    QWidget* s = StaffSheet;
    edDateOfBirth = NewDateEdit(s, "edDateOfBirth");
    edDateOfBirth->setGeometry(44, 10, 100, EditHeight);
    PlaceCaption(s, "laBorn", "Born", edDateOfBirth, {8, 10, 34, 0});

    btNation1 = NewJumpButton(s, "btNation1", "Jump to nation");
    btNation1->setGeometry(154, 10, EditHeight, EditHeight);
    edNation = NewComboBox(s, "edNation");
    edNation->setAccessibleName("Nation");
    edNation->setGeometry(178, 10, 176, EditHeight);

    // Caps and goals may be 0, while the mental values further down start at 1. The second edit
    // ends at 458 + 40 + 4 + 40 = 542, just inside the panel's right edge at 544.
    edIntA = PlaceEdit(s, "edIntA", "laIC", "Caps", 0, 255, 3, true, {366, 10, 34, 40});
    edIntG = PlaceEdit(s, "edIntG", "laIG", "Goals", 0, 255, 3, true, {458, 10, 40, 40});

    btNation2 = NewJumpButton(s, "btNation2", "Jump to second nation");
    btNation2->setGeometry(154, 38, EditHeight, EditHeight);
    edSecondNation = NewComboBox(s, "edSecondNation");
    edSecondNation->setAccessibleName("Second nation");
    edSecondNation->setGeometry(178, 38, 176, EditHeight);

    btClub = NewJumpButton(s, "btClub", "Jump to club");
    btClub->setGeometry(8, 68, EditHeight, EditHeight);
    edClub = NewBoldLabel(s, "edClub");
    // Two lines for the longest club, job and squad texts.
    edClub->setGeometry(34, 64, 510, 32);
    edClub->setWordWrap(true);

    QFrame* panel = NewBevelPanel(s, "EditsStaffPanel", {8, 100, 536, 116});
    for (int k = 0; k < 8; ++k) {
        // Four rows per column, filled downwards: k = 5 is the second row on the right, at x 276
        // and y 8 + 26 = 34.
        const Cell at{k < 4 ? 10 : 276, 8 + RowPitch * (k % 4), 120, 34};
        PlaceEdit(panel, Numbered("edS", k), Numbered("laS", k), MentalCaptions[k], 1, 20, 2, true,
                  at);
    }
}

void TStaffFrame::BuildPlayerSheet() {
    QFrame* general = NewBevelPanel(PlayerSheet, "EditsPGeneralPanel", {8, 8, 536, 88});
    PlaceAbilities(general, "edPG", "laPG", 10, 130, 276, 130);

    QFrame* positions = NewBevelPanel(PlayerSheet, "EditsPositionPanel", {8, 104, 536, 166});
    for (int k = 0; k < 12; ++k) {
        const Cell at{k < 6 ? 10 : 276, 8 + RowPitch * (k % 6), 150, 34};
        PlaceEdit(positions, Numbered("edP", k), Numbered("laP", k), PositionCaptions[k], 1, 20, 2,
                  true, at);
    }
}

void TStaffFrame::BuildSkillsSheet() {
    // Thirteen rows plus 12 pixels of margin give a height of 350; the last row ends at 6 + 26 *
    // 12 + 22 = 340.
    QFrame* panel = NewBevelPanel(SkillsSheet, "Panel1", {4, 4, 548, 12 + RowPitch * 13});
    // Each column as wide as its longest caption.
    constexpr int ColumnX[] = {6, 142, 306, 442};
    // A column's x, caption width, gap and 30-pixel edit must end before the next column begins:
    // the second ends at 142 + 104 + 4 + 30 = 280, and the third starts at 306.
    constexpr int CaptionWidth[] = {76, 104, 76, 64};
    for (int k = 0; k < 43; ++k) {
        // Three columns of thirteen; the fourth holds three at its top and
        // "Morale" alone level with the last row.
        const int column = k < 39 ? k / 13 : 3;
        // For example, k = 30 is row 4 of the third column, at y = 6 + 104 = 110, and k = 41 is
        // row 2 of the fourth.
        const int row = k < 39 ? k % 13 : (k == 42 ? 12 : k - 39);
        // The two feet and morale go up to 20 with two digits; the other skills go up to 255 with
        // three. Unlike the mental and position edits, all of these accept 0.
        const bool narrow = k == 21 || k == 32 || k == 42;
        const Cell at{ColumnX[column], 6 + RowPitch * row, CaptionWidth[column], 30};
        PlaceEdit(panel, Numbered("edSkills", k), Numbered("laSkills", k), SkillCaptions[k], 0,
                  narrow ? 20 : 255, narrow ? 2 : 3, false, at);
    }
}

void TStaffFrame::BuildNonPlayerSheet() {
    // This panel is narrower than the one on the player sheet, 376 instead of 536, to leave room
    // for the formation caption and text from x 396.
    QFrame* general = NewBevelPanel(NonPlayerSheet, "EditsNGeneralPanel", {8, 8, 376, 88});
    PlaceAbilities(general, "edNG", "laNG", 8, 104, 180, 124);

    edFormation = NewBoldLabel(NonPlayerSheet, "edFormation");
    edFormation->setGeometry(396, 34, 148, 18);
    QLabel* laFormation =
        NewCaption(NonPlayerSheet, "laFormation", "Formation Preferred", edFormation);
    laFormation->setGeometry(396, 14, 148, 18);

    QFrame* attributes =
        NewBevelPanel(NonPlayerSheet, "EditsNAttributesPanel", {8, 104, 536, 12 + RowPitch * 6});
    constexpr int ColumnX[] = {6, 162, 302, 426};
    constexpr int CaptionWidth[] = {112, 96, 80, 68};
    for (int k = 0; k < 21; ++k) {
        // Six rows per column leave three entries for the last: k = 20 is column 3, row 2. The
        // column tables have four entries, so more than 24 attributes would read past their end.
        const Cell at{ColumnX[k / 6], 6 + RowPitch * (k % 6), CaptionWidth[k / 6], 30};
        PlaceEdit(attributes, Numbered("edNA", k), Numbered("laNA", k), NonPlayerCaptions[k], 0,
                  255, 3, true, at);
    }
}

void TStaffFrame::BuildPrefSheet() {
    struct Column {
        const char* label;
        const char* caption;
        const char* edits;
        int x, y;
    };
    // The two club columns must stay first: the click handler below tells clubs from people by the
    // running count k, not by the column.
    const Column columns[] = {{"laFC", "Favorite Clubs", "edFC", 8, 8},
                              {"laDC", "Disliked Clubs", "edDC", 282, 8},
                              {"laFS", "Favorite Staff", "edFS", 8, 124},
                              {"laDS", "Disliked Staff", "edDS", 282, 124}};
    constexpr int Width = 262;
    int k = 0;
    for (const Column& c : columns) {
        TComboEdit* first = nullptr;
        for (int n = 1; n <= 3; ++n, ++k) {
            TComboEdit* edit = NewComboEdit(PrefSheet, Numbered(c.edits, n).constData());
            edit->setAccessibleName(QString("%1 %2").arg(c.caption).arg(n));
            edit->setGeometry(c.x, c.y + 20 + RowPitch * (n - 1), Width, EditHeight);
            // k runs on across the columns from 0 to 11, so 0 to 5 are the six club edits and 6 to
            // 11 the six people edits.
            const bool clubs = k < 6;
            // The edit and the flag are captured by value because both are locals of this loop
            // pass and the handler runs long after it. The edit goes to the picker method as its
            // sender, so that one method can serve six edits.
            Bind(edit, &TComboEdit::ButtonClick, this, [this, edit, clubs] {
                if (clubs)
                    edFC1ButtonClick(edit);
                else
                    edFS1ButtonClick(edit);
            });
            if (!first)
                first = edit;
        }
        // Made after the loop because the caption's buddy is the first of the three edits, which
        // does not exist before it.
        QLabel* label = NewCaption(PrefSheet, c.label, c.caption, first);
        label->setGeometry(c.x, c.y, Width, 18);
        label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    }
}

// Builds one contract's box and returns pointers to its controls; the Qt parents own the widgets,
// not the struct. The caller places the box, and Fields comes back as default-constructed. The
// club label's name is passed in because the two names differ in more than their number.
TStaffFrame::TContractGroup TStaffFrame::BuildContractGroup(QWidget* parent, int number,
                                                            const char* clubName) {
    static const char* const Captions[] = {"Wage", "Goal Bonus", "Assists Bonus", "Clean Bonus"};
    static const char* const Names[] = {"Wage", "GoalB", "AsstB", "CleanB"};
    TContractGroup g{};
    g.Box = new QGroupBox(number == 1 ? "Main contract" : "Second contract", parent);
    g.Box->setObjectName(Numbered("GroupBox", number));
    g.Club = NewBoldLabel(g.Box, clubName);
    g.Club->setGeometry(10, 20, 300, 18);
    for (std::size_t k = 0; k < 4; ++k) {
        const Cell at{10, 42 + RowPitch * static_cast<int>(k), 100, 100};
        // Joins prefix, field and number, so k = 1 in the second group gives "edGoalB2" and
        // "laGoalB2". The position in Amounts is fixed by Names and Captions together, and
        // BuildContractSheet relies on it.
        g.Amounts[k] = PlaceEdit(g.Box, Numbered((QByteArray("ed") + Names[k]).constData(), number),
                                 Numbered((QByteArray("la") + Names[k]).constData(), number),
                                 Captions[k], 0, 2147483647, 6, false, at, ",0.##");
    }
    g.Joined = NewDateEdit(g.Box, Numbered("edDateJoin", number).constData());
    g.Joined->setGeometry(390, 42, 110, EditHeight);
    PlaceCaption(g.Box, Numbered("laDateJoin", number), "Joined", g.Joined, {320, 42, 66, 0});
    g.Expired = NewDateEdit(g.Box, Numbered("edDateLeave", number).constData());
    g.Expired->setGeometry(390, 42 + RowPitch, 110, EditHeight);
    PlaceCaption(g.Box, Numbered("laDateLeave", number), "Expired", g.Expired,
                 {320, 42 + RowPitch, 66, 0});
    return g;
}

// Keeps each contract's controls twice: in its group and in the separately named members, which
// are null until this has run. Both point to the same widgets, so a rebuilt group would need these
// assignments repeated.
void TStaffFrame::BuildContractSheet() {
    mainContract_ = BuildContractGroup(ContractSheet, 1, "edClubContract1");
    mainContract_.Box->setGeometry(4, 4, 548, 156);
    secondContract_ = BuildContractGroup(ContractSheet, 2, "edClubContracted2");
    secondContract_.Box->setGeometry(4, 166, 548, 176);

    GroupBox1 = mainContract_.Box;
    edClubContract1 = mainContract_.Club;
    // The indexes follow the order in BuildContractGroup: wage, goal, assist, clean sheet. A
    // change of order there must be made here too, for both contracts.
    edWage1 = mainContract_.Amounts[0];
    edGoalB1 = mainContract_.Amounts[1];
    edAsstB1 = mainContract_.Amounts[2];
    edCleanB1 = mainContract_.Amounts[3];
    edDateJoin1 = mainContract_.Joined;
    edDateLeave1 = mainContract_.Expired;
    GroupBox2 = secondContract_.Box;
    edClubContracted2 = secondContract_.Club;
    edWage2 = secondContract_.Amounts[0];
    edGoalB2 = secondContract_.Amounts[1];
    edAsstB2 = secondContract_.Amounts[2];
    edCleanB2 = secondContract_.Amounts[3];
    edDateJoin2 = secondContract_.Joined;
    edDateLeave2 = secondContract_.Expired;
}

// Needs the part sheets to be built first, since it reads the contract members directly and finds
// the other part edits in `named`. A name that is not in the hash yields a null pointer in the
// chain.
void TStaffFrame::SetFocusOrder(const QHash<QString, QWidget*>& named) {
    std::vector<QWidget*> order{StaffPages,     edDateOfBirth, edNation,
                                edSecondNation, edIntA,        edIntG};
    // Adds n edits numbered from 0, so "edPG" and 5 add "edPG0" to "edPG4". The counts below have
    // to equal those of the loops that built the edits.
    auto add = [&](const char* prefix, int n) {
        for (int k = 0; k < n; ++k)
            order.push_back(named.value(QString::fromLatin1(Numbered(prefix, k))));
    };
    add("edS", 8);
    add("edPG", 5);
    add("edP", 12);
    add("edSkills", 43);
    add("edNG", 5);
    add("edNA", 21);
    // These edits are numbered from 1 within four groups, so `add`, which counts from 0, cannot
    // form their names.
    for (const char* name : {"edFC1", "edFC2", "edFC3", "edDC1", "edDC2", "edDC3", "edFS1", "edFS2",
                             "edFS3", "edDS2", "edDS1", "edDS3"})
        order.push_back(named.value(QString::fromLatin1(name)));
    order.insert(order.end(),
                 std::initializer_list<QWidget*>{
                     edWage1, edGoalB1, edAsstB1, edCleanB1, edDateLeave1, edDateJoin1, edCleanB2,
                     edAsstB2, edGoalB2, edWage2, edDateJoin2, edDateLeave2, btUpdate});
    // Qt sets the order pair by pair, each call placing the second widget after the first, so the
    // pairs must go front to back. The 125 widgets take 124 calls and end on the Save button.
    for (std::size_t k = 1; k < order.size(); ++k)
        setTabOrder(order[k - 1], order[k]);
}
