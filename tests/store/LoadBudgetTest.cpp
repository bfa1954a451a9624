#include "StoreTest.h"
#include "WorldGenerator.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class LoadMemory : public StoreTest {};

constexpr int64_t MiB = int64_t{1} << 20;
const std::string OutOfMemory = "Out of memory";

// The fixed directory entries and their record sizes.
struct FixedEntry {
    int entry;
    uint32_t recordSize;
};
constexpr FixedEntry FixedEntries[] = {{0, 198},  {1, 43},  {2, 60},  {3, 60},   {4, 60},
                                       {5, 56},   {6, 581}, {9, 107}, {14, 290}, {15, 78},
                                       {16, 110}, {17, 52}, {18, 68}, {19, 70}};

// Calls f(entry, table) for the table of every fixed entry.
template <typename F> void EachFixedTable(F&& f) {
    f(0, cmContinents);
    f(1, cmOfficials);
    f(2, cmNames.FirstNames);
    f(3, cmNames.SecondNames);
    f(4, cmNames.CommonNames);
    f(5, cmCities);
    f(6, cmClubs);
    f(9, cmClubComps);
    f(14, cmNations);
    f(15, cmStadiums);
    f(16, static_cast<TcmTable<TcmStaffRec>&>(cmStaffs));
    f(17, cmPreferences);
    f(18, cmStaffs.NonPlayers);
    f(19, cmStaffs.Players);
}

std::string Pattern(std::size_t bytes, int seed) {
    std::string data(bytes, '\0');
    for (std::size_t k = 0; k < bytes; ++k)
        data[k] = static_cast<char>(k * 31 + static_cast<std::size_t>(seed));
    return data;
}

// The error text of every step of the load sequence, each step run whatever
// the one before it did.
std::vector<std::string> EveryStepsError() {
    std::vector<std::string> errors;
    for (auto load : CollectionLoads) {
        try {
            load();
            errors.emplace_back();
        } catch (const std::exception& e) {
            errors.push_back(ErrorText(e));
        }
    }
    return errors;
}

std::string Joined(const std::vector<std::string>& texts) {
    std::string joined;
    for (std::size_t k = 0; k < texts.size(); ++k)
        joined += (k > 0 ? ";" : "") + texts[k];
    return joined;
}

// A /proc/self/status figure such as "VmHWM:", in bytes.
int64_t StatusBytes(const std::string& key) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(key, 0) == 0)
            return std::stoll(line.substr(key.size())) * 1024;
    return -1;
}

struct ChildRun {
    bool Ended = false; // the child ran to its end
    int64_t Added = 0;  // its peak resident bytes over those it held before
    std::string Result;
};

// Runs f in a process of its own, so that what f adds to the memory shows
// apart from all that the test process holds (much under a sanitizer).
ChildRun InChild(const std::function<std::string()>& f) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return {};
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pipeEnds[0]);
        const int64_t before = StatusBytes("VmRSS:");
        std::ofstream("/proc/self/clear_refs") << "5"; // the peak starts here
        const std::string result = f();
        const std::string report = std::to_string(StatusBytes("VmHWM:") - before) + "\n" + result;
        for (std::size_t done = 0; done < report.size();) {
            const ssize_t n = ::write(pipeEnds[1], report.data() + done, report.size() - done);
            if (n <= 0)
                ::_exit(1);
            done += static_cast<std::size_t>(n);
        }
        ::_exit(0);
    }
    ::close(pipeEnds[1]);
    std::string report;
    char buffer[4096];
    for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        report.append(buffer, static_cast<std::size_t>(n));
    ::close(pipeEnds[0]);
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0)
        return {};
    const std::size_t line = report.find('\n');
    if (line == std::string::npos)
        return {};
    return {true, std::stoll(report.substr(0, line)), report.substr(line + 1)};
}

// All 14 fixed entries and "contract.dat" name the same 30 MiB: each table
// lies inside the file, but together they would hold 15 times its bytes.
TEST_F(LoadMemory, EntriesNamingTheSameBytesStopWithOutOfMemoryWithinThreeTimesTheFile) {
    std::string shared = Pattern(30 * MiB, 1);
    const uint32_t header = 0;
    const int32_t contracts = static_cast<int32_t>((shared.size() - 8) / 76);
    std::memcpy(shared.data(), &header, 4);
    std::memcpy(shared.data() + 4, &contracts, 4);
    SavegameBuilder b;
    b.Entry(0).Data = shared;
    const uint32_t offset = b.DataOffsetOf(0);
    for (const FixedEntry& e : FixedEntries) {
        b.Entry(e.entry).Offset = offset;
        b.Entry(e.entry).Size = static_cast<uint32_t>(shared.size());
    }
    b.Entry(8).Name = ContractFileName;
    b.Entry(8).Offset = offset;
    b.Entry(8).Size = static_cast<uint32_t>(shared.size());
    TempSavegame file(b);
    const int64_t length = static_cast<int64_t>(b.Build().size());

    const ChildRun run = InChild([&] {
        OpenSavegame(file.Path());
        std::string out = Joined(EveryStepsError());
        // Nothing was allocated for the tables refused.
        out += "|" + std::to_string(cmOfficials.Items.capacity() + cmStaffs.Items.capacity() +
                                    cmContracts.Items.capacity());
        return out;
    });
    ASSERT_TRUE(run.Ended);
    // The continents take the bytes first; every later table would exceed them.
    std::vector<std::string> expected(CollectionLoads.size(), OutOfMemory);
    expected[0] = "";
    EXPECT_EQ(run.Result, Joined(expected) + "|0");
    EXPECT_LE(run.Added, 3 * length) << "the load added " << run.Added / MiB << " MiB";
}

