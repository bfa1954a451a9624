// The load, BuildIndexes and the first View All on worlds of 50,000 and
// 800,000 people (the benchmark world's 200,000 are the main rows), each in
// a process of its own, to see how they grow with the world.
#include "BenchSupport.h"
#include "ChildProcess.h"

#include <string>

namespace {

void Scale(benchmark::State& state, const char* probe, const char* figure, int people) {
    const std::string& world = WorldOf(people);
    if (const auto runs = RunChildIterations(state, probe, world, figure)) {
        state.counters["file_MiB"] = static_cast<double>(FileSize(world)) / (1024.0 * 1024.0);
        state.counters["per_person_ns"] = MedianOf(*runs, figure) / people * 1e9;
    }
    state.counters["people"] = people;
}

} // namespace

void RegisterScaleBenchmarks() {
    struct Row {
        const char* name;
        const char* probe;
        const char* figure;
        std::vector<int> sizes;
    };
    const Row rows[] = {
        {"Scale/load", "session", "load", {BenchmarkPeople / 4, BenchmarkPeople * 4}},
        {"Scale/ViewAll", "session", "view_all", {BenchmarkPeople / 4, BenchmarkPeople * 4}},
        {"Scale/BuildIndexes",
         "store",
         "build_indexes",
         {BenchmarkPeople / 4, BenchmarkPeople, BenchmarkPeople * 4}},
    };
    for (const Row& row : rows)
        for (const int people : row.sizes)
            benchmark::RegisterBenchmark(
                (std::string(row.name) + "/people:" + std::to_string(people)).c_str(), Scale,
                row.probe, row.figure, people)
                ->UseManualTime()
                // The small world's figures are a few milliseconds, which a
                // single slow child moves a long way: more of them.
                ->Iterations(people < BenchmarkPeople ? 9 : 3)
                ->Unit(benchmark::kMillisecond);
}
