/*
 * Drives the officials' page with simulated clicks and key presses, then compares what its widgets
 * show and what ends up in the file. A test first changes the fixture's world, then calls
 * LoadWorld(), which loads it and sets the frame pointer that the other page helpers depend on.
 * From there the usual path is to list the officials, click a line, change edits and save. Saved
 * results are read back from the bytes of the file, not from the records in memory, so a save that
 * never reached the file is noticed.
 */
#include "UiTest.h"

#include "RecordingSeam.h"
#include "TComboBox.h"
#include "TDateEdit.h"
#include "TListBox.h"
#include "TRxCalcEdit.h"
#include "TestWaits.h"
#include "krCityFrame.h"
#include "krNationFrame.h"
#include "krOfficialFrame.h"
#include "krStore.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include <climits>
#include <cstddef>
#include <functional>

namespace {

// Distance between two officials in the file. Records are copied from the file as raw bytes, so
// the struct's memory layout has to equal the stored one, with no extra padding.
constexpr std::size_t OfficialSize = sizeof(TcmOfficialRec);

class OfficialFrameTest : public UiTest {
protected:
    // Each test runs on a fixture object of its own, so changes made here do not carry over to the
    // next test.
    World world = GenerateWorld(SmallWorld());
    // Null until LoadWorld() has run.
    TOfficialFrame* frame = nullptr;

    void LoadWorld() {
        Load(world);
        frame = MainForm->OfficialFrame;
        // Clicks are aimed by widget geometry and the keyboard test needs focus, so the page has
        // to be the one in front.
        MainForm->MainPageControl->setCurrentWidget(MainForm->SheetOfficial);
    }
    void ViewAll() { QTest::mouseClick(frame->btLoadAll, Qt::LeftButton); }
    // The click goes to the viewport because that is where an item view takes its mouse input and
    // what visualRect() measures against.
    void ClickLine(int line) {
        const QRect r = frame->ItemsList->visualRect(frame->ItemsList->model()->index(line, 0));
        QTest::mouseClick(frame->ItemsList->viewport(), Qt::LeftButton, {}, r.center());
    }
    // Lists everything first so that line n is official n; after a search the two would differ. A
    // failing ASSERT leaves only this helper, and the calling test runs on with the failure
    // recorded.
    void Show(int official) {
        ViewAll();
        ClickLine(official);
        ASSERT_EQ(frame->ShownRecord(), official);
    }
    void Save() { QTest::mouseClick(frame->btUpdate, Qt::LeftButton); }
    // Official 4, for example, starts four record sizes after DataOffset. The index is not
    // checked, so the caller must pass an existing official.
    TcmOfficialRec OfficialInFile(std::size_t official) const {
        TcmOfficialRec r;
        std::memcpy(&r, file->Bytes().data() + cmOfficials.DataOffset + OfficialSize * official,
                    OfficialSize);
        return r;
    }
    // Clears the whole field first so that no tail of a longer old name survives. A text as long
    // as the field leaves no terminating NUL, and a longer one is cut.
    void Name(std::vector<TcmNameRec>& table, std::size_t k, std::string_view text) {
        std::memset(table[k].Name, 0, sizeof table[k].Name);
        std::memcpy(table[k].Name, text.data(), std::min(text.size(), sizeof table[k].Name));
    }
};

// Case i is stored in official i and therefore read from line i. Entry 1 of both name tables is
// blank, which lets the cases compare a blank name with an index that points nowhere: both must
// leave the separating blank in place.
TEST_F(OfficialFrameTest, ListLineIsFirstNameBlankSecondNameAlsoWhenAPartIsMissing) {
    Name(world.FirstNames, 0, "Qwo");
    Name(world.SecondNames, 0, "Zyx");
    Name(world.FirstNames, 1, "");
    Name(world.SecondNames, 1, "");
    Name(world.FirstNames, 2, std::string(51, 'F')); // the whole field, no NUL
    // The table sizes double as the first index past the end, the nearest value that must count as
    // outside.
    const int32_t firsts = static_cast<int32_t>(world.FirstNames.size());
    const int32_t seconds = static_cast<int32_t>(world.SecondNames.size());
    const struct {
        int32_t first, second;
        QString line;
    } cases[] = {
        {0, 0, "Qwo Zyx"},
        {1, 0, " Zyx"},
        {0, 1, "Qwo "},
        {2, 0, QString(51, 'F') + " Zyx"},
        // A name index outside its table gives an empty part.
        {-1, 0, " Zyx"},
        {0, seconds, "Qwo "},
        {firsts, INT_MIN, " "},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        world.Officials[i].FirstNameIndex = cases[i].first;
        world.Officials[i].SecondNameIndex = cases[i].second;
    }
    LoadWorld();
    ViewAll();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(frame->ItemsList->LineText(static_cast<int>(i)), cases[i].line);
        ClickLine(static_cast<int>(i));
        EXPECT_EQ(frame->edId->text(), QString::number(i));
        // The edit panel has to build the same text as the list, leading or trailing blank
        // included.
        EXPECT_EQ(frame->edName->text(), cases[i].line);
    }
    EXPECT_TRUE(Errors().isEmpty());
}

