#include "Dialogs.h"
#include "TApplication.h"
#include <QLocale>

#include <gtest/gtest.h>

// Test discovery runs the suites outside ctest's environment; Qt's one-time
// allocations left at exit are not ours to chase there either.
extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}

namespace {

QtMessageHandler qtHandler = nullptr;

// The offscreen platform cannot size windows to their hints and says so for every window.
void QuietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.contains(QLatin1String("does not support propagateSizeHints")))
        return;
    qtHandler(type, context, message);
}

} // namespace

int main(int argc, char** argv) {
    qtHandler = qInstallMessageHandler(QuietHandler);
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The bold labels' code page follows the locale: the suites decide as the
    // C locale does, whatever the developer's, unless a test sets another.
    qputenv("LC_ALL", "C.UTF-8");
    TApplication app(argc, argv);
    SetApplicationTitle(QStringLiteral("Korvane"));
    // Suites that depend on separators or date order set their own locale.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
