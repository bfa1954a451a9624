// The club and staff pickers, opened modally as the staff frame opens them.
#include "UiTest.h"

#include "CodePages.h"
#include "ModalWatcher.h"
#include "TListBox.h"
#include "TestWaits.h"
#include "krClubSelect.h"
#include "krStaffSelect.h"
#include "krStore.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>

#include <functional>

namespace {

// Compile-time description of one picker for the typed tests: which window to fetch, how many
// records it lists, and what text each record should give. A club has two texts: Line is its Name,
// shown in the list, while Chosen is its ShortName, handed back as SelectedName.
struct ClubPicker {
    using Window = TClubSelect;
    static TClubSelect* Get() { return ClubSelect; }
    static int32_t Count() { return cmClubs.Count; }
    static QString Line(int32_t p) {
        return DecodeCentral(FieldView<51>(cmClubs.Items[static_cast<size_t>(p)].Name));
    }
    static QString Chosen(int32_t p) {
        return DecodeCentral(FieldView<26>(cmClubs.Items[static_cast<size_t>(p)].ShortName));
    }
    static constexpr const char* Title = "Select Club";
};

// The same interface for staff, so that one test body can run against both windows. A member added
// to one struct and used in a typed test must be added to the other, or the suite no longer
// compiles.
struct StaffPicker {
    using Window = TStaffSelect;
    static TStaffSelect* Get() { return StaffSelect; }
    static int32_t Count() { return cmStaffs.Count; }
    static QString Line(int32_t p) {
        return DecodeCentral(cmStaffs.DisplayNames[static_cast<size_t>(p)]);
    }
    // Staff have one text for both uses: the name in the list is also the name handed back.
    static QString Chosen(int32_t p) { return Line(p); }
    static constexpr const char* Title = "Select Staff";
};

// Test bodies reach these members through `this->`, because the base class depends on the type
// parameter and plain names would not be looked up in it.
template <typename P> class PickerTest : public UiTest {
protected:
    using Window = typename P::Window;

    // Held as a member so that a test can alter records first. Changes made after LoadWorld do not
    // reach the loaded tables.
    World world = GenerateWorld(SmallWorld());
    Window* picker = nullptr;

    // Must run before anything uses `picker`, which is null until then. A failed ASSERT here
    // leaves only this helper, not the test that called it.
    void LoadWorld() {
        Load(world);
        ASSERT_TRUE(Errors().isEmpty());
        picker = P::Get();
    }

    struct Outcome {
        int result;
        bool leftOpen; // the steps did not close the picker
    };
    // Opens the picker as its caller does and runs `steps` while it is
    // modal; a picker the steps leave open is closed by its close box.
    Outcome Open(const std::function<void()>& steps) {
        bool leftOpen = false;
        // The watcher has to exist before exec(), which blocks until the picker closes; the steps
        // run from inside that call. An ASSERT failing in `steps` returns from `steps` alone, so
        // the close below still happens and exec() can return.
        ModalWatcher watcher([&](QWidget* modal) {
            EXPECT_EQ(modal, picker);
            steps();
            if (picker->isVisible()) {
                leftOpen = true;
                picker->close();
            }
        });
        const int result = picker->exec();
        // Without this check a test whose steps never ran would pass on the strength of its later
        // expectations alone.
        EXPECT_TRUE(watcher.Handled());
        return {result, leftOpen};
    }

    void Click(QAbstractButton* button) {
        ASSERT_TRUE(button->isVisible()) << button->objectName().toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // visualRect gives viewport coordinates, so the click goes to the viewport and not to the list
    // itself. The line must be scrolled into view for the click to land on it; the final check
    // catches a click that missed.
    void ClickLine(int line) {
        TListBox* list = picker->ItemsList;
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualRect(list->model()->index(line, 0)).center());
        ASSERT_EQ(list->ItemIndex(), line);
    }
    // Setting the text alone does not search; the Return key does. The scroll test relies on this
    // and prepares a text in one opening that it searches for in the next.
    void SearchFor(const QString& text) {
        picker->SearchEdit->setText(text);
        QTest::keyClick(picker->SearchEdit, Qt::Key_Return);
    }
    // A piece of the last record's line, found at least there.
    QString PieceOfTheLastLine() const {
        // Three characters from the second one on: "Abcdef" gives "bcd". Taken from inside the
        // line, the piece also shows that a search matches in the middle of a name. It needs a
        // line of at least four characters.
        const QString line = P::Line(P::Count() - 1);
        EXPECT_GE(line.size(), 4);
        return line.mid(1, 3);
    }
};

using Pickers = ::testing::Types<ClubPicker, StaffPicker>;
// Gives the two instances readable names in the test output in place of the type's number. Any
// type other than ClubPicker is called "Staff", so a third picker needs a branch of its own.
class PickerNames {
public:
    template <typename T> static std::string GetName(int) {
        return std::is_same_v<T, ClubPicker> ? "Club" : "Staff";
    }
};
TYPED_TEST_SUITE(PickerTest, Pickers, PickerNames);

TYPED_TEST(PickerTest, FirstOpeningShowsNoListAndSetToNoneHandsBackNone) {
    this->LoadWorld();
    auto* p = this->picker;
    EXPECT_EQ(p->windowTitle(), TypeParam::Title);
    EXPECT_EQ(p->size(), QSize(306, 438));
    // Equal minimum and maximum sizes mean that the user cannot resize the window.
    EXPECT_EQ(p->minimumSize(), p->maximumSize());
    const Qt::WindowFlags flags = p->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                          Qt::WindowContextHelpButtonHint));

    const auto outcome = this->Open([&] {
        EXPECT_TRUE(p->ItemsList->isHidden());
        EXPECT_TRUE(p->btSet->isHidden());
        EXPECT_TRUE(p->SearchEdit->isVisible());
        EXPECT_TRUE(p->btLoadAll->isVisible());
        EXPECT_EQ(p->btLoadAll->text(), "View All");
        EXPECT_EQ(p->btSetNone->text(), "Set to None");
        this->Click(p->btSetNone);
    });
    EXPECT_EQ(outcome.result, TypeParam::Window::AcceptedResult);
    // The check above ties the result to the window's constant, this one ties the constant to 5,
    // the number the other tests compare with.
    EXPECT_EQ(outcome.result, 5);
    EXPECT_FALSE(outcome.leftOpen);
    // "Set to None" is a choice of its own: it accepts with index -1 and the name "none". A picker
    // in which nothing was ever chosen also has -1, but an empty name.
    EXPECT_EQ(p->SelectedIndex, -1);
    EXPECT_EQ(p->SelectedName, "none");
}