// "o Z" takes the end of "Qwo", the blank and the start of "Zyx", so it can match only the joined
// name, not either part. Two officials share the name to show that every hit is listed, in record
// order.
TEST_F(OfficialFrameTest, SearchFindsTheNameAcrossTheBlankCaseSensitively) {
    Name(world.FirstNames, 0, "Qwo");
    Name(world.SecondNames, 0, "Zyx");
    world.Officials[3].FirstNameIndex = 0;
    world.Officials[3].SecondNameIndex = 0;
    world.Officials[7].FirstNameIndex = 0;
    world.Officials[7].SecondNameIndex = 0;
    LoadWorld();
    frame->SearchEdit->setText("o Z");
    QTest::keyClick(frame->SearchEdit, Qt::Key_Return);
    EXPECT_EQ(frame->IndexMap, (std::vector<int32_t>{3, 7}));
    EXPECT_EQ(frame->ShownRecord(), 3);
    // Differs from the earlier search only in the case of one letter. Finding nothing must also
    // hide the panel that still showed official 3.
    frame->SearchEdit->setText("o z");
    QTest::keyClick(frame->SearchEdit, Qt::Key_Return);
    EXPECT_EQ(Messages(), QStringList{"None found."});
    EXPECT_TRUE(frame->EditPanel->isHidden());
}

TEST_F(OfficialFrameTest, InitControlsFillsTheBoxesOnceAndTheEditArraysInFieldOrder) {
    SetText(world.Cities[0].Name, "Firstcity");
    // Fills the field to its last byte, so reading the name must stop at the field's end without a
    // NUL. The expected text is 26 characters long.
    std::memset(world.Cities[19].Name, 'C', sizeof world.Cities[19].Name);
    // The two names differ so that a box filled from the wrong one is noticed.
    SetText(world.Nations[5].AltName, "Alternia");
    SetText(world.Nations[5].Name, "Not this one");
    LoadWorld();
    frame->InitControls(); // a load repeated after a failure

    // One more than the cities because of the "none" item, which moves city 0 to item 1 and city
    // 19 to item 20. A second run that appended without clearing would give a larger count.
    ASSERT_EQ(frame->edCity->Count(), static_cast<int>(world.Cities.size()) + 1);
    EXPECT_EQ(frame->edCity->itemText(0), "none");
    EXPECT_EQ(frame->edCity->itemText(1), "Firstcity");
    EXPECT_EQ(frame->edCity->itemText(20), QString(26, 'C'));
    // Without a "none" item the item number is the nation index itself.
    ASSERT_EQ(frame->edNation->Count(), static_cast<int>(world.Nations.size()))
        << "no \"none\" item";
    EXPECT_EQ(frame->edNation->itemText(5), "Alternia");
    EXPECT_EQ(frame->edCity->ItemIndex(), -1);

    // Compares pointers: position in the array decides which field an edit belongs to, so the
    // order matters as much as the members.
    EXPECT_EQ(frame->AbilityEdits,
              (std::array<TRxCalcEdit*, 3>{frame->edG0, frame->edG1, frame->edG2}));
    EXPECT_EQ(frame->AttributeEdits,
              (std::array<TRxCalcEdit*, 7>{frame->edA0, frame->edA1, frame->edA2, frame->edA3,
                                           frame->edA4, frame->edA5, frame->edA6}));

    // Set up twice, the edits still show their own fields.
    Show(0);
    EXPECT_EQ(frame->edA3->text(), QString::number(cmOfficials.Items[0].Pressure));
}

