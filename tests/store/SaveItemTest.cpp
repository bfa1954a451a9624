/*
 * Checks that saving one continent rewrites that record's bytes in the file and nothing else. The
 * tests build a savegame with records at a known offset, load it, call SaveItem and compare the
 * file's bytes or the writes caught by a RecordingSeam. Bad indexes and failed writes must surface
 * as error texts.
 */
#include "RecordingSeam.h"
#include "StoreTest.h"

namespace {

class SaveItem : public StoreTest {
protected:
    // Continents whose records begin at file offset 50000.
    SavegameBuilder ContinentsAt50000(int count) {
        SavegameBuilder b;
        b.SetRecords(0, Records<TcmContinentRec>(count, [](TcmContinentRec& r, int i) {
                         // The fill must come before the ID, which it would otherwise overwrite; a
                         // different byte per record makes a write to the wrong place show.
                         std::memset(&r, 0x40 + i, sizeof r);
                         r.ID = i;
                     }));
        b.Entry(0).Gap = 50000 - DirEntryPos(b.DirectorySlots);
        return b;
    }
};

TEST_F(SaveItem, WritesExactlyItsRecordsBytes) {
    SavegameBuilder b = ContinentsAt50000(6);
    TempSavegame file(b);
    const std::string before = file.Bytes();
    ASSERT_EQ(before.size(), 50000u + 198 * 6);
    OpenSavegame(file.Path());
    cmContinents.Load();
    ASSERT_EQ(cmContinents.DataOffset, 50000);
    cmContinents.Items[3].RegionalStrength = 0.75;
    std::memset(cmContinents.Items[3].Name, 'Z', 5);
    cmContinents.Items[4].RegionalStrength = 0.5; // not saved
    RecordingSeam seam;
    cmContinents.SaveItem(3);
    ASSERT_EQ(seam.Writes.size(), 1u) << "one record, one write";
    const std::string after = file.Bytes();
    ASSERT_EQ(after.size(), before.size());
    // Record 3 starts at 50000 + 198 * 3 = 50594 and ends at 50791, so the bytes outside that
    // range must match, those of record 4 with its unsaved change included.
    for (size_t i = 0; i < after.size(); ++i)
        if (i < 50594 || i > 50791) {
            ASSERT_EQ(after[i], before[i]) << "byte " << i << " outside the record changed";
        }
    EXPECT_EQ(std::memcmp(after.data() + 50594, &cmContinents.Items[3], 198), 0);
}

TEST_F(SaveItem, SavingAnUnchangedRecordLeavesTheFileAsItWas) {
    TempSavegame file(ContinentsAt50000(4));
    const std::string before = file.Bytes();
    OpenSavegame(file.Path());
    cmContinents.Load();
    for (int i = 0; i < 4; ++i)
        cmContinents.SaveItem(i);
    EXPECT_EQ(file.Bytes(), before);
}

TEST_F(SaveItem, AnIndexOutsideTheTableWritesNothing) {
    TempSavegame file(ContinentsAt50000(4));
    OpenSavegame(file.Path());
    cmContinents.Load();
    RecordingSeam seam;
    for (int32_t index : {-1, 4, 1000})
        EXPECT_EQ(ErrorOf([&] { cmContinents.SaveItem(index); }), "Range check error") << index;
    EXPECT_TRUE(seam.Writes.empty());
}

TEST_F(SaveItem, AFailingWriteIsAnErrorNeverASuccess) {
    struct Case {
        const char* what;
        int failWrite;
        size_t shortBy;
        off_t truncateTo;
    } cases[] = {
        {"refused", 1, 0, 0},
        {"cut short", 1, 50, 0},
        {"file shortened by another program", 0, 0, 50000 + 198 * 3 + 10},
    };
    for (const Case& c : cases) {
        // SetUp runs once per test, not per case, so each case makes its own fresh collections.
        CreateCollections();
        TempSavegame file(ContinentsAt50000(4));
        OpenSavegame(file.Path());
        cmContinents.Load();
        // Cutting after Load keeps four records in memory, so index 3 is still in range while the
        // file holds just 10 of that record's 198 bytes.
        if (c.truncateTo)
            file.Truncate(c.truncateTo);
        const std::string before = file.Bytes();
        RecordingSeam seam;
        seam.FailWrite = c.failWrite;
        seam.ShortBy = c.shortBy;
        EXPECT_EQ(ErrorOf([] { cmContinents.SaveItem(3); }), "Stream write error") << c.what;
        if (c.truncateTo) {
            EXPECT_TRUE(seam.Writes.empty()) << c.what;
            EXPECT_EQ(file.Bytes(), before) << "the file keeps its length";
        }
    }
}

} // namespace
