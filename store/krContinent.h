/*
 * Lays out the savegame's 198-byte continent record, packed so that its fields fall at their file
 * offsets.
 */
#pragma once

#include "krTable.h"

#include <cstddef>

struct TcmContinentRec {
    int32_t ID;
    char Name[27]; // read up to 26 bytes
    char Abbreviation[4];
    char AltName[26];
    char FederationName[102];     // read up to 101 bytes
    char FederationShortName[27]; // read up to 26 bytes
    // Starts at 190, unaligned for a double: copy the value, don't take its address.
    double RegionalStrength;
} __attribute__((packed));
static_assert(sizeof(TcmContinentRec) == 198);
static_assert(offsetof(TcmContinentRec, Abbreviation) == 31);
static_assert(offsetof(TcmContinentRec, FederationShortName) == 163);
static_assert(offsetof(TcmContinentRec, RegionalStrength) == 190);

using TcmContinents = TcmCollection<TcmContinentRec, 0>;
extern TcmContinents cmContinents;
