#include "HeapPeak.h"

#include "Fault.h"

#include <atomic>
#include <cstddef>
#include <sanitizer/allocator_interface.h>

namespace {

std::atomic<int64_t> inUse{0}, most{0};

void OnMalloc(const volatile void*, size_t size) {
    const int64_t now = inUse.fetch_add(static_cast<int64_t>(size)) + static_cast<int64_t>(size);
    for (int64_t seen = most.load(); now > seen && !most.compare_exchange_weak(seen, now);) {
    }
}

void OnFree(const volatile void* p) {
    if (p)
        inUse.fetch_sub(static_cast<int64_t>(__sanitizer_get_allocated_size(p)));
}

// Installed before main, while no other thread runs. Memory taken before
// that only lowers the count when it is freed, so a peak can come out
// lower than it was, never higher.
const bool installed = __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree) != 0;

} // namespace

HeapPeak::HeapPeak() : start_(inUse.load()) {
    if (!installed)
        Fault("the sanitizer's allocation hooks could not be installed");
    most.store(start_);
}

int64_t HeapPeak::Added() const {
    return most.load() - start_;
}
