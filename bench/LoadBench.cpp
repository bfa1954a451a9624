// (a) reading the file's bytes, (b) the whole load sequence.
#include "BenchSupport.h"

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

// "File" > "Load" through the real main window, every InitControls included,
// until the pages are shown. Each iteration starts the program afresh; both
// raw reads are measured beside it, under the same conditions, and the
// ratio is taken against the faster one.
void LoadSequence(benchmark::State& state) {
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
        state.counters["raw_read_ms"] = std::min(raws, freshRaws) * 1e3 / n;
        state.counters["x_raw_read"] = loads / std::min(raws, freshRaws);
        state.counters["x_raw_read_fresh"] = loads / freshRaws;
        state.counters["x_raw_read_reused"] = loads / raws;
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
    benchmark::RegisterBenchmark("LoadSequence", LoadSequence)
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
