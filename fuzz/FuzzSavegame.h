#pragma once

#include "Fault.h"
#include "krStore.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// Support shared by the fuzz targets: the input as a savegame file, where its
// own directory says each table lies (worked out apart from the store), and a
// seam that stops the run at the first write outside the records allowed.

// The store's own errors are outcomes for hostile input; anything else is a
// fault and escapes to the fuzzer.
template <typename F> bool Expected(F&& f) {
    try {
        f();
        return true;
    } catch (const Exception&) {
    } catch (const std::bad_alloc&) {
    }
    return false;
}

// A file in memory that the store opens by name like any savegame.
class MemoryFile {
public:
    MemoryFile();
    ~MemoryFile();
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;

    void Put(const uint8_t* data, size_t size);
    const std::string& Path() const { return path_; }
    int64_t Size() const;
    std::string Bytes() const;

private:
    int fd_ = -1;
    std::string path_;
};

struct Range {
    int64_t Begin = 0, End = 0;
    bool Empty() const { return End <= Begin; }
    bool Contains(Range r) const { return !Empty() && r.Begin >= Begin && r.End <= End; }
};

// The tables as the input's bytes place them.
class Layout {
public:
    static constexpr int Contracts = -1; // the entry found by name

    explicit Layout(std::string_view file);
    int64_t FileSize() const { return fileSize_; }
    // The whole records of an entry: its Offset and Size for a fixed entry,
    // the bytes after the 8-byte header for the contract file. Empty for an
    // entry that lies outside the format.
    Range Table(int entry, int64_t recordSize) const;
    // Record `index` of a table, empty unless it lies whole inside the table
    // and the file.
    Range Record(int entry, int64_t recordSize, int64_t index) const;
    // How many records a load of the table must give without an error: all
    // of them when they lie wholly inside the file (and, for the contract
    // file, inside its entry), none for a table without records wherever it
    // points; nothing is owed for a table that a load may refuse.
    std::optional<int64_t> MustLoad(int entry, int64_t recordSize) const;

private:
    struct Entry {
        uint32_t Offset = 0, Size = 0;
        bool Present = false;
        // The contract file's header word and record count, where the file holds them.
        std::optional<uint32_t> Header;
        std::optional<int32_t> Records;
    };
    int64_t fileSize_;
    std::array<Entry, 20> fixed_; // the entries the collections use by number
    Entry contracts_;
};

// Fails the run at any write that does not fall inside one of Allowed (and
// inside the file); while it is installed no other write may happen.
class WriteFence : public TStreamSeam {
public:
    std::vector<Range> Allowed;
    int64_t FileSize = 0;

    WriteFence() { TFileStream::SetSeam(this); }
    ~WriteFence() override { TFileStream::SetSeam(nullptr); }
    ssize_t Write(int fd, const void* buffer, size_t count, int64_t position) override;
};

// Calls f(name, entry, table) for every table of every collection; the staff
// table is passed as its plain table, so its SaveItem writes the record alone.
template <typename F> void ForEachTable(F&& f) {
    f("continents", 0, cmContinents);
    f("officials", 1, cmOfficials);
    f("first names", 2, cmNames.FirstNames);
    f("second names", 3, cmNames.SecondNames);
    f("common names", 4, cmNames.CommonNames);
    f("cities", 5, cmCities);
    f("clubs", 6, cmClubs);
    f("club competitions", 9, cmClubComps);
    f("nations", 14, cmNations);
    f("stadiums", 15, cmStadiums);
    f("staff", 16, static_cast<TcmTable<TcmStaffRec>&>(cmStaffs));
    f("preferences", 17, cmPreferences);
    f("non-players", 18, cmStaffs.NonPlayers);
    f("players", 19, cmStaffs.Players);
    f("contracts", Layout::Contracts, cmContracts);
}

// Fresh collections, then the load sequence on the file with no write
// allowed, each step taken whatever the one before it did (every table reads
// its own entry only), then BuildIndexes. Checks that the tables together
// never hold more record bytes than the file has and that the load's memory
// stays within a small multiple of the input, and what the screens rely on
// afterwards: every table holds Count records copied from where its entry
// places them, and the contract maps point at contracts.
void LoadAndCheck(const MemoryFile& file, const Layout& layout);
