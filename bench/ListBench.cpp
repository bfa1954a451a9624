// (c) View All on the staff page beside a plain QListWidget and the honest
// peer, (e) View All in the staff picker.
#include "BenchSupport.h"
#include "ChildProcess.h"

#include "TListBox.h"
#include "krControls.h"
#include "krMain.h"
#include "krStaffFrame.h"
#include "krStaffSelect.h"
#include "krStore.h"

#include <QListWidget>
#include <QPushButton>

#include <string>

namespace {

bool Listed(benchmark::State& state, const TListBox* list, std::size_t lines) {
    if (!NoErrors(state))
        return false;
    if (static_cast<std::size_t>(list->Count()) != lines || !list->isVisible()) {
        state.SkipWithError("the list does not hold the lines it should");
        return false;
    }
    return true;
}

// What a naive implementation does: one QListWidgetItem and one QString per
// line, in a list of the staff list's size, then the first line selected.
void QListWidgetFill(benchmark::State& state) {
    if (!StartAndLoad(state))
        return;
    const QRect where = MainForm->StaffFrame->ItemsList->geometry();
    for (auto _ : state) {
        auto* host = new QWidget;
        host->resize(MainForm->size());
        auto* list = new QListWidget(host);
        list->setGeometry(where);
        host->show();
        ProcessEvents();
        const double s = Seconds([list] {
            for (std::size_t i = 0; i < cmStaffs.DisplayNames.size(); ++i)
                list->addItem(ListText(cmStaffs.DisplayNames[i]));
            list->setCurrentRow(0);
            ProcessEvents();
        });
        state.SetIterationTime(s);
        RecordReference("qlistwidget", s);
        if (list->count() != cmStaffs.Count)
            state.SkipWithError("the QListWidget does not hold every line");
        delete host;
    }
    state.counters["lines"] = cmStaffs.Count;
}

// The honest peer: a QListView with uniform item sizes over a
// QStringListModel, given every display name decoded, the first selected;
// the first fill after a load in a program of its own.
void HonestPeer(benchmark::State& state) {
    const auto runs = RunChildIterations(state, "peer", WorldFile(), "peer");
    if (!runs)
        return;
    for (const ChildFigures& run : *runs)
        RecordReference("honest_peer", *run.Get("peer"));
}

// The first "View All" on the staff page after the first load of a program
// started afresh in a process of its own: every person listed, the first
// one shown on all the tabs they have, everything painted.
void StaffViewAllFirst(benchmark::State& state) {
    const auto runs = RunChildIterations(state, "session", WorldFile(), "view_all");
    if (!runs)
        return;
    const double ours = MedianOf(*runs, "view_all");
    if (const auto naive = Reference("qlistwidget"); naive && ours > 0)
        state.counters["x_faster_than_qlistwidget"] = *naive / ours;
    if (const auto peer = Reference("honest_peer"); peer && ours > 0)
        state.counters["x_faster_than_honest_peer"] = *peer / ours;
}

// "View All" pressed again on the full list.
void StaffViewAllAgain(benchmark::State& state) {
    if (!StartAndLoad(state))
        return;
    TStaffFrame* frame = MainForm->StaffFrame;
    for (auto _ : state) {
        const double s = Seconds([frame] {
            frame->btLoadAll->click();
            ProcessEvents();
        });
        state.SetIterationTime(s);
        if (!Listed(state, frame->ItemsList, cmStaffs.DisplayNames.size()))
            return;
        if (frame->ShownRecord() != 0) {
            state.SkipWithError("the first person is not shown");
            return;
        }
    }
    state.counters["lines"] = cmStaffs.Count;
}

// "View All" in the staff picker, opened over the main window.
void PickerViewAll(benchmark::State& state, bool again) {
    if (again && !StartAndLoad(state))
        return;
    for (auto _ : state) {
        if (!again && !StartAndLoad(state))
            return;
        StaffSelect->show();
        ProcessEvents();
        const double s = Seconds([] {
            StaffSelect->btLoadAll->click();
            ProcessEvents();
        });
        state.SetIterationTime(s);
        const bool listed = Listed(state, StaffSelect->ItemsList, cmStaffs.DisplayNames.size());
        StaffSelect->hide();
        if (!listed)
            return;
    }
    state.counters["lines"] = cmStaffs.Count;
}

} // namespace

void RegisterListBenchmarks() {
    // The peers run first: View All divides by them.
    benchmark::RegisterBenchmark("QListWidgetFill", QListWidgetFill)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("HonestPeerFill/fresh_process", HonestPeer)
        ->UseManualTime()
        ->Iterations(3)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("StaffViewAll/fresh_process", StaffViewAllFirst)
        ->UseManualTime()
        ->Iterations(3)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("StaffViewAll/again", StaffViewAllAgain)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("PickerViewAll/first", PickerViewAll, false)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("PickerViewAll/again", PickerViewAll, true)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
}
