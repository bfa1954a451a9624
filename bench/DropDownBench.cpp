// Opening every drop-down list of the pages, on the benchmark world (15,000
// cities) and on the world of 800,000 people (60,000 cities).
#include "BenchSupport.h"

#include "TComboBox.h"
#include "krMain.h"
#include "krStore.h"
#include "krVirtualFrame.h"

#include <QAbstractItemView>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>

#include <string>
#include <vector>

namespace {

TVirtualFrame* FrameOf(QWidget* w) {
    for (; w; w = w->parentWidget())
        if (auto* frame = dynamic_cast<TVirtualFrame*>(w))
            return frame;
    return nullptr;
}

// The box found by its page caption and name, with its frame showing a
// record and every tab it sits on open.
TComboBox* ShowBox(const QString& page, const QString& name) {
    QTabWidget* pages = MainForm->MainPageControl;
    for (int k = 0; k < pages->count(); ++k) {
        if (pages->tabText(k) != page)
            continue;
        auto* box = pages->widget(k)->findChild<TComboBox*>(name);
        // findChild gives null for an unknown name and FrameOf passes null through, so the one
        // test below covers a missing box as well as a box outside any frame.
        TVirtualFrame* frame = FrameOf(box);
        if (!frame)
            return nullptr;
        frame->btLoadAll->click();
        // Climbs from the box to the top and brings forward each stacked page on the way.
        // QTabWidget keeps its pages in an inner QStackedWidget, so this opens nested tabs and the
        // main page alike.
        for (QWidget* w = box; w; w = w->parentWidget())
            if (auto* stack = qobject_cast<QStackedWidget*>(w->parentWidget()))
                stack->setCurrentWidget(w);
        ProcessEvents();
        // isVisible is true only if every ancestor is shown too, so it confirms that all the tabs
        // really opened.
        return box->isVisible() ? box : nullptr;
    }
    return nullptr;
}

void OpenDropDown(benchmark::State& state, const QString& page, const QString& name, int people) {
    if (!KeepLoaded(state, people))
        return;
    TComboBox* box = ShowBox(page, name);
    if (!box) {
        state.SkipWithError("the drop-down is not shown");
        return;
    }
    for (auto _ : state) {
        const double s = Seconds([box] {
            box->showPopup();
            ProcessEvents();
        });
        state.SetIterationTime(s);
        const bool open = box->view()->isVisible();
        box->hidePopup();
        ProcessEvents();
        if (!open) {
            state.SkipWithError("the list did not drop down");
            return;
        }
    }
    NoErrors(state);
    state.counters["items"] = box->Count();
    state.counters["cities"] = cmCities.Count;
}

} // namespace

// Every drop-down of the main window's pages, found by starting the program
// and building its frames as a load does.
void RegisterDropDownBenchmarks() {
    StartFresh();
    MainForm->BuildFrames();
    std::vector<std::pair<QString, QString>> boxes;
    QTabWidget* pages = MainForm->MainPageControl;
    for (int k = 0; k < pages->count(); ++k)
        for (const TComboBox* box : pages->widget(k)->findChildren<TComboBox*>())
            boxes.emplace_back(pages->tabText(k), box->objectName());
    for (const int people : {BenchmarkPeople, 4 * BenchmarkPeople})
        for (const auto& [page, name] : boxes)
            benchmark::RegisterBenchmark(
                ("DropDown/" + page + "." + name + "/people:" + QString::number(people))
                    .toStdString()
                    .c_str(),
                [page, name, people](benchmark::State& state) {
                    OpenDropDown(state, page, name, people);
                })
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
}
