/*
 * Runs the savegame load on an input held in a memory file and stops with a Fault as soon as the
 * result disagrees with the input's own bytes. MemoryFile holds the input, and Layout reads the
 * directory separately from the loader to say where each table lies and how many records a load
 * owes. LoadAndCheck performs the load step by step and compares the global collections with both.
 * WriteFence lets a write through only inside the ranges it was given.
 */
#include "FuzzSavegame.h"

#include "HeapPeak.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

// The file has no name on disk; the path under /proc/self/fd lets code that opens by path reach
// it, but only in this process and while fd_ stays open.
MemoryFile::MemoryFile() {
    fd_ = ::memfd_create("korvane-fuzz", MFD_CLOEXEC);
    if (fd_ < 0)
        Fault("memfd_create: %s", std::strerror(errno));
    path_ = "/proc/self/fd/" + std::to_string(fd_);
}

MemoryFile::~MemoryFile() {
    ::close(fd_);
}

// Replaces the whole content. Cutting to zero first drops the last input, so a shorter one leaves
// no old bytes behind it.
void MemoryFile::Put(const uint8_t* data, size_t size) {
    if (::ftruncate(fd_, 0) != 0 || ::ftruncate(fd_, static_cast<off_t>(size)) != 0)
        Fault("ftruncate: %s", std::strerror(errno));
    // pwrite may take fewer bytes than asked, so the loop goes on from where it stopped.
    for (size_t done = 0; done < size;) {
        const ssize_t n = ::pwrite(fd_, data + done, size - done, static_cast<off_t>(done));
        if (n <= 0)
            Fault("pwrite: %s", std::strerror(errno));
        done += static_cast<size_t>(n);
    }
}

int64_t MemoryFile::Size() const {
    struct stat st {};
    if (::fstat(fd_, &st) != 0)
        Fault("fstat: %s", std::strerror(errno));
    return st.st_size;
}

