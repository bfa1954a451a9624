/*
 * Tests loading a savegame from the open dialog to the filled window, and the ways in which it can
 * stop on the way. A generated world is loaded as it is or with a damaged builder, and the
 * recorded messages and errors, the status text and the state of the window are then compared.
 * Seams put into TFileStream watch the reads, which ties a status text to the table being read at
 * that moment. Tables are read first and the set-up follows, which builds the controls of the
 * pages; several tests stop the load just before or within that set-up.
 */
#include "UiTest.h"

#include "ModalWatcher.h"
#include "TFileStream.h"
#include "TListBox.h"
#include "krNationFrame.h"
#include "krStaffFrame.h"

#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>

#include <functional>
#include <vector>

#include <sys/stat.h>

namespace {

// Adds a check for a window without a savegame, shared by the tests whose load is refused or
// fails.
class LoadSequence : public UiTest {
protected:
    // The state in which the user can try again: "Load" enabled, tools disabled, pages hidden and
    // no file name in the title. The stream is not looked at here; tests that need it check it
    // themselves.
    void ExpectNotLoaded() {
        EXPECT_TRUE(MainForm->LoadItem->isEnabled());
        EXPECT_FALSE(MainForm->ToolsItem->menuAction()->isEnabled());
        EXPECT_TRUE(MainForm->MainPageControl->isHidden());
        EXPECT_EQ(MainForm->windowTitle(), "Korvane");
    }
};

// The common frame's controls, which every page has.
const char* const CommonControls[] = {"EditPanel", "SearchEdit", "BottomPanel", "btLoadAll",
                                      "edId",      "edName",     "btUpdate",    "ItemsList"};

// Some of each page's own controls, in page order; the staff page's on its
// "Staff", "Skills" and "Contract(s)" tabs.
const std::vector<const char*> OwnControls[] = {
    {"edStrength", "btListNation"},  {"edG0", "edCity"},         {"edAttraction"},
    {"edImportance", "btListStaff"}, {"edTrain", "btListStaff"}, {"edIntA", "edSkills0", "edWage1"},
    {"edReputation", "btListClub"},  {"edCap", "btStadium"},
};

// No frame has a control: none shows before a load has succeeded.
void ExpectNoFrameControls(const std::vector<TVirtualFrame*>& frames, const char* when) {
    // Looks for widgets of any name inside the frames; the searches by name below cover the whole
    // window, so a control placed outside its frame is found as well.
    for (std::size_t k = 0; k < frames.size(); ++k)
        EXPECT_TRUE(frames[k]->findChildren<QWidget*>().isEmpty()) << when << ", page " << k;
    for (const char* name : CommonControls)
        EXPECT_EQ(MainForm->findChild<QWidget*>(name), nullptr) << when << ": " << name;
    for (const std::vector<const char*>& names : OwnControls)
        for (const char* name : names)
            EXPECT_EQ(MainForm->findChild<QWidget*>(name), nullptr) << when << ": " << name;
}

// Each frame has each of its controls once.
void ExpectFrameControlsOnce(const std::vector<TVirtualFrame*>& frames, const char* when) {
    // k picks both the frame and its list of own controls, so the frames must come in page order
    // and be no more than the eight lists.
    for (std::size_t k = 0; k < frames.size(); ++k) {
        std::vector<const char*> names(std::begin(CommonControls), std::end(CommonControls));
        names.insert(names.end(), OwnControls[k].begin(), OwnControls[k].end());
        // A size of 0 means that the control was not built, 2 that it was built twice.
        for (const char* name : names)
            EXPECT_EQ(frames[k]->findChildren<QWidget*>(name).size(), 1)
                << when << ", page " << k << ": " << name;
    }
    // Eight in the whole window, one for each page, so none sits outside the frames.
    EXPECT_EQ(MainForm->findChildren<QWidget*>("ItemsList").size(), 8) << when;
}

// Each trigger uses up one queued answer: no file chosen, a path that does not exist, and a
// directory. All three end in the same plain message and none counts as an error.
TEST_F(LoadSequence, ACancelledDialogOrAMissingFileChangesNothing) {
    dialogs->openAnswers.push_back(std::nullopt);
    MainForm->LoadItem->trigger();
    dialogs->openAnswers.push_back("/tmp/korvane-there-is-no-such-file.sav");
    MainForm->LoadItem->trigger();
    dialogs->openAnswers.push_back("/tmp");
    MainForm->LoadItem->trigger();
    EXPECT_EQ(Messages(), QStringList(3, "Some problem occured. Try again."));
    EXPECT_TRUE(Errors().isEmpty());
    EXPECT_EQ(SavegameStream, nullptr);
    ExpectNotLoaded();
}

// Unlike a missing file, one that opens but ends too early is reported as an error.
TEST_F(LoadSequence, AFileShorterThanTheHeaderWordIsAReadError) {
    TempSavegame shortFile("\x03\x00");
    LoadFile(shortFile.Path());
    EXPECT_EQ(Errors(), QStringList{"Stream read error."});
    ExpectNotLoaded();
}

TEST_F(LoadSequence, AFileThatCannotBeOpenedForWritingIsNamedInTheError) {
    // A named pipe exists and may be read and written by its owner, yet it is no file to load
    // from, which brings out the error for opening.
    const std::string fifo = "/tmp/korvane-test-fifo.sav";
    // mkfifo fails when the path exists, so a pipe left by an earlier run has to go first.
    std::remove(fifo.c_str());
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    LoadFile(fifo);
    // Removed before the checks, so a failing one cannot leave the pipe behind.
    std::remove(fifo.c_str());
    EXPECT_EQ(Errors(), QStringList{QString::fromStdString("Cannot open file " + fifo + ".")});
    EXPECT_EQ(SavegameStream, nullptr);
    ExpectNotLoaded();
}

// The refused file differs from a good one in its header word alone. The second load shows that
// the refusal leaves nothing behind that blocks a later one.
TEST_F(LoadSequence, ACompressedSavegameIsRefusedAndAGoodOneLoadsAfterIt) {
    SavegameBuilder compressed = GenerateWorld(SmallWorld()).Builder();
    compressed.HeaderWord = 1;
    TempSavegame refused(compressed);
    LoadFile(refused.Path());
    EXPECT_EQ(Messages(), QStringList{"SaveGame MUST be uncompressed."});
    ExpectNotLoaded();

    Load(GenerateWorld(SmallWorld()));
    EXPECT_EQ(MainForm->windowTitle(), QString::fromStdString("Korvane - " + file->Path()));
    // An ASSERT, because the next line follows the pointer.
    ASSERT_NE(SavegameStream, nullptr);
    EXPECT_EQ(SavegameStream->FileName(), file->Path());
}

TEST_F(LoadSequence, ShowsEachStatusTextBeforeItsCollectionLoads) {
    // Each directory entry is read right after its status text is shown.
    struct StatusSeam : TStreamSeam {
        std::vector<std::pair<int64_t, QString>> seen;
        // Passes the read on unchanged, so watching does not alter the load.
        ssize_t Read(int fd, void* b, size_t n, int64_t pos) override {
            // The directory starts at byte 12 and holds 21 entries of 268 bytes. A read of 8 bytes
            // at 1352 gives (1352 - 12) / 268 = 5, the cities. The division drops the place within
            // the entry, and the length tells these reads from longer ones.
            if (pos >= 12 && pos < 12 + 268 * 21 && n == 8)
                seen.emplace_back((pos - 12) / 268, MainForm->StatusText());
            return TStreamSeam::Read(fd, b, n, pos);
        }
    } seam;
    // The seam is a local object, so it has to be taken out again before the test ends.
    TFileStream::SetSeam(&seam);
    Load(GenerateWorld(SmallWorld()));
    TFileStream::SetSeam(nullptr);
    // The order is that of loading, not of the directory: entry 14, the nations, comes before
    // entry 6, the clubs. Tables that belong together share a text, such as entries 2, 3 and 4.
    const std::vector<std::pair<int64_t, QString>> expected = {
        {0, "Loading Continents..."},      {1, "Loading Officials..."},
        {2, "Loading Names..."},           {3, "Loading Names..."},
        {4, "Loading Names..."},           {5, "Loading Cities..."},
        {14, "Loading Nations..."},        {6, "Loading Clubs..."},
        {9, "Loading Club Competions..."}, {16, "Loading Staff..."},
        {19, "Loading Staff..."},          {18, "Loading Staff..."},
        {17, "Loading Preferences..."},    {15, "Loading Stadiums..."},
    };
    EXPECT_EQ(seam.seen, expected);
    EXPECT_EQ(MainForm->StatusText(), "Savegame Loaded.");
}

TEST_F(LoadSequence, PaintsEveryStepsTextAtItsStep) {
    // What the status bar painted, in order: each step's text is on the
    // screen before its step runs, the load taking no other messages.
    struct PaintWatch : QObject {
        QStringList painted;
        // Keeps a text when it differs from the last one, since a label may be painted several
        // times with the same text. Returning false lets the label go on and paint itself.
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (event->type() == QEvent::Paint) {
                // The cast holds because the filter is installed on this one label.
                const QString text = static_cast<QLabel*>(watched)->text();
                if (!text.isEmpty() && (painted.isEmpty() || painted.constLast() != text))
                    painted << text;
            }
            return false;
        }
    } watch;
    auto* label = MainForm->MainStatusBar->findChild<QLabel*>("MainStatusText");
    ASSERT_NE(label, nullptr);
    label->installEventFilter(&watch);
    // The contract file is found by a walk that reads the directory in blocks.
    struct ContractSeam : TStreamSeam {
        QStringList during;
        ssize_t Read(int fd, void* b, size_t n, int64_t pos) override {
            // Starts at the first entry and is longer than one entry, which sets the block read of
            // the walk apart from the 8-byte reads of single entries.
            if (pos == 12 && n > 268)
                during << MainForm->StatusText();
            return TStreamSeam::Read(fd, b, n, pos);
        }
    } seam;
    TFileStream::SetSeam(&seam);
    Load(GenerateWorld(SmallWorld()));
    TFileStream::SetSeam(nullptr);
    // The last text may be painted only once events run again, so the filter stays on during this
    // wait.
    QTest::qWait(20);
    label->removeEventFilter(&watch);