TYPED_TEST(PickerTest, ViewAllListsEveryRecordAtOnceAndSetHandsBackTheSelectedOne) {
    this->LoadWorld();
    auto* p = this->picker;
    const auto outcome = this->Open([&] {
        // The spies start inside the opening, so they count only what the click causes. One reset
        // and no inserted rows show that the list is filled in one go and not line by line.
        QSignalSpy resets(p->ItemsList->model(), &QAbstractItemModel::modelReset);
        QSignalSpy inserts(p->ItemsList->model(), &QAbstractItemModel::rowsInserted);
        this->Click(p->btLoadAll);
        EXPECT_EQ(resets.count(), 1);
        EXPECT_EQ(inserts.count(), 0);
        ASSERT_EQ(p->ItemsList->Count(), TypeParam::Count());
        ASSERT_EQ(p->IndexMap.size(), static_cast<size_t>(TypeParam::Count()));
        // After View All the map is the identity: line k stands for record k. After a search it is
        // not, which is why "Set" has to go through the map.
        for (int32_t k = 0; k < TypeParam::Count(); ++k) {
            EXPECT_EQ(p->IndexMap[static_cast<size_t>(k)], k);
            EXPECT_EQ(p->ItemsList->LineText(k), TypeParam::Line(k)) << k;
        }
        EXPECT_TRUE(p->ItemsList->isVisible());
        EXPECT_TRUE(p->btSet->isVisible());
        EXPECT_EQ(p->ItemsList->ItemIndex(), -1);
        this->ClickLine(3);
        this->Click(p->btSet);
    });
    EXPECT_EQ(outcome.result, 5);
    EXPECT_FALSE(outcome.leftOpen);
    EXPECT_EQ(p->SelectedIndex, 3);
    EXPECT_EQ(p->SelectedName, TypeParam::Chosen(3));
}

