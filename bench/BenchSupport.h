#pragma once

#include "Dialogs.h"
#include "TFileStream.h"

#include <benchmark/benchmark.h>

#include <QString>
#include <QStringList>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The world the benchmarks run on: the benchmark world (200,000 people),
// written once when the program starts, or the user's own savegame.
const std::string& WorldFile();
void SetWorldFile(const std::string& path);
int64_t WorldFileSize();
int64_t FileSize(const std::string& path);

// The number of people of the benchmark world.
constexpr int BenchmarkPeople = 200000;
// The generated world of `people` people (in the benchmark world's
// proportions), written on first use and removed at the end of the program;
// empty when it cannot be written.
const std::string& WorldOf(int people);
void SetSeed(uint32_t seed);
void RemoveWrittenWorlds();

// Answers the open dialog with the world file and keeps what the program
// would have shown, so a benchmark can tell a real run from a failed one.
class ScriptedDialogs : public Dialogs {
public:
    void ShowMessage(const QString& text) override { messages << text; }
    bool Confirm(const QString& text) override;
    std::optional<QString> OpenFile() override;
    void ShowError(const QString& text) override { errors << text; }

    QStringList messages;
    QStringList errors;
};
ScriptedDialogs& BenchDialogs();

// Counts the stream's system calls by kind; installed for its lifetime.
class CountingSeam : public TStreamSeam {
public:
    CountingSeam() { TFileStream::SetSeam(this); }
    ~CountingSeam() override { TFileStream::SetSeam(nullptr); }
    CountingSeam(const CountingSeam&) = delete;
    CountingSeam& operator=(const CountingSeam&) = delete;

    ssize_t Read(int fd, void* buffer, size_t count, int64_t position) override;
    ssize_t Write(int fd, const void* buffer, size_t count, int64_t position) override;
    int Status(int fd, struct stat& status) override;
    int PathStatus(const std::string& path, struct stat& status) override;

    int64_t reads = 0, writes = 0, statuses = 0, pathStatuses = 0, bytesRead = 0, bytesWritten = 0;
};

// Runs the event loop until nothing is pending, so that layouts and the
// paint of what was shown are part of the figure.
void ProcessEvents();

// A fresh program (StartUp) with the main window shown; no savegame yet.
void StartFresh();
// "File" > "Load" on the world file through the real main window; false,
// with the benchmark skipped, when it did not load.
bool LoadWorld(benchmark::State& state);
bool StartAndLoad(benchmark::State& state);
// The world of `people` people (the benchmark world for BenchmarkPeople)
// started and loaded, or kept as it is when the last call loaded it and no
// other benchmark started the program since; false, with the benchmark
// skipped, when it could not be written or loaded.
bool KeepLoaded(benchmark::State& state, int people);
// False, with the benchmark skipped, unless the last load went through.
bool Loaded(benchmark::State& state);
// The same checks without a benchmark: an empty text when it loaded.
std::string LoadProblem();

// False, with the benchmark skipped, when the program showed an error.
bool NoErrors(benchmark::State& state);

template <typename F> double Seconds(F&& f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Reads the whole world file with read() into memory: into a fresh buffer,
// as a load must, or into `reuse` when given.
double RawReadSeconds(std::string* reuse = nullptr);

// Figures another benchmark divides by: the median of the iterations so far.
void RecordReference(const char* name, double seconds);
std::optional<double> Reference(const char* name);
double Median(std::vector<double> values);

// A value of /proc/self/status in KiB (VmRSS, VmHWM), or -1.
int64_t StatusKiB(const char* key);
// The page faults the process has taken so far that needed no disk.
int64_t MinorFaults();

// The first person with a player part, a non-player part, a preference
// record and two contracts, from `from` on; -1 when the world has none.
int32_t FullyLinkedPerson(int32_t from = 0);

// A text of four to six letters found in about 1 % of the display names.
std::string OnePercentQuery();
int64_t CountMatches(const std::string& query);

void RegisterLoadBenchmarks();
void RegisterListBenchmarks();
void RegisterInteractionBenchmarks();
void RegisterDropDownBenchmarks();
void RegisterTypeAheadBenchmarks();
void RegisterStartUpBenchmarks();
void RegisterScaleBenchmarks();
void RegisterSaveBenchmarks();
void RegisterMemoryBenchmarks();
