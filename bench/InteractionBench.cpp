// (d) a search, showing one person, a jump from a person to the club.
#include "BenchSupport.h"

#include "TListBox.h"
#include "TSpeedButton.h"
#include "krClubFrame.h"
#include "krMain.h"
#include "krStaffFrame.h"
#include "krStore.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTabWidget>

#include <string>

namespace {

void PressEnter(QWidget* w) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &release);
}

// A search typed into the staff page's box and ended with Enter, for a text
// that about 1 % of the display names hold.
void StaffSearch(benchmark::State& state) {
    if (!StartAndLoad(state))
        return;
    const std::string query = OnePercentQuery();
    const int64_t expected = CountMatches(query);
    TStaffFrame* frame = MainForm->StaffFrame;
    frame->SearchEdit->setText(QString::fromLatin1(query));
    for (auto _ : state) {
        const double s = Seconds([frame] {
            PressEnter(frame->SearchEdit);
            ProcessEvents();
        });
        state.SetIterationTime(s);
        if (!NoErrors(state))
            return;
        if (frame->ItemsList->Count() != expected || !frame->ItemsList->isVisible()) {
            state.SkipWithError("the search did not list every match");
            return;
        }
    }
    state.SetLabel("query \"" + query + "\"");
    state.counters["matches"] = static_cast<double>(expected);
    state.counters["match_percent"] =
        100.0 * static_cast<double>(expected) / static_cast<double>(cmStaffs.Count);
}

// The world loaded and two people with every tab and a club listed on the
// staff page; nothing, with the benchmark skipped, when the world has no two.
TStaffFrame* LoadAndListTwoPeople(benchmark::State& state) {
    if (!StartAndLoad(state))
        return nullptr;
    TStaffFrame* frame = MainForm->StaffFrame;
    int32_t people[2] = {-1, -1};
    int32_t from = 0;
    for (int32_t& p : people) {
        do
            p = FullyLinkedPerson(from), from = p + 1;
        while (p >= 0 && !cmClubs.Has(cmStaffs.Items[static_cast<std::size_t>(p)].ClubIndex));
    }
    if (people[1] < 0) {
        state.SkipWithError("the world has no two people with every linked record and a club");
        return nullptr;
    }
    frame->ClearList();
    {
        const TListBox::Update update(frame->ItemsList);
        for (const int32_t p : people)
            frame->AddItem(p);
    }
    frame->ShowItem(0);
    ProcessEvents();
    return frame;
}

// What a click on line `line` of the list does.
void ClickLine(TStaffFrame* frame, int line) {
    frame->ItemsList->SetItemIndex(line);
    frame->ItemsListClick();
}

// A click on a line of the staff list: the person shown on the tab that is
// open, painted. The two people take turns, and the open tab moves on to
// the next of the six after each pair, so every tab is measured.
void ShowPerson(benchmark::State& state) {
    TStaffFrame* frame = LoadAndListTwoPeople(state);
    if (!frame)
        return;
    for (auto _ : state) {
        const int64_t k = state.iterations();
        const int line = static_cast<int>(k % 2);
        if (line == 0) {
            frame->StaffPages->setCurrentIndex(
                static_cast<int>(k / 2 % frame->StaffPages->count()));
            ProcessEvents();
        }
        const double s = Seconds([frame, line] {
            ClickLine(frame, line);
            ProcessEvents();
        });
        state.SetIterationTime(s);
        if (!NoErrors(state))
            return;
        if (frame->ShownRecord() != frame->IndexMap[static_cast<std::size_t>(line)]) {
            state.SkipWithError("the person is not shown");
            return;
        }
    }
}

// The jump button beside a person's club: the club page emptied, the club
// listed and shown, the page switched to and painted.
void JumpToClub(benchmark::State& state) {
    TStaffFrame* frame = LoadAndListTwoPeople(state);
    if (!frame)
        return;
    for (auto _ : state) {
        MainForm->MainPageControl->setCurrentWidget(MainForm->SheetStaff);
        ClickLine(frame, static_cast<int>(state.iterations() % 2));
        ProcessEvents();
        const double s = Seconds([frame] {
            frame->btClub->click();
            ProcessEvents();
        });
        state.SetIterationTime(s);
        if (!NoErrors(state))
            return;
        const int32_t club =
            cmStaffs.Items[static_cast<std::size_t>(frame->ShownRecord())].ClubIndex;
        if (MainForm->ClubFrame->ShownRecord() != club ||
            MainForm->MainPageControl->currentWidget() != MainForm->SheetClub) {
            state.SkipWithError("the club is not shown");
            return;
        }
    }
}

} // namespace

void RegisterInteractionBenchmarks() {
    using Function = void (*)(benchmark::State&);
    const std::pair<const char*, Function> rows[] = {
        {"StaffSearch", StaffSearch}, {"ShowPerson", ShowPerson}, {"JumpToClub", JumpToClub}};
    for (auto [name, function] : rows)
        benchmark::RegisterBenchmark(name, function)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
}
