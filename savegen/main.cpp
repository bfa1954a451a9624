// korvane-savegen: writes a synthetic savegame with invented names.
#include "WorldGenerator.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

namespace {

int Usage() {
    std::fprintf(stderr, "usage: korvane-savegen [--size demo|benchmark] [--seed N] OUTPUT.sav\n");
    return 2;
}

// A decimal number from 0 to 2^32 - 1; anything else would silently become
// some other seed.
bool ParseSeed(const std::string& text, uint32_t& seed) {
    if (text.empty() || text.size() > 10 ||
        text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    const unsigned long long value = std::strtoull(text.c_str(), nullptr, 10);
    if (value > 0xFFFFFFFFull)
        return false;
    seed = static_cast<uint32_t>(value);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    WorldSpec plan = WorldSpec::Demo();
    std::string output;
    uint32_t seed = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--size" && i + 1 < argc) {
            const std::string size = argv[++i];
            if (size == "demo")
                plan = WorldSpec::Demo();
            else if (size == "benchmark")
                plan = WorldSpec::Benchmark();
            else
                return Usage();
        } else if (arg == "--seed" && i + 1 < argc) {
            if (!ParseSeed(argv[++i], seed))
                return Usage();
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