TEST_F(LoadMemory, DisjointTablesFillingTheFileLoadWhole) {
    const int64_t share = 30 * MiB / static_cast<int64_t>(std::size(FixedEntries));
    SavegameBuilder b;
    for (const FixedEntry& e : FixedEntries)
        b.Entry(e.entry).Data =
            Pattern(static_cast<std::size_t>(share / e.recordSize * e.recordSize), e.entry);
    TempSavegame file(b);
    LoadAllCollections(file.Path());
    EachFixedTable([&](int entry, const auto& table) {
        const std::string& data = b.Entry(entry).Data;
        ASSERT_EQ(int64_t{table.Count} * table.RecordSize, static_cast<int64_t>(data.size()))
            << "entry " << entry;
        EXPECT_EQ(std::memcmp(table.Items.data(), data.data(), data.size()), 0)
            << "entry " << entry;
    });
}

// A table is first checked against the end of the file, then against what
// the tables before it in this attempt hold.
TEST_F(LoadMemory, ATableFailsAtTheEndOfTheFileBeforeItFailsTheBudget) {
    // A genuine world cut 10% into its staff table: the tables before the
    // staff and the whole staff table are more than the file that is left.
    const World world = GenerateWorld(WorldSpec{});
    const SavegameBuilder b = world.Builder();
    const int64_t staffBytes = int64_t{110} * static_cast<int64_t>(world.Staff.size());
    const int64_t cut = b.DataOffsetOf(Slot::Staff) + staffBytes / 10;
    int64_t before = 0;
    for (int entry : {Slot::Continents, Slot::Officials, Slot::FirstNames, Slot::SecondNames,
                      Slot::CommonNames, Slot::Cities, Slot::Nations, Slot::Clubs, Slot::ClubComps})
        before += static_cast<int64_t>(b.Entries.at(entry).Data.size());
    ASSERT_GT(before + staffBytes, cut);
    TempSavegame file(b.Build().substr(0, static_cast<std::size_t>(cut)));
    EXPECT_EQ(ErrorOf([&] { LoadAllCollections(file.Path()); }), "Stream read error");
    EXPECT_EQ(cmClubComps.Count, static_cast<int32_t>(world.ClubComps.size()));
    EXPECT_EQ(cmStaffs.Count, 0);
}

TEST_F(LoadMemory, TablesMayShareBytesAsLongAsTheyFitTheFile) {
    // The file's bytes and the tables that name them: a continent table of
    // the whole file (its length a multiple of 198), then further tables.
    SavegameBuilder b;
    const int64_t directory = DirEntryPos(b.DirectorySlots);
    b.Entry(7).Data = Pattern(static_cast<std::size_t>(198 * 40 - directory % 198), 7);
    const uint32_t length = static_cast<uint32_t>(b.Build().size());
    ASSERT_EQ(length % 198, 0u);
    const uint32_t filler = b.DataOffsetOf(7);
    struct Case {
        const char* what;
        std::optional<uint32_t> officialsSize; // at offset 0 too
        std::string error;
    } cases[] = {
        {"the continents alone fill the file", {}, ""},
        {"one more record is too many", 43, OutOfMemory},
        {"a table without records fits beside them", 42, ""},
    };
    for (const Case& c : cases) {
        CreateCollections();
        b.Entry(0).Offset = 0;
        b.Entry(0).Size = length;
        b.Entries.erase(1);
        if (c.officialsSize) {
            b.Entry(1).Offset = 0;
            b.Entry(1).Size = *c.officialsSize;
        }
        TempSavegame file(b);
        EXPECT_EQ(ErrorOf([&] { LoadAllCollections(file.Path()); }), c.error) << c.what;
        EXPECT_EQ(cmContinents.Count, static_cast<int32_t>(length / 198)) << c.what;
        EXPECT_EQ(cmOfficials.Count, 0) << c.what;
        EXPECT_EQ(cmOfficials.Items.capacity(), 0u) << c.what;
    }

    // Overlapping tables that fit together load as any others: the cities
    // read the filler's bytes that the continents of a smaller table hold too.
    CreateCollections();
    SavegameBuilder overlap = b;
    overlap.Entries.erase(1);
    overlap.Entry(0).Offset = filler;
    overlap.Entry(0).Size = 198 * 10;
    overlap.Entry(5).Offset = filler + 100;
    overlap.Entry(5).Size = 56 * 30;
    TempSavegame file(overlap);
    EXPECT_EQ(ErrorOf([&] { LoadAllCollections(file.Path()); }), "");
    ASSERT_EQ(cmCities.Count, 30);
    EXPECT_EQ(std::memcmp(cmCities.Items.data(), overlap.Entry(7).Data.data() + 100, 56 * 30), 0);
}

TEST_F(LoadMemory, EveryAttemptStartsWithTheWholeBudget) {
    // The first file's staff table would leave the second file's tables no
    // room if an attempt took over what an earlier one held.
    SavegameBuilder first;
    first.SetRecords(16, Records<TcmStaffRec>(2000));
    SavegameBuilder second;
    second.SetRecords(0, Records<TcmContinentRec>(300));
    TempSavegame big(first), small(second);
    ASSERT_GT(big.Bytes().size(), small.Bytes().size());

    LoadAllCollections(big.Path());
    ASSERT_EQ(cmStaffs.Count, 2000);
    OpenSavegame(small.Path());
    EXPECT_EQ(ErrorOf([] { cmContinents.Load(); }), "");
    EXPECT_EQ(cmContinents.Count, 300);
    // Loading a table again within the attempt takes its bytes once.
    EXPECT_EQ(ErrorOf([] { cmContinents.Load(); }), "");
    EXPECT_EQ(ErrorOf([] { LoadCollections(); }), "");
    EXPECT_EQ(cmStaffs.Count, 0);
}

} // namespace
