#pragma once

#include "krTable.h"

#include <cstddef>

constexpr int PreferenceEntries = 12;

struct TcmPreferenceRec {
    unsigned char Unknown1[4];
    // Negative entries are none. The twelve form one run of words, which the
    // staff page walks in this order.
    PackedArray<int32_t, 3> FavoriteClubs;
    PackedArray<int32_t, 3> DislikedClubs;
    PackedArray<int32_t, 3> FavoriteStaff;
    PackedArray<int32_t, 3> DislikedStaff;

    // Entry k of the run of twelve at offset 4 + 4k.
    int32_t Entry(int64_t k) const;
    void SetEntry(int64_t k, int32_t value);
} __attribute__((packed));
static_assert(sizeof(TcmPreferenceRec) == 52);
static_assert(offsetof(TcmPreferenceRec, FavoriteClubs) == 4);
static_assert(offsetof(TcmPreferenceRec, DislikedStaff) == 40);

using TcmPreferences = TcmCollection<TcmPreferenceRec, 17>;
extern TcmPreferences cmPreferences;
