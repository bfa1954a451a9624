#pragma once

#include <cstdint>
#include <map>

// The record bytes that one load attempt may hold: in a genuine savegame
// every byte belongs to one embedded file at most, so all its tables
// together hold no more bytes than the file has. Directory entries that
// name the same bytes again and again would otherwise multiply the memory a
// load takes, far past what the system can give.
class TLoadBudget {
public:
    // A new attempt: no table holds anything of it yet.
    void Begin();
    // `table` is to hold `bytes` from now on, in place of what it held
    // before in this attempt; std::bad_alloc, with nothing changed, when the
    // tables would then hold more than `fileLength` bytes together.
    void Charge(const void* table, int64_t bytes, int64_t fileLength);
    // `table` holds nothing of this attempt any more.
    void Release(const void* table) noexcept;

private:
    std::map<const void*, int64_t> held_;
    int64_t total_ = 0;
};

// The budget of the attempt that OpenSavegame began.
extern TLoadBudget LoadBudget;
