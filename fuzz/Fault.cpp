/*
 * Writes the formatted report to stderr, then aborts, so the process ends with SIGABRT.
 */
#include "Fault.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

void Fault(const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    std::fputs("rule broken: ", stderr);
    std::vfprintf(stderr, format, args);
    std::fputc('\n', stderr);
    va_end(args);
    std::abort();
}
