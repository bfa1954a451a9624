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

} // namespace

int main(int argc, char** argv) {
    WorldSpec spec = WorldSpec::Demo();
    std::string output;
    uint32_t seed = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--size" && i + 1 < argc) {
            const std::string size = argv[++i];
            if (size == "demo")
                spec = WorldSpec::Demo();
            else if (size == "benchmark")
                spec = WorldSpec::Benchmark();
            else
                return Usage();
        } else if (arg == "--seed" && i + 1 < argc) {
            seed = static_cast<uint32_t>(std::strtoul(argv[++i], nullptr, 10));
        } else if (!arg.empty() && arg[0] != '-' && output.empty()) {
            output = arg;
        } else {
            return Usage();
        }
    }
    if (output.empty())
        return Usage();
    spec.Seed = seed;
    try {
        GenerateWorld(spec).Builder().WriteFile(output);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "korvane-savegen: %s\n", e.what());
        return 1;
    }
    return 0;
}
