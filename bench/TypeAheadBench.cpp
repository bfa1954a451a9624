// A letter typed into the staff list that begins no display name, on the
// benchmark world (200,000 people) and on the world of 800,000: the list
// looks through every line for it.
#include "BenchSupport.h"

#include "CodePages.h"
#include "TListBox.h"
#include "krMain.h"
#include "krStaffFrame.h"
#include "krStore.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTabWidget>

#include <optional>
#include <string>
#include <vector>

namespace {

// A letter or digit that begins no display name in either case, as a key
// press gives it; nothing when every one begins some name.
std::optional<std::pair<int, QString>> KeyBeginningNoName() {
    std::vector<bool> begins(0x10000);
    for (std::size_t i = 0; i < cmStaffs.DisplayNames.size(); ++i) {
        const QString name = DecodeCentral(cmStaffs.DisplayNames[i].substr(0, 1));
        if (!name.isEmpty())
            begins[name.at(0).toCaseFolded().unicode()] = true;
    }
    for (const char c : std::string("qxzjwykv0123456789")) {
        if (begins[QChar(c).toCaseFolded().unicode()])
            continue;
        const int key = c >= '0' && c <= '9' ? Qt::Key_0 + (c - '0') : Qt::Key_A + (c - 'a');
        return std::pair(key, QString(QChar(c)));
    }
    return std::nullopt;
}

void TypeAhead(benchmark::State& state, int people) {
    if (!KeepLoaded(state, people))
        return;
    const auto key = KeyBeginningNoName();
    if (!key) {
        state.SkipWithError("every letter and digit begins some display name");
        return;
    }
    TStaffFrame* frame = MainForm->StaffFrame;
    MainForm->MainPageControl->setCurrentWidget(MainForm->SheetStaff);
    frame->btLoadAll->click();
    ProcessEvents();
    TListBox* list = frame->ItemsList;
    if (list->Count() != cmStaffs.Count || !list->isVisible()) {
        state.SkipWithError("View All did not list everyone");
        return;
    }
    list->setFocus();
    ProcessEvents();
    const int current = list->currentIndex().row();
    for (auto _ : state) {
        const double s = Seconds([&] {
            QKeyEvent press(QEvent::KeyPress, key->first, Qt::NoModifier, key->second);
            QCoreApplication::sendEvent(list, &press);
            QKeyEvent release(QEvent::KeyRelease, key->first, Qt::NoModifier, key->second);
            QCoreApplication::sendEvent(list, &release);
            ProcessEvents();
        });
        state.SetIterationTime(s);
        if (!NoErrors(state))
            return;
        if (list->currentIndex().row() != current || list->ItemIndex() >= 0) {
            state.SkipWithError("the letter selected a line");
            return;
        }
    }
    // The peer: Qt's own match of the same prefix, which decodes every line.
    std::vector<double> qt;
    for (int k = 0; k < 3; ++k)
        qt.push_back(Seconds([&] {
            benchmark::DoNotOptimize(list->Model()->QAbstractListModel::match(
                list->Model()->index(0), Qt::DisplayRole, key->second, 1,
                Qt::MatchStartsWith | Qt::MatchWrap));
        }));
    state.SetLabel("letter \"" + key->second.toStdString() + "\"");
    state.counters["lines"] = list->Count();
    state.counters["qt_match_ms"] = Median(qt) * 1e3;
}

} // namespace

void RegisterTypeAheadBenchmarks() {
    for (const int people : {BenchmarkPeople, 4 * BenchmarkPeople})
        benchmark::RegisterBenchmark(("TypeAhead/people:" + std::to_string(people)).c_str(),
                                     TypeAhead, people)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
}
