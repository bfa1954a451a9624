#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>

// The console report, followed by a table of the performance targets with
// the median figures that decide them.
class TargetReporter : public benchmark::ConsoleReporter {
public:
    explicit TargetReporter(OutputOptions options) : ConsoleReporter(options) {}

    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

private:
    struct Figure {
        double milliseconds = 0;
        std::map<std::string, double> counters;
        bool median = false;
    };
    std::map<std::string, Figure> figures_;
};
