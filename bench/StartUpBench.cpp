// Start-up of the program to its main window shown, beside a bare Qt window
// with the same menu and tabs; each in a process of its own, timed from the
// start of the process to the window painted.
#include "BenchSupport.h"
#include "ChildProcess.h"

namespace {

void StartUpOf(benchmark::State& state, const char* probe) {
    const auto runs = RunChildIterations(state, probe, "-");
    if (!runs)
        return;
    std::vector<double> times;
    for (const ChildFigures& run : *runs)
        times.push_back(run.firstLineSeconds);
    if (std::string(probe) == "bare") {
        for (double t : times)
            RecordReference("bare_window", t);
    } else if (const auto bare = Reference("bare_window")) {
        state.counters["x_bare_window"] = Median(times) / *bare;
    }
}

} // namespace

void RegisterStartUpBenchmarks() {
    // The bare window first: the main window divides by it.
    const std::pair<const char*, const char*> rows[] = {{"StartUp/bare_window", "bare"},
                                                        {"StartUp/main_window", "startup"}};
    for (auto [name, probe] : rows)
        benchmark::RegisterBenchmark(name, StartUpOf, probe)
            ->UseManualTime()
            ->Iterations(5)
            ->Unit(benchmark::kMillisecond);
}
