// korvane-savegen: writes a synthetic savegame with invented names.
#include "WorldGenerator.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

namespace {

// Large enough for every table to have records; small enough that every
// offset of the file stays below 2^31.
constexpr int MinPeople = 1000, MaxPeople = 4000000;

// Returns the exit code so that main can return the call itself: 2 for a bad command line, against
// 1 for a failure while generating or writing.
int Usage() {
    std::fprintf(stderr,
                 "usage: korvane-savegen [--size demo|benchmark|PEOPLE] [--seed N] OUTPUT.sav\n"
                 "  PEOPLE: %d to %d people in the benchmark world's proportions\n",
                 MinPeople, MaxPeople);
    return 2;
}

// A decimal number from 0 to `max`; anything else would silently become
// some other number.
bool ParseNumber(const std::string& text, unsigned long long max, unsigned long long& number) {
    // Ten digits are enough for 4294967295 and too few to overflow strtoull. The digit test also
    // refuses a sign or a space, which strtoull would accept: "-1" would wrap to a huge number.
    if (text.empty() || text.size() > 10 ||
        text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    number = std::strtoull(text.c_str(), nullptr, 10);
    return number <= max;
}

} // namespace

int main(int argc, char** argv) {
    WorldSpec plan = WorldSpec::Demo();
    std::string output;
    // Kept apart from the plan because --size replaces the whole plan, so "--seed 7 --size
    // benchmark" still ends with seed 7.
    uint32_t seed = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option that comes last has no value, fails this test and, as it starts with a dash,
        // drops through to the usage message.
        if (arg == "--size" && i + 1 < argc) {
            const std::string size = argv[++i];
            unsigned long long people = 0;
            if (size == "demo")
                plan = WorldSpec::Demo();
            else if (size == "benchmark")
                plan = WorldSpec::Benchmark();
            else if (ParseNumber(size, MaxPeople, people) && people >= MinPeople)
                plan = WorldSpec::Sized(static_cast<int>(people));
            else
                return Usage();
        } else if (arg == "--seed" && i + 1 < argc) {
            unsigned long long number = 0;
            if (!ParseNumber(argv[++i], 0xFFFFFFFFull, number))
                return Usage();
            // Cannot truncate, since ParseNumber has limited the number to 32 bits.
            seed = static_cast<uint32_t>(number);
        } else if (!arg.empty() && arg[0] != '-' && output.empty()) {
            output = arg;
        } else {
            return Usage();
        }
    }
    if (output.empty())
        return Usage();
    plan.Seed = seed;
    try {
        GenerateWorld(plan).Builder().WriteFile(output);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "korvane-savegen: %s\n", e.what());
        return 1;
    }
    return 0;
}