TEST_F(OfficialFrameTest, CaptionsEditsInTwoColumnsAndKeyboardOrder) {
    LoadWorld();
    Show(0);
    // Listed in screen order, since the column checks below rely on the position k: entries 0 to 4
    // form the left column, 5 to 9 the right.
    const struct {
        const char* label;
        const char* text;
        TRxCalcEdit* edit;
        double max;
        int length;
    } edits[] = {
        {"laG0", "Current Ability", frame->edG0, 200, 4},
        {"laG1", "Potential Ability", frame->edG1, 200, 4},
        {"laG2", "Reputation", frame->edG2, 200, 4},
        {"laA0", "Allowing Flow", frame->edA0, 20, 2},
        {"laA1", "Discipline", frame->edA1, 20, 2},
        {"laA2", "Impotant Matches", frame->edA2, 20, 2},
        {"laA3", "Pressure", frame->edA3, 20, 2},
        {"laA4", "Refereeing", frame->edA4, 20, 2},
        {"laA5", "Running Line", frame->edA5, 20, 2},
        {"laA6", "Timekeeping", frame->edA6, 20, 2},
    };
    for (std::size_t k = 0; k < std::size(edits); ++k) {
        const auto& e = edits[k];
        SCOPED_TRACE(e.label);
        const auto* label = frame->EditsPanel->findChild<QLabel*>(e.label);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), e.text);
        EXPECT_EQ(label->buddy(), e.edit);
        // x() and geometry() are relative to the parent, so comparing them with the panel's width
        // needs the edit to sit directly in it.
        EXPECT_EQ(e.edit->parentWidget(), frame->EditsPanel);
        EXPECT_GE(label->width(), label->sizeHint().width()) << "cut off";
        EXPECT_LE(label->geometry().right(), e.edit->x()) << "label left of its edit";
        EXPECT_LE(e.edit->geometry().right(), frame->EditsPanel->width());
        EXPECT_EQ(e.edit->MinValue(), 1);
        EXPECT_EQ(e.edit->MaxValue(), e.max);
        EXPECT_EQ(e.edit->MaxLength(), e.length);
        EXPECT_EQ(e.edit->DecimalPlaces(), 0);
        EXPECT_EQ(e.edit->DisplayFormat(), ",0");
        // Five to a column, top to bottom.
        const auto& head = edits[k < 5 ? 0 : 5];
        // Each edit lines up with the head of its column: for k = 7 that is entry 5, edA2.
        EXPECT_EQ(e.edit->x(), head.edit->x());
        // Skips entries 0 and 5. The first has no predecessor, and the predecessor of the second
        // is the bottom of the other column.
        if (k % 5) {
            EXPECT_GT(e.edit->y(), edits[k - 1].edit->y());
        }
    }
    // edA1 ends the left column and edA2 starts the right one, level with edG0.
    EXPECT_GT(frame->edA2->x(), frame->edA1->geometry().right());
    EXPECT_EQ(frame->edA2->y(), frame->edG0->y());
    // The first element spells out std::pair, which fixes the type for the plain braces after it.
    // These labels are looked up in EditPanel, not in EditsPanel as above.
    for (const auto& [name, text] :
         {std::pair{"laNation", "Nation"}, {"laDateOfBirth", "Born"}, {"laCity", "City"}}) {
        const auto* label = frame->EditPanel->findChild<QLabel*>(name);
        ASSERT_NE(label, nullptr) << name;
        EXPECT_EQ(label->text(), text);
    }
    EXPECT_EQ(frame->EditsPanel->frameShape(), QFrame::Box);
    EXPECT_EQ(frame->EditsPanel->frameShadow(), QFrame::Sunken);

    // Without an active window no widget has the keyboard focus, and the key presses below would
    // have no target.
    ASSERT_TRUE(ActivateAndWait(MainForm));
    frame->edNation->setFocus();
    // The stops after edNation, which gets the focus by hand. A widget not listed, such as btCity,
    // must not take the focus in between.
    const QWidget* order[] = {frame->edDateOfBirth, frame->edCity, frame->edG0, frame->edG1,
                              frame->edG2,          frame->edA0,   frame->edA1, frame->edA2,
                              frame->edA3,          frame->edA4,   frame->edA5, frame->edA6,
                              frame->btUpdate};
    for (const QWidget* next : order) {
        // Tab goes to whatever has the focus now, so one wrong stop also shifts the ones after it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next) << next->objectName().toStdString();
    }
}

