#include "TargetReport.h"

#include <cstdio>
#include <functional>
#include <optional>

void TargetReporter::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        if (run.error_occurred)
            continue;
        const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
        if (run.run_type == Run::RT_Aggregate && !median)
            continue;
        Figure& f = figures_[run.run_name.function_name];
        // Without repetitions the single run decides; with them, the median.
        if (f.median && !median)
            continue;
        f.median = median;
        f.milliseconds =
            run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e3;
        f.counters.clear();
        for (const auto& [name, counter] : run.counters)
            f.counters[name] = counter.value;
    }
}

void TargetReporter::Finalize() {
    ConsoleReporter::Finalize();
    auto time = [this](const char* name) -> std::optional<double> {
        const auto f = figures_.find(name);
        return f == figures_.end() ? std::nullopt : std::optional(f->second.milliseconds);
    };
    auto counter = [this](const char* name, const char* key) -> std::optional<double> {
        const auto f = figures_.find(name);
        if (f == figures_.end())
            return std::nullopt;
        const auto c = f->second.counters.find(key);
        return c == f->second.counters.end() ? std::nullopt : std::optional(c->second);
    };
    struct Target {
        const char* what;
        const char* limit;
        std::optional<double> value;
        const char* unit;
        std::function<bool(double)> met;
    };
    const Target targets[] = {
        {"load sequence / raw read", "<= 3", counter("LoadSequence", "x_raw_read"), "x",
         [](double v) { return v <= 3; }},
        {"staff View All", "<= 50 ms", time("StaffViewAll/first"), "ms",
         [](double v) { return v <= 50; }},
        {"QListWidget fill / View All", ">= 20",
         counter("StaffViewAll/first", "x_faster_than_qlistwidget"), "x",
         [](double v) { return v >= 20; }},
        {"staff search", "<= 20 ms", time("StaffSearch"), "ms", [](double v) { return v <= 20; }},
        {"writes per Save of a person", "<= 6", counter("SavePerson", "writes"), "",
         [](double v) { return v <= 6; }},
        {"reads per Save of a person", "0", counter("SavePerson", "reads"), "",
         [](double v) { return v == 0; }},
    };
    std::FILE* out = stdout;
    std::fprintf(out, "\n%-30s %-10s %12s\n", "target (medians)", "limit", "measured");
    for (const Target& t : targets) {
        if (!t.value) {
            std::fprintf(out, "%-30s %-10s %12s\n", t.what, t.limit, "not run");
            continue;
        }
        std::fprintf(out, "%-30s %-10s %10.2f%-2s  %s\n", t.what, t.limit, *t.value, t.unit,
                     t.met(*t.value) ? "met" : "MISSED");
    }
    std::fflush(out);
}
