// (a) reading the file's bytes, (b) the whole load sequence.
#include "BenchSupport.h"
#include "ChildProcess.h"

#include "krClubFrame.h"
#include "krMain.h"
#include "krNationFrame.h"
#include "krOfficialFrame.h"
#include "krStaffFrame.h"
#include "krStore.h"

#include <QAction>

#include <algorithm>
#include <string>

namespace {

void Figures(benchmark::State& state) {
    state.counters["file_MiB"] = static_cast<double>(WorldFileSize()) / (1024.0 * 1024.0);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * WorldFileSize());
}

// The physical limit: read() of the whole file, page cache warm.
void RawRead(benchmark::State& state, bool reuse) {
    std::string reused;
    for (auto _ : state)
        state.SetIterationTime(RawReadSeconds(reuse ? &reused : nullptr));
    Figures(state);
}

// The first "File" > "Load" of a program started afresh in a process of its
// own, as a user meets it, beside both reads of the file in that process.
void FirstLoad(benchmark::State& state) {
    const auto runs = RunChildIterations(state, "session", WorldFile(), "load");
    if (!runs)
        return;
    state.counters["x_fresh_read"] = MedianRatio(*runs, "load", "raw_read_fresh");
    state.counters["x_reused_read"] = MedianRatio(*runs, "load", "raw_read_reused");
    Figures(state);
}

// "File" > "Load" through the real main window, the frames' controls and
// every InitControls included, until the pages are shown, repeated in one
// process: each iteration starts the program afresh (StartUp), but the
// memory of the last load is already mapped. Both raw reads are measured
// beside it, under the same conditions.
void LoadAgain(benchmark::State& state) {
    double loads = 0, raws = 0, freshRaws = 0;
    std::string reused;
    for (auto _ : state) {
        StartFresh();
        freshRaws += RawReadSeconds();
        raws += RawReadSeconds(&reused);
        const double s = Seconds([] {
            MainForm->LoadItem->trigger();
            ProcessEvents();
        });
        state.SetIterationTime(s);
        loads += s;
        if (!Loaded(state))
            break;
    }
    if (raws > 0 && freshRaws > 0) {
        const double n = static_cast<double>(state.iterations());
        state.counters["raw_read_fresh_ms"] = freshRaws * 1e3 / n;
        state.counters["raw_read_reused_ms"] = raws * 1e3 / n;
        state.counters["x_fresh_read"] = loads / freshRaws;
        state.counters["x_reused_read"] = loads / raws;
    }
    state.counters["people"] = cmStaffs.Count;
    Figures(state);
}

// Where the load's time goes: the store's part (every collection, display
// names and contract maps) without any screen.
void StoreOnly(benchmark::State& state) {
    for (auto _ : state) {
        CreateCollections();
        const double s = Seconds([] {
            OpenSavegame(WorldFile());
            LoadCollections();
            cmStaffs.BuildIndexes();
        });
        state.SetIterationTime(s);
        CloseSavegame();
    }
    Figures(state);
}

// One InitControls step on a loaded world, to see which fill costs what.
void InitControls(benchmark::State& state, int which) {
    if (!StartAndLoad(state))
        return;
    for (auto _ : state) {
        const double s = Seconds([which] {
            switch (which) {
            case 0:
                MainForm->OfficialFrame->InitControls();
                break;
            case 1:
                MainForm->NationFrame->InitControls();
                break;
            case 2:
                MainForm->ClubFrame->InitControls();
                break;
            default:
                MainForm->StaffFrame->InitControls();
            }
        });
        state.SetIterationTime(s);
    }
    NoErrors(state);
}

} // namespace

void RegisterLoadBenchmarks() {
    benchmark::RegisterBenchmark("RawRead/fresh_buffer", RawRead, false)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("RawRead/reused_buffer", RawRead, true)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("LoadSequence/fresh_process", FirstLoad)
        ->UseManualTime()
        ->Iterations(3)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("LoadSequence/again", LoadAgain)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("LoadSequence/store_only", StoreOnly)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    const char* const steps[] = {"official", "nation", "club", "staff"};
    for (int k = 0; k < 4; ++k)
        benchmark::RegisterBenchmark((std::string("InitControls/") + steps[k]).c_str(),
                                     InitControls, k)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
}
