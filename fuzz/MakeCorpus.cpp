// fuzz_store_corpus DIR: writes the fuzzers' seed inputs into DIR. Small
// generated worlds, and variants of one of them damaged where the store has
// to refuse or survive: short files, wrong headers, directory entries that
// point past the end, overlap (all of them on the same bytes, too) or leave
// the format, a contract file that is missing, elsewhere or malformed, huge
// counts and links outside their tables.
#include "WorldGenerator.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <string>

namespace {

// Other functions here lean on these counts. ShortFiles cuts inside the fourth contract and the
// fifth staff record, ContractFiles subtracts 3 from the number of contracts, and Links writes to
// Staff[5] and Staff[6] without a bounds check. Check those places before lowering a number.
WorldSpec Small(uint32_t seed) {
    WorldSpec s;
    s.Seed = seed;
    s.Continents = 2;
    s.Nations = 3;
    s.Cities = 5;
    s.Stadiums = 4;
    s.ClubComps = 3;
    s.Clubs = 4;
    s.Officials = 3;
    s.People = 12;
    s.Players = 8;
    s.NonPlayers = 4;
    s.Preferences = 6;
    s.Contracts = 10;
    s.FirstNames = 8;
    s.SecondNames = 8;
    s.CommonNames = 3;
    return s;
}

// Read as signed 32-bit values these are the maximum, the minimum and -1; read as unsigned they
// lie far beyond the end of a small file. ContractFiles picks them by position, so keep at least
// three.
constexpr uint32_t Huge[] = {0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu};

// Collects every input in memory first; nothing reaches the disk until Write.
class Corpus {
public:
    // File name to file content. Adding a name a second time silently replaces the first input, so
    // each variant needs a name of its own.
    std::map<std::string, std::string> Inputs;

