/*
 * Exercises a list box that keeps its lines as code page bytes, from filling and selecting to
 * painting and type-ahead. The fixture tests drive one shown list through its methods, mouse and
 * keys, and watch its signals and its model's with spies. The later tests mostly set the list
 * beside a Qt view or model over the same lines, give both the same input and compare the results,
 * so Qt's behaviour is the expected value. Bulk fills go between BeginUpdate and EndUpdate, or in
 * the scope of an Update object, and reach the view when the outermost update ends.
 */
#include "CodePages.h"
#include "Exceptions.h"
#include "ScopedKeyboardInterval.h"
#include "TListBox.h"
#include "TListBoxModel.h"
#include "TestWaits.h"

#include <QApplication>
#include <QByteArrayView>
#include <QImage>
#include <QKeyEvent>
#include <QListView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStringDecoder>
#include <QStringListModel>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

class ListBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Small enough that long fills have to scroll, which the paging and refill tests depend
        // on.
        list.resize(200, 120);
        list.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    }

    // Fills within an update, so a spy made before this call would see a reset and no inserted
    // rows; the tests make their spies afterwards.
    void Fill(int lines) {
        list.BeginUpdate();
        for (int i = 0; i < lines; ++i)
            list.AddLine("line " + std::to_string(i));
        list.EndUpdate();
    }

    // In viewport coordinates, so it goes with mouse events sent to the viewport. The row must be
    // scrolled into view for the point to hit it.
    QPoint RowCentre(int row) const {
        return list.visualRect(list.model()->index(row, 0)).center();
    }

    TListBox list;
};

TEST_F(ListBoxTest, ABulkFillReachesTheViewAsOneReset) {
    QSignalSpy resets(list.model(), &QAbstractItemModel::modelReset);
    QSignalSpy inserts(list.model(), &QAbstractItemModel::rowsInserted);
    list.BeginUpdate();
    // Updates nest, and only the last EndUpdate publishes. Until then the list counts its new
    // lines while the model still reports the old number of rows, here 200000 against 0, so that
    // the view never sees rows it was not told about.
    list.BeginUpdate();
    for (int i = 0; i < 200000; ++i)
        list.AddLine("Person " + std::to_string(i));
    list.EndUpdate();
    EXPECT_EQ(resets.count(), 0) << "the inner EndUpdate must not publish";
    EXPECT_EQ(list.model()->rowCount(), 0);
    EXPECT_EQ(list.Count(), 200000);
    list.EndUpdate();
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(inserts.count(), 0);
    EXPECT_EQ(list.model()->rowCount(), 200000);
    EXPECT_EQ(list.LineText(199999), QStringLiteral("Person 199999"));
    QTest::qWait(1); // paints the first page
}

TEST_F(ListBoxTest, AddingOutsideAnUpdateInsertsOneRow) {
    Fill(2);
    // Made after the fill, whose own reset would otherwise be counted.
    QSignalSpy resets(list.model(), &QAbstractItemModel::modelReset);
    QSignalSpy inserts(list.model(), &QAbstractItemModel::rowsInserted);
    list.AddLine("third");
    EXPECT_EQ(inserts.count(), 1);
    EXPECT_EQ(resets.count(), 0);
    EXPECT_EQ(list.model()->rowCount(), 3);
}

TEST_F(ListBoxTest, AClearInsideAnUpdateIsPartOfItsOneReset) {
    Fill(5);
    QSignalSpy resets(list.model(), &QAbstractItemModel::modelReset);
    list.BeginUpdate();
    // The old five rows and the new one are swapped in a single reset; the view is not told of an
    // empty list in between.
    list.Clear();
    list.AddLine("only");
    list.EndUpdate();
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(list.model()->rowCount(), 1);
    EXPECT_EQ(list.LineText(0), QStringLiteral("only"));
}

