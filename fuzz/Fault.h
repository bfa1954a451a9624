#pragma once

// Stops the fuzz run with a report that the code broke one of its rules.
[[noreturn]] void Fault(const char* format, ...) __attribute__((format(printf, 1, 2)));
