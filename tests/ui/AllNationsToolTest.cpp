/*
 * Drives the main form's menu action that opens nations for management and checks the outcome in
 * the file, in memory and in the recorded writes. The fixture loads a world with staff counts
 * around 151 and two nations without a continent. Each test queues the answer to the confirmation
 * before it triggers the action, since the answer is needed while the action runs.
 */
#include "UiTest.h"

#include "RecordingSeam.h"
#include "krStore.h"

#include <QMenu>

namespace {

class AllNationsTool : public UiTest {
protected:
    World world = GenerateWorld(SmallWorld());

    void SetUp() override {
        UiTest::SetUp();
        // The counts sit on both sides of the limit: 150 is raised, 151 and 200 are not.
        const int32_t counts[] = {100, 151, 200, 0, -5, 150};
        for (size_t i = 0; i < world.Nations.size(); ++i) {
            world.Nations[i].NumberOfStaff = counts[i % 6];
            world.Nations[i].ContinentIndex = static_cast<int32_t>(i % 3);
        }
        // Any negative index means no continent, not just -1. Nation 4 has a count of -5, which
        // would be raised to 151 if only -1 counted as none.
        world.Nations[1].ContinentIndex = -1;
        world.Nations[4].ContinentIndex = -7;
        Load(world);
    }
    int32_t StaffCountInFile(size_t nation) const {
        int32_t n = 0;
        // A nation record takes 290 bytes with the staff count at byte 136, so nation 2 is read at
        // DataOffset + 716.
        std::memcpy(&n, file->Bytes().data() + cmNations.DataOffset + 290 * nation + 136, 4);
        return n;
    }
};

TEST_F(AllNationsTool, CancelChangesAndWritesNothing) {
    const std::string before = file->Bytes();
    RecordingSeam seam;
    dialogs->confirmAnswers.push_back(false);
    MainForm->OpenAllNationsforManagementItem->trigger();
    EXPECT_EQ(dialogs->Texts(RecordingDialogs::Kind::Confirm),
              QStringList{"All nation will be avaliable for manage. Continue?"});
    EXPECT_TRUE(seam.Writes.empty());
    EXPECT_EQ(file->Bytes(), before);
    EXPECT_EQ(cmNations.Items[0].NumberOfStaff, 100);
}

TEST_F(AllNationsTool, OkRaisesEveryCountBelow151OfANationWithAContinentAndWritesEachOfThem) {
    const std::string before = file->Bytes();
    RecordingSeam seam;
    dialogs->confirmAnswers.push_back(true);
    MainForm->OpenAllNationsforManagementItem->trigger();

    std::vector<int64_t> written;
    for (const auto& w : seam.Writes) {
        EXPECT_EQ(w.Count, 290u);
        // The division turns a file position into a nation index: DataOffset + 870 gives 3.
        written.push_back((w.Position - cmNations.DataOffset) / 290);
    }
    EXPECT_EQ(written, (std::vector<int64_t>{0, 2, 3, 5}))
        << "nations without a continent are not written";
    const int32_t expected[] = {151, 151, 200, 151, -5, 151};
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(StaffCountInFile(i), expected[i]) << "nation " << i;

    // Nothing but the staff counts changed in the file.
    std::string after = file->Bytes();
    // The old counts are put back into the copy, so the comparison covers the bytes outside these
    // six fields.
    for (size_t i = 0; i < 6; ++i)
        std::memcpy(after.data() + cmNations.DataOffset + 290 * i + 136,
                    before.data() + cmNations.DataOffset + 290 * i + 136, 4);
    EXPECT_EQ(after, before);
    EXPECT_TRUE(Messages().isEmpty());
    EXPECT_TRUE(Errors().isEmpty());
}

TEST_F(AllNationsTool, ASecondRunWritesTheSameNationsAndChangesNothing) {
    dialogs->confirmAnswers = {true, true};
    MainForm->OpenAllNationsforManagementItem->trigger();
    const std::string once = file->Bytes();
    // Made after the first run, so it holds the second run's writes alone: a nation already at 151
    // or more is still written.
    RecordingSeam seam;
    MainForm->OpenAllNationsforManagementItem->trigger();
    EXPECT_EQ(seam.Writes.size(), 4u);
    EXPECT_EQ(file->Bytes(), once);
}

TEST_F(AllNationsTool, AFailingWriteIsReportedNotPassedOverInSilence) {
    RecordingSeam seam;
    seam.FailWrite = 2;
    dialogs->confirmAnswers.push_back(true);
    MainForm->OpenAllNationsforManagementItem->trigger();
    EXPECT_EQ(Errors(), QStringList{"Stream write error."});
    // The failing write is recorded too, hence 2 and not 1.
    EXPECT_EQ(seam.Writes.size(), 2u) << "the tool stops at the failing write";
}

// The tool writes every nation or none: a file that cannot take them all
// gets none, and no count is raised in memory either.
TEST_F(AllNationsTool, ARunTheFileCannotTakeWholeRaisesNoCountAndWritesNothing) {
    // Nations 0, 2 and 3 would still fit.
    for (const FileChange& c : FileChanges("shortened to end inside the last nation written",
                                           [] { return cmNations.DataOffset + 290 * 5 + 136; })) {
        SCOPED_TRACE(c.what);
        StartUp();
        MainForm->show();
        dialogs->calls.clear();
        Load(world);
        // The file changes only after loading, so the table in memory still holds all six nations.
        c.change(*file);
        dialogs->confirmAnswers.push_back(true);
        ExpectWritesNothing([] { MainForm->OpenAllNationsforManagementItem->trigger(); });
        const int32_t counts[] = {100, 151, 200, 0, -5, 150};
        for (size_t i = 0; i < 6; ++i)
            EXPECT_EQ(cmNations.Items[i].NumberOfStaff, counts[i]) << "nation " << i;
    }
}

} // namespace
