// (c) View All on the staff page beside a plain QListWidget, (d) a search,
// (e) View All in the staff picker.
#include "BenchSupport.h"

#include "TListBox.h"
#include "krControls.h"
#include "krMain.h"
#include "krStaffFrame.h"
#include "krStaffSelect.h"
#include "krStore.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

int64_t CountMatches(const std::vector<std::string>& names, const std::string& q) {
    return std::count_if(names.begin(), names.end(),
                         [&](const std::string& n) { return n.find(q) != std::string::npos; });
}

// A text of four to six letters found in about 1 % of the display names:
// estimated on a sample, then counted exactly on the best few.
std::string OnePercentQuery(const std::vector<std::string>& names) {
    std::map<std::string, int> sampled;
    int samples = 0;
    for (std::size_t i = 0; i < names.size(); i += 100, ++samples) {
        std::set<std::string> seen;
        const std::string& n = names[i];
        for (std::size_t len = 4; len <= 6; ++len)
            for (std::size_t at = 0; at + len <= n.size(); ++at) {
                const std::string piece = n.substr(at, len);
                if (std::all_of(piece.begin(), piece.end(), [](char c) {
                        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
                    }))
                    seen.insert(piece);
            }
        for (const std::string& piece : seen)
            ++sampled[piece];
    }
    std::vector<std::pair<int, std::string>> near;
    for (const auto& [piece, count] : sampled)
        near.emplace_back(std::abs(count * 100 - samples), piece);
    std::sort(near.begin(), near.end());
    near.resize(std::min<std::size_t>(near.size(), 40));
    std::string best;
    int64_t bestGap = -1;
    const auto target = static_cast<int64_t>(names.size() / 100);
    for (const auto& [gap, piece] : near) {
        const int64_t g = std::abs(CountMatches(names, piece) - target);
        if (bestGap < 0 || g < bestGap) {
            bestGap = g;
            best = piece;
        }
    }
    return best;
}

void PressEnter(QWidget* w) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &release);
}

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
            for (const std::string& name : cmStaffs.DisplayNames)
                list->addItem(ListText(name));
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

// "View All" on the staff page: every person listed and the first shown.
// first: the first View All after a load (the program started afresh each
// time); again: View All pressed once more on the full list.
void StaffViewAll(benchmark::State& state, bool again) {
    if (again && !StartAndLoad(state))
        return;
    double total = 0;
    for (auto _ : state) {
        if (!again && !StartAndLoad(state))
            return;
        TStaffFrame* frame = MainForm->StaffFrame;
        const double s = Seconds([frame] {
            frame->btLoadAll->click();
            ProcessEvents();
        });
        state.SetIterationTime(s);
        total += s;
        if (!Listed(state, frame->ItemsList, cmStaffs.DisplayNames.size()))
            return;
        if (frame->ShownRecord() != 0) {
            state.SkipWithError("the first person is not shown");
            return;
        }
    }
    state.counters["lines"] = cmStaffs.Count;
    if (const auto naive = Reference("qlistwidget"); naive && total > 0)
        state.counters["x_faster_than_qlistwidget"] =
            *naive / (total / static_cast<double>(state.iterations()));
}

// A search typed into the staff page's box and ended with Enter, for a text
// that about 1 % of the display names hold.
void StaffSearch(benchmark::State& state) {
    if (!StartAndLoad(state))
        return;
    const std::vector<std::string>& names = cmStaffs.DisplayNames;
    const std::string query = OnePercentQuery(names);
    const int64_t expected = CountMatches(names, query);
    TStaffFrame* frame = MainForm->StaffFrame;
    frame->SearchEdit->setText(QString::fromLatin1(query));
    for (auto _ : state) {
        const double s = Seconds([frame] {
            PressEnter(frame->SearchEdit);
            ProcessEvents();
        });
        state.SetIterationTime(s);
        if (!Listed(state, frame->ItemsList, static_cast<std::size_t>(expected)))
            return;
    }
    state.SetLabel("query \"" + query + "\"");
    state.counters["matches"] = static_cast<double>(expected);
    state.counters["match_percent"] =
        100.0 * static_cast<double>(expected) / static_cast<double>(names.size());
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
    // The naive fill runs first: View All divides by it.
    benchmark::RegisterBenchmark("QListWidgetFill", QListWidgetFill)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("StaffViewAll/first", StaffViewAll, false)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("StaffViewAll/again", StaffViewAll, true)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("StaffSearch", StaffSearch)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("PickerViewAll/first", PickerViewAll, false)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("PickerViewAll/again", PickerViewAll, true)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
}