TEST_F(ListBoxTest, LinesKeepTheirBytesAndDecodeAsCentralEuropean) {
    // In the Central European code page F8 is ř, E1 is á and ED is í. The escapes keep the test
    // independent of the encoding of the source text.
    const std::string raw = "Dvo\xF8\xE1k, Anton\xEDn";
    list.AddLine(raw);
    list.AddLine("");
    EXPECT_EQ(list.Line(0), raw);
    EXPECT_EQ(list.Line(1), "");
    EXPECT_EQ(list.LineText(0), QString::fromUtf8("Dvořák, Antonín"));
    EXPECT_EQ(list.model()->data(list.model()->index(0, 0)).toString(), list.LineText(0));
    // The list holds two lines, so 0 and 1 are valid; the count itself and a negative number both
    // throw.
    EXPECT_THROW(list.Line(2), ERangeError);
    EXPECT_THROW(list.Line(-1), ERangeError);

    // The bytes stay and only their reading changes, so no line has to be added again: F8 now
    // reads as ø, while E1 and ED give the same letters as before.
    list.SetCodePage(TCodePage::Default);
    EXPECT_EQ(list.LineText(0), QString::fromUtf8("Dvoøák, Antonín"));
}

TEST_F(ListBoxTest, ClickReportsOnlyTheUsersChangesOfSelection) {
    Fill(5);
    QSignalSpy clicks(&list, &TListBox::Click);

    // A position set by the program selects the line but sends no Click, which leaves the signal
    // to mean an act of the user.
    list.SetItemIndex(1);
    EXPECT_EQ(list.ItemIndex(), 1);
    EXPECT_EQ(clicks.count(), 0);

    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, RowCentre(3));
    EXPECT_EQ(list.ItemIndex(), 3);
    EXPECT_EQ(clicks.count(), 1);

    QTest::keyClick(&list, Qt::Key_Down);
    EXPECT_EQ(list.ItemIndex(), 4);
    EXPECT_EQ(clicks.count(), 2);

    QTest::keyClick(&list, Qt::Key_Up);
    EXPECT_EQ(list.ItemIndex(), 3);
    EXPECT_EQ(clicks.count(), 3);

    list.Clear();
    EXPECT_EQ(list.ItemIndex(), -1);
    EXPECT_EQ(clicks.count(), 3);
}

TEST_F(ListBoxTest, AFillSelectsNothingAndTheArrowKeyStartsAtTheFirstLine) {
    Fill(3);
    EXPECT_EQ(list.ItemIndex(), -1);
    QSignalSpy clicks(&list, &TListBox::Click);
    QTest::keyClick(&list, Qt::Key_Down);
    EXPECT_EQ(list.ItemIndex(), 0);
    EXPECT_EQ(clicks.count(), 1);
}

TEST_F(ListBoxTest, AClickBelowTheLastLineSelectsNothing) {
    Fill(2);
    QSignalSpy clicks(&list, &TListBox::Click);
    // Five pixels above the lower edge, well below where two lines end.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                      QPoint(20, list.viewport()->height() - 5));
    EXPECT_EQ(list.ItemIndex(), -1);
    EXPECT_EQ(clicks.count(), 0);
}

