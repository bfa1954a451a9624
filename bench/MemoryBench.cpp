// (g) the memory the loaded world takes, against the file's size. Each
// figure comes from a process of its own, so that nothing another benchmark
// allocated counts.
#include "BenchSupport.h"

#include "krCommon.h"
#include "krMain.h"
#include "krStartUp.h"

#include <QApplication>

#include <array>
#include <cstdio>
#include <fstream>
#include <unistd.h>

namespace {

std::string OwnProgram() {
    std::array<char, 4096> path{};
    const ssize_t n = ::readlink("/proc/self/exe", path.data(), path.size() - 1);
    return n > 0 ? std::string(path.data(), static_cast<std::size_t>(n)) : std::string();
}

void LoadedWorldMemory(benchmark::State& state) {
    int64_t baseline = 0, peak = 0, after = 0;
    for (auto _ : state) {
        std::string command = OwnProgram();
        command.insert(0, 1, '\'');
        command.append("' --memory-probe '").append(WorldFile()).append("'");
        std::FILE* child = ::popen(command.c_str(), "r");
        long long b = -1, p = -1, a = -1;
        const int got = child ? std::fscanf(child, "%lld %lld %lld", &b, &p, &a) : 0;
        const int status = child ? ::pclose(child) : -1;
        if (got != 3 || status != 0 || p <= 0) {
            state.SkipWithError("the memory probe failed");
            return;
        }
        baseline = b;
        peak = p;
        after = a;
    }
    const double mib = 1024.0;
    const double file = static_cast<double>(WorldFileSize()) / (1024.0 * 1024.0);
    state.counters["file_MiB"] = file;
    state.counters["rss_before_load_MiB"] = static_cast<double>(baseline) / mib;
    state.counters["peak_rss_MiB"] = static_cast<double>(peak) / mib;
    state.counters["load_peak_MiB"] = static_cast<double>(peak - baseline) / mib;
    state.counters["loaded_rss_MiB"] = static_cast<double>(after - baseline) / mib;
    state.counters["x_file_size"] = static_cast<double>(peak - baseline) / mib / file;
}

} // namespace

int RunMemoryProbe(const std::string& file) {
    SetWorldFile(file);
    int argc = 1;
    char name[] = "korvane_bench";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    StartFresh();
    const int64_t baseline = StatusKiB("VmRSS");
    // Resets the high-water mark to the present size, so the peak is the load's.
    std::ofstream("/proc/self/clear_refs") << "5";
    MainForm->LoadItem->trigger();
    ProcessEvents();
    const int64_t peak = StatusKiB("VmHWM");
    const int64_t after = StatusKiB("VmRSS");
    const bool loaded = BenchDialogs().errors.isEmpty() && BenchDialogs().messages.isEmpty();
    ShutDownWindows();
    CloseSavegame();
    if (!loaded)
        return 1;
    std::printf("%lld %lld %lld\n", static_cast<long long>(baseline), static_cast<long long>(peak),
                static_cast<long long>(after));
    return 0;
}

void RegisterMemoryBenchmarks() {
    benchmark::RegisterBenchmark("LoadedWorldMemory", LoadedWorldMemory)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
}
