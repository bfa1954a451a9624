// korvane_bench: writes the benchmark world to a temporary file, then runs
// every benchmark on it in one offscreen Qt application.
//
//   korvane_bench [--world=FILE] [--seed=N] [Google Benchmark flags]
//   korvane_bench --probe KIND FILE
//
// --world measures an existing savegame instead (it must be uncompressed and
// is written to by the Save benchmark); --seed draws other generated worlds.
// --probe is the child that a benchmark starts for what needs a process of
// its own (Probes.cpp).
#include "BenchSupport.h"
#include "Probes.h"
#include "TargetReport.h"

#include "TApplication.h"

#include "krCommon.h"
#include "krStartUp.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <unistd.h>

namespace {

QtMessageHandler qtHandler = nullptr;

// The offscreen platform cannot size windows to their hints, grab the
// keyboard for a dropped list or raise a window, and says so every time; a
// root shell has no runtime directory. None of it is news here.
void QuietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.startsWith(QLatin1String("This plugin does not support")) ||
        message.contains(QLatin1String("XDG_RUNTIME_DIR")))
        return;
    qtHandler(type, context, message);
}

} // namespace

int main(int argc, char** argv) {
    MarkProgramStart();
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qtHandler = qInstallMessageHandler(QuietHandler);
    if (argc == 4 && std::string_view(argv[1]) == "--probe")
        return RunProbe(argv[2], argv[3]);

    benchmark::Initialize(&argc, argv);
    std::string world;
    uint32_t seed = 1;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg.substr(0, 8) == "--world=")
            world = arg.substr(8);
        else if (arg.substr(0, 7) == "--seed=" && arg.size() > 7 && arg.size() <= 16 &&
                 arg.find_first_not_of("0123456789", 7) == std::string_view::npos)
            seed = static_cast<uint32_t>(std::strtoull(argv[i] + 7, nullptr, 10));
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;

    TApplication app(argc, argv);
    SetSeed(seed);
    if (world.empty()) {
        world = WorldOf(BenchmarkPeople);
        if (world.empty()) {
            std::fprintf(stderr, "korvane_bench: cannot write the benchmark world\n");
            return 1;
        }
    }
    SetWorldFile(world);

    RegisterStartUpBenchmarks();
    RegisterLoadBenchmarks();
    RegisterListBenchmarks();
    RegisterInteractionBenchmarks();
    RegisterDropDownBenchmarks();
    RegisterTypeAheadBenchmarks();
    RegisterScaleBenchmarks();
    RegisterSaveBenchmarks();
    RegisterMemoryBenchmarks();
    TargetReporter reporter(::isatty(STDOUT_FILENO) ? benchmark::ConsoleReporter::OO_ColorTabular
                                                    : benchmark::ConsoleReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    ShutDownWindows();
    CloseSavegame();
    RemoveWrittenWorlds();
    return 0;
}
