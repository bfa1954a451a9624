/*
 * Checks which parts of a savegame are written when one person is saved, and in what order. Build
 * sets up staff whose three links start at -1, lets the test set some, and adds the linked tables
 * and contracts; Load reads the file and builds the staff indexes before a save. The tests then
 * compare the positions and sizes of the recorded writes, or the whole file.
 */
#include "RecordingSeam.h"
#include "StoreTest.h"

namespace {

class StaffSave : public StoreTest {
protected:
    SavegameBuilder b;
    // The people callback runs after the defaults are set, so a test names only the links it
    // wants. The contracts vector holds one StaffIndex per contract: {6, 5, 6, 6} gives contract 1
    // to person 5.
    void Build(std::function<void(std::vector<TcmStaffRec>&)> people,
               std::vector<int32_t> contracts) {
        auto staff = Records<TcmStaffRec>(8, [](TcmStaffRec& r, int i) {
            r.ID = i;
            r.PlayerDataIndex = r.NonPlayerDataIndex = r.PreferencesIndex = -1;
        });
        people(staff);
        b.SetRecords(16, staff);
        b.SetRecords(19, Records<TcmPlayerRec>(20));
        b.SetRecords(18, Records<TcmNonPlayerRec>(5));
        b.SetRecords(17, Records<TcmPreferenceRec>(50));
        std::vector<TcmContractRec> c(contracts.size());
        for (size_t j = 0; j < contracts.size(); ++j)
            c[j].StaffIndex = contracts[j];
        b.SetContracts(8, c);
    }
    void Load(TempSavegame& file) {
        LoadAllCollections(file.Path());
        cmStaffs.BuildIndexes();
    }
    // Reduces the recorded writes to position and size in call order, so one vector comparison
    // checks place, length and order together.
    static std::vector<std::pair<int64_t, size_t>> Writes(const RecordingSeam& seam) {
        std::vector<std::pair<int64_t, size_t>> w;
        for (const auto& c : seam.Writes)
            w.emplace_back(c.Position, c.Count);
        return w;
    }
};

TEST_F(StaffSave, WritesThePersonThenPlayerNonPlayerPreferenceAndContractsInThatOrder) {
    Build(
        [](std::vector<TcmStaffRec>& s) {
            s[5].PlayerDataIndex = 12;
            s[5].PreferencesIndex = 40;
            s[6].PlayerDataIndex = 1;
            s[6].NonPlayerDataIndex = 4;
            s[6].PreferencesIndex = 0;
        },
        {6, 5, 6, 6});
    TempSavegame file(b);
    Load(file);
    RecordingSeam seam;
    // Person 5 has player 12 at 70 * 12 = 840 and preference 40 at 52 * 40 = 2080; the non-player
    // link is -1, so no write is expected for it.
    cmStaffs.SaveItem(5);
    const int64_t contracts = cmContracts.DataOffset;
    EXPECT_EQ(Writes(seam), (std::vector<std::pair<int64_t, size_t>>{
                                {cmStaffs.DataOffset + 110 * 5, 110},
                                {cmStaffs.Players.DataOffset + 840, 70},
                                {cmPreferences.DataOffset + 2080, 52},
                                {contracts + 76 * 1, 76},
                            }));
    seam.Writes.clear();
    // Contracts 0, 2 and 3 name person 6, yet the expected writes cover just 0 and 3. Preference 0
    // is a real link, unlike -1, and is written at the table's start.
    cmStaffs.SaveItem(6);
    EXPECT_EQ(Writes(seam), (std::vector<std::pair<int64_t, size_t>>{
                                {cmStaffs.DataOffset + 110 * 6, 110},
                                {cmStaffs.Players.DataOffset + 70, 70},
                                {cmStaffs.NonPlayers.DataOffset + 68 * 4, 68},
                                {cmPreferences.DataOffset, 52},
                                {contracts, 76},
                                {contracts + 76 * 3, 76},
                            }));
}

TEST_F(StaffSave, LinksThatAreNoneOrOutsideTheirTablesWriteNothingOfThatPart) {
    Build(
        [](std::vector<TcmStaffRec>& s) {
            s[1].PlayerDataIndex = 20;    // one past the players
            s[1].NonPlayerDataIndex = -5; // negative, but not -1
            s[1].PreferencesIndex = 50;
        },
        {});
    TempSavegame file(b);
    Load(file);
    RecordingSeam seam;
    cmStaffs.SaveItem(0);
    cmStaffs.SaveItem(1);
    EXPECT_EQ(Writes(seam), (std::vector<std::pair<int64_t, size_t>>{
                                {cmStaffs.DataOffset, 110},
                                {cmStaffs.DataOffset + 110, 110},
                            }));
}

TEST_F(StaffSave, SavingPeopleUnchangedLeavesTheFileAsItWas) {
    Build(
        [](std::vector<TcmStaffRec>& s) {
            for (int i = 0; i < 8; ++i) {
                // Distinct bytes per person make a staff record saved in another's place change
                // the file.
                std::memset(s[static_cast<size_t>(i)].Unknown2, 0xA0 + i, 21);
                s[static_cast<size_t>(i)].PlayerDataIndex = i;
                s[static_cast<size_t>(i)].PreferencesIndex = 2 * i;
            }
        },
        {0, 1, 0});
    TempSavegame file(b);
    const std::string before = file.Bytes();
    Load(file);
    for (int i = 0; i < 8; ++i)
        cmStaffs.SaveItem(i);
    EXPECT_EQ(file.Bytes(), before);
}

TEST_F(StaffSave, APositionOutsideTheStaffTableWritesNothing) {
    Build([](std::vector<TcmStaffRec>&) {}, {});
    TempSavegame file(b);
    Load(file);
    RecordingSeam seam;
    // Eight people occupy positions 0 to 7, so 8 is the first one past the end.
    EXPECT_EQ(ErrorOf([] { cmStaffs.SaveItem(8); }), "Range check error");
    EXPECT_EQ(ErrorOf([] { cmStaffs.SaveItem(-1); }), "Range check error");
    EXPECT_TRUE(seam.Writes.empty());
}

} // namespace