    // "Loading Names..." and "Loading Staff..." stand here once although three tables are loaded
    // under each, because repeats are dropped.
    EXPECT_EQ(watch.painted,
              (QStringList{"Loading Continents...", "Loading Officials...", "Loading Names...",
                           "Loading Cities...", "Loading Nations...", "Loading Clubs...",
                           "Loading Club Competions...", "Loading Staff...", "Loading Contracts...",
                           "Loading Preferences...", "Loading Stadiums...", "Initializing...",
                           "Savegame Loaded."}));
    // One entry means that the walk began once, and that its own text was already set by then.
    EXPECT_EQ(seam.during, QStringList{"Loading Contracts..."});
}

TEST_F(LoadSequence, AFailingSetUpLeavesInitializingShown) {
    // A contract naming a person beyond the staff table cannot be mapped.
    World world = GenerateWorld(SmallWorld());
    ASSERT_FALSE(world.Contracts.empty());
    // Valid indexes run from 0 to size - 1, so size itself is the first one out of range.
    world.Contracts[0].StaffIndex = static_cast<int32_t>(world.Staff.size());
    Load(world);
    EXPECT_EQ(Errors(), QStringList{"Range check error."});
    // The tables have all been read by now. The text stays at the step that failed, and the pages
    // stay hidden.
    EXPECT_EQ(MainForm->StatusText(), "Initializing...");
    ExpectNotLoaded();
}

