/*
 * Runs this same executable again as a child process and turns what it prints into benchmark
 * results. RunChild starts the child with its standard output on a pipe, reads the figures until
 * the pipe closes and then collects the exit status. RunChildIterations does this once per
 * benchmark iteration, reports one figure as the iteration's time and the medians of the others as
 * counters. A child that exits with an error yields nothing, even if it had already printed
 * figures.
 */
#include "ChildProcess.h"

#include "BenchSupport.h"

#include <array>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

std::optional<double> ChildFigures::Get(const std::string& name) const {
    const auto found = figures.find(name);
    return found == figures.end() ? std::nullopt : std::optional(found->second);
}

std::string OwnProgram() {
    std::array<char, 4096> path{};
    // readlink does not terminate the text, so the string is built from the returned length.
    const ssize_t n = ::readlink("/proc/self/exe", path.data(), path.size() - 1);
    return n > 0 ? std::string(path.data(), static_cast<std::size_t>(n)) : std::string();
}

std::optional<ChildFigures> RunChild(const std::vector<std::string>& arguments) {
    const std::string program = OwnProgram();
    std::vector<std::string> words{program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    // These pointers lead into the strings of words, which must therefore stay unchanged until the
    // spawn. The null pointer added last ends the list.
    std::vector<char*> argv;
    for (std::string& w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);

    int pipeFds[2];
    // With close-on-exec the child inherits neither pipe end; it keeps only the copy made as its
    // standard output, since dup2 clears the flag on the copy.
    if (::pipe2(pipeFds, O_CLOEXEC) != 0)
        return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    pid_t pid = -1;
    // Timed from just before the spawn: a start-up figure includes loading
    // the program and its libraries.
    const auto start = std::chrono::steady_clock::now();
    const int spawned =
        ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    // The parent's own write end has to be closed next: while it is open, the reading loop below
    // would never see the end of the pipe.
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    if (spawned != 0) {
        ::close(pipeFds[0]);
        return std::nullopt;
    }

    ChildFigures result;
    std::FILE* out = ::fdopen(pipeFds[0], "r");
    bool first = true;
    char line[512];
    // Reading comes before waiting, because a child that fills the pipe would block and never
    // exit.
    while (out && std::fgets(line, sizeof line, out)) {
        if (first) {
            result.firstLineSeconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            first = false;
        }
        char name[256];
        double value = 0;
        // Lines that are not a name followed by a number are skipped, and a repeated name keeps
        // its last value.
        if (std::sscanf(line, "%255s %lf", name, &value) == 2)
            result.figures[name] = value;
    }
    if (out)
        std::fclose(out);
    else
        ::close(pipeFds[0]);
    int status = 0;
    // A signal can interrupt the wait; trying again makes sure the child is collected and its
    // status is real.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || result.figures.empty())
        return std::nullopt;
    return result;
}

std::optional<std::vector<ChildFigures>> RunChildIterations(benchmark::State& state,
                                                            const std::string& probe,
                                                            const std::string& world,
                                                            const char* timed) {
    std::vector<ChildFigures> runs;
    if (world.empty()) {
        state.SkipWithError("the world could not be written");
        return std::nullopt;
    }
    for (auto _ : state) {
        std::optional<ChildFigures> run = RunChild({"--probe", probe, world});
        const std::optional<double> seconds =
            run ? (timed ? run->Get(timed) : std::optional(run->firstLineSeconds)) : std::nullopt;
        if (!seconds) {
            state.SkipWithError(("the probe " + probe + " failed").c_str());
            return std::nullopt;
        }
        state.SetIterationTime(*seconds);
        runs.push_back(std::move(*run));
    }
    // The first run decides which figures become counters; a run that lacks one of them is left
    // out of its median.
    for (const auto& [name, value] : runs.front().figures) {
        if (timed && name == timed)
            continue;
        // The length test requires at least one character before the seven of the suffix. A figure
        // x of 0.25 becomes x_ms with 250, while x_faults keeps its name and value.
        const bool count = name.size() > 7 && name.compare(name.size() - 7, 7, "_faults") == 0;
        state.counters[count ? name : name + "_ms"] =
            MedianOf(runs, name.c_str()) * (count ? 1 : 1e3);
    }
    return runs;
}

double MedianOf(const std::vector<ChildFigures>& runs, const char* figure) {
    std::vector<double> values;
    for (const ChildFigures& run : runs)
        if (const auto v = run.Get(figure))
            values.push_back(*v);
    return Median(values);
}

// Divides within each run before taking the median, so both values of a ratio come from the same
// process. Runs lacking either figure, or with a divisor that is not positive, are left out.
double MedianRatio(const std::vector<ChildFigures>& runs, const char* over, const char* under) {
    std::vector<double> values;
    for (const ChildFigures& run : runs) {
        const auto a = run.Get(over), b = run.Get(under);
        if (a && b && *b > 0)
            values.push_back(*a / *b);
    }
    return Median(values);
}
