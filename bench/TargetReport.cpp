/*
 * Keeps the figures of each benchmark as it is reported and closes the run with a table that holds
 * them against fixed goals. ReportRuns prints what the console reporter prints and files one
 * Figure per benchmark name in figures_. Finalize looks the goals up there by name, so it has to
 * come after the last report. A benchmark without a successful run leaves no figure, and the goals
 * that need it show as "not run".
 */
#include "TargetReport.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>

void TargetReporter::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        if (run.error_occurred)
            continue;
        // Of the aggregates only the median decides; a mean or a standard deviation filed here
        // would replace a real time.
        const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
        if (run.run_type == Run::RT_Aggregate && !median)
            continue;
        // The function name is the registered name without the suffixes the library prints after
        // it, such as "/iterations:3/manual_time", so the names looked up in Finalize leave them
        // out too.
        Figure& f = figures_[run.run_name.function_name];
        // Without repetitions the single run decides; with them, the median.
        if (f.median && !median)
            continue;
        f.median = median;
        // The adjusted time is in the benchmark's own unit, and dividing by the unit's multiplier
        // gives seconds. SavePerson reports in microseconds, so 250 becomes 250 / 1e6 * 1e3 = 0.25
        // ms.
        f.milliseconds =
            run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e3;
        // Cleared first, so that the counters come from the same run as the time and none is left
        // over from an earlier repetition.
        f.counters.clear();
        for (const auto& [name, counter] : run.counters)
            f.counters[name] = counter.value;
    }
}