// Reads what the file holds now, not what Put was given, with explicit positions that leave the
// descriptor's offset alone.
std::string MemoryFile::Bytes() const {
    std::string bytes(static_cast<size_t>(Size()), '\0');
    for (size_t done = 0; done < bytes.size();) {
        const ssize_t n =
            ::pread(fd_, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        if (n <= 0)
            Fault("pread: %s", std::strerror(errno));
        done += static_cast<size_t>(n);
    }
    return bytes;
}

// Takes the fixed tables by their position in the directory, whatever their names, but the
// contracts by name. Only the size and the entries are kept, so `file` need not outlive the
// constructor.
Layout::Layout(std::string_view file) : fileSize_(static_cast<int64_t>(file.size())) {
    // A directory entry the file holds only in part reads as zero bytes where
    // it is cut off: what fresh collections hold before their first load.
    auto entryAt = [&](int64_t pos) {
        // With only 5 bytes of the entry left in the file, Offset is complete and Size has its
        // first byte from the file and three zero bytes.
        unsigned char raw[8] = {};
        if (pos < fileSize_)
            std::memcpy(raw, file.data() + pos,
                        static_cast<size_t>(std::min<int64_t>(8, fileSize_ - pos)));
        Entry e;
        std::memcpy(&e.Offset, raw, 4);
        std::memcpy(&e.Size, raw + 4, 4);
        e.Present = true;
        return e;
    };
    for (size_t k = 0; k < fixed_.size(); ++k)
        fixed_[k] = entryAt(DirEntryPos(static_cast<int>(k)));
    // The first entry named so among those the file holds whole.
    for (int64_t pos = HeaderSize; pos + DirEntrySize <= fileSize_; pos += DirEntrySize) {
        const char* name = file.data() + pos + 8;
        // A name may fill its field without a closing zero, so the search is bounded and the full
        // field length stands in.
        const void* nul = std::memchr(name, 0, DirNameSize);
        const size_t length =
            nul ? static_cast<size_t>(static_cast<const char*>(nul) - name) : DirNameSize;
        if (std::string_view(name, length) == ContractFileName) {
            contracts_ = entryAt(pos);
            // Header and Records are set together or not at all. They stay empty when their 8
            // bytes do not lie inside the file, and MustLoad tests Header before it uses Records.
            if (int64_t{contracts_.Offset} + 8 <= fileSize_) {
                uint32_t header;
                int32_t records;
                std::memcpy(&header, file.data() + contracts_.Offset, 4);
                std::memcpy(&records, file.data() + contracts_.Offset + 4, 4);
                contracts_.Header = header;
                contracts_.Records = records;
            }
            break;
        }
    }
}

// The bytes that an entry claims for its records, not checked against the file's end; callers do
// that themselves.
Range Layout::Table(int entry, int64_t recordSize) const {
    const Entry& e = entry == Contracts ? contracts_ : fixed_.at(static_cast<size_t>(entry));
    if (!e.Present || e.Offset >= 0x80000000u || e.Size >= 0x80000000u)
        return {};
    // A trailing part of a record does not count: a Size of 200 with records of 43 bytes gives 200
    // / 43 = 4 records, or 172 bytes.
    if (entry != Contracts)
        return {e.Offset, int64_t{e.Offset} + e.Size / recordSize * recordSize};
    if (e.Size < 8)
        return {};
    // Contract records start after the 8 bytes of header and record count.
    return {int64_t{e.Offset} + 8, int64_t{e.Offset} + e.Size};
}

// Begin 1000, records of 110 bytes and index 2 give bytes 1220 to 1330. An index outside the
// table, or a record the file cuts off, gives the default Range.
Range Layout::Record(int entry, int64_t recordSize, int64_t index) const {
    const Range table = Table(entry, recordSize);
    const Range record{table.Begin + index * recordSize, table.Begin + (index + 1) * recordSize};
    if (index < 0 || !table.Contains(record) || record.End > FileSize())
        return {};
    return record;
}

// The number of records the load has to deliver. Zero means that the step must succeed with an
// empty table; no value means that the load may refuse it.
std::optional<int64_t> Layout::MustLoad(int entry, int64_t recordSize) const {
    constexpr uint32_t Outside = 0x80000000u; // offsets and sizes of the format stay below
    if (entry != Contracts) {
        const Entry& e = fixed_.at(static_cast<size_t>(entry));
        if (e.Size >= Outside)
            return {};
        const int64_t count = e.Size / recordSize;
        // Tested before the offset, because a table without a whole record reads nothing and its
        // offset may then be anything.
        if (count == 0)
            return 0;
        if (e.Offset >= Outside || int64_t{e.Offset} + count * recordSize > fileSize_)
            return {};
        return count;
    }
    const Entry& e = contracts_;
    if (!e.Present || e.Offset >= Outside || e.Size >= Outside)
        return {};
    if (e.Size < 8)
        return 0;
    if (!e.Header)
        return {};
    if (*e.Header != 0)
        return 0; // refused with its message, and the load goes on
    const int64_t count = *e.Records;
    const int64_t end = int64_t{e.Offset} + 8 + count * recordSize;
    // The count comes from the file and may be negative or huge; in 64 bits the product cannot
    // overflow. The records must fit both the entry's Size and the file.
    if (count < 0 || 8 + count * recordSize > e.Size || end > fileSize_ || end >= Outside)
        return {};
    return count;
}

// A write must lie wholly inside one allowed range: with 100 to 110 and 110 to 120 allowed, one
// from 105 to 115 faults. With no range at all every write faults, and LoadAndCheck adds none, as
// a load has nothing to write.
ssize_t WriteFence::Write(int fd, const void* buffer, size_t count, int64_t position) {
    const Range write{position, position + static_cast<int64_t>(count)};
    bool allowed = write.End <= FileSize;
    if (allowed) {
        allowed = false;
        for (const Range& r : Allowed)
            allowed = allowed || r.Contains(write);
    }
    if (!allowed)
        Fault("write of %zu bytes at %lld outside the records being saved (file of %lld bytes)",
              count, static_cast<long long>(position), static_cast<long long>(FileSize));
    return TStreamSeam::Write(fd, buffer, count, position);
}

namespace {

// The screens show every stored date and write it back on Save: a date that
// converts must come back as the same day.
void CheckDate(const GameDate& stored, const char* what, size_t i) {
    TDateTime date = 0;
    // A stored date that does not convert is no fault; there is then no day to preserve.
    if (!Expected([&] { date = GameDateToDate(stored); }))
        return;
    GameDate written{};
    TDateTime again = -1;
    // The way back must succeed as well. The days are compared, not the stored fields, so another
    // spelling of the same day passes.
    if (!Expected([&] {
            DateToGameDate(written, date);
            again = GameDateToDate(written);
        }) ||
        again != date)
        Fault("%s %zu: the date %u/%u does not survive being written back", what, i, stored.Year,
              stored.DayOfYear);
}

} // namespace

// Loads the input into the global collections, then checks counts, heap use, raw records, dates
// and indexes in that order. It leaves the savegame open and the collections filled when it
// returns.
void LoadAndCheck(const MemoryFile& file, const Layout& layout) {
    WriteFence fence;
    fence.FileSize = layout.FileSize();
    StoreMessage = [](const std::string&) {};
    // The collections are global, so the last input's file and records have to go before this one
    // is opened.
    CloseSavegame();
    CreateCollections();
    // Measuring starts after CreateCollections, so that only what the load itself adds is counted.
    const HeapPeak heap;
    if (!Expected([&] { OpenSavegame(file.Path()); }))
        Fault("the input's file could not be opened");

    // The tables each step of the load sequence reads, in its order, and
    // their record sizes.
    struct Table {
        const char* name;
        int entry;
        int64_t recordSize;
        // A reference, so that the rows built before the load show each count as it stands after
        // every step.
        const int32_t& count;
    };
    // Row s describes what CollectionLoads[s] reads. The check below compares only the number of
    // steps, so a reordered load sequence needs the same reordering here.
    const std::vector<std::vector<Table>> steps = {
        {{"continents", 0, 198, cmContinents.Count}},
        {{"officials", 1, 43, cmOfficials.Count}},
        {{"first names", 2, 60, cmNames.FirstNames.Count},
         {"second names", 3, 60, cmNames.SecondNames.Count},
         {"common names", 4, 60, cmNames.CommonNames.Count}},
        {{"cities", 5, 56, cmCities.Count}},
        {{"nations", 14, 290, cmNations.Count}},
        {{"clubs", 6, 581, cmClubs.Count}},
        {{"club competitions", 9, 107, cmClubComps.Count}},
        {{"staff", 16, 110, cmStaffs.Count},
         {"players", 19, 70, cmStaffs.Players.Count},
         {"non-players", 18, 68, cmStaffs.NonPlayers.Count}},
        {{"contracts", Layout::Contracts, 76, cmContracts.Count}},
        {{"preferences", 17, 52, cmPreferences.Count}},
        {{"stadiums", 15, 78, cmStadiums.Count}},
    };
    if (steps.size() != CollectionLoads.size())
        Fault("the load sequence has %zu steps, not %zu", CollectionLoads.size(), steps.size());
    // The record bytes that all tables hold: in a genuine savegame every byte
    // belongs to one table at most, so they never exceed the file's length.
    auto heldBytes = [&steps] {
        int64_t held = 0;
        for (const std::vector<Table>& step : steps)
            for (const Table& t : step)
                held += int64_t{t.count} * t.recordSize;
        return held;
    };
    for (size_t s = 0; s < steps.size(); ++s) {
        // Taken before the step runs, since the step changes the counts that heldBytes adds up.
        int64_t held = heldBytes();
        const bool loaded = Expected(CollectionLoads[s]);
        // A step owes every table up to the first one it may refuse: one
        // that does not lie inside the file, or that the bytes the tables
        // before it hold leave no room for.
        bool owed = true;
        for (const Table& t : steps[s]) {
            const std::optional<int64_t> count = layout.MustLoad(t.entry, t.recordSize);
            // In a file of 1000 bytes with 900 already held, one city of 56 bytes is owed (956),
            // but two are not (1012).
            if (!count || held + *count * t.recordSize > layout.FileSize()) {
                owed = false;
                break;
            }
            held += *count * t.recordSize;
            // Checked even when the step stopped: the tables before the one it refused must still
            // be complete.
            if (t.count != *count)
                Fault("%s: %d records loaded of the %lld the file holds", t.name, t.count,
                      static_cast<long long>(*count));
        }
        // Only this direction is a fault. A step that loads more than it owes is held by the limit
        // on all record bytes below, and later steps run even after one has stopped.
        if (owed && !loaded)
            Fault("%s: the load stopped though its tables lie inside the file", steps[s][0].name);
        if (heldBytes() > layout.FileSize())
            Fault("%s: the tables hold %lld record bytes of a file of %lld", steps[s][0].name,
                  static_cast<long long>(heldBytes()), static_cast<long long>(layout.FileSize()));
    }
    const bool indexed = Expected([] { cmStaffs.BuildIndexes(); });
    // What a load may take: records of no more than the file's bytes; for
    // each person (110 of those bytes) a display name of at most 158 bytes,
    // whose text may take twice that and half as much again while it grows,
    // and 12 bytes of name ends and contract maps; a little for any input.
    constexpr int64_t HeapPerInputByte = 5;
    // An input of 10,000 bytes may take 50,000 + 1,048,576 heap bytes. The allowance also covers
    // the rows of `steps`, which are allocated while the heap is measured.
    constexpr int64_t HeapForAnyInput = int64_t{1} << 20;
    if (heap.Added() > HeapPerInputByte * layout.FileSize() + HeapForAnyInput)
        Fault("the load took %lld heap bytes for an input of %lld",
              static_cast<long long>(heap.Added()), static_cast<long long>(layout.FileSize()));

    const std::string bytes = file.Bytes();
    ForEachTable([&](const char* name, int entry, auto& table) {
        using Rec = typename std::decay_t<decltype(table.Items)>::value_type;
        if (table.Count < 0 || table.Items.size() != static_cast<size_t>(table.Count))
            Fault("%s: %zu records held for a count of %d", name, table.Items.size(), table.Count);
        // An empty table has no records to place, so its DataOffset is not looked at.
        if (table.Count == 0)
            return;
        const Range held{table.DataOffset,
                         table.DataOffset + int64_t{table.Count} * int64_t{sizeof(Rec)}};
        // This has to pass before the comparison below, which would otherwise read past the end of
        // `bytes`.
        if (!layout.Table(entry, sizeof(Rec)).Contains(held) || held.End > layout.FileSize())
            Fault("%s: records held from bytes %lld to %lld, outside the table", name,
                  static_cast<long long>(held.Begin), static_cast<long long>(held.End));
        // The records must be held exactly as the file stores them, so a load that converts or
        // repairs a field in place would fault here.
        if (std::memcmp(table.Items.data(), bytes.data() + held.Begin,
                        static_cast<size_t>(held.End - held.Begin)) != 0)
            Fault("%s: records differ from the file's bytes", name);
    });

    for (size_t i = 0; i < cmOfficials.Items.size(); ++i)
        CheckDate(cmOfficials.Items[i].BirthDate, "official", i);
    for (size_t i = 0; i < cmStaffs.Items.size(); ++i)
        CheckDate(cmStaffs.Items[i].BirthDate, "person", i);
    for (size_t i = 0; i < cmContracts.Items.size(); ++i) {
        CheckDate(cmContracts.Items[i].DateJoined, "contract", i);
        CheckDate(cmContracts.Items[i].DateExpires, "contract", i);
    }

    // When BuildIndexes stopped, the names and contract maps may be incomplete, so nothing is
    // asked of them.
    if (!indexed)
        return;
    const auto people = static_cast<size_t>(cmStaffs.Count);
    if (cmStaffs.DisplayNames.size() != people || cmStaffs.MainContract.size() != people ||
        cmStaffs.SecondContract.size() != people)
        Fault("indexes not sized to the %zu people", people);
    for (size_t i = 0; i < people; ++i) {
        const int32_t main = cmStaffs.MainContract[i], second = cmStaffs.SecondContract[i];
        for (int32_t j : {main, second})
            if (j != -1 && !cmContracts.Has(j))
                Fault("person %zu maps to contract %d of %d", i, j, cmContracts.Count);
        // -1 stands for no contract. A main contract 7 with a second 9 passes; 7 with 3, or -1
        // with 3, faults.
        if (second != -1 && (main == -1 || second <= main))
            Fault("person %zu: second contract %d without an earlier main one (%d)", i, second,
                  main);
    }
}