TYPED_TEST(PickerTest, SetWithoutASelectedLineAndTheCloseBoxChangeNothing) {
    this->LoadWorld();
    auto* p = this->picker;
    // A first, accepted choice of record 2 gives the later openings a value they could wrongly
    // overwrite.
    ASSERT_EQ(this->Open([&] {
                      this->Click(p->btLoadAll);
                      this->ClickLine(2);
                      this->Click(p->btSet);
                  })
                  .result,
              5);

    // A fresh View All selects nothing: "Set" does nothing, nor does Escape.
    auto outcome = this->Open([&] {
        this->Click(p->btLoadAll);
        ASSERT_EQ(p->ItemsList->ItemIndex(), -1);
        this->Click(p->btSet);
        EXPECT_TRUE(p->isVisible());
        // A QDialog normally closes on Escape; this picker must stay open.
        QTest::keyClick(p, Qt::Key_Escape);
        EXPECT_TRUE(p->isVisible());
    });
    EXPECT_TRUE(outcome.leftOpen);
    // 2 is the result of closing without a choice, as against 5 for an accepted one. The caller
    // can tell them apart even though SelectedIndex still holds the earlier record.
    EXPECT_EQ(outcome.result, 2);
    EXPECT_EQ(p->SelectedIndex, 2);
    EXPECT_EQ(p->SelectedName, TypeParam::Chosen(2));

    // The close box after choosing a line.
    outcome = this->Open([&] { this->ClickLine(5); });
    EXPECT_TRUE(outcome.leftOpen);
    EXPECT_EQ(outcome.result, 2);
    EXPECT_EQ(p->SelectedIndex, 2);
    EXPECT_EQ(p->SelectedName, TypeParam::Chosen(2));
}

TYPED_TEST(PickerTest, TheNextOpeningShowsTheSameListSelectionAndSearchText) {
    this->LoadWorld();
    auto* p = this->picker;
    const QString piece = this->PieceOfTheLastLine();
    std::vector<int32_t> found;
    ASSERT_EQ(this->Open([&] {
                      this->SearchFor(piece);
                      found = p->IndexMap;
                      ASSERT_FALSE(found.empty());
                      // The piece comes from the last record, and the map is in record order, so
                      // that record must be the last match.
                      EXPECT_EQ(found.back(), TypeParam::Count() - 1);
                      EXPECT_TRUE(p->ItemsList->isVisible());
                      EXPECT_TRUE(p->btSet->isVisible());
                      this->ClickLine(static_cast<int>(found.size()) - 1);
                      this->Click(p->btSet);
                  })
                  .result,
              5);
    EXPECT_TRUE(this->Messages().isEmpty());
    ASSERT_EQ(p->SelectedIndex, TypeParam::Count() - 1);
    p->SelectedIndex = -7; // so the next "Set" must hand the record back again

    const auto outcome = this->Open([&] {
        // exec() clears the result on entry, so the 5 of the opening before must not show here.
        EXPECT_EQ(p->result(), 0);
        EXPECT_EQ(p->SearchEdit->text(), piece);
        EXPECT_EQ(p->IndexMap, found);
        EXPECT_EQ(p->ItemsList->Count(), static_cast<int>(found.size()));
        // The selected line survives too, so the "Set" below works without another click.
        EXPECT_EQ(p->ItemsList->ItemIndex(), static_cast<int>(found.size()) - 1);
        EXPECT_TRUE(p->ItemsList->isVisible());
        this->Click(p->btSet);
    });
    EXPECT_EQ(outcome.result, 5);
    EXPECT_EQ(p->SelectedIndex, TypeParam::Count() - 1);
    EXPECT_EQ(p->SelectedName, TypeParam::Chosen(TypeParam::Count() - 1));
}