TEST_F(ListBoxTest, ASourcesLinesAreReadWhereTheyAreKept) {
    std::vector<std::string> names{"Dvo\xF8\xE1k", "", "Nov\xE1k"};
    // The list asks for a line by number and gets a view into the vector, not a copy. The function
    // has to answer for numbers past the end of the vector as well, because the list keeps its own
    // count and may ask for a line that the source has dropped.
    list.SetSource([&names](int line) -> std::string_view {
        return line < static_cast<int>(names.size()) ? std::string_view(names[line]) : "";
    });
    QSignalSpy resets(list.model(), &QAbstractItemModel::modelReset);
    {
        // The update ends with the enclosing braces, so the block has to close before the reset is
        // counted.
        const TListBox::Update update(&list);
        for (std::size_t k = 0; k < names.size(); ++k)
            list.AddSourceLine();
    }
    EXPECT_EQ(resets.count(), 1);
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.LineText(0), QString::fromUtf8("Dvořák"));
    EXPECT_EQ(list.LineText(1), QString());
    EXPECT_EQ(list.model()->data(list.model()->index(2, 0)).toString(), QString::fromUtf8("Novák"));
    names[2] = "Kova\xE8";
    EXPECT_EQ(list.LineText(2), QString::fromUtf8("Kovač")) << "the line is not a copy";
    names.pop_back();
    EXPECT_EQ(list.LineText(2), QString()) << "a line the source no longer has is empty";
    EXPECT_THROW(list.Line(3), ERangeError);
    // Outside an update a source line is published at once, like a copied one.
    list.AddSourceLine();
    EXPECT_EQ(list.model()->rowCount(), 4);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.model()->rowCount(), 0);
}

// The box shows whole lines: a page down moves the selection by the lines
// it shows less one, the end keeps the last line at the bottom, and a click
// picks the line under the mouse wherever the list is scrolled.
TEST_F(ListBoxTest, ALongListPagesScrollsAndClicksByWholeLines) {
    Fill(1000);
    list.setFocus();
    const int lineHeight = list.visualRect(list.model()->index(0, 0)).height();
    ASSERT_GT(lineHeight, 0);
    // Integer division drops a line that is only partly visible, so this counts whole lines.
    const int shown = list.viewport()->height() / lineHeight;
    ASSERT_GT(shown, 2);
    list.SetItemIndex(0);
    QTest::keyClick(&list, Qt::Key_PageDown);
    // With 7 whole lines, for example, the first page down goes from 0 to 6 and the second to 12;
    // one line of the old page stays in view each time.
    EXPECT_EQ(list.ItemIndex(), shown - 1);
    QTest::keyClick(&list, Qt::Key_PageDown);
    EXPECT_EQ(list.ItemIndex(), 2 * (shown - 1));
    // One pixel into the last whole line of the viewport.
    EXPECT_EQ(list.indexAt(QPoint(5, (shown - 1) * lineHeight + 1)).row(), 2 * (shown - 1))
        << "the selected line is the last one shown";
    QTest::keyClick(&list, Qt::Key_End);
    EXPECT_EQ(list.ItemIndex(), 999);
    // At the end the last line sits at the bottom, so with 7 lines shown the top one is 993; the
    // click below lands on the second line, which is 994.
    EXPECT_EQ(list.indexAt(QPoint(5, 1)).row(), 1000 - shown);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, QPoint(5, lineHeight + 1));
    EXPECT_EQ(list.ItemIndex(), 1001 - shown);
    list.SetItemIndex(500);
    const QRect line = list.visualRect(list.model()->index(500, 0));
    EXPECT_TRUE(list.viewport()->rect().contains(line)) << "a line set by the program is shown";
    QTest::keyClick(&list, Qt::Key_Home);
    EXPECT_EQ(list.ItemIndex(), 0);
    EXPECT_EQ(list.verticalScrollBar()->value(), 0);
}

