// The contract every record frame keeps with the common frame, run against
// each of the eight.
#include "UiTest.h"

#include "ScopedKeyboardInterval.h"
#include "TListBox.h"
#include "krStore.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>

#include <functional>

namespace {

// Runs one set of tests over eight record frames, reaching each through the common TVirtualFrame
// and taking what differs from its FrameCase. Loading comes first in every test: until then the
// frame pointer is null and the counts have no world behind them. After that a test fills the list
// by View All, by a search or by hand, and compares IndexMap, the list, the edit panel and the
// shown record. Where the list holds the whole table, line number and record position are the
// same, and several tests build their expected values on that.
struct FrameCase {
    const char* name;
    int page; // index into UiTest::Frames()
    // Index of the table in the savegame builder's entries, used to empty that table before
    // loading.
    int slot;
    // A function, because the table of cases is built before any world is loaded; a plain number
    // would be read too early.
    std::function<int32_t()> count;
    // The wording differs between frames: Club and Stadium say "Not found", the others "None
    // found."
    const char* noMatch;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FrameCase. Without it a failing case is printed as raw bytes.
void PrintTo(const FrameCase& c, std::ostream* os) {
    *os << c.name;
}

// The page number picks both the entry of Frames() and the tab, so the two orders must agree with
// the numbers here.
const FrameCase FrameCases[] = {
    {"Continent", 0, Slot::Continents, [] { return cmContinents.Count; }, "None found."},
    {"Official", 1, Slot::Officials, [] { return cmOfficials.Count; }, "None found."},
    {"City", 2, Slot::Cities, [] { return cmCities.Count; }, "None found."},
    {"Nation", 3, Slot::Nations, [] { return cmNations.Count; }, "None found."},
    {"Club", 4, Slot::Clubs, [] { return cmClubs.Count; }, "Not found"},
    {"Staff", 5, Slot::Staff, [] { return cmStaffs.Count; }, "None found."},
    {"ClubComp", 6, Slot::ClubComps, [] { return cmClubComps.Count; }, "None found."},
    {"Stadium", 7, Slot::Stadiums, [] { return cmStadiums.Count; }, "Not found"},
};

class FrameContract : public UiTest, public ::testing::WithParamInterface<FrameCase> {
protected:
    TVirtualFrame* frame = nullptr;

