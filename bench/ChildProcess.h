#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

// What a run of this program in a process of its own printed: one figure per
// line ("name value"), and how long after the start of the process the
// parent read its first line.
struct ChildFigures {
    std::map<std::string, double> figures;
    double firstLineSeconds = 0;

    std::optional<double> Get(const std::string& name) const;
};

// Starts this program afresh with `arguments` and collects its figures;
// nothing when it could not start, failed or printed none.
std::optional<ChildFigures> RunChild(const std::vector<std::string>& arguments);

// This program's own file.
std::string OwnProgram();

// A benchmark whose every iteration runs `probe` on `world` in a fresh
// process (`--probe PROBE WORLD`). The iteration's time is the child's
// figure `timed`, or, without one, the time to its first line. Every other
// figure becomes a counter, the median of the iterations: seconds in ms
// ("NAME_ms"), a "..._faults" figure as it is. Returns each iteration's
// figures; nothing, with the benchmark skipped, when a child failed.
std::optional<std::vector<ChildFigures>> RunChildIterations(benchmark::State& state,
                                                            const std::string& probe,
                                                            const std::string& world,
                                                            const char* timed = nullptr);

// The median over the iterations of one figure, or of a ratio of two.
double MedianOf(const std::vector<ChildFigures>& runs, const char* figure);
double MedianRatio(const std::vector<ChildFigures>& runs, const char* over, const char* under);
