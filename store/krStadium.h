/*
 * Lays out the savegame's 78-byte stadium record, packed so that its fields fall at their file
 * offsets.
 */
#pragma once

#include "krTable.h"

#include <cstddef>

struct TcmStadiumRec {
    int32_t ID;
    char Name[52]; // read up to 51 bytes
    int32_t CityIndex;
    int32_t Capacity;
    int32_t SeatingCapacity;
    int32_t ExpansionCapacity;
    int32_t NearbyStadiumIndex; // exactly -1: none
    // The last two fields are single bytes at 76 and 77; widening either would change the record
    // size.
    uint8_t Covered;            // any non-zero value: covered
    uint8_t UnderSoilHeating;
} __attribute__((packed));
static_assert(sizeof(TcmStadiumRec) == 78);
static_assert(offsetof(TcmStadiumRec, CityIndex) == 56);
static_assert(offsetof(TcmStadiumRec, NearbyStadiumIndex) == 72);
static_assert(offsetof(TcmStadiumRec, Covered) == 76);

using TcmStadiums = TcmCollection<TcmStadiumRec, 15>;
extern TcmStadiums cmStadiums;