    // Brings the frame's tab forward as well, since clicks, keys and line positions need a list
    // that is on screen.
    void LoadWorld() {
        Load(GenerateWorld(SmallWorld()));
        frame = Frames()[static_cast<size_t>(GetParam().page)];
        MainForm->MainPageControl->setCurrentIndex(GetParam().page);
    }
    void SearchFor(const QString& text) {
        frame->SearchEdit->setText(text);
        QTest::keyClick(frame->SearchEdit, Qt::Key_Return);
    }
    // The IndexMap of a complete list: a table of 3 records gives 0, 1, 2.
    std::vector<int32_t> AllPositions() const {
        std::vector<int32_t> all(static_cast<size_t>(GetParam().count()));
        for (size_t i = 0; i < all.size(); ++i)
            all[i] = static_cast<int32_t>(i);
        return all;
    }
    // isHidden is true only for a widget hidden itself, not for one whose tab is merely in the
    // background, so the check also works where the page was never brought forward.
    void ExpectEmpty() const {
        EXPECT_TRUE(frame->ItemsList->isHidden());
        EXPECT_TRUE(frame->EditPanel->isHidden());
        EXPECT_EQ(frame->ShownRecord(), -1);
    }
};

TEST_P(FrameContract, ViewAllListsEveryRecordInOrderAndShowsTheFirstUnhighlighted) {
    LoadWorld();
    QTest::mouseClick(frame->btLoadAll, Qt::LeftButton);
    EXPECT_EQ(frame->IndexMap, AllPositions());
    EXPECT_EQ(frame->ItemsList->Count(), GetParam().count());
    EXPECT_FALSE(frame->ItemsList->isHidden());
    EXPECT_FALSE(frame->EditPanel->isHidden());
    // The first record is shown without its line being selected, so the list has no item index
    // although ShownRecord is 0.
    EXPECT_EQ(frame->ItemsList->ItemIndex(), -1);
    EXPECT_EQ(frame->ShownRecord(), 0);
    EXPECT_TRUE(Errors().isEmpty());
}

TEST_P(FrameContract, ViewAllOnAnEmptyTableShowsNothingAndSaysNothing) {
    SavegameBuilder b = GenerateWorld(SmallWorld()).Builder();
    b.Entries[GetParam().slot].Data.clear();
    // Contracts name people by position, so they are removed along with the staff they would point
    // at.
    if (GetParam().slot == Slot::Staff)
        b.SetContracts(Slot::Contracts, {});
    // The changed builder is loaded directly instead of through LoadWorld, so the frame has to be
    // picked here.
    Load(b);
    frame = Frames()[static_cast<size_t>(GetParam().page)];
    QTest::mouseClick(frame->btLoadAll, Qt::LeftButton);
    ExpectEmpty();
    EXPECT_TRUE(Messages().isEmpty());
    EXPECT_TRUE(Errors().isEmpty());
}

TEST_P(FrameContract, EnterInAnEmptySearchBoxGivesTheNoMatchMessage) {
    LoadWorld();
    // Every string contains the empty one, so a plain substring test would list the whole table;
    // the frame must report no match instead.
    SearchFor("");
    EXPECT_EQ(Messages(), QStringList{GetParam().noMatch});
    ExpectEmpty();
}

TEST_P(FrameContract, ASearchListsTheMatchesInOrderAndShowsTheFirst) {
    LoadWorld();
    QTest::mouseClick(frame->btLoadAll, Qt::LeftButton);
    // A piece of the last record's line, so earlier records may match too.
    const QString line = frame->ItemsList->LineText(frame->ItemsList->Count() - 1);
    ASSERT_GE(line.size(), 3);
    // Up to three characters from the second one on: "Madrid" gives "adr", while a line of three
    // characters gives only two.
    const QString piece = line.mid(1, 3);
    SearchFor(piece);
    ASSERT_GT(frame->ItemsList->Count(), 0);
    // The piece was cut from the last record's line, so that record must match and, in table
    // order, come last.
    EXPECT_EQ(frame->IndexMap.back(), GetParam().count() - 1);
    // Strictly rising positions also rule out a record listed twice.
    for (size_t k = 1; k < frame->IndexMap.size(); ++k)
        EXPECT_LT(frame->IndexMap[k - 1], frame->IndexMap[k]);
    EXPECT_EQ(frame->ShownRecord(), frame->IndexMap.front());
    EXPECT_EQ(frame->ItemsList->ItemIndex(), -1);
    EXPECT_EQ(frame->SearchEdit->text(), piece);
    EXPECT_TRUE(Messages().isEmpty());
}

TEST_P(FrameContract, ASearchKeepsTheSpacesAroundItsText) {
    LoadWorld();
    QTest::mouseClick(frame->btLoadAll, Qt::LeftButton);
    QStringList lines;
    // The lines are copied before the first search, because each search replaces the list they are
    // read from.
    for (int k = 0; k < frame->ItemsList->Count(); ++k)
        lines << frame->ItemsList->LineText(k);
    // The whole first and last lines with a space before or after: only a
    // line that has the space there matches, the line itself not.
    for (const QString& query : {lines.constLast() + " ", " " + lines.constFirst()}) {
        SCOPED_TRACE(query.toStdString());
        // Line k is record k after View All, so the matching line numbers are the expected
        // IndexMap. It may well be empty, which is then the right answer.
        std::vector<int32_t> expected;
        for (int k = 0; k < lines.size(); ++k)
            if (lines[k].contains(query))
                expected.push_back(k);
        SearchFor(query);
        EXPECT_EQ(frame->IndexMap, expected);
        EXPECT_EQ(frame->SearchEdit->text(), query);
    }
}

TEST_P(FrameContract, ASearchThatMatchesNothingHidesTheRecordShownBefore) {
    LoadWorld();
    QTest::mouseClick(frame->btLoadAll, Qt::LeftButton);
    // A record must be on show first, or the check that the search hides it would prove nothing.
    ASSERT_EQ(frame->ShownRecord(), 0);
    SearchFor("no such text anywhere");
    EXPECT_EQ(Messages(), QStringList{GetParam().noMatch});
    ExpectEmpty();
    EXPECT_EQ(frame->SearchEdit->text(), "no such text anywhere");
}

TEST_P(FrameContract, ChoosingALineShowsItsRecordAndAClickBelowTheLinesChangesNothing) {
    LoadWorld();
    frame->ClearList();
    frame->AddItem(2);
    frame->AddItem(1);
    frame->ShowItem(0);
    ASSERT_EQ(frame->ShownRecord(), 2);
    QTest::mouseClick(
        frame->ItemsList->viewport(), Qt::LeftButton, {},
        frame->ItemsList->visualRect(frame->ItemsList->model()->index(1, 0)).center());
    EXPECT_EQ(frame->ShownRecord(), 1);
    QTest::keyClick(frame->ItemsList, Qt::Key_Up);
    EXPECT_EQ(frame->ShownRecord(), 2);
    frame->ItemsList->clearSelection();
    // Two lines leave the bottom of the list blank, so a click 3 pixels above its edge hits no
    // line. The record must stay although no line is selected.
    QTest::mouseClick(frame->ItemsList->viewport(), Qt::LeftButton, {},
                      QPoint(5, frame->ItemsList->viewport()->height() - 3));
    EXPECT_EQ(frame->ShownRecord(), 2);
    EXPECT_FALSE(frame->EditPanel->isHidden());
    frame->ShowItem(5); // a line the list does not have
    EXPECT_EQ(frame->ShownRecord(), 2);
    EXPECT_TRUE(Errors().isEmpty());
}

TEST_P(FrameContract, SavingRecordsUnchangedLeavesTheFileAsItWas) {
    LoadWorld();
    const std::string before = file->Bytes();
    QTest::mouseClick(frame->btLoadAll, Qt::LeftButton);
    // Takes the first three records, or fewer if the table is shorter. Each save turns the shown
    // fields back into a record, so any value that does not survive the round trip changes the
    // file.
    for (int line = 0; line < 3 && line < frame->ItemsList->Count(); ++line) {
        frame->ShowItem(line);
        QTest::mouseClick(frame->btUpdate, Qt::LeftButton);
    }
    EXPECT_TRUE(Errors().isEmpty());
    EXPECT_EQ(file->Bytes(), before);
}

// View All and a search show their list from its first line, however far
// down the list was scrolled before.
TEST_P(FrameContract, AListFilledAgainShowsItsFirstLine) {
    WorldSpec plan = SmallWorld();
    // Walks pointers to the eight count members, so every frame's table gets 200 records whichever
    // case is running.
    for (int WorldSpec::*count :
         {&WorldSpec::Continents, &WorldSpec::Officials, &WorldSpec::Cities, &WorldSpec::Nations,
          &WorldSpec::Clubs, &WorldSpec::People, &WorldSpec::ClubComps, &WorldSpec::Stadiums})
        plan.*count = 200;
    Load(GenerateWorld(plan));
    frame = Frames()[static_cast<size_t>(GetParam().page)];
    MainForm->MainPageControl->setCurrentIndex(GetParam().page);
    ASSERT_EQ(GetParam().count(), 200);
    TListBox* list = frame->ItemsList;
    // Row of the line under the list's top left corner, or -1 if no line is there.
    auto topLine = [list] { return list->indexAt(QPoint(1, 1)).row(); };
    // A failed ASSERT in here leaves only the lambda; the test is marked as failed, but its body
    // runs on.
    auto scrollToTheEnd = [&] {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualRect(list->model()->index(0, 0)).center());
        QTest::keyClick(list, Qt::Key_End);
        ASSERT_EQ(frame->ShownRecord(), frame->IndexMap.back());
        ASSERT_GT(topLine(), 0);
    };

