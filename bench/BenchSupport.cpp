/*
 * Holds the state the benchmarks share (current world file and size, seed, worlds written so far,
 * reference timings) and drives the real main window through scripted dialogs. SetSeed has to come
 * before the first WorldOf, because a world is generated once per size and then reused. StartFresh
 * has to come before LoadWorld, which triggers an action of MainForm and gets its file from the
 * dialog's answer. Whether a load worked is read afterwards from the recorded dialogs and the
 * staff store. The remaining functions take raw timings and process figures and pick people or
 * search texts from the loaded store.
 */
#include "BenchSupport.h"

#include "WorldGenerator.h"
#include "krMain.h"
#include "krStartUp.h"
#include "krStore.h"

#include <QAction>
#include <QCoreApplication>
#include <QTabWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <memory>
#include <set>
#include <string_view>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

std::string worldFile;
// Taken by SetWorldFile and not refreshed when the file is written to later; -1 when stat failed.
int64_t worldFileSize = -1;
std::map<std::string, std::vector<double>> references;
uint32_t seed = 1;
// Keyed by the number of people alone, not the seed. An empty path records a failed attempt, which
// is not repeated.
std::map<int, std::string> writtenWorlds;

std::string WriteWorld(int people) {
    const char* dir = std::getenv("TMPDIR");
    std::string path = std::string(dir && *dir ? dir : "/tmp") + "/korvane-bench-XXXXXX";
    // mkstemp fills in the six X in place and creates the file, so the name is reserved; the
    // descriptor can go because WriteFile works by path.
    const int fd = ::mkstemp(path.data());
    if (fd < 0)
        return {};
    ::close(fd);
    WorldSpec plan = WorldSpec::Sized(people);
    plan.Seed = seed;
    GenerateWorld(plan).Builder().WriteFile(path);
    return path;
}

} // namespace

const std::string& WorldFile() {
    return worldFile;
}

void SetWorldFile(const std::string& path) {
    worldFile = path;
    worldFileSize = FileSize(path);
}

int64_t WorldFileSize() {
    return worldFileSize;
}

int64_t FileSize(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_size : -1;
}

void SetSeed(uint32_t newSeed) {
    seed = newSeed;
}

// The reference holds until RemoveWrittenWorlds, since inserting into a std::map does not move its
// elements.
const std::string& WorldOf(int people) {
    auto found = writtenWorlds.find(people);
    if (found == writtenWorlds.end())
        found = writtenWorlds.emplace(people, WriteWorld(people)).first;
    return found->second;
}

void RemoveWrittenWorlds() {
    for (const auto& [people, path] : writtenWorlds)
        if (!path.empty())
            std::remove(path.c_str());
    writtenWorlds.clear();
}

// Answers no and keeps the question as a message, which LoadProblem then counts as a failed load.
bool ScriptedDialogs::Confirm(const QString& text) {
    messages << text;
    return false;
}

// Reads worldFile at the moment of the call, which lets KeepLoaded redirect a single load.
std::optional<QString> ScriptedDialogs::OpenFile() {
    return QString::fromStdString(worldFile);
}

ScriptedDialogs& BenchDialogs() {
    static ScriptedDialogs dialogs;
    return dialogs;
}

ssize_t CountingSeam::Read(int fd, void* buffer, size_t count, int64_t position) {
    // Counted before the call, so failed reads count too; a result of -1 adds nothing to the
    // bytes, a short read just what arrived.
    ++reads;
    const ssize_t n = TStreamSeam::Read(fd, buffer, count, position);
    bytesRead += n > 0 ? n : 0;
    return n;
}

ssize_t CountingSeam::Write(int fd, const void* buffer, size_t count, int64_t position) {
    ++writes;
    const ssize_t n = TStreamSeam::Write(fd, buffer, count, position);
    bytesWritten += n > 0 ? n : 0;
    return n;
}

int CountingSeam::Status(int fd, struct stat& status) {
    ++statuses;
    return TStreamSeam::Status(fd, status);
}

