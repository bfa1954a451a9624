#pragma once

#include <cstdint>

// The most heap bytes in use since it was made, over those in use then,
// watched through the sanitizer's allocation hooks. In the fuzz build every
// record array comes from the heap, so this is what a load takes.
class HeapPeak {
public:
    HeapPeak();
    int64_t Added() const;

private:
    int64_t start_;
};