// A list filled again shows its first line, however it was scrolled and
// however the fill went: in one update, cleared before it, line by line, or
// while the list was hidden.
TEST_F(ListBoxTest, AListFilledAgainShowsItsFirstLine) {
    // Put last by the helper below, it makes the list scroll sideways, so that both scroll bars
    // can be tested for their return to 0.
    const std::string wide = "a last line far wider than the list, so that it scrolls sideways";
    auto lines = [&](int n) {
        for (int i = 0; i < n - 1; ++i)
            list.AddLine("line " + std::to_string(i));
        list.AddLine(wide);
    };
    // Each entry replaces the content of a list that is scrolled to its far corner. They differ in
    // whether the Clear is published by itself, in one reset with the new lines, or while the list
    // is hidden.
    const std::pair<const char*, std::function<void()>> fills[] = {
        {"cleared in its update",
         [&] {
             const TListBox::Update update(&list);
             list.Clear();
             lines(1000);
         }},
        {"cleared before its update",
         [&] {
             list.Clear();
             const TListBox::Update update(&list);
             lines(1000);
         }},
        {"line by line",
         [&] {
             list.Clear();
             lines(300);
         }},
        {"hidden meanwhile",
         [&] {
             list.hide();
             list.Clear();
             {
                 // Closed before the list is shown again, so the reset reaches a view that is
                 // still hidden.
                 const TListBox::Update update(&list);
                 lines(1000);
             }
             list.show();
         }},
    };
    for (const auto& [how, fill] : fills) {
        // Brings the list to the same start for every way of filling: 1000 lines, the last one
        // selected, both bars moved.
        list.Clear();
        {
            const TListBox::Update update(&list);
            lines(1000);
        }
        list.setFocus();
        list.SetItemIndex(0);
        QTest::keyClick(&list, Qt::Key_End);
        list.horizontalScrollBar()->setValue(list.horizontalScrollBar()->maximum());
        // Without these checks a list that had never scrolled would pass the tests for 0 below.
        ASSERT_GT(list.verticalScrollBar()->value(), 0) << how;
        ASSERT_GT(list.horizontalScrollBar()->value(), 0) << how;
        fill();
        // Lets the event loop run, so that layout work put off until then is done before the bars
        // are read.
        QTest::qWait(1);
        EXPECT_EQ(list.verticalScrollBar()->value(), 0) << how;
        EXPECT_EQ(list.horizontalScrollBar()->value(), 0) << how;
        EXPECT_EQ(list.indexAt(QPoint(1, 1)).row(), 0) << how;
        EXPECT_EQ(list.ItemIndex(), -1) << how;
    }
}

TEST_F(ListBoxTest, SettingAPositionOutsideTheLinesSelectsNone) {
    Fill(3);
    list.SetItemIndex(2);
    // Positions run from 0 to 2. A 3 is not clamped to the last line but drops the selection, as
    // -1 does; a line is selected before each call so that the drop can be seen.
    list.SetItemIndex(3);
    EXPECT_EQ(list.ItemIndex(), -1);
    list.SetItemIndex(0);
    list.SetItemIndex(-1);
    EXPECT_EQ(list.ItemIndex(), -1);
}