    void Add(const std::string& name, const SavegameBuilder& b) { Inputs[name] = b.Build(); }
    void Add(const std::string& name, std::string bytes) { Inputs[name] = std::move(bytes); }
    // A variant of the base world's builder.
    void Vary(const std::string& name, const SavegameBuilder& base,
              const std::function<void(SavegameBuilder&)>& change) {
        // The change is made to a copy, so variants never build on each other and the base stays
        // intact for the next one. The change has also run by the time Vary returns, which is why
        // callers can pass lambdas that capture their locals by reference.
        SavegameBuilder b = base;
        change(b);
        Add(name, b);
    }
    // Files of the same name are overwritten, but others already in the directory stay, so inputs
    // that have since been renamed linger until someone deletes them.
    void Write(const std::filesystem::path& dir) const {
        std::filesystem::create_directories(dir);
        for (const auto& [name, bytes] : Inputs) {
            std::ofstream f(dir / name, std::ios::binary | std::ios::trunc);
            f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            // A stream that failed to open stays failed through the write, so this one test covers
            // both cases. The first failure ends the run and leaves the files written before it.
            if (!f)
                throw std::runtime_error("cannot write " + (dir / name).string());
        }
    }
};

void Worlds(Corpus& c) {
    // Seed 1 is also the seed of the base world in main, so world-1 is the undamaged counterpart
    // of the variants.
    for (uint32_t seed : {1u, 2u})
        c.Add("world-" + std::to_string(seed), GenerateWorld(Small(seed)).Builder());
    WorldSpec clamped = Small(3);
    clamped.WithinLimits = false;
    c.Add("world-outside-limits", GenerateWorld(clamped).Builder());
    // Every count that Small sets is zeroed here. A count added there must be added here too, or
    // this world is no longer empty.
    WorldSpec empty = Small(4);
    empty.Continents = empty.Nations = empty.Cities = empty.Stadiums = empty.ClubComps = 0;
    empty.Clubs = empty.Officials = empty.People = empty.Players = empty.NonPlayers = 0;
    empty.Preferences = empty.Contracts = 0;
    empty.FirstNames = empty.SecondNames = empty.CommonNames = 0;
    c.Add("world-empty", GenerateWorld(empty).Builder());
}

void ShortFiles(Corpus& c, const SavegameBuilder& base) {
    const std::string bytes = base.Build();
    // Contracts + 8 + 76 * 3 + 1 keeps the 8-byte header, three whole records and one byte of the
    // fourth, 237 bytes in all. Staff + 110 * 4 + 17 stops 17 bytes into the fifth record. The
    // last cut drops just the final byte.
    const size_t cuts[] = {0,
                           3,
                           4,
                           11,
                           12,
                           static_cast<size_t>(DirEntryPos(2) + 5),
                           static_cast<size_t>(DirEntryPos(17) + 2),
                           static_cast<size_t>(DirEntryPos(base.DirectorySlots) - 1),
                           base.DataOffsetOf(Slot::Clubs) + 100,
                           base.DataOffsetOf(Slot::Contracts) + 6,
                           base.DataOffsetOf(Slot::Contracts) + 8 + 76 * 3 + 1,
                           base.DataOffsetOf(Slot::Staff) + 110 * 4 + 17,
                           bytes.size() - 1};
    // The name carries the length, so equal cuts would merge into one input. A cut beyond the end
    // would not fail either: substr would return the whole file.
    for (size_t cut : cuts)
        c.Add("short-" + std::to_string(cut), bytes.substr(0, cut));
}

void Headers(Corpus& c, const SavegameBuilder& base) {
    // The names show the word in decimal, so 0x03000000 becomes header-50331648.
    for (uint32_t word : {0u, 1u, 2u, 4u, 0x03000000u, 0xFFFFFFFFu})
        c.Vary("header-" + std::to_string(word), base,
               [&](SavegameBuilder& b) { b.HeaderWord = word; });
    c.Vary("header-rest-set", base, [](SavegameBuilder& b) { b.HeaderRest.fill(0xFF); });
}

// Apart from the last three variants, each input changes one field of one directory entry, so a
// failure points at a single cause. Six slots with nine named changes and six huge values give 90
// inputs.
void Entries(Corpus& c, const SavegameBuilder& base) {
    const uint32_t end = static_cast<uint32_t>(base.Build().size());
    const int slots[] = {Slot::Continents, Slot::Clubs,       Slot::Staff,
                         Slot::Players,    Slot::Preferences, Slot::FirstNames};
    for (int slot : slots) {
        const std::string tag = "entry" + std::to_string(slot);
        const std::map<std::string, std::function<void(EmbeddedFile&)>> changes = {
            {"offset-at-end", [&](EmbeddedFile& e) { e.Offset = end; }},
            {"offset-near-end", [&](EmbeddedFile& e) { e.Offset = end - 3; }},
            {"offset-0", [](EmbeddedFile& e) { e.Offset = 0; }},
            {"offset-in-directory", [](EmbeddedFile& e) { e.Offset = DirEntryPos(1) + 4; }},
            {"offset-of-staff",
             [&](EmbeddedFile& e) { e.Offset = base.DataOffsetOf(Slot::Staff); }},
            {"size-past-end", [&](EmbeddedFile& e) { e.Size = end; }},
            {"size-0", [](EmbeddedFile& e) { e.Size = 0; }},
            {"size-1", [](EmbeddedFile& e) { e.Size = 1; }},
            {"size-odd",
             [](EmbeddedFile& e) { e.Size = static_cast<uint32_t>(e.Data.size()) + 1; }},
        };
        for (const auto& change : changes)
            c.Vary(tag + "-" + change.first, base,
                   [&](SavegameBuilder& b) { change.second(b.Entry(slot)); });
        for (uint32_t h : Huge) {
            c.Vary(tag + "-offset-" + std::to_string(h), base,
                   [&](SavegameBuilder& b) { b.Entry(slot).Offset = h; });
            c.Vary(tag + "-size-" + std::to_string(h), base,
                   [&](SavegameBuilder& b) { b.Entry(slot).Size = h; });
        }
    }
    // Tables that share their bytes with each other.
    c.Vary("entries-overlap", base, [&](SavegameBuilder& b) {
        // The extra 3 bytes on the preferences' offset keep that table from starting where a staff
        // record does.
        b.Entry(Slot::Players).Offset = base.DataOffsetOf(Slot::NonPlayers);
        b.Entry(Slot::Preferences).Offset = base.DataOffsetOf(Slot::Staff) + 3;
        b.Entry(Slot::Contracts).Offset = base.DataOffsetOf(Slot::Staff);
    });
    // Every table on the same bytes: each lies inside the file, together
    // they would hold many times its length.
    c.Vary("entries-all-alike", base, [&](SavegameBuilder& b) {
        const uint32_t first = base.DataOffsetOf(Slot::Continents);
        for (int slot : {Slot::Continents, Slot::Officials, Slot::FirstNames, Slot::SecondNames,
                         Slot::CommonNames, Slot::Cities, Slot::Clubs, Slot::Contracts,
                         Slot::ClubComps, Slot::Nations, Slot::Stadiums, Slot::Staff,
                         Slot::Preferences, Slot::NonPlayers, Slot::Players}) {
            b.Entry(slot).Offset = first;
            // Offset plus size comes to exactly the end of the file, so a bounds check on any
            // single entry passes; only the sum over the tables gives the excess away.
            b.Entry(slot).Size = end - first;
        }
    });
    c.Vary("directory-short", base, [](SavegameBuilder& b) {
        // The two entries that would fall behind the shortened directory are taken out along with
        // their slots, which leaves Preferences as the last one.
        b.Entries.erase(Slot::Players);
        b.Entries.erase(Slot::NonPlayers);
        b.DirectorySlots = Slot::Preferences + 1;
    });
}

void ContractFiles(Corpus& c, const World& world, const SavegameBuilder& base) {
    const int count = static_cast<int>(world.Contracts.size());
    auto contracts = [&](const std::string& name, int slot, uint32_t header,
                         std::optional<int32_t> n,
                         const std::function<void(EmbeddedFile&)>& change = {}) {
        c.Vary("contracts-" + name, base, [&](SavegameBuilder& b) {
            // Without this, moving the contract file to another slot would leave the sound entry
            // behind under the same name.
            b.Entries.erase(Slot::Contracts);
            EmbeddedFile& e = b.SetContracts(slot, world.Contracts, header, n);
            // Runs after SetContracts so that it has the last word on the entry's name, offset and
            // size.
            if (change)
                change(e);
        });
    };
    contracts("missing", Slot::Contracts, 0, {}, [](EmbeddedFile& e) { e.Name = "Contract.dat"; });
    contracts("unterminated-name", Slot::Contracts, 0, {}, [](EmbeddedFile& e) {
        e.Name = std::string(ContractFileName) + std::string(248, 'x');
    });
    // No table in ForEachTable uses entry 7, and 20 is the first number after the last fixed one,
    // so the file can be found there only by its name.
    contracts("in-slot-7", 7, 0, {});
    contracts("in-slot-20", 20, 0, {});
    contracts("in-slot-40", 40, 0, {});
    // The search reads the directory 256 entries at a time: the last entry of
    // the first block, the first of the second, one further on, and a long
    // directory without the name.
    for (int slot : {255, 256, 300})
        contracts("in-slot-" + std::to_string(slot), slot, 0, {});
    contracts("missing-long-directory", 300, 0, {},
              [](EmbeddedFile& e) { e.Name = "contracts.dat"; });
    contracts("header-1", Slot::Contracts, 1, {});
    contracts("header-ffffffff", Slot::Contracts, 0xFFFFFFFFu, {});
    contracts("count-negative", Slot::Contracts, 0, -1);
    contracts("count-min", Slot::Contracts, 0, std::numeric_limits<int32_t>::min());
    contracts("count-max", Slot::Contracts, 0, std::numeric_limits<int32_t>::max());
    // With 10 contracts this claims 11, one more than the entry has bytes for; the next variant
    // claims 7 and leaves three records uncounted.
    contracts("count-one-more", Slot::Contracts, 0, count + 1);
    contracts("count-fewer", Slot::Contracts, 0, count - 3);
    // Sizes 0, 4 and 7 are too short for the 8-byte header, while 8 holds the header and no
    // record.
    for (uint32_t size : {0u, 4u, 7u, 8u})
        contracts("size-" + std::to_string(size), Slot::Contracts, 0, {},
                  [=](EmbeddedFile& e) { e.Size = size; });
    // 0x7FFFFFF8 is still positive as a signed 32-bit value, but adding the 8-byte header gives
    // 0x80000000, which no longer fits in one.
    for (uint32_t offset : {Huge[0], Huge[1], Huge[2], 0x7FFFFFF8u})
        contracts("offset-" + std::to_string(offset), Slot::Contracts, 0, {},
                  [=](EmbeddedFile& e) { e.Offset = offset; });
    // Only four of the header's eight bytes lie before the end of the base file.
    contracts("at-end", Slot::Contracts, 0, {},
              [&](EmbeddedFile& e) { e.Offset = static_cast<uint32_t>(base.Build().size()) - 4; });
    // The first entry of that name counts, even when a later one is sound.
    c.Vary("contracts-twice", base,
           [&](SavegameBuilder& b) { b.SetContracts(7, world.Contracts, 1); });
}

void Links(Corpus& c, const World& base) {
    const int32_t min = std::numeric_limits<int32_t>::min();
    const int32_t max = std::numeric_limits<int32_t>::max();
    World w = base;
    const auto players = static_cast<int32_t>(w.Players.size());
    const auto nonPlayers = static_cast<int32_t>(w.NonPlayers.size());
    const auto preferences = static_cast<int32_t>(w.Preferences.size());
    const auto people = static_cast<int32_t>(w.Staff.size());
    // Columns are player, non-player and preferences index. The first row is one past the end of
    // each table: with 8 players the valid indexes are 0 to 7, so 8 is the nearest one outside.
    const int32_t outside[][3] = {
        {players, nonPlayers, preferences}, {min, -2, max}, {max, min, -2}, {-2, max, min}};
    for (size_t k = 0; k < std::size(outside) && k < w.Staff.size(); ++k) {
        w.Staff[k].PlayerDataIndex = outside[k][0];
        w.Staff[k].NonPlayerDataIndex = outside[k][1];
        w.Staff[k].PreferencesIndex = outside[k][2];
        w.Staff[k].FirstNameIndex = static_cast<int32_t>(1000 + k);
        w.Staff[k].SecondNameIndex = min;
        w.Staff[k].CommonNameIndex = max;
    }
    // Two people sharing their linked records.
    w.Staff[5].PlayerDataIndex = w.Staff[6].PlayerDataIndex = 0;
    w.Staff[5].PreferencesIndex = w.Staff[6].PreferencesIndex = 0;
    c.Add("links-outside", w.Builder());

    for (int32_t s : {people, max, min}) {
        // A fresh copy each time, so that only the last contract is wrong and by one value. The
        // first value, people, is the lowest index past the staff table.
        World bad = base;
        bad.Contracts.back().StaffIndex = s;
        c.Add("contract-staff-" + std::to_string(s), bad.Builder());
    }
    World many = base;
    for (auto& contract : many.Contracts)
        contract.StaffIndex = 1;
    c.Add("contracts-one-person", many.Builder());
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_store_corpus DIR\n");
        return 2;
    }
    // Everything is generated before Write runs, so an exception while building leaves the
    // directory untouched. Exit code 1 means such a failure, 2 a wrong command line.
    try {
        Corpus corpus;
        Worlds(corpus);
        const World world = GenerateWorld(Small(1));
        // ContractFiles takes its records and their count from world and the rest from base, so
        // both must come from the same world.
        const SavegameBuilder base = world.Builder();
        ShortFiles(corpus, base);
        Headers(corpus, base);
        Entries(corpus, base);
        ContractFiles(corpus, world, base);
        Links(corpus, world);
        corpus.Write(argv[1]);
        std::printf("%zu seed inputs in %s\n", corpus.Inputs.size(), argv[1]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "fuzz_store_corpus: %s\n", e.what());
        return 1;
    }
    return 0;
}
