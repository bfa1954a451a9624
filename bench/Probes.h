#pragma once

#include <string>

// The child side of the benchmarks that need a process of their own: what a
// user pays once per program. `kind` names what the child does with `world`
// (see Probes.cpp); it prints its figures, one "name value" per line, in
// seconds or KiB, and returns the process's exit code.
int RunProbe(const std::string& kind, const std::string& world);

// When the program's main() began.
void MarkProgramStart();