int CountingSeam::PathStatus(const std::string& path, struct stat& status) {
    ++pathStatuses;
    return TStreamSeam::PathStatus(path, status);
}

void ProcessEvents() {
    // Handling an event can post further ones, such as a paint after a layout; a fixed number of
    // rounds also ends when something keeps posting.
    for (int k = 0; k < 3; ++k) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

void StartFresh() {
    // Installed and emptied before StartUp, so that whatever start-up shows is recorded and
    // nothing from an earlier run is.
    Dialogs::Install(&BenchDialogs());
    BenchDialogs().messages.clear();
    BenchDialogs().errors.clear();
    StartUp();
    MainForm->show();
    ProcessEvents();
}

bool NoErrors(benchmark::State& state) {
    const ScriptedDialogs& d = BenchDialogs();
    if (d.errors.isEmpty())
        return true;
    state.SkipWithError(("the program showed: " + d.errors.join("; ").toStdString()).c_str());
    return false;
}

// Does not empty the dialog records: a message or error left since StartFresh fails this load as
// well.
bool LoadWorld(benchmark::State& state) {
    MainForm->LoadItem->trigger();
    ProcessEvents();
    return Loaded(state);
}

std::string LoadProblem() {
    const ScriptedDialogs& d = BenchDialogs();
    if (!d.errors.isEmpty())
        return "the program showed: " + d.errors.join("; ").toStdString();
    // Even without an error, a message, hidden pages or a name table that differs in length from
    // the staff count each mean failure.
    if (!d.messages.isEmpty() || !MainForm->MainPageControl->isVisible() ||
        cmStaffs.DisplayNames.size() != static_cast<std::size_t>(cmStaffs.Count))
        return "the world did not load";
    return {};
}

bool Loaded(benchmark::State& state) {
    const std::string problem = LoadProblem();
    if (problem.empty())
        return true;
    state.SkipWithError(problem.c_str());
    return false;
}

bool StartAndLoad(benchmark::State& state) {
    StartFresh();
    return LoadWorld(state);
}

bool KeepLoaded(benchmark::State& state, int people) {
    static std::string loadedWorld;
    static const TMainForm* loadedWindow = nullptr;
    const std::string world = people == BenchmarkPeople ? worldFile : WorldOf(people);
    if (world.empty()) {
        state.SkipWithError("the world could not be written");
        return false;
    }
    if (MainForm && loadedWindow == MainForm && loadedWorld == world)
        return true;
    // A copy, because SetWorldFile overwrites worldFile; it is put back whether or not the load
    // succeeds.
    const std::string kept = worldFile;
    SetWorldFile(world);
    const bool loaded = StartAndLoad(state);
    SetWorldFile(kept);
    // A failed load clears both marks, so the next call starts the program again instead of
    // trusting a half-loaded one.
    loadedWorld = loaded ? world : std::string();
    loadedWindow = loaded ? MainForm : nullptr;
    return loaded;
}

double RawReadSeconds(std::string* reuse) {
    std::unique_ptr<char[]> fresh;
    const double seconds = Seconds([&] {
        const int fd = ::open(worldFile.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return;
        struct stat st {};
        ::fstat(fd, &st);
        const auto size = static_cast<std::size_t>(st.st_size);
        char* buffer;
        if (reuse) {
            // A string that already has this size keeps its memory, so a repeated call leaves out
            // the cost of touching new pages.
            reuse->resize(size);
            buffer = reuse->data();
        } else {
            // Not value-initialised: the pages are first touched by read().
            fresh.reset(new char[size]);
            buffer = fresh.get();
        }
        std::size_t done = 0;
        // read() may deliver less than asked for, so it goes on until the size is reached, the
        // file ends or an error occurs.
        while (done < size) {
            const ssize_t n = ::read(fd, buffer + done, size - done);
            if (n <= 0)
                break;
            done += static_cast<std::size_t>(n);
        }
        ::close(fd);
        benchmark::DoNotOptimize(buffer);
    });
    return seconds;
}

void RecordReference(const char* name, double seconds) {
    references[name].push_back(seconds);
}

// Empty until something was recorded under the name, so the benchmark that records has to run
// before the one that divides.
std::optional<double> Reference(const char* name) {
    const auto found = references.find(name);
    if (found == references.end() || found->second.empty())
        return std::nullopt;
    return Median(found->second);
}

double Median(std::vector<double> v) {
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    // {4, 1, 3, 2} sorts to 1, 2, 3, 4 and gives (2 + 3) / 2 = 2.5; {5, 1, 3} gives 3.
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

int64_t StatusKiB(const char* key) {
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f)
        return -1;
    char line[256];
    int64_t value = -1;
    const std::size_t length = std::strlen(key);
    while (std::fgets(line, sizeof line, f)) {
        // The colon test rejects a longer key that merely begins with this one.
        if (std::strncmp(line, key, length) == 0 && line[length] == ':') {
            value = std::strtoll(line + length + 1, nullptr, 10);
            break;
        }
    }
    std::fclose(f);
    return value;
}

int64_t MinorFaults() {
    struct rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// A negative start counts as 0, and one at or past the staff count gives -1; passing the last
// result plus one continues the search.
int32_t FullyLinkedPerson(int32_t from) {
    for (int32_t i = std::max(from, 0); i < cmStaffs.Count; ++i) {
        const TcmStaffRec& r = cmStaffs.Items[static_cast<std::size_t>(i)];
        const auto k = static_cast<std::size_t>(i);
        if (cmStaffs.PlayerOf(r) >= 0 && cmStaffs.NonPlayerOf(r) >= 0 &&
            cmStaffs.PreferenceOf(r) >= 0 && k < cmStaffs.MainContract.size() &&
            cmStaffs.MainContract[k] >= 0 && cmStaffs.SecondContract[k] >= 0)
            return i;
    }
    return -1;
}

// Case-sensitive and bytewise; a name holding the text twice counts once.
int64_t CountMatches(const std::string& q) {
    int64_t n = 0;
    for (std::size_t i = 0; i < cmStaffs.DisplayNames.size(); ++i)
        if (std::string_view(cmStaffs.DisplayNames[i]).find(q) != std::string_view::npos)
            ++n;
    return n;
}

// Estimated on a sample, then counted exactly on the best few.
std::string OnePercentQuery() {
    const auto& names = cmStaffs.DisplayNames;
    std::map<std::string, int> sampled;
    int samples = 0;
    // Every 100th name: 200,000 names give 2,000 samples.
    for (std::size_t i = 0; i < names.size(); i += 100, ++samples) {
        // A set, so a piece repeated within one name counts once, as in CountMatches.
        std::set<std::string> seen;
        const std::string_view n = names[i];
        for (std::size_t len = 4; len <= 6; ++len)
            for (std::size_t at = 0; at + len <= n.size(); ++at) {
                const std::string_view piece = n.substr(at, len);
                if (std::all_of(piece.begin(), piece.end(), [](char c) {
                        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
                    }))
                    seen.insert(std::string(piece));
            }
        for (const std::string& piece : seen)
            ++sampled[piece];
    }
    std::vector<std::pair<int, std::string>> near;
    // Distance from 1 % in whole numbers: with 2,000 samples a piece seen 20 times scores 0, one
    // seen 23 times 300.
    for (const auto& [piece, count] : sampled)
        near.emplace_back(std::abs(count * 100 - samples), piece);
    // Equal distances are ordered by text, so the same names give the same query.
    std::sort(near.begin(), near.end());
    // Each candidate kept costs a scan of all names below.
    near.resize(std::min<std::size_t>(near.size(), 40));
    std::string best;
    int64_t bestGap = -1;
    const auto target = static_cast<int64_t>(names.size() / 100);
    for (const auto& [gap, piece] : near) {
        const int64_t g = std::abs(CountMatches(piece) - target);
        // On a tie the earlier candidate stays; -1 marks that none was counted yet.
        if (bestGap < 0 || g < bestGap) {
            bestGap = g;
            best = piece;
        }
    }
    return best;
}
