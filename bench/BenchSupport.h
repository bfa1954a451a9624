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

// The benchmark world's file, written once when the program starts.
const std::string& WorldFile();
void SetWorldFile(const std::string& path);
int64_t WorldFileSize();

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
// False, with the benchmark skipped, unless the last load went through.
bool Loaded(benchmark::State& state);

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

// A value of /proc/self/status in KiB (VmRSS, VmHWM), or -1.
int64_t StatusKiB(const char* key);

void RegisterLoadBenchmarks();
void RegisterListBenchmarks();
void RegisterSaveBenchmarks();
void RegisterMemoryBenchmarks();
// The child side of the memory benchmark: loads the world in a process of
// its own and prints what it took.
int RunMemoryProbe(const std::string& file);
