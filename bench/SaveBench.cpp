// (f) Save of one person with every linked record.
#include "BenchSupport.h"

#include "TListBox.h"
#include "krMain.h"
#include "krStaffFrame.h"
#include "krStore.h"

#include <QPushButton>

namespace {

// The first person with a player part, a non-player part, a preference
// record and two contracts; -1 when the world has none.
int32_t FullyLinkedPerson() {
    for (int32_t i = 0; i < cmStaffs.Count; ++i) {
        const TcmStaffRec& r = cmStaffs.Items[static_cast<std::size_t>(i)];
        const auto k = static_cast<std::size_t>(i);
        if (cmStaffs.PlayerOf(r) >= 0 && cmStaffs.NonPlayerOf(r) >= 0 &&
            cmStaffs.PreferenceOf(r) >= 0 && cmStaffs.MainContract[k] >= 0 &&
            cmStaffs.SecondContract[k] >= 0)
            return i;
    }
    return -1;
}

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