// Opening a menu shows each item's status tip, which must not clear the text.
TEST_F(LoadSequence, TheStatusTextSurvivesEveryMenu) {
    // Moves over every title in the bar and every item of the menus that can be opened, as a user
    // looking around would.
    auto browseMenus = [] {
        QMenuBar* bar = MainForm->krMainMenu;
        for (QAction* item : bar->actions()) {
            const QPoint at = bar->actionGeometry(item).center();
            QTest::mouseMove(bar, at);
            // After a failed load the tools menu is disabled, so it is passed over without a
            // click; a title without a menu would run its command if clicked.
            if (!item->menu() || !item->isEnabled())
                continue;
            QTest::mouseClick(bar, Qt::LeftButton, {}, at);
            QMenu* menu = item->menu();
            EXPECT_TRUE(menu->isVisible()) << item->text().toStdString();
            for (QAction* sub : menu->actions())
                QTest::mouseMove(menu, menu->actionGeometry(sub).center());
            // The menu has to close before the next title is clicked, as an open popup takes the
            // mouse.
            QTest::keyClick(menu, Qt::Key_Escape);
            QTest::qWait(10);
        }
    };

    const World world = GenerateWorld(SmallWorld());
    SavegameBuilder broken = world.Builder();
    // The staff table claims far more bytes than the file has, so the load stops at that step and
    // leaves its text standing.
    broken.Entries[Slot::Staff].Size = 0x7FFFFF00u;
    TempSavegame bad(broken);
    LoadFile(bad.Path());
    ASSERT_EQ(MainForm->StatusText(), "Loading Staff...");
    browseMenus();
    EXPECT_EQ(MainForm->StatusText(), "Loading Staff...");
    // A temporary message in a QStatusBar covers its normal widgets, so an empty one matters as
    // much as the label's text.
    EXPECT_EQ(MainForm->MainStatusBar->currentMessage(), "");

    Load(world);
    ASSERT_EQ(MainForm->StatusText(), "Savegame Loaded.");
    // Repeated after a good load, when the tools menu is enabled and gets opened too.
    browseMenus();
    EXPECT_EQ(MainForm->StatusText(), "Savegame Loaded.");
    EXPECT_TRUE(MainForm->findChild<QLabel*>("MainStatusText")->isVisible());
}

