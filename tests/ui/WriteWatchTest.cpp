// One long session as a user works the editor, with every write of the
// savegame watched: the file is touched only where a record is saved.
#include "RecordWrites.h"

#include "EditButton.h"
#include "ModalWatcher.h"
#include "TComboEdit.h"
#include "TListBox.h"
#include "TSpeedButton.h"
#include "TestWaits.h"
#include "krClubSelect.h"
#include "krNationFrame.h"
#include "krStaffFrame.h"
#include "krStaffSelect.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>

namespace {

// Judges each step of a session by the writes it added to one growing log. ExpectWrites compares
// the entries from `mark` on, then moves `mark` to the end, so each step has to finish with an
// ExpectWrites or ExpectNoWrites call, or its writes are counted against the next one.
class WriteWatch : public RerunTest {
protected:
    std::unique_ptr<RecordingSeam> seam;
    // Index in seam->Writes of the first write not yet checked.
    size_t mark = 0;
    std::vector<bool> saved; // the bytes of the records saved so far

    // The writes since the last step are exactly these records.
    void ExpectWrites(const std::vector<RecordRef>& expected, const std::string& step) {
        // EXPECT rather than ASSERT lets a mismatch fall through to the marking below, so the next
        // step is still judged by its own writes alone.
        EXPECT_EQ(Written(*seam, mark), expected) << step;
        // A write of 4 bytes at position 100 sets the flags 100 to 103, which exempts those bytes
        // from the final comparison.
        for (size_t k = mark; k < seam->Writes.size(); ++k)
            for (size_t b = 0; b < seam->Writes[k].Count; ++b)
                saved[static_cast<size_t>(seam->Writes[k].Position) + b] = true;
        mark = seam->Writes.size();
        EXPECT_EQ(NewErrors(), QStringList{}) << step;
    }
    void ExpectNoWrites(const std::string& step) { ExpectWrites({}, step); }