// The list box places, scrolls and paints its lines itself; it must do so
// exactly as a plain list view with uniform item sizes over the same lines,
// which it stands in for: the same lines where, the same scroll bars, the
// same moves of the selection and the same pixels.
TEST(ListBoxPeerTest, PlacesScrollsAndPaintsItsLinesAsAPlainListView) {
    using Step = std::function<void(QAbstractItemView*)>;
    // The steps build on one another: each starts from the scroll position and current line the
    // one before has left, so their order is part of the test. The first does nothing and compares
    // the two as they are first shown.
    const std::pair<const char*, Step> steps[] = {
        {"none", [](QAbstractItemView*) {}},
        {"down", [](QAbstractItemView* v) { QTest::keyClick(v, Qt::Key_Down); }},
        {"page down", [](QAbstractItemView* v) { QTest::keyClick(v, Qt::Key_PageDown); }},
        {"page down", [](QAbstractItemView* v) { QTest::keyClick(v, Qt::Key_PageDown); }},
        {"page up", [](QAbstractItemView* v) { QTest::keyClick(v, Qt::Key_PageUp); }},
        {"end", [](QAbstractItemView* v) { QTest::keyClick(v, Qt::Key_End); }},
        {"up", [](QAbstractItemView* v) { QTest::keyClick(v, Qt::Key_Up); }},
        {"page up", [](QAbstractItemView* v) { QTest::keyClick(v, Qt::Key_PageUp); }},
        {"right", [](QAbstractItemView* v) { QTest::keyClick(v, Qt::Key_Right); }},
        {"home", [](QAbstractItemView* v) { QTest::keyClick(v, Qt::Key_Home); }},
        {"centre 500",
         [](QAbstractItemView* v) {
             // The limit keeps the row valid in short lists: with 27 lines this asks for row 26.
             v->scrollTo(v->model()->index(std::min(500, v->model()->rowCount() - 1), 0),
                         QAbstractItemView::PositionAtCenter);
         }},
        {"into view 2",
         [](QAbstractItemView* v) {
             v->scrollTo(v->model()->index(std::min(2, v->model()->rowCount() - 1), 0));
         }},
        {"to bottom 10",
         [](QAbstractItemView* v) {
             v->scrollTo(v->model()->index(std::min(10, v->model()->rowCount() - 1), 0),
                         QAbstractItemView::PositionAtBottom);
         }},
        {"bar to 7", [](QAbstractItemView* v) { v->verticalScrollBar()->setValue(7); }},
        {"click top line",
         [](QAbstractItemView* v) {
             QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, QPoint(10, 3));
         }},
        {"wheel",
         [](QAbstractItemView* v) {
             // An angle delta of -120 is one notch of a common wheel towards the user, which
             // scrolls down.
             QWheelEvent e(QPointF(10, 10), v->viewport()->mapToGlobal(QPointF(10, 10)), QPoint(),
                           QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
             QCoreApplication::sendEvent(v->viewport(), &e);
         }},
        {"sideways", [](QAbstractItemView* v) { v->horizontalScrollBar()->setValue(40); }},
        {"hover", [](QAbstractItemView* v) { QTest::mouseMove(v->viewport(), QPoint(20, 17)); }},
    };
    // Covers lists that fit, lists that overflow and one whose last line is too wide. The two
    // views of a case live for all its steps and are made anew for the next.
    struct Case {
        int lines;
        int height;
        bool wideLast; // lines take the last one's size, a wide one scrolls sideways
    } cases[] = {
        {1, 40, false}, {3, 40, true}, {27, 370, false}, {1000, 100, true}, {1000, 370, false}};
    for (const Case& c : cases) {
        QWidget host;
        host.resize(420, 400);
        QListView peer(&host);
        peer.setUniformItemSizes(true);
        // Lays out all lines at once and not in batches, so the scroll range is complete when it
        // is compared.
        peer.setLayoutMode(QListView::SinglePass);
        peer.setSelectionMode(QAbstractItemView::SingleSelection);
        peer.setGeometry(0, 0, 190, c.height);
        TListBox ours(&host);
        // Same width and height as the peer; the images and the scroll ranges could not be equal
        // otherwise.
        ours.setGeometry(210, 0, 190, c.height);
        QStringList texts;
        for (int k = 0; k < c.lines; ++k)
            texts << QStringLiteral("Person number %1").arg(k);
        if (c.wideLast)
            texts.last() = QString::fromUtf8("Dvořák, Antonín, with a long tail of other names");
        QStringListModel model(texts);
        peer.setModel(&model);
        {
            const TListBox::Update update(&ours);
            // The peer holds the text itself and the list the encoded bytes, so equal pixels also
            // show that the encoding and the list's decoding agree.
            for (const QString& text : texts)
                ours.AddLine(EncodeCentral(text));
        }
        host.show();
        ASSERT_TRUE(ActivateAndWait(&host));
        for (const auto& [what, step] : steps) {
            const std::string where = std::to_string(c.lines) + " lines, " +
                                      std::to_string(c.height) + " high, after " + what;
            QImage look[2];
            int k = 0;
            // Each view is given the focus, moved and grabbed in its own turn. Only one can have
            // the focus at a time, and a selected line may be painted differently without it, so
            // grabbing both at the end would compare unlike states.
            for (QAbstractItemView* view :
                 {static_cast<QAbstractItemView*>(&peer), static_cast<QAbstractItemView*>(&ours)}) {
                view->setFocus();
                step(view);
                QTest::qWait(1);
                look[k++] = view->viewport()->grab().toImage();
            }
            EXPECT_EQ(ours.currentIndex().row(), peer.currentIndex().row()) << where;
            // Pointers to the two getters, so that the same checks run on the vertical and the
            // horizontal bar of both views.
            for (auto bar : {&QAbstractScrollArea::verticalScrollBar,
                             &QAbstractScrollArea::horizontalScrollBar}) {
                EXPECT_EQ((ours.*bar)()->value(), (peer.*bar)()->value()) << where;
                EXPECT_EQ((ours.*bar)()->maximum(), (peer.*bar)()->maximum()) << where;
                EXPECT_EQ((ours.*bar)()->isVisible(), (peer.*bar)()->isVisible()) << where;
            }
            // With a single line, row 1 does not exist and gives an invalid index, for which both
            // views must return the same rectangle too.
            for (const int row : {0, 1, c.lines / 2, c.lines - 1})
                EXPECT_EQ(ours.visualRect(ours.model()->index(row, 0)),
                          peer.visualRect(model.index(row)))
                    << where << ", line " << row;
            // The last point lies above the viewport and the one before it near the bottom, where
            // a short list has no line. A miss gives an invalid index with row -1, so misses are
            // compared along with hits.
            for (const QPoint p : {QPoint(3, 0), QPoint(150, 13), QPoint(3, 14), QPoint(3, 35),
                                   QPoint(100, c.height - 5), QPoint(3, -1)})
                EXPECT_EQ(ours.indexAt(p).row(), peer.indexAt(p).row()) << where << " at " << p.y();
            EXPECT_TRUE(look[0] == look[1]) << where << ": the lines look different";
        }
    }
}