TEST_F(LoadSequence, ATableWithoutRecordsPastTheEndOfTheFileLoadsEmpty) {
    SavegameBuilder b = GenerateWorld(SmallWorld()).Builder();
    // Measured before the table is emptied, so length + 1000 lies past the end of the smaller file
    // as well.
    const uint32_t length = static_cast<uint32_t>(b.Build().size());
    b.Entry(Slot::Stadiums).Data.clear();
    b.Entry(Slot::Stadiums).Size = 0;
    b.Entry(Slot::Stadiums).Offset = length + 1000;
    Load(b);
    EXPECT_TRUE(Errors().isEmpty());
    EXPECT_EQ(MainForm->StatusText(), "Savegame Loaded.");
    // With a size of 0 there is nothing to read, so the offset past the end does no harm.
    EXPECT_EQ(cmStadiums.Count, 0);
    EXPECT_FALSE(MainForm->MainPageControl->isHidden());
}

TEST_F(LoadSequence, ALoadedSavegameShowsThePagesOnStaffWithEveryListEmpty) {
    Load(GenerateWorld(SmallWorld()));
    const QString title = QString::fromStdString("Korvane - " + file->Path());
    EXPECT_EQ(MainForm->windowTitle(), title);
    EXPECT_EQ(ApplicationTitle(), title);
    EXPECT_FALSE(MainForm->LoadItem->isEnabled());
    EXPECT_TRUE(MainForm->ToolsItem->menuAction()->isEnabled());
    EXPECT_FALSE(MainForm->MainPageControl->isHidden());
    EXPECT_EQ(MainForm->MainPageControl->currentWidget(), MainForm->SheetStaff);
    // Loading fills no list. A page shows its records only after something like "View All", and
    // until then its list and edit panel are hidden.
    for (TVirtualFrame* frame : Frames()) {
        EXPECT_EQ(frame->ItemsList->Count(), 0);
        EXPECT_TRUE(frame->ItemsList->isHidden());
        EXPECT_TRUE(frame->EditPanel->isHidden());
    }
    EXPECT_TRUE(Messages().isEmpty());
    EXPECT_TRUE(Errors().isEmpty());
}

// A refused contract file costs a message and no more: the load runs on to its last step and the
// pages appear.
TEST_F(LoadSequence, ARefusedContractFileIsReportedAndTheLoadGoesOn) {
    SavegameBuilder b = GenerateWorld(SmallWorld()).Builder();
    b.SetContracts(Slot::Contracts, {}, 7);
    Load(b);
    EXPECT_EQ(Messages(), QStringList{QString(ContractsRefused)});
    for (const auto& call : dialogs->calls) {
        if (call.kind == RecordingDialogs::Kind::Message) {
            EXPECT_EQ(call.caption, "Korvane") << "before the load ends the title is plain";
        }
    }
    EXPECT_EQ(MainForm->StatusText(), "Savegame Loaded.");
    EXPECT_FALSE(MainForm->MainPageControl->isHidden());
}

