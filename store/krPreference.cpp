/*
 * Maps an index from 0 to 11 onto four runs of three entries, for reading and writing alike.
 */
#include "krPreference.h"

TcmPreferences cmPreferences;

int32_t TcmPreferenceRec::Entry(int64_t k) const {
    CheckIndex(k, PreferenceEntries);
    const PackedArray<int32_t, 3>* runs[4] = {&FavoriteClubs, &DislikedClubs, &FavoriteStaff,
                                              &DislikedStaff};
    // Entry 7, for example, is run 2, position 1: the second of FavoriteStaff.
    return (*runs[k / 3])[k % 3];
}

void TcmPreferenceRec::SetEntry(int64_t k, int32_t value) {
    CheckIndex(k, PreferenceEntries);
    PackedArray<int32_t, 3>* runs[4] = {&FavoriteClubs, &DislikedClubs, &FavoriteStaff,
                                        &DislikedStaff};
    runs[k / 3]->Set(k % 3, value);
}