    TVirtualFrame* Page(int page) {
        MainForm->MainPageControl->setCurrentIndex(page);
        return Frames()[static_cast<size_t>(page)];
    }
    static void ClickLine(TListBox* list, int line) {
        // Scrolling comes first because the click goes to the centre of the line's visual
        // rectangle, which for a line out of view lies outside the viewport.
        const QModelIndex index = list->model()->index(line, 0);
        list->scrollTo(index);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
    }
    static void Search(TVirtualFrame* frame, const QString& text) {
        frame->SearchEdit->setText(text);
        QTest::keyClick(frame->SearchEdit, Qt::Key_Return);
    }
    // Opens a preference field's picker and lets `use` work it.
    void Pick(TComboEdit* edit, const std::function<void(QWidget*)>& use) {
        // The watcher has to exist before the click: `use` must have run by the time mouseClick
        // returns, as Handled() is checked right after it.
        ModalWatcher watcher(use);
        QTest::mouseClick(edit->Button(), Qt::LeftButton);
        EXPECT_TRUE(watcher.Handled());
        ASSERT_TRUE(ActivateAndWait(MainForm));
    }
};

// The stages share one file, one write log and one set of saved flags, so they build on each
// other: browsing, links, pickers, tools, and last a comparison of the whole file with its bytes
// from before the load.
TEST_F(WriteWatch, BrowsingJumpingListingAndPickingWriteNothingAndEachSaveWritesItsRecords) {
    World world = GenerateWorld(SmallWorld(9));
    // Person 78 has every linked record, two contracts included.
    world.Contracts[78].StaffIndex = 78;
    world.Contracts[90].StaffIndex = 78;
    world.Clubs[3].ReserveDivisionIndex = 4;
    file = std::make_unique<TempSavegame>(world.Builder());
    const std::string original = file->Bytes();
    // ExpectWrites sets flags by file position, so there must be one for each byte of the file
    // before the first check.
    saved.assign(original.size(), false);
    // In place before LoadFile, so that a write made during the load is caught by the first check.
    seam = std::make_unique<RecordingSeam>();
    LoadFile(file->Path());
    ASSERT_FALSE(MainForm->MainPageControl->isHidden());
    ExpectNoWrites("the load");

    // Every page: View All, a click, the arrow keys, a search that finds and
    // one that does not, and a Save after each way of reaching a record.
    for (int page = 0; page < PageCount; ++page) {
        SCOPED_TRACE(TableOf(page));
        TVirtualFrame* frame = Page(page);
        QTest::mouseClick(frame->btLoadAll, Qt::LeftButton);
        // After View All, line and record numbers agree. The selection goes 1, 2, 1, 0, which is
        // why the Save below is expected to write record 0.
        ClickLine(frame->ItemsList, 1);
        EXPECT_EQ(frame->ShownRecord(), 1);
        QTest::keyClick(frame->ItemsList, Qt::Key_Down);
        EXPECT_EQ(frame->ShownRecord(), 2);
        QTest::keyClick(frame->ItemsList, Qt::Key_Up);
        QTest::keyClick(frame->ItemsList, Qt::Key_Up);
        EXPECT_EQ(frame->ShownRecord(), 0);
        ExpectNoWrites("browsing");
        QTest::mouseClick(frame->btUpdate, Qt::LeftButton);
        ExpectWrites(SaveRecords(page, 0), "Save");

        // Three characters from inside the last line's text, as "arl" from "Marlow", make a search
        // that has at least one match.
        Search(frame, frame->ItemsList->LineText(frame->ItemsList->Count() - 1).mid(1, 3));
        ASSERT_FALSE(frame->IndexMap.empty());
        if (frame->IndexMap.size() > 1)
            ClickLine(frame->ItemsList, 1);
        // In a filtered list the line number no longer tells the record, so the frame is asked
        // which one it shows.
        const int32_t found = frame->ShownRecord();
        ASSERT_GE(found, 0);
        ExpectNoWrites("searching");
        QTest::mouseClick(frame->btUpdate, Qt::LeftButton);
        ExpectWrites(SaveRecords(page, found), "Save after a search");

        Search(frame, "no such text anywhere");
        EXPECT_EQ(frame->ShownRecord(), -1);
        frame->btUpdate->click();
        ExpectNoWrites("a search without match, and Save with nothing on show");
    }
    EXPECT_EQ(Messages().size(), PageCount) << "one no-match message a page";

    // Every jump and list button of a record, then a Save on the page it led to.
    for (int page = 0; page < PageCount; ++page) {
        for (const Link& link : Links(page)) {
            SCOPED_TRACE(std::string(TableOf(page)) + " " + link.button);
            // The previous link ended on its target page, so each round goes back to the source
            // page and lists all its records again.
            TVirtualFrame* frame = Page(page);
            QTest::mouseClick(frame->btLoadAll, Qt::LeftButton);
            // The button's state is tested before each click, so the loop stops with the enabling
            // record still on show. If View All already leaves it enabled, no line is clicked.
            auto* button = frame->findChild<QAbstractButton*>(link.button);
            // The first record from which this button leads somewhere.
            for (int line = 1; line < frame->ItemsList->Count() && !button->isEnabled(); ++line)
                ClickLine(frame->ItemsList, line);
            if (page == Staff)
                MainForm->StaffFrame->StaffPages->setCurrentWidget(
                    MainForm->StaffFrame->StaffSheet);
            ASSERT_TRUE(button->isEnabled());
            QTest::mouseClick(button, Qt::LeftButton);
            EXPECT_EQ(MainForm->MainPageControl->currentIndex(), link.target);
            ExpectNoWrites("the button");
            TVirtualFrame* target = Frames()[static_cast<size_t>(link.target)];
            // The record to expect comes from the target frame, since its number has nothing to do
            // with the line clicked on the source page.
            const int32_t shown = target->ShownRecord();
            ASSERT_GE(shown, 0);
            QTest::mouseClick(target->btUpdate, Qt::LeftButton);
            ExpectWrites(SaveRecords(link.target, shown), "Save on the page led to");
        }
    }

    // Both pickers, used as the user uses them; only Save writes the choices.
    TStaffFrame* staff = MainForm->StaffFrame;
    Page(Staff);
    QTest::mouseClick(staff->btLoadAll, Qt::LeftButton);
    ClickLine(staff->ItemsList, 78);
    ASSERT_EQ(staff->ShownRecord(), 78);
    staff->StaffPages->setCurrentWidget(staff->PrefSheet);
    auto edit = [&](const char* name) { return staff->findChild<TComboEdit*>(name); };
    Pick(edit("edFC1"), [](QWidget*) {
        QTest::mouseClick(ClubSelect->btLoadAll, Qt::LeftButton);
        ClickLine(ClubSelect->ItemsList, 6);
        QTest::mouseClick(ClubSelect->btSet, Qt::LeftButton);
    });
    // Several people may share the display name of person 11, so the check below compares the Tag
    // with the first match in the picker's IndexMap, not with 11.
    Pick(edit("edDS2"), [](QWidget*) {
        StaffSelect->SearchEdit->setText(QString::fromStdString(std::string(cmStaffs.DisplayNames[11])));
        QTest::keyClick(StaffSelect->SearchEdit, Qt::Key_Return);
        ClickLine(StaffSelect->ItemsList, 0);
        QTest::mouseClick(StaffSelect->btSet, Qt::LeftButton);
    });
    Pick(edit("edFS3"), ModalWatcher::Click("Set to None"));
    // Closing the picker without a choice is the fourth way out of it, and must not write either.
    Pick(edit("edDC1"), [](QWidget* picker) { picker->close(); });
    ExpectNoWrites("the pickers");
    EXPECT_EQ(edit("edFC1")->Tag, 6);
    EXPECT_EQ(edit("edDS2")->Tag, StaffSelect->IndexMap.front());
    QTest::mouseClick(staff->btUpdate, Qt::LeftButton);
    const std::vector<RecordRef> person = PersonRecords(78);
    // person[3] is used below as the index of the preference record, so a list of another length
    // has to stop the test here.
    ASSERT_EQ(person.size(), 6u);
    ExpectWrites(person, "Save of the person");
    const TcmPreferenceRec& e = cmPreferences.Items[static_cast<size_t>(person[3].Index)];
    // Club 6, picked in edFC1, must have reached the loaded table as entry 0; -1 in entry 8 means
    // no choice.
    EXPECT_EQ(e.Entry(0), 6);
    EXPECT_EQ(e.Entry(8), -1);

    // The two tools.
    TNationFrame* nations = MainForm->NationFrame;
    Page(Nation);
    QTest::mouseClick(nations->btLoadAll, Qt::LeftButton);
    ClickLine(nations->ItemsList, 2);
    QTest::mouseClick(nations->btOpenManage, Qt::LeftButton);
    // This tool writes its nation at once, with no click on Save.
    ExpectWrites({{"nation", 2}}, "Open for Manage");
    // Nations without a continent are left out: continent indices 0, -1, 2 would give nations 0
    // and 2.
    std::vector<RecordRef> withContinent;
    for (int32_t i = 0; i < cmNations.Count; ++i)
        if (cmNations.Items[static_cast<size_t>(i)].ContinentIndex >= 0)
            withContinent.push_back({"nation", i});
    // The answers serve the two triggers in turn: the first is refused and must write nothing, the
    // second is confirmed.
    dialogs->confirmAnswers = {false, true};
    MainForm->OpenAllNationsforManagementItem->trigger();
    ExpectNoWrites("Open All Nations for Management, cancelled");
    MainForm->OpenAllNationsforManagementItem->trigger();
    ExpectWrites(withContinent, "Open All Nations for Management");

    // The file keeps its length and every byte no Save wrote.
    const std::string after = file->Bytes();
    // Equal lengths are required first, because the loop uses one index for `after`, `original`
    // and `saved`.
    ASSERT_EQ(after.size(), original.size());
    for (size_t b = 0; b < after.size(); ++b)
        if (!saved[b] && after[b] != original[b]) {
            // One offset is enough to find the cause; without the break, a shifted file could
            // report thousands.
            ADD_FAILURE() << "byte " << b << " changed without a Save";
            break;
        }
}

} // namespace