// Saving writes back what the boxes select. The city box has "none" in front, so city 4 is item 5
// and is saved as 5 - 1 = 4, while "none", item 0, is saved as -1. With nothing selected the item
// is -1, which saves as -1 for the nation and as -2 for the city; any index outside its table ends
// up there.
TEST_F(OfficialFrameTest, NationAndCityReferencesAndWhatSaveStoresForThem) {
    const int32_t nations = static_cast<int32_t>(world.Nations.size());
    const int32_t cities = static_cast<int32_t>(world.Cities.size());
    const struct {
        int32_t nation, city;
        int nationItem, cityItem;
        bool nationButton, cityButton;
        int32_t savedNation, savedCity;
    } cases[] = {
        {2, 4, 2, 5, true, true, 2, 4},
        {0, -1, 0, 0, true, false, 0, -1},
        {nations - 1, cities - 1, nations - 1, cities, true, true, nations - 1, cities - 1},
        // No nation position: nothing selected and no jump.
        {-1, -2, -1, -1, false, false, -1, -2},
        {nations, cities, -1, -1, false, false, -1, -2},
        {INT_MIN, INT_MAX, -1, -1, false, false, -1, -2},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        world.Officials[i].NationIndex = cases[i].nation;
        world.Officials[i].CityIndex = cases[i].city;
    }
    LoadWorld();
    ViewAll();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(i);
        ClickLine(static_cast<int>(i));
        EXPECT_EQ(frame->edNation->ItemIndex(), c.nationItem);
        EXPECT_EQ(frame->edCity->ItemIndex(), c.cityItem);
        EXPECT_EQ(frame->btNation->isEnabled(), c.nationButton);
        EXPECT_EQ(frame->btCity->isEnabled(), c.cityButton);
        // Tag holds the jump target and is compared only while the button can be used.
        if (c.nationButton) {
            EXPECT_EQ(frame->btNation->Tag, c.nation);
        }
        if (c.cityButton) {
            EXPECT_EQ(frame->btCity->Tag, c.city);
        }
        // Saved with no edit touched, so the stored values come purely from how the boxes showed
        // the record.
        Save();
        const TcmOfficialRec saved = OfficialInFile(i);
        EXPECT_EQ(saved.NationIndex, c.savedNation);
        EXPECT_EQ(saved.CityIndex, c.savedCity);
    }
    EXPECT_TRUE(Errors().isEmpty());
}

