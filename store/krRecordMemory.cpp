#include "krRecordMemory.h"

#include <cstdint>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// Memory mapped apart from the heap has no guard zones around it, and a
// memory checker takes its fresh pages for written bytes: under a sanitizer
// every array comes from the heap, so that the checks see the arrays of a
// real savegame's size too.
#ifdef KORVANE_ADDRESS_SANITIZER
constexpr bool MapLargeArrays = false;
#else
constexpr bool MapLargeArrays = true;
#endif

// Below this an array comes from the ordinary heap: its pages are few.
constexpr std::size_t LargeArray = std::size_t{1} << 20;

bool Mapped(std::size_t bytes) {
    return MapLargeArrays && bytes >= LargeArray;
}

std::size_t PageSize() {
    static const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    return page;
}

std::size_t PageRounded(std::size_t bytes) {
    return (bytes + PageSize() - 1) / PageSize() * PageSize();
}

} // namespace

void* AllocateRecords(std::size_t bytes) {
    if (!Mapped(bytes))
        return ::operator new(bytes);
    void* memory = ::mmap(nullptr, PageRounded(bytes), PROT_READ | PROT_WRITE,
                          MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    if (memory == MAP_FAILED)
        throw std::bad_alloc();
    return memory;
}

void FreeRecords(void* memory, std::size_t bytes) noexcept {
    if (!Mapped(bytes))
        ::operator delete(memory);
    else
        ::munmap(memory, PageRounded(bytes));
}

void TakePages(void* memory, std::size_t bytes) noexcept {
    const auto begin = reinterpret_cast<std::uintptr_t>(memory);
    // The start rounds up and the end down: with 4096-byte pages, bytes 100 to 9000 give 4096 to
    // 8192.
    const std::uintptr_t first = PageRounded(begin);
    const std::uintptr_t end = (begin + bytes) / PageSize() * PageSize();
    // A range without a whole page is skipped; if madvise fails, the pages fault in when written.
    if (end > first)
        ::madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE);
}