    QTest::mouseClick(frame->btLoadAll, Qt::LeftButton);
    scrollToTheEnd();
    QTest::mouseClick(frame->btLoadAll, Qt::LeftButton);
    EXPECT_EQ(frame->ShownRecord(), 0);
    EXPECT_EQ(topLine(), 0) << "after View All";

    // The search needs many matches to leave a list that can still scroll, so it looks for a
    // character held by many lines; the second value is the number of lines it should find.
    const std::pair<QChar, int> held = MostHeldCharacter(
        list->LineText(0), list->Count(), [list](int k) { return list->LineText(k); });
    const QChar common = held.first;
    const int most = held.second;
    // View All has just put the list back at its top, so it is scrolled down again before the
    // search.
    scrollToTheEnd();
    SearchFor(common);
    ASSERT_EQ(list->Count(), most);
    // If all matches fitted in view, the first line would be on top in any case and the check
    // below would mean nothing.
    ASSERT_GT(list->verticalScrollBar()->maximum(), 0) << "the matches fill more than the list";
    EXPECT_EQ(frame->ShownRecord(), frame->IndexMap.front());
    EXPECT_EQ(topLine(), 0) << "after a search";
    EXPECT_TRUE(Errors().isEmpty());
}

// A letter typed into the list shows the first record whose line begins
// with it in either case; typed again after a pause, the next such record.
TEST_P(FrameContract, ALetterTypedIntoTheListShowsTheRecordWhoseLineBeginsWithIt) {
    LoadWorld();
    QTest::mouseClick(frame->btLoadAll, Qt::LeftButton);
    TListBox* list = frame->ItemsList;
    QChar letter;
    // Takes the first letter of the last line that begins with one and flips its case, so that a
    // match which minds case would miss that line.
    for (int k = list->Count() - 1; k >= 0 && letter.isNull(); --k)
        if (const QString line = list->LineText(k); !line.isEmpty() && line.at(0).isLetter())
            letter = line.at(0).isUpper() ? line.at(0).toLower() : line.at(0).toUpper();
    ASSERT_FALSE(letter.isNull());
    std::vector<int> beginning;
    for (int k = 0; k < list->Count(); ++k)
        if (list->LineText(k).startsWith(letter, Qt::CaseInsensitive))
            beginning.push_back(k);
    // The size of this list is a divisor below, so it must not be zero.
    ASSERT_FALSE(beginning.empty());
    list->setFocus();
    for (const size_t k : {size_t{0}, size_t{1}}) {
        // Longer than an interval of none, whatever the machine's load.
        const ScopedKeyboardInterval pause(0);
        // Lets the zero interval run out, so that the second press starts a new search instead of
        // extending the first to two letters.
        QTest::qSleep(3);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(letter));
        QCoreApplication::sendEvent(list, &press);
        const int line = beginning[k % beginning.size()];
        EXPECT_EQ(list->ItemIndex(), line) << k;
        EXPECT_EQ(frame->ShownRecord(), frame->IndexMap[static_cast<size_t>(line)]) << k;
    }
    EXPECT_TRUE(Errors().isEmpty());
}

// The case name becomes part of the test name, so it must be unique and hold only characters
// GoogleTest allows there.
INSTANTIATE_TEST_SUITE_P(EveryFrame, FrameContract, ::testing::ValuesIn(FrameCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
