/*
 * Builds small savegames with a contract file in entry 8 and checks how contracts are matched to
 * people, which contract files are refused and what is written back. Each test starts from the
 * same ten people, adds its contracts to the builder, writes a temporary file and loads from it.
 * The matching is checked after a further call to BuildIndexes. Results are read from the global
 * tables and from messages, which gathers what the loader reports.
 */
#include "RecordingSeam.h"
#include "StoreTest.h"

namespace {

class Contracts : public StoreTest {
protected:
    // Ten people, a preference table and a stadium table after the contracts,
    // so that a refused contract file is seen not to stop the load.
    SavegameBuilder People() {
        SavegameBuilder b;
        b.SetRecords(2, std::vector{Name("A")});
        b.SetRecords(3, std::vector{Name("B")});
        b.SetRecords(4, std::vector{Name("")});
        b.SetRecords(16, Records<TcmStaffRec>(10, [](TcmStaffRec& r, int i) {
                         r.ID = i;
                         // -1 points at no record, which keeps these people clear of the player
                         // and non-player tables that this savegame leaves unfilled.
                         r.PlayerDataIndex = r.NonPlayerDataIndex = r.PreferencesIndex = -1;
                     }));
        b.SetRecords(17, Records<TcmPreferenceRec>(2));
        b.SetRecords(15, Records<TcmStadiumRec>(3));
        return b;
    }
    // Makes one contract per element of staff, in the same order; the wage 1000 + j tells them
    // apart.
    static std::vector<TcmContractRec> ForPeople(std::vector<int32_t> staff) {
        std::vector<TcmContractRec> v(staff.size());
        for (size_t j = 0; j < staff.size(); ++j) {
            v[j].StaffIndex = staff[j];
            v[j].Wage = static_cast<int32_t>(1000 + j);
        }
        return v;
    }
};

TEST_F(Contracts, MapEachPersonToTheFirstAndTheLastOfTheirContracts) {
    SavegameBuilder b = People();
    b.SetContracts(8, ForPeople({1, -1, 5, 3, -7, 1, 6, 5, 2, 5}));
    TempSavegame file(b);
    LoadAllCollections(file.Path());
    ASSERT_EQ(cmContracts.Count, 10);
    EXPECT_EQ(cmContracts.DataOffset, static_cast<int32_t>(b.DataOffsetOf(8)) + 8);
    cmStaffs.BuildIndexes();
    // Person 1 is named by contracts 0 and 5, so the maps hold 0 and 5. Person 5 has contracts 2,
    // 7 and 9: the first and the last are kept and 7 is in neither map. A single contract leaves
    // the second map at -1, and the negative people -1 and -7 are passed over without an error.
    EXPECT_EQ(cmStaffs.MainContract, (std::vector<int32_t>{-1, 0, 8, 3, -1, 2, 6, -1, -1, -1}));
    EXPECT_EQ(cmStaffs.SecondContract,
              (std::vector<int32_t>{-1, 5, -1, -1, -1, 9, -1, -1, -1, -1}));
    EXPECT_TRUE(messages.empty());
}

TEST_F(Contracts, AContractNamingNobodyInTheTableStopsTheMapsWithARangeError) {
    SavegameBuilder b = People();
    b.SetContracts(8, ForPeople({2, 10, 4}));
    TempSavegame file(b);
    LoadAllCollections(file.Path());
    // Contracts are taken in file order: contract 0 sets person 2, contract 1 names person 10
    // where the last is 9 and raises the error, and contract 2 is not reached, so person 4 keeps
    // -1.
    EXPECT_EQ(ErrorOf([] { cmStaffs.BuildIndexes(); }), "Range check error");
    EXPECT_EQ(cmStaffs.DisplayNames.size(), 10u) << "display names are complete";
    EXPECT_EQ(cmStaffs.MainContract[2], 0);
    EXPECT_EQ(cmStaffs.MainContract[4], -1);
}

TEST_F(Contracts, AFileTheLoaderCannotUseIsRefusedWithItsMessageAndTheLoadGoesOn) {
    struct Case {
        const char* what;
        std::function<void(SavegameBuilder&)> make;
    } cases[] = {
        {"header word 1", [](SavegameBuilder& b) { b.SetContracts(8, ForPeople({1}), 1); }},
        {"no contract file",
         [](SavegameBuilder& b) { b.SetContracts(8, ForPeople({1}), 0, {}, "contracts.dat"); }},
        {"more records than the entry holds",
         [](SavegameBuilder& b) {
             // The header claims 3 records, which need 8 + 3 * 76 = 236 bytes, but the entry holds
             // 160.
             b.SetContracts(8, ForPeople({1, 2}), 0, 3);
         }},
        {"an entry too small for its header",
         [](SavegameBuilder& b) { b.SetContracts(8, ForPeople({1})).Size = 6; }},
    };
    for (const Case& c : cases) {
        SetUp();
        messages.clear();
        SavegameBuilder b = People();
        c.make(b);
        TempSavegame file(b);
        RecordingSeam seam;
        LoadAllCollections(file.Path());
        EXPECT_EQ(messages, std::vector<std::string>{ContractsRefused}) << c.what;
        EXPECT_EQ(cmContracts.Count, 0) << c.what;
        EXPECT_EQ(cmPreferences.Count, 2) << c.what;
        EXPECT_EQ(cmStadiums.Count, 3) << c.what;
        const int64_t entryEnd =
            b.DataOffsetOf(8) +
            b.Entries[8].Size.value_or(static_cast<uint32_t>(b.Entries[8].Data.size()));
        // Only reads that start inside the entry are judged, as other tables are read too. With a
        // size of 6, reading the 8 header bytes would end 2 past it.
        for (const auto& r : seam.Reads)
            if (r.Position >= b.DataOffsetOf(8) && r.Position < entryEnd) {
                EXPECT_LE(r.Position + static_cast<int64_t>(r.Count), entryEnd)
                    << c.what << ": read past the contract file";
            }
        cmStaffs.BuildIndexes();
        EXPECT_EQ(cmStaffs.MainContract, std::vector<int32_t>(10, -1)) << c.what;
    }
}

TEST_F(Contracts, HeaderZeroWithNoRecordsIsNoContractsAndNoMessage) {
    SavegameBuilder b = People();
    b.SetContracts(8, {});
    TempSavegame file(b);
    LoadAllCollections(file.Path());
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(cmContracts.Count, 0);
}

TEST_F(Contracts, ANegativeRecordCountIsARangeError) {
    SavegameBuilder b = People();
    b.SetContracts(8, ForPeople({1}), 0, -1);
    TempSavegame file(b);
    OpenSavegame(file.Path());
    EXPECT_EQ(ErrorOf([] { cmContracts.Load(); }), "Range check error");
}

TEST_F(Contracts, SaveItemWritesOneRecordAndLeavesTheHeader) {
    SavegameBuilder b = People();
    b.SetContracts(8, ForPeople({1, 2, 3}));
    TempSavegame file(b);
    const std::string before = file.Bytes();
    LoadAllCollections(file.Path());
    cmContracts.Items[1].Wage = 777;
    cmContracts.SaveItem(1);
    const std::string after = file.Bytes();
    // Record 1 starts after the 8-byte header and the 76 bytes of record 0; its wage lies 12 bytes
    // further on.
    const size_t record = b.DataOffsetOf(8) + 8 + 76;
    EXPECT_EQ(after.substr(0, record), before.substr(0, record));
    EXPECT_EQ(after.substr(record + 76), before.substr(record + 76));
    int32_t wage = 0;
    std::memcpy(&wage, after.data() + record + 12, 4);
    EXPECT_EQ(wage, 777);
}

} // namespace