TEST_F(OfficialFrameTest, JumpButtonsLeadToTheNationAndTheCity) {
    world.Officials[4].NationIndex = 3;
    world.Officials[4].CityIndex = 17;
    LoadWorld();
    Show(4);
    QTest::mouseClick(frame->btNation, Qt::LeftButton);
    EXPECT_EQ(MainForm->MainPageControl->currentWidget(), MainForm->SheetNation);
    EXPECT_EQ(MainForm->NationFrame->ShownRecord(), 3);
    // The first jump left the nation page in front; the officials' page must return before its
    // other button can be clicked.
    MainForm->MainPageControl->setCurrentWidget(MainForm->SheetOfficial);
    QTest::mouseClick(frame->btCity, Qt::LeftButton);
    EXPECT_EQ(MainForm->MainPageControl->currentWidget(), MainForm->SheetCity);
    EXPECT_EQ(MainForm->CityFrame->ShownRecord(), 17);
}

// day counts from 0, so 1 January is 0 and 31 December is 364, or 365 in a leap year. Nothing here
// checks that leap fits the year, which lets cases store a contradiction.
GameDate Date(uint16_t year, uint16_t day, uint32_t leap) {
    GameDate d;
    d.Year = year;
    d.DayOfYear = day;
    d.LeapYear = leap;
    return d;
}