// View All and a search show the list from its first line, however far down
// it was scrolled; an opening without a fill shows it where it was left.
TYPED_TEST(PickerTest, AFillShowsTheListFromItsFirstLineAndAReopeningWhereItWasLeft) {
    WorldSpec plan = SmallWorld();
    // Enough records to overflow the list; with fewer there would be nothing to scroll.
    plan.Clubs = plan.People = 200;
    this->world = GenerateWorld(plan);
    this->LoadWorld();
    auto* p = this->picker;
    TListBox* list = p->ItemsList;
    // The row under a point just inside the viewport's corner, that is the first visible line; -1
    // when no line is there.
    auto topLine = [list] { return list->indexAt(QPoint(1, 1)).row(); };
    auto scrollToTheEnd = [&] {
        this->ClickLine(0);
        QTest::keyClick(list, Qt::Key_End);
        ASSERT_EQ(list->ItemIndex(), list->Count() - 1);
        // Proves that the list really scrolled. Otherwise the later checks for a top line of 0
        // would hold without any fill resetting it.
        ASSERT_GT(topLine(), 0);
    };
    // A one-character search text and the number of lines a search for it should list. A character
    // that many lines share keeps the result longer than the window.
    const std::pair<QChar, int> held =
        UiTest::MostHeldCharacter(TypeParam::Line(0), TypeParam::Count(), &TypeParam::Line);
    const QChar common = held.first;
    const int most = held.second;

    int leftAt = -1;
    this->Open([&] {
        this->Click(p->btLoadAll);
        scrollToTheEnd();
        leftAt = topLine();
        p->SearchEdit->setText(common);
    });
    this->Open([&] {
        EXPECT_EQ(list->Count(), TypeParam::Count());
        EXPECT_EQ(list->ItemIndex(), TypeParam::Count() - 1);
        EXPECT_EQ(topLine(), leftAt) << "reopened";
        EXPECT_EQ(p->SearchEdit->text(), QString(common));

        this->Click(p->btLoadAll);
        EXPECT_EQ(topLine(), 0) << "after View All";
        EXPECT_EQ(list->ItemIndex(), -1);

        // Scrolled down again first, so that only the search itself can bring the top line back to
        // 0.
        scrollToTheEnd();
        QTest::keyClick(p->SearchEdit, Qt::Key_Return);
        ASSERT_EQ(list->Count(), most);
        ASSERT_GT(list->verticalScrollBar()->maximum(), 0) << "the matches fill more than the list";
        EXPECT_EQ(topLine(), 0) << "after a search";
    });
    EXPECT_TRUE(this->Messages().isEmpty());
}

TYPED_TEST(PickerTest, AFailedSearchAfterAGoodOneLeavesAnEmptyVisibleListAndAUselessSet) {
    this->LoadWorld();
    auto* p = this->picker;
    const auto outcome = this->Open([&] {
        this->SearchFor(""); // an empty text finds nothing and shows nothing yet
        EXPECT_TRUE(p->ItemsList->isHidden());
        EXPECT_TRUE(p->btSet->isHidden());
        this->SearchFor(this->PieceOfTheLastLine());
        ASSERT_FALSE(p->IndexMap.empty());
        this->ClickLine(0);
        this->SearchFor("no such text anywhere");
        EXPECT_EQ(p->ItemsList->Count(), 0);
        EXPECT_TRUE(p->IndexMap.empty());
        EXPECT_TRUE(p->ItemsList->isVisible());
        EXPECT_TRUE(p->btSet->isVisible());
        EXPECT_EQ(p->SearchEdit->text(), "no such text anywhere");
        this->Click(p->btSet);
    });
    EXPECT_TRUE(outcome.leftOpen);
    EXPECT_EQ(outcome.result, 2);
    // One message for the empty text and one for the text without a match; the good search between
    // them gives none.
    EXPECT_EQ(this->Messages(), (QStringList{"None found.", "None found."}));
    EXPECT_EQ(p->SelectedIndex, -1);
    EXPECT_TRUE(p->SelectedName.isEmpty());
}

TYPED_TEST(PickerTest, TabWalksToSetThenSetToNoneAndADoubleClickChoosesNothing) {
    this->LoadWorld();
    auto* p = this->picker;
    const auto outcome = this->Open([&] {
        this->Click(p->btLoadAll);
        EXPECT_EQ(p->btSet->text(), "Set");
        // Keyboard focus is reported only for an active window, so the Tab walk has to wait for
        // activation.
        ASSERT_TRUE(ActivateAndWait(p));
        p->SearchEdit->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), p->SearchEdit);
        const QWidget* order[] = {p->btLoadAll, p->ItemsList, p->btSet, p->btSetNone};
        for (const QWidget* next : order) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), next) << next->objectName().toStdString();
        }

        // A double click only selects its line; the picker stays open.
        TListBox* list = p->ItemsList;
        QSignalSpy doubleClicks(list, &QAbstractItemView::doubleClicked);
        // As the window system sends it: a click, then the second press as a
        // double click, then its release.
        const QPoint line = list->visualRect(list->model()->index(3, 0)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, line);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, line);
        QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, line);
        // Shows that the list did receive a double click, so the picker staying open means
        // something.
        ASSERT_EQ(doubleClicks.count(), 1);
        EXPECT_TRUE(p->isVisible());
        EXPECT_EQ(list->ItemIndex(), 3);
    });
    EXPECT_TRUE(outcome.leftOpen);
    EXPECT_EQ(outcome.result, 2);
    EXPECT_EQ(p->SelectedIndex, -1);
    EXPECT_TRUE(p->SelectedName.isEmpty());
}

