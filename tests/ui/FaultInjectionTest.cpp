// The savegame's reads and writes failing under the program, through the
// stream's seam: a load stops with its error and shows nothing, a Save that
// cannot write says so, and nothing lands outside the record being saved.
#include "RecordWrites.h"

#include "TListBox.h"
#include "krNationFrame.h"

#include <QMenu>
#include <QPushButton>
#include <QTabWidget>

namespace {

const QString ReadError = "Stream read error.";
const QString WriteError = "Stream write error.";

class FaultInjection : public RerunTest {
protected:
    World world = GenerateWorld(SmallWorld(5));

    void ExpectNotLoaded() {
        EXPECT_TRUE(MainForm->MainPageControl->isHidden());
        EXPECT_TRUE(MainForm->LoadItem->isEnabled());
        EXPECT_FALSE(MainForm->ToolsItem->menuAction()->isEnabled());
        EXPECT_EQ(MainForm->windowTitle(), "Korvane");
    }
    void ExpectLoadedWhole() {
        EXPECT_EQ(NewErrors(), QStringList{});
        EXPECT_FALSE(MainForm->MainPageControl->isHidden());
        EXPECT_EQ(cmContinents.Count, static_cast<int32_t>(world.Continents.size()));
        EXPECT_EQ(cmNames.CommonNames.Count, static_cast<int32_t>(world.CommonNames.size()));
        EXPECT_EQ(cmNations.Count, static_cast<int32_t>(world.Nations.size()));
        EXPECT_EQ(cmStaffs.NonPlayers.Count, static_cast<int32_t>(world.NonPlayers.size()));
        EXPECT_EQ(cmContracts.Count, static_cast<int32_t>(world.Contracts.size()));
        EXPECT_EQ(cmStadiums.Count, static_cast<int32_t>(world.Stadiums.size()));
        EXPECT_EQ(cmStaffs.DisplayNames.size(), world.Staff.size());
    }
    // Writes the world's savegame and loads it once, watching every read.
    std::vector<RecordingSeam::Call> ReadsOfAGoodLoad() {
        file = std::make_unique<TempSavegame>(world.Builder());
        RecordingSeam seam;
        LoadFile(file->Path());
        ExpectLoadedWhole();
        return seam.Reads;
    }
    // Lists a page and shows record p as a click on its line does.
    TVirtualFrame* Show(int page, int32_t p) {
        TVirtualFrame* frame = Frames()[static_cast<size_t>(page)];
        MainForm->MainPageControl->setCurrentIndex(page);
        QTest::mouseClick(frame->btLoadAll, Qt::LeftButton);
        frame->ItemsList->SetItemIndex(p);
        emit frame->ItemsList->Click();
        EXPECT_EQ(frame->ShownRecord(), p);
        return frame;
    }
};

// Every read of the load sequence in turn: the header word, each directory
// entry, each table's records, the walk to the contract file and its header.
TEST_F(FaultInjection, AReadThatFailsAnywhereInTheLoadStopsItAndALaterAttemptLoadsWhole) {
    const std::vector<RecordingSeam::Call> reads = ReadsOfAGoodLoad();
    ASSERT_GT(reads.size(), 25u);
    const std::string before = file->Bytes();
    for (size_t n = 1; n <= reads.size(); ++n) {
        SCOPED_TRACE("read " + std::to_string(n) + " at " + std::to_string(reads[n - 1].Position));
        StartAgain();
        RecordingSeam seam;
        seam.FailRead = static_cast<int>(n);
        LoadFile(file->Path());
        EXPECT_EQ(NewErrors(), QStringList{ReadError});
        EXPECT_TRUE(Messages().isEmpty()) << Messages().join("; ").toStdString();
        ExpectNotLoaded();
        EXPECT_TRUE(seam.Writes.empty());

        seam.FailRead = 0;
        LoadFile(file->Path());
        ExpectLoadedWhole();
        EXPECT_TRUE(seam.Writes.empty());
        EXPECT_EQ(file->Bytes(), before);
    }
}

// A read of records, or of the header word, that delivers less than it was
// asked for is the file ending early.
TEST_F(FaultInjection, ARecordReadThatComesUpShortStopsTheLoad) {
    const std::vector<RecordingSeam::Call> reads = ReadsOfAGoodLoad();
    const int64_t directoryEnd = 12 + 268 * 21;
    int cut = 0;
    for (size_t n = 1; n <= reads.size(); ++n) {
        const RecordingSeam::Call& r = reads[n - 1];
        // Directory reads take what the file holds: one that comes up short is
        // the file ending inside the directory, which is no error.
        if (r.Position >= 12 && r.Position < directoryEnd)
            continue;
        SCOPED_TRACE("read " + std::to_string(n) + " at " + std::to_string(r.Position));
        ++cut;
        StartAgain();
        RecordingSeam seam;
        seam.FailRead = static_cast<int>(n);
        seam.ShortBy = 1;
        LoadFile(file->Path());
        EXPECT_EQ(NewErrors(), QStringList{ReadError});
        ExpectNotLoaded();
        EXPECT_TRUE(seam.Writes.empty());
    }
    EXPECT_GE(cut, 14) << "the header word and every table's records";
}

enum class Action { Save, OpenForManage, OpenAllNations };

// One Save or tool, and the write of it that is made to fail.
struct WriteCase {
    const char* what;
    Action action;
    int page;
    int32_t record;
    int failing; // which of its writes fails, from 1
};

void PrintTo(const WriteCase& c, std::ostream* os) {
    *os << c.what;
}

// Person 78 has a player part, a non-player part, a preference record and
// two contracts (set up below), so their Save writes six records.
const WriteCase WriteCases[] = {
    {"continent", Action::Save, Continent, 2, 1},
    {"official", Action::Save, Official, 4, 1},
    {"city", Action::Save, City, 7, 1},
    {"nation", Action::Save, Nation, 3, 1},
    {"club", Action::Save, Club, 5, 1},
    {"person", Action::Save, Staff, 78, 1},
    {"player part", Action::Save, Staff, 78, 2},
    {"non-player part", Action::Save, Staff, 78, 3},
    {"preference", Action::Save, Staff, 78, 4},
    {"main contract", Action::Save, Staff, 78, 5},
    {"second contract", Action::Save, Staff, 78, 6},
    {"club competition", Action::Save, ClubComp, 9, 1},
    {"stadium", Action::Save, Stadium, 11, 1},
    {"Open for Manage", Action::OpenForManage, Nation, 4, 1},
    {"first nation of Open All Nations", Action::OpenAllNations, Nation, -1, 1},
    {"third nation of Open All Nations", Action::OpenAllNations, Nation, -1, 3},
};

class FailingWrite : public FaultInjection,
                     public ::testing::WithParamInterface<std::tuple<WriteCase, size_t>> {
protected:
    void SetUp() override {
        FaultInjection::SetUp();
        world.Contracts[78].StaffIndex = 78;
        world.Contracts[90].StaffIndex = 78;
    }
    void Press(const WriteCase& c) {
        switch (c.action) {
        case Action::Save:
            Frames()[static_cast<size_t>(c.page)]->btUpdate->click();
            break;
        case Action::OpenForManage:
            MainForm->NationFrame->btOpenManage->click();
            break;
        case Action::OpenAllNations:
            dialogs->confirmAnswers.push_back(true);
            MainForm->OpenAllNationsforManagementItem->trigger();
            break;
        }
    }
    std::vector<RecordRef> Expected(const WriteCase& c) const {
        if (c.action != Action::OpenAllNations)
            return SaveRecords(c.page, c.record);
        std::vector<RecordRef> nations;
        for (int32_t i = 0; i < cmNations.Count; ++i)
            if (cmNations.Items[static_cast<size_t>(i)].ContinentIndex >= 0)
                nations.push_back({"nation", i});
        return nations;
    }
};

TEST_P(FailingWrite, IsReportedAndLandsNowhereButOnTheRecordBeingSaved) {
    const auto& [c, shortBy] = GetParam();
    Load(world);
    if (c.action != Action::OpenAllNations)
        Show(c.page, c.record);
    const std::vector<RecordRef> expected = Expected(c);
    ASSERT_GE(expected.size(), static_cast<size_t>(c.failing));
    const std::string before = file->Bytes();
    RecordingSeam seam;
    seam.FailWrite = c.failing;
    seam.ShortBy = shortBy;
    Press(c);

    EXPECT_EQ(NewErrors(), QStringList{WriteError});
    EXPECT_TRUE(Messages().isEmpty()) << "the user is told nothing else";
    // The writes before the failing one, the failing one, and no further.
    const std::vector<RecordRef> written = Written(seam);
    const auto reached = static_cast<size_t>(c.failing);
    ASSERT_GE(written.size(), reached);
    EXPECT_EQ(std::vector<RecordRef>(written.begin(), written.begin() + c.failing),
              std::vector<RecordRef>(expected.begin(), expected.begin() + c.failing));
    // A cut write comes back for its rest, which is refused.
    EXPECT_EQ(seam.Writes.size(), reached + (shortBy ? 1 : 0));

    std::string after = file->Bytes();
    ASSERT_EQ(after.size(), before.size());
    for (const RecordingSeam::Call& w : seam.Writes)
        std::memcpy(after.data() + w.Position, before.data() + w.Position, w.Count);
    EXPECT_TRUE(after == before) << "bytes outside the records being saved changed";

    // The same Save afterwards writes every record in full.
    seam.FailWrite = 0;
    const size_t from = seam.Writes.size();
    Press(c);
    EXPECT_EQ(NewErrors(), QStringList{});
    EXPECT_EQ(Written(seam, from), expected);
}

INSTANTIATE_TEST_SUITE_P(EveryKindOfRecord, FailingWrite,
                         ::testing::Combine(::testing::ValuesIn(WriteCases),
                                            ::testing::Values(size_t{0}, size_t{1})),
                         [](const auto& info) {
                             std::string name = std::get<0>(info.param).what;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name + (std::get<1>(info.param) ? "_CutShort" : "_Refused");
                         });

// Another program shortens the file after the load: a record no longer fits,
// so the Save is refused whole, even where the records before it would fit,
// and the file keeps the length it has.
TEST_F(FaultInjection, ASaveIntoAFileShortenedSinceTheLoadIsRefusedAndGrowsNothing) {
    struct Case {
        const char* what;
        int page;
        int32_t record;
        std::function<int64_t()> cutAt; // the file's new length
    } cases[] = {
        {"the continent's last byte", Continent, 1,
         [] { return cmContinents.DataOffset + 2 * 198 - 1; }},
        {"the nation's second half", Nation, 5,
         [] { return cmNations.DataOffset + 5 * 290 + 145; }},
        {"the stadium's table", Stadium, 0, [] { return cmStadiums.DataOffset; }},
        {"the person's player part", Staff, 10,
         [] { return cmStaffs.Players.DataOffset + 10 * 70 + 69; }},
        {"everything from the person on", Staff, 30, [] { return cmStaffs.DataOffset + 30 * 110; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartAgain();
        Load(world);
        Show(c.page, c.record);
        const int64_t length = c.cutAt();
        file->Truncate(length);
        const std::string before = file->Bytes();
        RecordingSeam seam;
        Frames()[static_cast<size_t>(c.page)]->btUpdate->click();
        EXPECT_EQ(NewErrors(), QStringList{WriteError});
        EXPECT_TRUE(seam.Writes.empty());
        const std::string after = file->Bytes();
        EXPECT_EQ(static_cast<int64_t>(after.size()), length);
        EXPECT_TRUE(after == before);
    }
}

} // namespace