// ---- type-ahead ------------------------------------------------------------

constexpr Qt::MatchFlags TypeAhead = Qt::MatchStartsWith | Qt::MatchWrap;

// Lines as Qt decodes them, beside the list's own bytes.
QString QtDecoded(const std::string& raw) {
    // Decodes by Qt's own converter and not by the list's, so the expected texts do not depend on
    // the code being tested.
    QStringDecoder decoder("windows-1250");
    return decoder.decode(QByteArrayView(raw.data(), static_cast<qsizetype>(raw.size())));
}

// A typed prefix that begins no line is looked for in every line, and
// decodes none: the list's line texts are made only for what it paints.
TEST(ListBoxTypeAheadTest, APrefixIsMatchedWithoutDecodingALine) {
    // Counts the calls to data, the way a line's text is asked for through the model; the default
    // match of Qt's models would go through it for each line it looks at.
    class CountingModel : public TListBoxModel {
    public:
        QVariant data(const QModelIndex& index, int role) const override {
            ++decoded;
            return TListBoxModel::data(index, role);
        }
        mutable int decoded = 0;
    };
    std::vector<std::string> names;
    for (int k = 0; k < 5000; ++k)
        names.push_back("Nov\xE1k " + std::to_string(k));
    // Once with lines copied into the model and once with lines read from the vector, since the
    // bytes come from different places.
    for (const bool fromSource : {false, true}) {
        CountingModel model;
        if (fromSource)
            model.SetSource([&names](int line) { return std::string_view(names[line]); });
        model.BeginUpdate();
        for (const std::string& name : names)
            fromSource ? model.AddSourceLine() : model.AddLine(name);
        model.EndUpdate();
        const QModelIndex middle = model.index(2500, 0);
        // No line begins with q, so the search has to pass all 5000 before it gives up.
        EXPECT_TRUE(model.match(middle, Qt::DisplayRole, "q", 1, TypeAhead).isEmpty());
        const QModelIndexList found =
            model.match(middle, Qt::DisplayRole, QString::fromUtf8("NOVÁK 1"), 1, TypeAhead);
        ASSERT_EQ(found.size(), 1);
        EXPECT_EQ(found.front().row(), 1) << "none from line 2500 on begins so: from the top";
        EXPECT_EQ(model.decoded, 0) << (fromSource ? "from a source" : "copied lines");
    }
}

