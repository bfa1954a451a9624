#include "Probes.h"

#include "BenchSupport.h"

#include "TApplication.h"
#include "TListBox.h"
#include "krClubSelect.h"
#include "krControls.h"
#include "krMain.h"
#include "krStaffFrame.h"
#include "krStaffSelect.h"
#include "krStartUp.h"
#include "krStore.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListView>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QStringListModel>
#include <QTabWidget>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>

namespace {

std::chrono::steady_clock::time_point programStart;

void Print(const char* name, double value) {
    std::printf("%s %.9g\n", name, value);
    std::fflush(stdout);
}

double SinceProgramStart() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - programStart).count();
}

// Prints what went wrong to stderr; the parent skips the benchmark.
int Failed(const std::string& why) {
    std::fprintf(stderr, "korvane_bench probe: %s\n", why.c_str());
    return 1;
}

std::string LoadInFreshProgram() {
    StartFresh();
    MainForm->LoadItem->trigger();
    ProcessEvents();
    return LoadProblem();
}

bool ViewedAll(const TStaffFrame* frame) {
    return frame->ItemsList->Count() == cmStaffs.Count && frame->ItemsList->isVisible() &&
           frame->ShownRecord() == 0;
}

// The reads beside the load, then the load and the first View All, as a
// user meets them after starting the program.
int Session() {
    StartFresh();
    std::string reused;
    RawReadSeconds(&reused); // maps the reused buffer
    Print("raw_read_fresh", RawReadSeconds());
    Print("raw_read_reused", RawReadSeconds(&reused));
    std::string().swap(reused);

    int64_t faults = MinorFaults();
    Print("load", Seconds([] {
              MainForm->LoadItem->trigger();
              ProcessEvents();
          }));
    Print("load_faults", static_cast<double>(MinorFaults() - faults));
    if (const std::string problem = LoadProblem(); !problem.empty())
        return Failed(problem);

    TStaffFrame* frame = MainForm->StaffFrame;
    faults = MinorFaults();
    Print("view_all", Seconds([frame] {
              frame->btLoadAll->click();
              ProcessEvents();
          }));
    Print("view_all_faults", static_cast<double>(MinorFaults() - faults));
    return ViewedAll(frame) ? 0 : Failed("View All did not list every person");
}

// The honest peer of View All: a plain list view with uniform item sizes
// over Qt's string list model, given every display name decoded.
int Peer() {
    if (const std::string problem = LoadInFreshProgram(); !problem.empty())
        return Failed(problem);
    QWidget host;
    host.resize(MainForm->size());
    auto* view = new QListView(&host);
    view->setUniformItemSizes(true);
    view->setGeometry(MainForm->StaffFrame->ItemsList->geometry());
    auto* model = new QStringListModel(&host);
    view->setModel(model);
    host.show();
    ProcessEvents();
    const int64_t faults = MinorFaults();
    Print("peer", Seconds([&] {
              QStringList lines;
              lines.reserve(cmStaffs.Count);
              for (std::size_t i = 0; i < cmStaffs.DisplayNames.size(); ++i)
                  lines << ListText(cmStaffs.DisplayNames[i]);
              model->setStringList(std::move(lines));
              view->setCurrentIndex(model->index(0));
              ProcessEvents();
          }));
    Print("peer_faults", static_cast<double>(MinorFaults() - faults));
    return model->rowCount() == cmStaffs.Count ? 0 : Failed("the peer did not list every person");
}

// The store's part of the load and BuildIndexes, without any screen.
int Store(const std::string& world) {
    CreateCollections();
    OpenSavegame(world);
    Print("store_load", Seconds([] { LoadCollections(); }));
    Print("build_indexes", Seconds([] { cmStaffs.BuildIndexes(); }));
    const bool built = cmStaffs.DisplayNames.size() == static_cast<std::size_t>(cmStaffs.Count);
    CloseSavegame();
    return built ? 0 : Failed("the display names were not built");
}

