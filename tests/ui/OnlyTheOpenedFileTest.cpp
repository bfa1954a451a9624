#include "UiTest.h"

#include "ModalWatcher.h"
#include "QtDialogs.h"
#include "TListBox.h"
#include "TRxCalcEdit.h"
#include "krCityFrame.h"
#include "krStaffFrame.h"
#include "krStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sys/stat.h>

// The program writes into the savegame the user opened and into nothing else.
namespace {

class OnlyTheOpenedFile : public UiTest {};

TEST_F(OnlyTheOpenedFile, ASavegameThatNobodyMayWriteIsRefusedAtTheLoad) {
    file = std::make_unique<TempSavegame>(GenerateWorld(SmallWorld()).Builder());
    ASSERT_EQ(::chmod(file->Path().c_str(), 0444), 0);
    LoadFile(file->Path());
    EXPECT_EQ(Errors(),
              QStringList{QString::fromStdString("Cannot open file " + file->Path() + ".")});
    // A refused load leaves the window as before: no stream, no pages, and "Load" still enabled so
    // another file can be tried.
    EXPECT_EQ(SavegameStream, nullptr);
    EXPECT_TRUE(MainForm->MainPageControl->isHidden());
    EXPECT_TRUE(MainForm->LoadItem->isEnabled());
}

// Creates the file or replaces its content. It returns void because ASSERT_NE needs that; a failed
// assert leaves only this function, not its caller.
void PutAt(const std::string& path, const std::string& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

// Once the savegame's name stands for another file, or for none, a Save would
// go into a file that vanishes when the program closes: it is refused whole.
TEST_F(OnlyTheOpenedFile, SaveWritesOnlyIntoTheFileTheUserOpened) {
    using Change = std::function<void(const std::string& path, const std::string& away,
                                      const std::string& bytes)>;
    // `change` runs between load and Save; `written` says whether that Save must still reach the
    // opened file.
    struct Case {
        const char* what;
        Change change;
        bool written;
    } cases[] = {
        {"a copy renamed over it",
         [](const std::string& path, const std::string& away, const std::string& bytes) {
             // The rename swaps the name over to a second file with equal bytes, while the stream
             // keeps the first one, which then has no name at all.
             PutAt(away, bytes);
             std::rename(away.c_str(), path.c_str());
         },
         false},
        {"deleted",
         [](const std::string& path, const std::string&, const std::string&) {
             std::remove(path.c_str());
         },
         false},
        {"renamed away",
         [](const std::string& path, const std::string& away, const std::string&) {
             // The opened file still has a name, though not the old one, so its data outlives the
             // program and the Save goes through.
             std::rename(path.c_str(), away.c_str());
         },
         true},
    };
    World world = GenerateWorld(SmallWorld());
    // Must differ from the 12 entered below, or a Save that wrote nothing would look like one that
    // worked.
    world.Cities[0].Attraction = 5;
    for (const Case& c : cases) {
        StartUp();
        MainForm->show();
        dialogs->calls.clear();
        Load(world);
        // Read before the change, because afterwards the path may name another file or none.
        const std::string loaded = file->Bytes();
        const std::string away = file->Path() + ".away";
        c.change(file->Path(), away, loaded);

        TCityFrame* frame = MainForm->CityFrame;
        MainForm->MainPageControl->setCurrentWidget(MainForm->SheetCity);
        QTest::mouseClick(frame->btLoadAll, Qt::LeftButton);
        ASSERT_EQ(frame->ShownRecord(), 0);
        frame->edAttraction->SetValue(12);
        QTest::mouseClick(frame->btUpdate, Qt::LeftButton);

        EXPECT_EQ(Errors(), c.written ? QStringList{} : QStringList{"Stream write error."})
            << c.what;
        std::string saved = loaded;
        // Record 0 starts at DataOffset itself, so no record size is added: with an offset of
        // 1000, byte 1051 would go from 5 to 12.
        saved[static_cast<size_t>(cmCities.DataOffset) + 51] = 12; // the city's Attraction
        // Read through the open stream, as in no case does the path still lead to the opened file.
        // Comparing everything also catches a stray write elsewhere.
        std::string open(loaded.size(), '\0');
        SavegameStream->Seek(0);
        SavegameStream->ReadBuffer(open.data(), open.size());
        EXPECT_TRUE(SameBytes(open, c.written ? saved : loaded)) << c.what;
        // Holds only for the copy renamed over the savegame; the other two cases leave nothing at
        // the path.
        if (QFile::exists(QString::fromStdString(file->Path()))) {
            EXPECT_TRUE(SameBytes(file->Bytes(), loaded)) << c.what << ": the copy is untouched";
        }
        std::remove(away.c_str());
    }
}

// A person's Save writes all of their records or none: once the file cannot
// take one of them, not even the person's own record goes in.
TEST_F(OnlyTheOpenedFile, APersonsSaveThatTheFileCannotTakeWholeWritesNoneOfIt) {
    constexpr int32_t p = 40;
    World world = GenerateWorld(SmallWorld());
    TcmStaffRec& person = world.Staff[p];
    person.PlayerDataIndex = 70;
    person.NonPlayerDataIndex = 20;
    person.PreferencesIndex = 60;
    person.InternationalCaps = 3;
    for (TcmContractRec& c : world.Contracts)
        if (c.StaffIndex == p)
            c.StaffIndex = -1;
    world.Contracts[10].StaffIndex = p;
    world.Contracts[50].StaffIndex = p;

    // The player table is the file's last, so the person's own record, the
    // non-player part, the preference and the contracts still fit.
    const auto changes = FileChanges("shortened to end inside the person's player record",
                                     [] { return cmStaffs.Players.DataOffset + 70 * 70 + 35; });
    for (const FileChange& c : changes) {
        SCOPED_TRACE(c.what);
        StartUp();
        MainForm->show();
        dialogs->calls.clear();
        Load(world);
        TStaffFrame* frame = MainForm->StaffFrame;
        MainForm->MainPageControl->setCurrentWidget(MainForm->SheetStaff);
        QTest::mouseClick(frame->btLoadAll, Qt::LeftButton);
        frame->ItemsList->SetItemIndex(p);
        emit frame->ItemsList->Click();
        ASSERT_EQ(frame->ShownRecord(), p);
        ASSERT_EQ(frame->edIntA->Value(), 3);
        ASSERT_GE(cmStaffs.MainContract[p], 0);
        ASSERT_GE(cmStaffs.SecondContract[p], 0);

        c.change(*file);
        frame->edIntA->SetValue(4);
        ExpectWritesNothing([frame] { QTest::mouseClick(frame->btUpdate, Qt::LeftButton); });
        EXPECT_EQ(cmStaffs.Items[p].InternationalCaps, 4) << "what Save copied stays in memory";
    }
}

// ---- the open dialog leaves nothing behind -----------------------------------

constexpr const char* ChildSavegame = "KORVANE_LOAD_THROUGH_THE_OPEN_DIALOG";

// The child's part: "File" > "Load" with Qt's own open dialog, answered as
// the user does; ends the process, with 0 when the savegame loaded.
[[noreturn]] void LoadThroughTheOpenDialog(const QString& savegame) {
    // Only the open dialog is real. Other dialogs are still recorded, so an error box shows up in
    // `calls` and fails the load.
    struct RealOpenDialog : RecordingDialogs {
        std::optional<QString> OpenFile() override { return QtDialogs().OpenFile(); }
    } dialogs;
    StartUp();
    MainForm->show();
    // Has to exist before the trigger, which blocks in the modal dialog until this callback has
    // answered it.
    ModalWatcher watcher([&](QWidget* modal) {
        if (auto* name = modal->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
            name->setText(savegame);
            QTest::keyClick(name, Qt::Key_Return);
        }
    });
    MainForm->LoadItem->trigger();
    const bool loaded =
        watcher.Handled() && !MainForm->MainPageControl->isHidden() && dialogs.calls.empty();
    ShutDownWindows();
    CloseSavegame();
    // Skips static destructors and the test framework's own reporting, so windows and savegame are
    // closed by hand first and the exit code carries the verdict.
    std::_Exit(loaded ? 0 : 1);
}

// Every file and folder under `dir`, relative to it.
QStringList Listing(const QString& dir) {
    QStringList names;
    // Hidden entries count too: a file .config/x is listed as ".config" and ".config/x".
    QDirIterator it(dir, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        names << QDir(dir).relativeFilePath(it.next());
    names.sort();
    return names;
}

// Qt fixes its settings paths on first use, so the load runs in a process of
// its own, this test's binary again, with a HOME and XDG_CONFIG_HOME of its own.
TEST(OpenDialogTest, ALoadLeavesNothingInTheUsersFolders) {
    // Only the child has this variable set. The call never returns, so the child does not go on to
    // start a child of its own.
    if (const char* savegame = std::getenv(ChildSavegame))
        LoadThroughTheOpenDialog(QString::fromLocal8Bit(savegame));

    const QByteArray planted = "[FileDialog]\nhistory=file:///tmp\n";
    // Without a settings file none may appear; with one, it must keep its exact bytes.
    for (const bool settingsThere : {false, true}) {
        QTemporaryDir root;
        ASSERT_TRUE(root.isValid());
        const QString home = root.filePath(QStringLiteral("home"));
        const QString config = root.filePath(QStringLiteral("config"));
        ASSERT_TRUE(QDir().mkpath(home) && QDir().mkpath(config));
        if (settingsThere) {
            QFile conf(config + QStringLiteral("/QtProject.conf"));
            ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
            conf.write(planted);
        }
        // Lies beside the two folders, not inside them, so it stays out of both listings.
        const QString savegame = root.filePath(QStringLiteral("game.sav"));
        PutAt(savegame.toStdString(), GenerateWorld(SmallWorld()).Builder().Build());

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home);
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
        // What a library keeps of its own goes below HOME then.
        for (const char* name : {"XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
            env.remove(QString::fromLatin1(name));
        env.insert(QString::fromLatin1(ChildSavegame), savegame);
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        QProcess child;
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        // The filter is built from the running test's own names, so the child runs this test alone
        // and a renaming needs no change here.
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=%1.%2")
                         .arg(QString::fromLatin1(test->test_suite_name()),
                              QString::fromLatin1(test->name()))});
        ASSERT_TRUE(child.waitForFinished(120000));
        EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(child.exitCode(), 0) << child.readAll().toStdString();

        EXPECT_EQ(Listing(home), QStringList{});
        EXPECT_EQ(Listing(config),
                  settingsThere ? QStringList{QStringLiteral("QtProject.conf")} : QStringList{});
        if (settingsThere) {
            QFile conf(config + QStringLiteral("/QtProject.conf"));
            ASSERT_TRUE(conf.open(QIODevice::ReadOnly));
            EXPECT_EQ(conf.readAll(), planted) << "a settings file there is left as it was";
        }
    }
}

} // namespace