// Indexes of two different models never compare equal, so the searches are compared by their row
// numbers.
std::vector<int> Rows(const QModelIndexList& found) {
    std::vector<int> rows;
    for (const QModelIndex& index : found)
        rows.push_back(index.row());
    return rows;
}

// Without case as Qt compares it: for every byte of the list's code page,
// its character typed in either case, alone or with the next letter, and
// characters the code page lacks but whose fold it has; from the top and
// from a line further down, to the first hit or to all of them.
TEST(ListBoxTypeAheadTest, APrefixMatchesAsInQtForEveryByteOfTheCodePage) {
    // One line for each byte but 0, with a z after it so that prefixes of two characters can
    // match; the words below bring the list to 260 lines.
    std::vector<std::string> raws;
    for (int b = 1; b < 256; ++b)
        raws.push_back(std::string(1, static_cast<char>(b)) + "z");
    // A hex escape takes in all the hex digits that follow, so the literals are split: written in
    // one piece, the e and c of "ech" would become part of the number.
    for (const char* word : {"",
                             "\xC8"
                             "ech",
                             "\xE8"
                             "apek",
                             "\xDF"
                             "e",
                             "\xB5"
                             "m"})
        raws.push_back(word);
    TListBox list;
    {
        const TListBox::Update update(&list);
        for (const std::string& raw : raws)
            list.AddLine(raw);
    }
    QStringList texts;
    for (const std::string& raw : raws)
        texts << QtDecoded(raw);
    QStringListModel peer(texts);

    QStringList typed;
    for (int b = 1; b < 256; ++b) {
        const QString c = QtDecoded(std::string(1, static_cast<char>(b)));
        // The typed texts below are built on one character to a byte, so a byte that decodes to
        // more or to nothing stops the test here.
        ASSERT_EQ(c.size(), 1) << b;
        // The change of case may also change the length: ß in upper case is SS.
        typed << c << c.toUpper() << c.toLower() << c + "Z";
    }
    // ẞ folds to ß, the Kelvin sign to k and ſ to s, while the code page's micro sign folds to the
    // Greek μ. The emoji takes two UTF-16 units and is in no line, and the last text is one letter
    // longer than the line it begins like, so it must not match it.
    typed << QString::fromUtf8("ẞ") << QString::fromUtf8("\u212A") << QString::fromUtf8("ſ")
          << QString::fromUtf8("μ") << QString::fromUtf8("😀") << QString::fromUtf8("ČECH")
          << QString::fromUtf8("čapekz");
    const struct {
        int hits;
        Qt::MatchFlags flags;
    } searches[] = {{1, TypeAhead}, {-1, TypeAhead}, {-1, Qt::MatchStartsWith}};
    for (const int start : {0, 130})
        for (const auto& search : searches)
            for (const QString& text : typed)
                ASSERT_EQ(Rows(list.Model()->match(list.Model()->index(start), Qt::DisplayRole,
                                                   text, search.hits, search.flags)),
                          Rows(peer.match(peer.index(start), Qt::DisplayRole, text, search.hits,
                                          search.flags)))
                    << "\"" << text.toStdString() << "\" from line " << start << ", " << search.hits
                    << " hits";

    // The Default code page may take two bytes to a character: its lines are
    // decoded to be compared, and still match as Qt's.
    list.SetCodePage(TCodePage::Default);
    QStringList shown;
    // Taken from the list itself, so this part checks the matching against the shown text and not
    // the decoding.
    for (int k = 0; k < list.Count(); ++k)
        shown << list.LineText(k);
    QStringListModel shownPeer(shown);
    for (const QString& text : typed)
        ASSERT_EQ(
            Rows(list.Model()->match(list.Model()->index(0), Qt::DisplayRole, text, -1, TypeAhead)),
            Rows(shownPeer.match(shownPeer.index(0), Qt::DisplayRole, text, -1, TypeAhead)))
            << "\"" << text.toStdString() << "\" in the Default code page";
}