TYPED_TEST(PickerTest, ASearchKeepsTheSpacesOfItsText) {
    this->LoadWorld();
    auto* p = this->picker;
    // The whole last line and a space after it: only a line that goes on
    // with a space there matches, the last one not.
    const QString query = TypeParam::Line(TypeParam::Count() - 1) + " ";
    std::vector<int32_t> expected;
    for (int32_t k = 0; k < TypeParam::Count(); ++k)
        if (TypeParam::Line(k).contains(query))
            expected.push_back(k);
    this->Open([&] {
        this->SearchFor(query);
        EXPECT_EQ(p->IndexMap, expected);
        // Were the leading space trimmed, the search would find record 0 itself, whose line cannot
        // contain a text one character longer than it is.
        this->SearchFor(" " + TypeParam::Line(0));
        for (int32_t k : p->IndexMap)
            EXPECT_TRUE(TypeParam::Line(k).contains(" " + TypeParam::Line(0))) << k;
    });
    EXPECT_EQ(p->SearchEdit->text(), " " + TypeParam::Line(0));
}

using ClubPickerTest = PickerTest<ClubPicker>;

TEST_F(ClubPickerTest, FindsAClubByItsShortNameShowsItsNameAndHandsBackItsShortName) {
    SetText(world.Clubs[4].Name, "Far Name");
    SetText(world.Clubs[4].ShortName, "Qzv Short");
    SetText(world.Clubs[8].Name, "Qzv In Full");
    LoadWorld();
    const auto outcome = Open([&] {
        SearchFor("Qzv");
        EXPECT_EQ(picker->IndexMap, (std::vector<int32_t>{4, 8}));
        EXPECT_EQ(picker->ItemsList->LineText(0), "Far Name");
        ClickLine(0);
        Click(picker->btSet);
    });
    EXPECT_EQ(outcome.result, 5);
    EXPECT_EQ(picker->SelectedIndex, 4);
    EXPECT_EQ(picker->SelectedName, "Qzv Short");
}

using StaffPickerTest = PickerTest<StaffPicker>;

TEST_F(StaffPickerTest, ListsDisplayNamesInTheListCodePageAndAnEmptyOneAsAnEmptyLine) {
    TcmNameRec common{};
    // The escape ends at the "r", which is no hexadecimal digit. A letter from a to f or a digit
    // in its place would be read as part of the escape.
    SetText(common.Name, "Qw\x9Artz"); // 0x9A is a small s with caron in the list's code page
    world.CommonNames.push_back(common);
    auto unnamed = [](TcmStaffRec& s) {
        s.FirstNameIndex = -1;
        s.SecondNameIndex = -1;
        s.CommonNameIndex = -1;
    };
    unnamed(world.Staff[9]);
    // Must follow unnamed(), which would set the index back to -1. The name was appended last, so
    // its index is the size less one.
    world.Staff[9].CommonNameIndex = static_cast<int32_t>(world.CommonNames.size()) - 1;
    unnamed(world.Staff[10]);
    LoadWorld();
    const auto outcome = Open([&] {
        Click(picker->btLoadAll);
        // The nameless record keeps its line, so lines and record numbers stay in step after View
        // All.
        EXPECT_EQ(picker->ItemsList->LineText(10), "");
        // The typed Unicode letter must match the byte 0x9A in the stored name, so the search has
        // to compare both in the same encoding.
        SearchFor(QString::fromUtf8("Qwš"));
        ASSERT_EQ(picker->IndexMap, std::vector<int32_t>{9});
        ClickLine(0);
        Click(picker->btSet);
    });
    EXPECT_EQ(outcome.result, 5);
    EXPECT_EQ(picker->SelectedIndex, 9);
    EXPECT_EQ(picker->SelectedName, QString::fromUtf8("Qwšrtz"));
}

} // namespace
