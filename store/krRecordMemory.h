#pragma once

#include <cstddef>
#include <limits>
#include <new>
#include <type_traits>
#include <utility>

// Built under AddressSanitizer (gcc says so with __SANITIZE_ADDRESS__,
// clang through __has_feature).
#if defined(__SANITIZE_ADDRESS__)
#define KORVANE_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KORVANE_ADDRESS_SANITIZER 1
#endif
#endif

// Memory for the record arrays that a load fills from the file. A large
// array takes all its pages at once, which costs a fraction of taking them
// one page fault at a time as the read first touches each (the faults are
// most of what a first load costs). Under AddressSanitizer every array
// comes from the heap it watches instead.
void* AllocateRecords(std::size_t bytes);
void FreeRecords(void* memory, std::size_t bytes) noexcept;

// Takes the whole pages inside [memory, memory + bytes) at once, for memory
// that is about to be written; nothing when the system cannot.
void TakePages(void* memory, std::size_t bytes) noexcept;

// The allocator of the record arrays. A record added to an array is all
// zero bytes, except in the array that a load makes for one read to fill
// (ForRead): there the new records' bytes are left for the read to set
// instead of being zeroed first. Any allocator frees what another took;
// only that differs.
template <typename T> class TRecordAllocator {
public:
    using value_type = T;
    using is_always_equal = std::true_type;

    TRecordAllocator() noexcept = default;
    template <typename U>
    TRecordAllocator(const TRecordAllocator<U>& other) noexcept : forRead_(other.forRead_) {}

    static TRecordAllocator ForRead() noexcept {
        TRecordAllocator a;
        a.forRead_ = true;
        return a;
    }
    // A copy of an array grows with zeros again.
    TRecordAllocator select_on_container_copy_construction() const noexcept { return {}; }

    T* allocate(std::size_t n) {
        if (n > std::numeric_limits<std::size_t>::max() / sizeof(T))
            throw std::bad_array_new_length();
        return static_cast<T*>(AllocateRecords(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept { FreeRecords(p, n * sizeof(T)); }

    template <typename U>
    void construct(U* p) noexcept(std::is_nothrow_default_constructible_v<U>) {
        if (forRead_)
            ::new (static_cast<void*>(p)) U;
        else
            ::new (static_cast<void*>(p)) U();
    }
    template <typename U, typename... Args> void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }

    friend bool operator==(const TRecordAllocator&, const TRecordAllocator&) noexcept {
        return true;
    }

private:
    template <typename U> friend class TRecordAllocator;
    bool forRead_ = false;
};