TEST_F(OfficialFrameTest, SaveClampsTheEditsAndWritesTheBirthDateWithItsLeapFlag) {
    // stored alters the record before the load, shown runs with the official on the page and may
    // check or change edits, and written checks the record read back after saving.
    struct Case {
        const char* name;
        std::function<void(TcmOfficialRec&)> stored;
        std::function<void(TOfficialFrame&)> shown;
        std::function<void(const TcmOfficialRec&)> written;
    };
    const Case cases[] = {
        {"an ability of 0 is shown and saved as 1", [](TcmOfficialRec& o) { o.CurrentAbility = 0; },
         [](TOfficialFrame& f) { EXPECT_EQ(f.edG0->text(), "1"); },
         [](const TcmOfficialRec& o) { EXPECT_EQ(o.CurrentAbility, 1); }},
        {"a negative reputation is saved as 1", [](TcmOfficialRec& o) { o.Reputation = -300; },
         [](TOfficialFrame&) {}, [](const TcmOfficialRec& o) { EXPECT_EQ(o.Reputation, 1); }},
        {"an attribute of 25 is shown and saved as 20",
         [](TcmOfficialRec& o) { o.Timekeeping = 25; },
         [](TOfficialFrame& f) { EXPECT_EQ(f.edA6->text(), "20"); },
         [](const TcmOfficialRec& o) { EXPECT_EQ(o.Timekeeping, 20); }},
        {"each edit saves its own field", [](TcmOfficialRec&) {},
         [](TOfficialFrame& f) {
             // Different values for each edit reveal two swapped fields, and 101-103 and 11-17 lie
             // within the limits, so clamping does not alter them.
             for (std::size_t k = 0; k < 3; ++k)
                 f.AbilityEdits[k]->SetValue(101 + static_cast<double>(k));
             for (std::size_t k = 0; k < 7; ++k)
                 f.AttributeEdits[k]->SetValue(11 + static_cast<double>(k));
         },
         [](const TcmOfficialRec& o) {
             EXPECT_EQ(o.CurrentAbility, 101);
             EXPECT_EQ(o.PotentialAbility, 102);
             EXPECT_EQ(o.Reputation, 103);
             // In the order of edA0 to edA6, so entry k must hold the 11 + k set above.
             const uint8_t attributes[] = {o.AllowingFlow, o.Discipline, o.ImportantMatches,
                                           o.Pressure,     o.Refereeing, o.RunningLine,
                                           o.Timekeeping};
             for (std::size_t k = 0; k < 7; ++k)
                 EXPECT_EQ(attributes[k], 11 + k) << k;
         }},
        {"an empty Born box saves 30 December 1899", [](TcmOfficialRec&) {},
         [](TOfficialFrame& f) { f.edDateOfBirth->clear(); },
         [](const TcmOfficialRec& o) {
             EXPECT_EQ(o.BirthDate.Year, 1899);
             // 31 December 1899 is day 364 counted from 0, so the 30th is 363.
             EXPECT_EQ(o.BirthDate.DayOfYear, 363);
             EXPECT_EQ(o.BirthDate.LeapYear, 0u);
         }},
        {"text that is no date saves 30 December 1899", [](TcmOfficialRec&) {},
         [](TOfficialFrame& f) { f.edDateOfBirth->setText("31/31/2000"); },
         [](const TcmOfficialRec& o) {
             EXPECT_EQ(o.BirthDate.Year, 1899);
             EXPECT_EQ(o.BirthDate.DayOfYear, 363);
         }},
        {"a stored 30 December 1899 shows an empty box",
         [](TcmOfficialRec& o) { o.BirthDate = Date(1899, 363, 0); },
         [](TOfficialFrame& f) { EXPECT_EQ(f.edDateOfBirth->text(), ""); },
         [](const TcmOfficialRec& o) {
             EXPECT_EQ(o.BirthDate.Year, 1899);
             EXPECT_EQ(o.BirthDate.DayOfYear, 363);
         }},
        {"29 February of a leap year saves day 59 and the leap flag", [](TcmOfficialRec&) {},
         [](TOfficialFrame& f) {
             // FormatDate() writes the text the way the box expects it, which keeps the case
             // independent of the order of day and month.
             f.edDateOfBirth->setText(TDateEdit::FormatDate(EncodeDate(2000, 2, 29)));
         },
         [](const TcmOfficialRec& o) {
             EXPECT_EQ(o.BirthDate.Year, 2000);
             // 31 days of January plus 28 of February come before it: 59.
             EXPECT_EQ(o.BirthDate.DayOfYear, 59);
             EXPECT_EQ(o.BirthDate.LeapYear, 1u);
         }},
        {"a leap flag that disagrees with a common year is corrected",
         [](TcmOfficialRec& o) { o.BirthDate = Date(1970, 100, 1); },
         [](TOfficialFrame& f) {
             // The date is 1 January plus the stored day, here 11 April, whatever the flag says.
             // Saving then derives the flag from the year.
             EXPECT_EQ(f.edDateOfBirth->Date(), EncodeDate(1970, 1, 1) + 100);
         },
         [](const TcmOfficialRec& o) {
             EXPECT_EQ(o.BirthDate.Year, 1970);
             EXPECT_EQ(o.BirthDate.DayOfYear, 100);
             EXPECT_EQ(o.BirthDate.LeapYear, 0u);
         }},
        {"a leap year stored without its flag gets it",
         [](TcmOfficialRec& o) { o.BirthDate = Date(1972, 365, 0); },
         [](TOfficialFrame& f) { EXPECT_EQ(f.edDateOfBirth->Date(), EncodeDate(1972, 12, 31)); },
         [](const TcmOfficialRec& o) {
             EXPECT_EQ(o.BirthDate.Year, 1972);
             EXPECT_EQ(o.BirthDate.DayOfYear, 365);
             EXPECT_EQ(o.BirthDate.LeapYear, 1u);
         }},
        {"a day beyond the year runs into the next",
         [](TcmOfficialRec& o) { o.BirthDate = Date(1999, 365, 0); },
         [](TOfficialFrame& f) { EXPECT_EQ(f.edDateOfBirth->Date(), EncodeDate(2000, 1, 1)); },
         [](const TcmOfficialRec& o) {
             // 1999 ends with day 364, so 365 is 1 January 2000. Year, day and flag are all
             // rebuilt from that date.
             EXPECT_EQ(o.BirthDate.Year, 2000);
             EXPECT_EQ(o.BirthDate.DayOfYear, 0);
             EXPECT_EQ(o.BirthDate.LeapYear, 1u);
         }},
    };
    // Each case on an official of its own whose ID names another position,
    // with bytes 20 and 21 that nothing reads.
    WorldSpec plan = SmallWorld();
    // One more than the cases because official 0 is left out: its position equals the ID 0 given
    // to the others.
    plan.Officials = static_cast<int>(std::size(cases)) + 1;
    world = GenerateWorld(plan);
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        // A save that located its record by ID would hit official 0 instead, which the byte
        // comparison below would show.
        TcmOfficialRec& o = world.Officials[k + 1];
        o.ID = 0;
        o.Unknown1[0] = 0xAB;
        o.Unknown1[1] = 0xCD;
        // Runs after the common values are set, so a case has the last word on its record.
        cases[k].stored(o);
    }
    LoadWorld();
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        const Case& c = cases[k];
        SCOPED_TRACE(c.name);
        const std::size_t official = k + 1;
        // Taken anew for each case, since the saves of earlier cases remain in the file.
        const std::string before = file->Bytes();
        Show(static_cast<int>(official));
        c.shown(*frame);
        Save();
        EXPECT_TRUE(Errors().isEmpty());
        c.written(OfficialInFile(official));

        // Only the edited fields may differ: the ID, the name indexes and
        // bytes 20 and 21 stay, and so does every other record.
        const std::string after = file->Bytes();
        // Shows that saving neither adds nor drops bytes, and keeps the index below within both
        // strings.
        ASSERT_EQ(after.size(), before.size());
        const std::size_t start = cmOfficials.DataOffset + OfficialSize * official;
        for (std::size_t b = 0; b < after.size(); ++b) {
            // Within the record, bytes 12 to 19 and those from 22 to its end may change.
            // Everything else in the file must stay as it was.
            const bool editable =
                b >= start + 12 && b < start + OfficialSize && (b < start + 20 || b >= start + 22);
            if (after[b] != before[b]) {
                EXPECT_TRUE(editable) << "byte " << b << " changed";
            }
        }
    }
}