void TargetReporter::Finalize() {
    ConsoleReporter::Finalize();
    auto time = [this](const std::string& name) -> std::optional<double> {
        const auto f = figures_.find(name);
        return f == figures_.end() ? std::nullopt : std::optional(f->second.milliseconds);
    };
    // A benchmark can have a time and still lack the counter: StartUp/main_window sets
    // x_bare_window only when the bare window was measured before it.
    auto counter = [this](const char* name, const char* key) -> std::optional<double> {
        const auto f = figures_.find(name);
        if (f == figures_.end())
            return std::nullopt;
        const auto c = f->second.counters.find(key);
        return c == f->second.counters.end() ? std::nullopt : std::optional(c->second);
    };
    // The slowest of the benchmarks named "PREFIX.../SUFFIX", and which it is.
    std::string slowest[2];
    // For the prefix "DropDown/" and the suffix "/people:200000", the name
    // "DropDown/x/people:200000" gives "x" in `which`. When nothing matches, `which` keeps its old
    // value.
    auto slowestOf = [&](const std::string& prefix, const std::string& suffix,
                         std::string& which) -> std::optional<double> {
        std::optional<double> worst;
        for (const auto& [name, f] : figures_) {
            if (name.compare(0, prefix.size(), prefix) != 0 || name.size() < suffix.size() ||
                name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
                continue;
            if (!worst || f.milliseconds > *worst) {
                worst = f.milliseconds;
                which = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
            }
        }
        return worst;
    };
    // How much a time grows per doubling of the world, from the benchmark
    // `small` to `large`, on a world `times` as large.
    auto perDoubling = [&](const std::string& small, const std::string& large,
                           double times) -> std::optional<double> {
        const auto a = time(small), b = time(large);
        if (!a || !b || *a <= 0)
            return std::nullopt;
        // A world 4 times as large is two doublings, so the ratio is raised to 1/2: from 100 ms to
        // 400 ms gives 2.0, which is linear growth.
        return std::pow(*b / *a, 1 / std::log2(times));
    };
    // The cost per person of the benchmark `large`, on a world `times` as
    // large as that of `small`, over the cost per person of `small`.
    auto perPerson = [&](const std::string& small, const std::string& large,
                         double times) -> std::optional<double> {
        const auto a = time(small), b = time(large);
        if (!a || !b || *a <= 0)
            return std::nullopt;
        // With 16 times the people, 2 ms growing to 40 ms gives 40 / 16 / 2 = 1.25; 1 means that
        // the cost per person did not change.
        return *b / times / *a;
    };
    const std::string load200 = "LoadSequence/fresh_process";
    const std::string index = "Scale/BuildIndexes/people:";
    struct Target {
        std::string what;
        // Only printed; `met` makes the decision, so a changed goal has to be changed in both.
        const char* limit;
        std::optional<double> value;
        const char* unit;
        std::function<bool(double)> met;
    };
    auto atMost = [](double limit) { return [limit](double v) { return v <= limit; }; };
    // Building this array also fills `slowest` through slowestOf, which the lines after the table
    // rely on.
    const Target targets[] = {
        {"first load / fresh read", "<= 1.5", counter(load200.c_str(), "x_fresh_read"), "x",
         atMost(1.5)},
        {"first View All", "<= 16 ms", time("StaffViewAll/fresh_process"), "ms", atMost(16)},
        {"View All vs honest peer", ">= 2",
         counter("StaffViewAll/fresh_process", "x_faster_than_honest_peer"), "x",
         [](double v) { return v >= 2; }},
        {"drop-down, 15,000 cities", "<= 16 ms",
         slowestOf("DropDown/", "/people:200000", slowest[0]), "ms", atMost(16)},
        {"drop-down, 60,000 cities", "<= 16 ms",
         slowestOf("DropDown/", "/people:800000", slowest[1]), "ms", atMost(16)},
        {"start-up / bare window", "<= 1.3", counter("StartUp/main_window", "x_bare_window"), "x",
         atMost(1.3)},
        {"show one person", "<= 16 ms", time("ShowPerson"), "ms", atMost(16)},
        {"jump to the club", "<= 16 ms", time("JumpToClub"), "ms", atMost(16)},
        {"search all names", "<= 16 ms", time("StaffSearch"), "ms", atMost(16)},
        {"View All, 800,000 people", "<= 50 ms", time("Scale/ViewAll/people:800000"), "ms",
         atMost(50)},
        {"type-ahead, 200,000 people", "<= 16 ms", time("TypeAhead/people:200000"), "ms",
         atMost(16)},
        {"type-ahead, 800,000 people", "<= 50 ms", time("TypeAhead/people:800000"), "ms",
         atMost(50)},
        {"load per doubling, 50k-200k", "<= 2.1",
         perDoubling("Scale/load/people:50000", load200, 4), "x", atMost(2.1)},
        {"load per doubling, 200k-800k", "<= 2.1",
         perDoubling(load200, "Scale/load/people:800000", 4), "x", atMost(2.1)},
        {"BuildIndexes/person, 800k/50k", "<= 1.5",
         perPerson(index + "50000", index + "800000", 16), "x", atMost(1.5)},
        {"memory in use / file size", "<= 1.3", counter("LoadedWorldMemory", "x_file_size"), "x",
         atMost(1.3)},
        {"writes per Save of a person", "<= 6", counter("SavePerson", "writes"), "", atMost(6)},
        {"reads per Save of a person", "0", counter("SavePerson", "reads"), "",
         [](double v) { return v == 0; }},
    };
    std::FILE* out = stdout;
    std::fprintf(out, "\n%-32s %-10s %12s\n", "goal (medians)", "limit", "measured");
    for (const Target& t : targets) {
        if (!t.value) {
            std::fprintf(out, "%-32s %-10s %12s\n", t.what.c_str(), t.limit, "not run");
            continue;
        }
        // The unrounded value is judged: 1.504 against a limit of 1.5 prints as 1.50 and is still
        // MISSED.
        std::fprintf(out, "%-32s %-10s %10.2f%-2s  %s\n", t.what.c_str(), t.limit, *t.value, t.unit,
                     t.met(*t.value) ? "met" : "MISSED");
    }
    for (int k = 0; k < 2; ++k)
        if (!slowest[k].empty())
            std::fprintf(out, "slowest drop-down, %s cities: %s\n", k ? "60,000" : "15,000",
                         slowest[k].c_str());
    std::fflush(out);
}
