/*
 * Keeps a running total of the bytes charged per table, so one comparison bounds them all.
 */
#include "krLoadBudget.h"

#include <new>

TLoadBudget LoadBudget;

void TLoadBudget::Begin() {
    held_.clear();
    total_ = 0;
}

void TLoadBudget::Charge(const void* table, int64_t bytes, int64_t fileLength) {
    const auto earlier = held_.find(table);
    const int64_t before = earlier == held_.end() ? 0 : earlier->second;
    // A table charged again counts once: total 100, before 40 and bytes 60 give 120.
    const int64_t total = total_ - before + bytes;
    if (total > fileLength)
        throw std::bad_alloc();
    held_[table] = bytes;
    total_ = total;
}

void TLoadBudget::Release(const void* table) noexcept {
    if (const auto earlier = held_.find(table); earlier != held_.end()) {
        total_ -= earlier->second;
        held_.erase(earlier);
    }
}