TEST_F(OfficialFrameTest, ABirthDateOutsideTheCalendarStopsShowingAndLeavesNothingToSave) {
    // One year below the range, one above it, and one valid year whose day, 365 after 1 January,
    // leaves the range only once it is added.
    world.Officials[1].BirthDate = Date(0, 10, 0);
    world.Officials[2].BirthDate = Date(10000, 0, 0);
    world.Officials[3].BirthDate = Date(9999, 365, 0); // runs past 31 December 9999
    LoadWorld();
    const std::string before = file->Bytes();
    // Created after the load, so the final check concerns only the clicks that follow.
    RecordingSeam seam;
    ViewAll();
    for (int bad : {1, 2, 3}) {
        SCOPED_TRACE(bad);
        // Leaves only this round's message for the comparison, which expects exactly one.
        dialogs->calls.clear();
        // Each round starts from an official that can be shown, so a failure has filled edits and
        // a shown record to give up.
        ClickLine(0);
        ASSERT_EQ(frame->ShownRecord(), 0);
        frame->edG0->SetValue(199); // a value the failing official must not get
        ClickLine(bad);
        EXPECT_EQ(Errors(), QStringList{"Invalid argument to date encode."});
        EXPECT_TRUE(frame->EditPanel->isHidden());
        EXPECT_FALSE(frame->btUpdate->isVisible());
        // Neither the failing official nor official 0 may count as shown, or a save would have a
        // record to write to.
        EXPECT_EQ(frame->ShownRecord(), -1);
        // Calls the handler directly because the hidden button cannot be clicked. With no record
        // shown it must write nothing.
        frame->btUpdateClick();
    }
    // An empty list rules out even a write that would have left the bytes equal, which the
    // comparison of the file alone could not tell.
    EXPECT_TRUE(seam.Writes.empty());
    EXPECT_EQ(file->Bytes(), before);
}

} // namespace
