/*
 * Loads the game's record tables from savegames made for each case and checks counts, bytes,
 * errors and the reads made on the way. A load first reads the table's directory entry, which
 * gives the offset and size of its records, and then the records. OpenSavegame must come before
 * Load, and the tables and the stream are shared state, so loops over cases call CreateCollections
 * to start afresh. A RecordingSeam, where used, is set up after the opening and lists the reads or
 * makes one fail.
 */
#include "RecordingSeam.h"
#include "StoreTest.h"

#include <dirent.h>

namespace {

class CollectionLoad : public StoreTest {};

// The count includes the dot entries and the handle opened for the listing itself, so it has
// meaning only when compared with another count taken the same way.
int OpenFileCount() {
    int n = 0;
    if (DIR* d = ::opendir("/proc/self/fd")) {
        while (::readdir(d))
            ++n;
        ::closedir(d);
    }
    return n;
}

SavegameBuilder ContinentsOfSize(uint32_t size) {
    SavegameBuilder b;
    std::string data(size, '\0');
    // Multiplying by 7 gives 256 different bytes before the pattern repeats, so data read from a
    // slightly wrong place does not match: byte 36 is 252 and byte 37 wraps to 3.
    for (uint32_t i = 0; i < size; ++i)
        data[i] = static_cast<char>(i * 7);
    b.Entry(0).Data = data;
    return b;
}

// The count is the size divided by 198 with the rest dropped. For 1000 bytes that is 5 records of
// 990 bytes in all, and for 198 * 3 + 197 it is 3.
TEST_F(CollectionLoad, CountsWholeRecordsOfTheEntrySize) {
    struct Case {
        uint32_t size;
        int32_t count;
    } cases[] = {{1000, 5}, {198, 1}, {197, 0}, {0, 0}, {198 * 3 + 197, 3}};
    for (const Case& c : cases) {
        CreateCollections();
        SavegameBuilder b = ContinentsOfSize(c.size);
        TempSavegame file(b);
        OpenSavegame(file.Path());
        RecordingSeam seam;
        cmContinents.Load();
        EXPECT_EQ(cmContinents.Count, c.count) << "size " << c.size;
        ASSERT_EQ(cmContinents.Items.size(), static_cast<size_t>(c.count));
        EXPECT_EQ(cmContinents.DataOffset, static_cast<int32_t>(b.DataOffsetOf(0)));
        size_t recordBytes = 0;
        // Reads before the data offset belong to the directory, so they are left out of the sum of
        // record bytes.
        for (const auto& r : seam.Reads)
            if (r.Position >= cmContinents.DataOffset)
                recordBytes += r.Count;
        EXPECT_EQ(recordBytes, static_cast<size_t>(c.count) * 198) << "the remainder is never read";
        // With no records the vector may give a null pointer, which must not be handed to memcmp.
        if (c.count > 0) {
            EXPECT_EQ(std::memcmp(cmContinents.Items.data(), b.Build().data() + b.DataOffsetOf(0),
                                  198 * static_cast<size_t>(c.count)),
                      0);
        }
    }
}

TEST_F(CollectionLoad, AFixedEntryIsReadWhateverItsNameSays) {
    SavegameBuilder b;
    b.SetRecords(5, Records<TcmCityRec>(3, [](TcmCityRec& r, int i) { r.ID = i; }), "");
    // The cities stand in entry 5, but entry 6 carries the name city.dat. A search by name would
    // pick the wrong entry, so the load must go by position.
    b.Entry(6).Name = "city.dat";
    TempSavegame file(b);
    OpenSavegame(file.Path());
    cmCities.Load();
    ASSERT_EQ(cmCities.Count, 3);
    EXPECT_EQ(cmCities.Items[2].ID, 2);
}

TEST_F(CollectionLoad, AFileEndingBeforeTheEntryLoadsEmptyWithoutAnError) {
    SavegameBuilder b;
    // Three slots of 268 bytes after the first 12 end at byte 816, while entry 15 would begin at
    // 12 + 15 * 268 = 4032.
    b.DirectorySlots = 3;
    TempSavegame file(b);
    OpenSavegame(file.Path());
    cmStadiums.Load(); // entry 15 lies beyond the end
    EXPECT_EQ(cmStadiums.Count, 0);
    EXPECT_TRUE(cmStadiums.Items.empty());
    EXPECT_EQ(cmStadiums.DataOffset, 0);
}

// A table without records is read nowhere, so no Offset can stop the load.
TEST_F(CollectionLoad, AnEntryWithoutRecordsLoadsEmptyWhereverItPoints) {
    struct Case {
        const char* what;
        uint32_t size;
        int64_t offsetPastEnd; // from the end of the file
        std::optional<uint32_t> offset;
    } cases[] = {
        {"Size 0, 1000 bytes past the end", 0, 1000, {}},
        {"Size 77, 1000 bytes past the end", 77, 1000, {}},
        {"Size 0, at the end", 0, 0, {}},
        {"Size 0, Offset 2^31", 0, 0, 0x80000000u},
        {"Size 77, Offset 0xFFFFFFFF", 77, 0, 0xFFFFFFFFu},
    };
    for (const Case& c : cases) {
        CreateCollections();
        SavegameBuilder b;
        b.SetRecords(0, Records<TcmContinentRec>(1));
        // The length is taken before entry 15 is changed, so that its offset can be placed
        // relative to the end of the file.
        const uint32_t length = static_cast<uint32_t>(b.Build().size());
        b.Entry(15).Size = c.size;
        // A fixed offset in the case wins over the one counted from the end. Size 77 is less than
        // one stadium record, so it gives no records, just as size 0 does.
        b.Entry(15).Offset = c.offset.value_or(length + static_cast<uint32_t>(c.offsetPastEnd));
        TempSavegame file(b);
        OpenSavegame(file.Path());
        RecordingSeam seam;
        EXPECT_EQ(ErrorOf([] { cmStadiums.Load(); }), "") << c.what;
        EXPECT_EQ(cmStadiums.Count, 0) << c.what;
        EXPECT_TRUE(cmStadiums.Items.empty()) << c.what;
        // Entry 15 begins at 12 + 15 * 268 = 4032. A read at another place would mean that the
        // load followed the offset although there was nothing to fetch.
        for (const auto& r : seam.Reads)
            EXPECT_EQ(r.Position, 4032) << c.what << ": only the directory entry is read";
    }
}

// Entry 0 stands at bytes 12 to 19: Offset 12..15, Size 16..19.
TEST_F(CollectionLoad, AFileEndingInsideTheFirstEntryLoadsItEmpty) {
    // Length 12 ends just before the entry, 13 and 15 end inside the Offset, and 16 holds the
    // whole Offset but no Size.
    for (const int length : {12, 13, 15, 16}) {
        CreateCollections();
        // The length of 16 is given because the literal contains NULs, at which the string would
        // otherwise end.
        TempSavegame file(std::string("\x03\0\0\0\0\0\0\0\0\0\0\0\x2A\x2A\x2A\x2A", 16)
                              .substr(0, static_cast<std::size_t>(length)));
        OpenSavegame(file.Path());
        EXPECT_EQ(ErrorOf([] { cmContinents.Load(); }), "") << length << " bytes";
        EXPECT_EQ(cmContinents.Count, 0) << length << " bytes";
        EXPECT_TRUE(cmContinents.Items.empty()) << length << " bytes";
    }
}

TEST_F(CollectionLoad, ASecondAttemptOnAFileEndingBeforeTheEntryLoadsItEmpty) {
    // The first attempt leaves the stadium table pointing far into its file.
    SavegameBuilder big;
    // The gap pushes the stadium records past byte 5000, so the first load leaves a large
    // DataOffset behind.
    big.Entry(14).Gap = 5000;
    big.SetRecords(15, Records<TcmStadiumRec>(1));
    TempSavegame first(big);
    OpenSavegame(first.Path());
    cmStadiums.Load();
    ASSERT_EQ(cmStadiums.Count, 1);
    ASSERT_GT(cmStadiums.DataOffset, 5000);

    SavegameBuilder small;
    small.DirectorySlots = 3;
    TempSavegame second(small);
    OpenSavegame(second.Path());
    // The test itself does not recreate the tables between the two files, so what the first load
    // left must not show up in the second.
    EXPECT_EQ(ErrorOf([] { cmStadiums.Load(); }), "");
    EXPECT_EQ(cmStadiums.Count, 0);
    EXPECT_TRUE(cmStadiums.Items.empty());
}

TEST_F(CollectionLoad, AFileEndingInsideTheRecordsIsAReadErrorAndAllocatesNothing) {
    struct Case {
        const char* what;
        uint32_t size;
    } cases[] = {{"one record short", 198 * 4}, {"a huge size", 0x7FFFFFFFu}};
    for (const Case& c : cases) {
        CreateCollections();
        SavegameBuilder b = ContinentsOfSize(198 * 3);
        // The entry claims more than the three records that are there. The second size is the
        // largest a signed 32-bit number holds, so it passes the range check and fails at reading;
        // it would mean 10845877 records, about 2 GB of memory.
        b.Entry(0).Size = c.size;
        TempSavegame file(b);
        OpenSavegame(file.Path());
        EXPECT_EQ(ErrorOf([] { cmContinents.Load(); }), "Stream read error") << c.what;
        EXPECT_EQ(cmContinents.Items.size(), static_cast<size_t>(cmContinents.Count)) << c.what;
        EXPECT_EQ(cmContinents.Count, 0) << c.what;
    }
}

// The records' memory is not cleared before the read that fills it, so what
// a failed read leaves unread must be cleared after it: a small table's
// memory comes from the heap, a large one's straight from the system.
TEST_F(CollectionLoad, WhatAFailedReadLeavesUnreadIsZeros) {
    struct Case {
        const char* what;
        uint32_t records;
        size_t shortBy; // 0: the read is refused outright
    } cases[] = {{"small table cut short", 3, 100},
                 {"small table refused", 3, 0},
                 {"large table cut short", 6000, 5000},
                 {"large table refused", 6000, 0}};
    for (const Case& c : cases) {
        CreateCollections();
        // Here the file is complete and the failure comes from the seam, so Count and Items keep
        // their full size, unlike when the file itself is too short.
        const SavegameBuilder b = ContinentsOfSize(198 * c.records);
        TempSavegame file(b);
        OpenSavegame(file.Path());
        RecordingSeam seam;
        seam.FailRead = 2; // the directory entry is the first read
        seam.ShortBy = c.shortBy;
        EXPECT_EQ(ErrorOf([] { cmContinents.Load(); }), "Stream read error") << c.what;
        ASSERT_EQ(cmContinents.Items.size(), static_cast<size_t>(cmContinents.Count)) << c.what;
        ASSERT_EQ(cmContinents.Count, static_cast<int32_t>(c.records)) << c.what;
        const auto* bytes = reinterpret_cast<const unsigned char*>(cmContinents.Items.data());
        const size_t total = 198 * c.records;
        // Three records are 594 bytes; cut short by 100, the first 494 must match the pattern and
        // the last 100 must be zero. A refused read delivers nothing, so the whole memory must be
        // zero.
        const size_t read = c.shortBy ? total - c.shortBy : 0;
        // Differences are counted and checked once, so a failure gives one message and not one for
        // each of up to 1188000 bytes.
        size_t wrong = 0;
        for (size_t k = 0; k < total; ++k)
            wrong += bytes[k] != (k < read ? static_cast<unsigned char>(k * 7) : 0);
        EXPECT_EQ(wrong, 0u) << c.what;
    }
}

TEST_F(CollectionLoad, AnEntryBeyondTheFormatsRangeIsRefused) {
    // A field left empty keeps the value the builder works out, so each case has one bad field.
    // The values are all above 2^31 - 1 and would be negative as signed 32-bit numbers.
    struct Case {
        std::optional<uint32_t> offset, size;
    } cases[] = {{0x80000000u, {}}, {{}, 0x80000000u}, {0xFFFFFFFFu, {}}, {{}, 0xFFFFFF00u}};
    for (const Case& c : cases) {
        CreateCollections();
        SavegameBuilder b = ContinentsOfSize(198 * 2);
        b.Entry(0).Offset = c.offset;
        b.Entry(0).Size = c.size;
        TempSavegame file(b);
        OpenSavegame(file.Path());
        EXPECT_EQ(ErrorOf([] { cmContinents.Load(); }), "Range check error");
        EXPECT_EQ(cmContinents.Count, 0);
    }
}

TEST_F(CollectionLoad, ANewAttemptHoldsOneStreamAndReloadsEveryTable) {
    SavegameBuilder b = ContinentsOfSize(198 * 2);
    TempSavegame first(b);
    TempSavegame second(ContinentsOfSize(198 * 4));
    // Taken before the first opening, so exactly one more handle afterwards shows that the first
    // stream was closed when the second was opened.
    const int before = OpenFileCount();
    OpenSavegame(first.Path());
    cmContinents.Load();
    ASSERT_EQ(cmContinents.Count, 2);
    OpenSavegame(second.Path());
    EXPECT_EQ(OpenFileCount(), before + 1) << "the earlier stream is released first";
    // The table already holds two records from the first file, so a count of 4 shows that it is
    // loaded again and neither kept nor added to.
    cmContinents.Load();
    EXPECT_EQ(cmContinents.Count, 4);
    EXPECT_EQ(cmContinents.Items.size(), 4u);
}

TEST_F(CollectionLoad, AFileThatCannotBeOpenedLeavesNoStream) {
    TempSavegame file(ContinentsOfSize(198));
    OpenSavegame(file.Path());
    EXPECT_EQ(ErrorOf([] { OpenSavegame("/tmp"); }), "Cannot open file /tmp");
    // The failed opening must also drop the stream of the earlier file, or later loads would go on
    // reading the old savegame.
    EXPECT_EQ(SavegameStream, nullptr);
}

TEST_F(CollectionLoad, PeopleTablesLoadInTheirOrder) {
    // The tables are filled in a different order from the one they are loaded in, and the record
    // counts differ within each group, so swapped tables would show.
    SavegameBuilder b;
    b.SetRecords(16, Records<TcmStaffRec>(2));
    b.SetRecords(18, Records<TcmNonPlayerRec>(3));
    b.SetRecords(19, Records<TcmPlayerRec>(4));
    b.SetRecords(2, std::vector{Name("A")});
    b.SetRecords(3, std::vector{Name("B"), Name("C")});
    b.SetRecords(4, std::vector<TcmNameRec>{});
    TempSavegame file(b);
    OpenSavegame(file.Path());
    RecordingSeam seam;
    cmStaffs.Load();
    cmNames.Load();
    EXPECT_EQ(cmStaffs.Count, 2);
    EXPECT_EQ(cmStaffs.Players.Count, 4);
    EXPECT_EQ(cmStaffs.NonPlayers.Count, 3);
    EXPECT_EQ(cmNames.FirstNames.Count, 1);
    EXPECT_EQ(cmNames.SecondNames.Count, 2);
    EXPECT_EQ(cmNames.CommonNames.Count, 0);
    std::vector<int64_t> entries;
    // Reads below entry 21 are directory reads, and their position gives the entry number: (4300 -
    // 12) / 268 = 16. Reads of records lie further on and are left out.
    for (const auto& r : seam.Reads)
        if (r.Position < DirEntryPos(21))
            entries.push_back((r.Position - 12) / 268);
    // The load order is not the order in the file: staff is followed by players in entry 19 and
    // then by non-players in entry 18, and the three name tables come after them.
    EXPECT_EQ(entries, (std::vector<int64_t>{16, 19, 18, 2, 3, 4}));
}

} // namespace
