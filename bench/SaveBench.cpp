// (f) Save of one person with every linked record.
#include "BenchSupport.h"

#include "TListBox.h"
#include "krMain.h"
#include "krStaffFrame.h"
#include "krStore.h"

#include <QPushButton>

namespace {

// The person shown as a jump shows them, then "Save" pressed; the stream's
// system calls are counted per Save.
void SavePerson(benchmark::State& state) {
    if (!StartAndLoad(state))
        return;
    const int32_t person = FullyLinkedPerson();
    if (person < 0) {
        state.SkipWithError("the world has no person with every linked record");
        return;
    }
    TStaffFrame* frame = MainForm->StaffFrame;
    frame->ClearList();
    frame->AddItem(person);
    frame->ShowItem(0);
    ProcessEvents();
    if (frame->ShownRecord() != person) {
        state.SkipWithError("the person is not shown");
        return;
    }
    CountingSeam seam;
    for (auto _ : state) {
        const double s = Seconds([frame] { frame->btUpdate->click(); });
        state.SetIterationTime(s);
    }
    if (!NoErrors(state))
        return;
    using benchmark::Counter;
    const double saves = static_cast<double>(state.iterations());
    state.counters["records"] = 6; // staff, player, non-player, preference, two contracts
    state.counters["writes"] = static_cast<double>(seam.writes) / saves;
    state.counters["reads"] = static_cast<double>(seam.reads) / saves;
    state.counters["fstats"] = static_cast<double>(seam.statuses) / saves;
    state.counters["stats"] = static_cast<double>(seam.pathStatuses) / saves;
    state.counters["bytes_written"] = static_cast<double>(seam.bytesWritten) / saves;
    state.SetLabel("person " + std::to_string(person));
}

} // namespace

void RegisterSaveBenchmarks() {
    benchmark::RegisterBenchmark("SavePerson", SavePerson)
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond);
}