TEST_F(LoadSequence, AFailedLoadLeavesThePagesHiddenAndALaterOneLoadsAfresh) {
    const World world = GenerateWorld(SmallWorld());
    const SavegameBuilder good = world.Builder();
    // The length of the undamaged file, which the second case uses as the size of its staff table.
    const uint32_t length = static_cast<uint32_t>(good.Build().size());
    struct Case {
        const char* what;
        std::function<void(EmbeddedFile&)> spoil;
        QString error;
    } cases[] = {
        {"a staff table past the end of the file",
         [](EmbeddedFile& staff) { staff.Size = 0x7FFFFF00u; }, "Stream read error."},
        // Inside the file, but more than the bytes the tables before it leave.
        {"a staff table of the whole file",
         [&](EmbeddedFile& staff) {
             staff.Offset = 0;
             staff.Size = length;
         },
         "Out of memory."},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case, so that one kind of damage does not carry over into the
        // next.
        SavegameBuilder broken = good;
        c.spoil(broken.Entries[Slot::Staff]);
        TempSavegame bad(broken);
        const qsizetype before = Errors().size();
        LoadFile(bad.Path());
        // The errors of both cases gather in one list; mid(before) leaves those added by this
        // load. After one earlier error, before is 1 and the first entry is skipped.
        EXPECT_EQ(Errors().mid(before), QStringList{c.error}) << c.what;
        EXPECT_EQ(MainForm->StatusText(), "Loading Staff...") << c.what;
        ExpectNotLoaded();
    }

    Load(world);
    EXPECT_FALSE(MainForm->MainPageControl->isHidden());
    // Both failed loads had read tables before they stopped. Exact counts here show that none of
    // that was added to the good load.
    EXPECT_EQ(cmStaffs.Count, static_cast<int32_t>(world.Staff.size()));
    EXPECT_EQ(cmStaffs.DisplayNames.size(), world.Staff.size());
}

TEST_F(LoadSequence, StartUpAndALoadThatStopsBeforeItsSetUpBuildNoFrameControl) {
    const std::vector<TVirtualFrame*> frames = Frames();
    // The same page order as in OwnControls, which the helper for built controls relies on.
    const QWidget* sheets[] = {MainForm->SheetContinent, MainForm->SheetOfficial,
                               MainForm->SheetCity,      MainForm->SheetNation,
                               MainForm->SheetClub,      MainForm->SheetStaff,
                               MainForm->SheetClubComp,  MainForm->SheetStadium};
    // The frames themselves exist from start-up, each on its sheet at index k; it is their
    // controls that are still to come.
    for (std::size_t k = 0; k < frames.size(); ++k) {
        ASSERT_NE(frames[k], nullptr) << "page " << k;
        EXPECT_EQ(frames[k]->parentWidget(), sheets[k]) << "page " << k;
        EXPECT_EQ(MainForm->MainPageControl->indexOf(sheets[k]), static_cast<int>(k));
    }
    ExpectNoFrameControls(frames, "at start-up");

    // The load is stopped at three points, each later than the one before: without a file, at the
    // header, and at the last table.
    dialogs->openAnswers.push_back(std::nullopt);
    MainForm->LoadItem->trigger();
    ExpectNoFrameControls(frames, "after a cancelled dialog");

    SavegameBuilder compressed = GenerateWorld(SmallWorld()).Builder();
    compressed.HeaderWord = 1;
    TempSavegame refused(compressed);
    LoadFile(refused.Path());
    ExpectNoFrameControls(frames, "after a compressed savegame");

    SavegameBuilder broken = GenerateWorld(SmallWorld()).Builder();
    // The stadiums are the last table to be read, so this load gets as close to the set-up as it
    // can without entering it.
    broken.Entries[Slot::Stadiums].Size = 0x7FFFFF00u;
    TempSavegame bad(broken);
    LoadFile(bad.Path());
    ASSERT_EQ(MainForm->StatusText(), "Loading Stadiums...");
    ExpectNoFrameControls(frames, "after the last table failed");

    // Created before the trigger, because About is modal and needs someone to click "OK".
    ModalWatcher about(ModalWatcher::Click("OK"));
    MainForm->AboutItem->trigger();
    EXPECT_TRUE(about.Handled());
    ExpectNoFrameControls(frames, "after About");
    ExpectNotLoaded();
    // The same pointers as at the start, so no load has replaced a frame.
    EXPECT_EQ(Frames(), frames);
}