// The program's own start-up, as main() does it, until the main window is
// shown and painted.
int StartUpProbe() {
    StartUp();
    MainForm->show();
    ProcessEvents();
    Print("shown", SinceProgramStart());
    return 0;
}

// A bare Qt window with the main window's menu, status line and eight tabs
// (hidden, as the main window's are until a load), and nothing behind them.
int BareWindow() {
    QMainWindow window;
    QFont font("Verdana");
    font.setPointSize(8);
    window.setFont(font);
    QMenuBar* menu = window.menuBar();
    QMenu* file = menu->addMenu("File");
    file->addAction("Load");
    file->addAction("Exit");
    QMenu* tools = menu->addMenu("Tools");
    tools->menuAction()->setEnabled(false);
    tools->addAction("Open All Nations for Management");
    menu->addAction("About");
    window.setStatusBar(new QStatusBar(&window));
    auto* pages = new QTabWidget(&window);
    for (const char* caption : {"Continents", "Officials", "Cities", "Nations", "Clubs", "Staff",
                                "Club Competitions", "Stadiums"})
        pages->addTab(new QWidget, caption);
    pages->hide();
    window.setCentralWidget(pages);
    window.setFixedSize(762, 484 + menu->sizeHint().height());
    window.show();
    ProcessEvents();
    Print("shown", SinceProgramStart());
    return 0;
}

// What the process holds after a load, a View All, a search and View All in
// both pickers, against what the started program held before the load.
int Memory() {
    StartFresh();
    Print("rss_before", static_cast<double>(StatusKiB("VmRSS")));
    // Resets the high-water mark to the present size, so the peak is the load's.
    std::ofstream("/proc/self/clear_refs") << "5";
    MainForm->LoadItem->trigger();
    ProcessEvents();
    if (const std::string problem = LoadProblem(); !problem.empty())
        return Failed(problem);
    Print("rss_after_load", static_cast<double>(StatusKiB("VmRSS")));
    Print("peak_load", static_cast<double>(StatusKiB("VmHWM")));

    TStaffFrame* frame = MainForm->StaffFrame;
    frame->btLoadAll->click();
    ProcessEvents();
    frame->SearchEdit->setText(QString::fromLatin1(OnePercentQuery()));
    frame->Search();
    ProcessEvents();
    for (TSelectForm* picker :
         {static_cast<TSelectForm*>(StaffSelect), static_cast<TSelectForm*>(ClubSelect)}) {
        picker->show();
        ProcessEvents();
        picker->btLoadAll->click();
        ProcessEvents();
        picker->hide();
    }
    if (!BenchDialogs().errors.isEmpty() || StaffSelect->ItemsList->Count() != cmStaffs.Count ||
        ClubSelect->ItemsList->Count() != cmClubs.Count)
        return Failed("a list was not filled");
    Print("rss_after_all", static_cast<double>(StatusKiB("VmRSS")));
    Print("peak", static_cast<double>(StatusKiB("VmHWM")));
    return 0;
}

} // namespace

void MarkProgramStart() {
    programStart = std::chrono::steady_clock::now();
}

int RunProbe(const std::string& kind, const std::string& world) {
    SetWorldFile(world);
    if (kind == "store")
        return Store(world);
    int argc = 1;
    char name[] = "korvane_bench";
    char* argv[] = {name, nullptr};
    // The program's own application object; the bare window has Qt's.
    const std::unique_ptr<QApplication> app = kind == "bare"
                                                  ? std::make_unique<QApplication>(argc, argv)
                                                  : std::make_unique<TApplication>(argc, argv);
    int result = 2;
    if (kind == "session")
        result = Session();
    else if (kind == "peer")
        result = Peer();
    else if (kind == "startup")
        result = StartUpProbe();
    else if (kind == "bare")
        result = BareWindow();
    else if (kind == "memory")
        result = Memory();
    else
        return Failed("no probe " + kind);
    ShutDownWindows();
    CloseSavegame();
    return result;
}
