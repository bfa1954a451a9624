#pragma once

#include <cstddef>
#include <limits>
#include <new>
#include <type_traits>
#include <utility>

// Memory for the record arrays that a load fills from the file. A large
// array takes all its pages at once, which costs a fraction of taking them
// one page fault at a time as the read first touches each (the faults are
// most of what a first load costs).
void* AllocateRecords(std::size_t bytes);
void FreeRecords(void* memory, std::size_t bytes) noexcept;

// Takes the whole pages inside [memory, memory + bytes) at once, for memory
// that is about to be written; nothing when the system cannot.
void TakePages(void* memory, std::size_t bytes) noexcept;

// The allocator of the record arrays. A record is read, not built: growing
// an array leaves the new records' bytes for the read to set, instead of
// zeroing them first.
template <typename T> class TRecordAllocator {
public:
    using value_type = T;

    TRecordAllocator() noexcept = default;
    template <typename U> TRecordAllocator(const TRecordAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) {
        if (n > std::numeric_limits<std::size_t>::max() / sizeof(T))
            throw std::bad_array_new_length();
        return static_cast<T*>(AllocateRecords(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept { FreeRecords(p, n * sizeof(T)); }

    template <typename U>
    void construct(U* p) noexcept(std::is_nothrow_default_constructible_v<U>) {
        ::new (static_cast<void*>(p)) U;
    }
    template <typename U, typename... Args> void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }

    friend bool operator==(const TRecordAllocator&, const TRecordAllocator&) noexcept {
        return true;
    }
};
