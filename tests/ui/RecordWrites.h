#pragma once

#include "RecordingSeam.h"
#include "UiTest.h"
#include "krStore.h"

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

// Where the records of one table that Save may write lie in the file.
struct RecordTable {
    std::string Name;
    int64_t DataOffset;
    int32_t Count;
    int32_t RecordSize;
};

// A record of a table, or, for a write that covers no record exactly, the
// bytes it touched.
struct RecordRef {
    std::string Table;
    int64_t Index;
    bool operator==(const RecordRef&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const RecordRef& r) {
    return os << r.Table << " " << r.Index;
}

// Every table a Save or a tool may write, as the store loaded it.
inline std::vector<RecordTable> SavableTables() {
    return {
        {"continent", cmContinents.DataOffset, cmContinents.Count, cmContinents.RecordSize},
        {"official", cmOfficials.DataOffset, cmOfficials.Count, cmOfficials.RecordSize},
        {"city", cmCities.DataOffset, cmCities.Count, cmCities.RecordSize},
        {"nation", cmNations.DataOffset, cmNations.Count, cmNations.RecordSize},
        {"club", cmClubs.DataOffset, cmClubs.Count, cmClubs.RecordSize},
        {"club competition", cmClubComps.DataOffset, cmClubComps.Count, cmClubComps.RecordSize},
        {"stadium", cmStadiums.DataOffset, cmStadiums.Count, cmStadiums.RecordSize},
        {"staff", cmStaffs.DataOffset, cmStaffs.Count, cmStaffs.RecordSize},
        {"player", cmStaffs.Players.DataOffset, cmStaffs.Players.Count,
         cmStaffs.Players.RecordSize},
        {"non-player", cmStaffs.NonPlayers.DataOffset, cmStaffs.NonPlayers.Count,
         cmStaffs.NonPlayers.RecordSize},
        {"preference", cmPreferences.DataOffset, cmPreferences.Count, cmPreferences.RecordSize},
        {"contract", cmContracts.DataOffset, cmContracts.Count, cmContracts.RecordSize},
    };
}

// The record a write covers exactly.
inline RecordRef RecordOf(const RecordingSeam::Call& w, const std::vector<RecordTable>& tables) {
    for (const RecordTable& t : tables) {
        const int64_t from = w.Position - t.DataOffset;
        if (from >= 0 && from % t.RecordSize == 0 && from / t.RecordSize < t.Count &&
            w.Count == static_cast<size_t>(t.RecordSize))
            return {t.Name, from / t.RecordSize};
    }
    return {"no record: bytes from " + std::to_string(w.Position) + ", count",
            static_cast<int64_t>(w.Count)};
}

// What the writes since `from` wrote, record by record.
inline std::vector<RecordRef> Written(const RecordingSeam& seam, size_t from = 0) {
    const std::vector<RecordTable> tables = SavableTables();
    std::vector<RecordRef> records;
    for (size_t k = from; k < seam.Writes.size(); ++k)
        records.push_back(RecordOf(seam.Writes[k], tables));
    return records;
}

// The records the staff page's Save writes for person p, in order: the
// person, the player and non-player parts, the preference record and the
// two contracts shown, each where the person has one.
inline std::vector<RecordRef> PersonRecords(int32_t p) {
    const TcmStaffRec& r = cmStaffs.Items[static_cast<size_t>(p)];
    std::vector<RecordRef> records{{"staff", p}};
    if (const int32_t k = cmStaffs.PlayerOf(r); k >= 0)
        records.push_back({"player", k});
    if (const int32_t k = cmStaffs.NonPlayerOf(r); k >= 0)
        records.push_back({"non-player", k});
    if (const int32_t k = cmStaffs.PreferenceOf(r); k >= 0)
        records.push_back({"preference", k});
    for (const std::vector<int32_t>* map : {&cmStaffs.MainContract, &cmStaffs.SecondContract})
        if (const int32_t j = (*map)[static_cast<size_t>(p)]; j >= 0)
            records.push_back({"contract", j});
    return records;
}

// Pages in the order of UiTest::Frames().
enum Page { Continent, Official, City, Nation, Club, Staff, ClubComp, Stadium, PageCount };

inline const char* TableOf(int page) {
    static const char* const names[PageCount] = {
        "continent", "official", "city", "nation", "club", "staff", "club competition", "stadium"};
    return names[page];
}

inline int32_t RecordCount(int page) {
    switch (page) {
    case Continent:
        return cmContinents.Count;
    case Official:
        return cmOfficials.Count;
    case City:
        return cmCities.Count;
    case Nation:
        return cmNations.Count;
    case Club:
        return cmClubs.Count;
    case Staff:
        return cmStaffs.Count;
    case ClubComp:
        return cmClubComps.Count;
    default:
        return cmStadiums.Count;
    }
}

// What a Save of record p on a page must write, and nothing else.
inline std::vector<RecordRef> SaveRecords(int page, int32_t p) {
    if (page == Staff)
        return PersonRecords(p);
    return {{TableOf(page), p}};
}

// A button of a page that leads to another page: a jump, which hands on its
// Tag, or a list.
struct Link {
    const char* button;
    int target;
    bool jump;
};

inline std::vector<Link> Links(int page) {
    switch (page) {
    case Continent:
        return {{"btListNation", Nation, false}};
    case Official:
        return {{"btNation", Nation, true}, {"btCity", City, true}};
    case City:
        return {{"btNation", Nation, true}};
    case Nation:
        return {{"btContinent", Continent, true},
                {"btCity", City, true},
                {"btStadium", Stadium, true},
                {"btListClub", Club, false},
                {"btListStaff", Staff, false}};
    case Club:
        return {{"btNation", Nation, true},         {"btDivision", ClubComp, true},
                {"btLastDivision", ClubComp, true}, {"btReserveDivision", ClubComp, true},
                {"btStadium", Stadium, true},       {"btListStaff", Staff, false}};
    case Staff:
        return {{"btNation1", Nation, true}, {"btNation2", Nation, true}, {"btClub", Club, true}};
    case ClubComp:
        return {{"btNation", Nation, true},
                {"btContinent", Continent, true},
                {"btListClub", Club, false}};
    default:
        // The nearby stadium replaces this very list, so it goes last.
        return {{"btCity", City, true}, {"btStadium", Stadium, true}};
    }
}

// A screen test that starts the program afresh as often as it needs: a run
// loads one savegame.
class RerunTest : public UiTest {
protected:
    qsizetype errorsSeen = 0;

    void StartAgain() {
        ShutDownWindows();
        CloseSavegame();
        dialogs->calls.clear();
        errorsSeen = 0;
        StartUp();
        MainForm->show();
    }
    // The error boxes shown since the last call.
    QStringList NewErrors() {
        const QStringList all = Errors();
        const QStringList fresh = all.mid(errorsSeen);
        errorsSeen = all.size();
        return fresh;
    }
};
