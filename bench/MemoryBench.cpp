// (g) the memory the loaded world takes, against the file's size, in a
// process of its own so that nothing another benchmark allocated counts.
#include "BenchSupport.h"
#include "ChildProcess.h"

namespace {

// The loaded world lives in a child process that prints its own figures, so this function only
// converts them and takes differences.
void LoadedWorldMemory(benchmark::State& state) {
    std::optional<ChildFigures> run;
    for (auto _ : state) {
        run = RunChild({"--probe", "memory", WorldFile()});
        if (!run) {
            state.SkipWithError("the memory probe failed");
            return;
        }
    }
    // The probe's memory figures are in KiB, so one division by 1024 gives MiB, while the file's
    // size is in bytes and needs two.
    const double mib = 1024.0;
    const double file = static_cast<double>(WorldFileSize()) / (1024.0 * 1024.0);
    const double before = run->Get("rss_before").value_or(0) / mib;
    const double afterLoad = run->Get("rss_after_load").value_or(0) / mib;
    const double afterAll = run->Get("rss_after_all").value_or(0) / mib;
    state.counters["file_MiB"] = file;
    state.counters["rss_before_load_MiB"] = before;
    // With 100 MiB held before the load and 400 MiB after, this is 300, and a file of 200 MiB
    // makes x_file_size_loaded 1.5.
    state.counters["loaded_MiB"] = afterLoad - before;
    state.counters["in_use_MiB"] = afterAll - before;
    state.counters["load_peak_MiB"] = run->Get("peak_load").value_or(0) / mib - before;
    state.counters["peak_MiB"] = run->Get("peak").value_or(0) / mib - before;
    state.counters["x_file_size_loaded"] = (afterLoad - before) / file;
    state.counters["x_file_size"] = (afterAll - before) / file;
}

} // namespace

void RegisterMemoryBenchmarks() {
    benchmark::RegisterBenchmark("LoadedWorldMemory", LoadedWorldMemory)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
}