// Letters typed into the list move its selection as in a plain list view
// over the same lines: typed together they make one prefix, after a pause
// a new one from the next line on, the same letter again the next line
// that begins with it, wrapping at the end. Each move is a click.
TEST(ListBoxTypeAheadTest, TypedLettersMoveTheSelectionAsInAPlainListView) {
    const std::string raws[] = {"\xC8"
                                "ech",
                                "\xE8"
                                "apek",
                                "Adam",
                                "anna",
                                "Bohdan",
                                "\xE1"
                                "bel",
                                "Anton",
                                "Cyril",
                                "\xC1"
                                "bel",
                                "ad\xE9la"};
    QWidget host;
    host.resize(420, 200);
    QListView peer(&host);
    peer.setGeometry(0, 0, 190, 200);
    QStringList texts;
    for (const std::string& raw : raws)
        texts << QtDecoded(raw);
    QStringListModel model(texts);
    peer.setModel(&model);
    TListBox ours(&host);
    ours.setGeometry(210, 0, 190, 200);
    {
        const TListBox::Update update(&ours);
        for (const std::string& raw : raws)
            ours.AddLine(raw);
    }
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    QSignalSpy clicks(&ours, &TListBox::Click);

    // Letters without a pause extend the prefix: a, n, t go to Adam, anna and Anton, rows 2, 3 and
    // 6. The a after a pause starts below Anton and finds row 9; the same letter again moves on
    // and wraps to Adam in row 2.
    const struct {
        const char* text;
        bool afterAPause;
    } steps[] = {{"a", false}, {"n", false}, {"t", false}, {"a", true},  {"a", false},
                 {"d", true},  {"d", false}, {"d", false}, {"č", true},  {"č", false},
                 {"Č", true},  {"á", true},  {"Á", true},  {"x", true},  {"c", true},
                 {"B", true},  {"o", false}, {"h", false}, {"Z", false}, {"e", true}};
    // An interval this long keeps letters in one prefix however slowly the test runs.
    const ScopedKeyboardInterval together(1 << 30);
    // Counts the steps that changed the list's selection. A letter that finds nothing, or stays on
    // the same line, must not send a Click.
    int moves = 0;
    int before = -1;
    for (const auto& step : steps) {
        const QString text = QString::fromUtf8(step.text);
        for (QAbstractItemView* view :
             {static_cast<QAbstractItemView*>(&peer), static_cast<QAbstractItemView*>(&ours)}) {
            // With the interval at 0 and a few milliseconds gone by, the view takes the next key
            // as the start of a new prefix. The long interval is set back right after the key, so
            // that the pause ends only this one prefix.
            if (step.afterAPause) {
                // Longer than an interval of none, whatever the machine's load.
                QApplication::setKeyboardInputInterval(0);
                QTest::qSleep(3);
            }
            // Only the text carries the letter; the key code is unknown, so letters such as č need
            // no key of their own.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
            QCoreApplication::sendEvent(view, &press);
            QApplication::setKeyboardInputInterval(1 << 30);
        }
        const std::string where = std::string("after \"") + step.text + "\"";
        // Stops at the first difference, since each later step starts from the line reached here.
        ASSERT_EQ(ours.currentIndex().row(), peer.currentIndex().row()) << where;
        EXPECT_EQ(ours.ItemIndex(), peer.currentIndex().row()) << where;
        moves += ours.ItemIndex() != before ? 1 : 0;
        before = ours.ItemIndex();
        EXPECT_EQ(clicks.count(), moves) << where;
    }
    // Two views that never moved would agree at every step, so a least number of moves is asked
    // for.
    EXPECT_GE(moves, 10);
}

} // namespace