TEST_F(LoadSequence, TheFirstLoadToReachItsSetUpBuildsTheFramesOnceForTheRun) {
    // Person 0 cannot be shown: each handler that shows it shows its error once.
    World world = GenerateWorld(SmallWorld());
    world.Staff[0].NationIndex = 2;
    // No date can be made from year 0, so showing this person raises an error that can be counted.
    world.Staff[0].BirthDate.Year = 0;
    world.Nations[2].NumberOfStaff = 30;
    // A contract naming a person beyond the staff table stops the set-up.
    World failing = world;
    // Copied after the changes above, so the two worlds differ in this one contract.
    failing.Contracts[0].StaffIndex = static_cast<int32_t>(failing.Staff.size());

    const std::vector<TVirtualFrame*> frames = Frames();
    Load(failing);
    ASSERT_EQ(Errors(), QStringList{"Range check error."});
    ASSERT_EQ(MainForm->StatusText(), "Initializing...");
    // The controls are there although the set-up failed, so they are built before the contracts
    // are mapped.
    ExpectFrameControlsOnce(frames, "after a set-up that failed");
    // Pointers to all widgets of the window. Finding the same list after the second load means
    // that none was added or replaced.
    const QList<QWidget*> built = MainForm->findChildren<QWidget*>();

    Load(world);
    ASSERT_EQ(MainForm->StatusText(), "Savegame Loaded.");
    ExpectFrameControlsOnce(frames, "after the load");
    EXPECT_EQ(MainForm->findChildren<QWidget*>(), built);
    EXPECT_EQ(Frames(), frames);

    // The buttons are bound once: one error for one click.
    dialogs->calls.clear();
    MainForm->MainPageControl->setCurrentWidget(MainForm->SheetNation);
    TNationFrame* nation = MainForm->NationFrame;
    QTest::mouseClick(nation->btLoadAll, Qt::LeftButton);
    nation->ShowItem(2);
    // Ensures that nation 2, to which person 0 belongs, is the one whose staff the button lists.
    ASSERT_EQ(nation->ShownRecord(), 2);
    QTest::mouseClick(nation->btListStaff, Qt::LeftButton);
    // A handler connected again by the second load would run twice and leave two errors here.
    EXPECT_EQ(Errors(), QStringList{"Invalid argument to date encode."});
    // The error comes up before the change of page, so the user stays where the button is.
    EXPECT_EQ(MainForm->MainPageControl->currentWidget(), MainForm->SheetNation);
    dialogs->calls.clear();
    MainForm->MainPageControl->setCurrentWidget(MainForm->SheetStaff);
    // The same count for a button of the common frame, here on the staff page, where "View All"
    // runs into person 0 as well.
    QTest::mouseClick(MainForm->StaffFrame->btLoadAll, Qt::LeftButton);
    EXPECT_EQ(Errors(), QStringList{"Invalid argument to date encode."});
}

TEST_F(LoadSequence, ClosingTheWindowReleasesTheSavegame) {
    Load(GenerateWorld(SmallWorld()));
    ASSERT_NE(SavegameStream, nullptr);
    // Exit closes the window, and the stream must be gone by the time the trigger returns.
    MainForm->ExitItem->trigger();
    EXPECT_EQ(SavegameStream, nullptr);
    EXPECT_TRUE(Errors().isEmpty());
}

// No stream is open and no page has controls yet, so closing must not depend on either.
TEST_F(LoadSequence, ClosingBeforeAnyLoadEndsWithoutError) {
    MainForm->close();
    EXPECT_TRUE(Errors().isEmpty());
}

} // namespace
