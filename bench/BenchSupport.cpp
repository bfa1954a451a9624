#include "BenchSupport.h"

#include "krMain.h"
#include "krStaff.h"
#include "krStartUp.h"

#include <QAction>
#include <QCoreApplication>
#include <QTabWidget>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

std::string worldFile;
int64_t worldFileSize = -1;
std::map<std::string, std::vector<double>> references;

} // namespace

const std::string& WorldFile() {
    return worldFile;
}

void SetWorldFile(const std::string& path) {
    worldFile = path;
    struct stat st {};
    worldFileSize = ::stat(path.c_str(), &st) == 0 ? st.st_size : -1;
}

int64_t WorldFileSize() {
    return worldFileSize;
}

bool ScriptedDialogs::Confirm(const QString& text) {
    messages << text;
    return false;
}

std::optional<QString> ScriptedDialogs::OpenFile() {
    return QString::fromStdString(worldFile);
}

ScriptedDialogs& BenchDialogs() {
    static ScriptedDialogs dialogs;
    return dialogs;
}

ssize_t CountingSeam::Read(int fd, void* buffer, size_t count, int64_t position) {
    ++reads;
    const ssize_t n = TStreamSeam::Read(fd, buffer, count, position);
    bytesRead += n > 0 ? n : 0;
    return n;
}

ssize_t CountingSeam::Write(int fd, const void* buffer, size_t count, int64_t position) {
    ++writes;
    const ssize_t n = TStreamSeam::Write(fd, buffer, count, position);
    bytesWritten += n > 0 ? n : 0;
    return n;
}

int CountingSeam::Status(int fd, struct stat& status) {
    ++statuses;
    return TStreamSeam::Status(fd, status);
}

int CountingSeam::PathStatus(const std::string& path, struct stat& status) {
    ++pathStatuses;
    return TStreamSeam::PathStatus(path, status);
}

void ProcessEvents() {
    for (int k = 0; k < 3; ++k) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

void StartFresh() {
    Dialogs::Install(&BenchDialogs());
    BenchDialogs().messages.clear();
    BenchDialogs().errors.clear();
    StartUp();
    MainForm->show();
    ProcessEvents();
}

bool NoErrors(benchmark::State& state) {
    const ScriptedDialogs& d = BenchDialogs();
    if (d.errors.isEmpty())
        return true;
    state.SkipWithError(("the program showed: " + d.errors.join("; ").toStdString()).c_str());
    return false;
}

bool LoadWorld(benchmark::State& state) {
    MainForm->LoadItem->trigger();
    ProcessEvents();
    return Loaded(state);
}

bool Loaded(benchmark::State& state) {
    if (!NoErrors(state))
        return false;
    if (!BenchDialogs().messages.isEmpty() || !MainForm->MainPageControl->isVisible() ||
        cmStaffs.DisplayNames.size() != static_cast<std::size_t>(cmStaffs.Count)) {
        state.SkipWithError("the world did not load");
        return false;
    }
    return true;
}

bool StartAndLoad(benchmark::State& state) {
    StartFresh();
    return LoadWorld(state);
}

double RawReadSeconds(std::string* reuse) {
    std::unique_ptr<char[]> fresh;
    const double seconds = Seconds([&] {
        const int fd = ::open(worldFile.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return;
        struct stat st {};
        ::fstat(fd, &st);
        const auto size = static_cast<std::size_t>(st.st_size);
        char* buffer;
        if (reuse) {
            reuse->resize(size);
            buffer = reuse->data();
        } else {
            // Not value-initialised: the pages are first touched by read().
            fresh.reset(new char[size]);
            buffer = fresh.get();
        }
        std::size_t done = 0;
        while (done < size) {
            const ssize_t n = ::read(fd, buffer + done, size - done);
            if (n <= 0)
                break;
            done += static_cast<std::size_t>(n);
        }
        ::close(fd);
        benchmark::DoNotOptimize(buffer);
    });
    return seconds;
}

void RecordReference(const char* name, double seconds) {
    references[name].push_back(seconds);
}

std::optional<double> Reference(const char* name) {
    const auto found = references.find(name);
    if (found == references.end() || found->second.empty())
        return std::nullopt;
    std::vector<double> v = found->second;
    std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

int64_t StatusKiB(const char* key) {
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f)
        return -1;
    char line[256];
    int64_t value = -1;
    const std::size_t length = std::strlen(key);
    while (std::fgets(line, sizeof line, f)) {
        if (std::strncmp(line, key, length) == 0 && line[length] == ':') {
            value = std::strtoll(line + length + 1, nullptr, 10);
            break;
        }
    }
    std::fclose(f);
    return value;
}
