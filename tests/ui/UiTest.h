#pragma once

#include "QtPrinters.h"
#include "RecordingDialogs.h"
#include "TempSavegame.h"
#include "WorldGenerator.h"
#include "krMain.h"
#include "krStartUp.h"
#include "krVirtualFrame.h"

#include <QAction>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

// A small world that loads in a blink but has every kind of record.
inline WorldSpec SmallWorld(uint32_t seed = 7) {
    WorldSpec s;
    s.Seed = seed;
    s.Continents = 3;
    s.Nations = 6;
    s.Cities = 20;
    s.Stadiums = 12;
    s.ClubComps = 12;
    s.Clubs = 18;
    s.Officials = 10;
    s.People = 120;
    s.Players = 80;
    s.NonPlayers = 30;
    s.Preferences = 90;
    s.Contracts = 100;
    s.FirstNames = 40;
    s.SecondNames = 60;
    s.CommonNames = 10;
    return s;
}

// Every screen test starts the program afresh, answers its dialogs from a
// script and loads savegames through "File" > "Load".
class UiTest : public ::testing::Test {
protected:
    std::unique_ptr<RecordingDialogs> dialogs;
    std::unique_ptr<TempSavegame> file;

    void SetUp() override {
        dialogs = std::make_unique<RecordingDialogs>();
        StartUp();
        MainForm->show();
    }
    void TearDown() override {
        ShutDownWindows();
        CloseSavegame();
        dialogs.reset();
    }

    // Loads a savegame through the menu, as the user does.
    void Load(const SavegameBuilder& builder) {
        file = std::make_unique<TempSavegame>(builder);
        LoadFile(file->Path());
    }
    void Load(const World& world) { Load(world.Builder()); }
    void LoadFile(const std::string& path) {
        dialogs->openAnswers.push_back(QString::fromStdString(path));
        MainForm->LoadItem->trigger();
    }

    QStringList Messages() const { return dialogs->Texts(RecordingDialogs::Kind::Message); }
    QStringList Errors() const { return dialogs->Texts(RecordingDialogs::Kind::Error); }

    // The eight record frames, in page order.
    static std::vector<TVirtualFrame*> Frames();

    static void SearchFor(TVirtualFrame* frame, const QString& text);
    // The character of `first` (a blank aside) that the most of `count` lines
    // hold, and how many lines hold it: a search for it lists that many.
    static std::pair<QChar, int> MostHeldCharacter(const QString& first, int count,
                                                   const std::function<QString(int)>& line);

    template <typename Rec> static std::string Bytes(const Rec& r) {
        return std::string(reinterpret_cast<const char*>(&r), sizeof r);
    }
    // A savegame's bytes with record `index` of the table at `dataOffset` replaced.
    template <typename Rec>
    static std::string WithRecord(std::string file, int32_t dataOffset, size_t index,
                                  const Rec& r) {
        file.replace(static_cast<size_t>(dataOffset) + index * sizeof r, sizeof r, Bytes(r));
        return file;
    }
    // The bytes of the savegame the program has open, wherever its name now leads.
    static std::string OpenFileBytes();
    // The ways a savegame stops taking a whole Save after the load: cut to
    // the size `cutTo` gives once the load has run, a copy renamed over it,
    // deleted.
    struct FileChange {
        const char* what;
        std::function<void(const TempSavegame&)> change;
    };
    static std::vector<FileChange> FileChanges(const char* cut, std::function<off_t()> cutTo);
    // Runs `write` on the changed file, and expects "Stream write error." and
    // no byte of the open file, or of the file at its name, changed.
    void ExpectWritesNothing(const std::function<void()>& write);
    // Equal files, or where they first differ (a whole savegame is too long to print).
    static ::testing::AssertionResult SameBytes(const std::string& actual,
                                                const std::string& expected);
};
