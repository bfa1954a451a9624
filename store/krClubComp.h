/*
 * Fixes the packed 107-byte layout of a club competition record and declares the shared table of
 * them.
 */
#pragma once

#include "krTable.h"

#include <cstddef>

struct TcmClubCompRec {
    int32_t ID;
    char Name[52];      // read up to 51 bytes
    char ShortName[27]; // read up to 26 bytes
    char Abbreviation[4];
    unsigned char Unknown1[2];
    int32_t ContinentIndex; // negative: none
    int32_t NationIndex;    // negative: none
    unsigned char Unknown2[8];
    // Packing puts this 16-bit field at the odd offset 105, so read it through the record, not
    // through an ordinary uint16_t pointer, which expects alignment.
    uint16_t Reputation;
} __attribute__((packed));
static_assert(sizeof(TcmClubCompRec) == 107);
static_assert(offsetof(TcmClubCompRec, ShortName) == 56);
static_assert(offsetof(TcmClubCompRec, Abbreviation) == 83);
static_assert(offsetof(TcmClubCompRec, ContinentIndex) == 89);
static_assert(offsetof(TcmClubCompRec, NationIndex) == 93);
static_assert(offsetof(TcmClubCompRec, Reputation) == 105);

using TcmClubComps = TcmCollection<TcmClubCompRec, 9>;
extern TcmClubComps cmClubComps;
