/*
 * Lays out the savegame's 290-byte nation record, with asserts that pin the main offsets. Changing
 * the width of one field moves all those after it.
 */
#pragma once

#include "krTable.h"

#include <cstddef>

// The staff count that opens a nation for management.
constexpr int32_t ManageableStaffCount = 151;

struct TcmNationRec {
    int32_t ID;
    char Name[52];      // read up to 51 bytes
    char ShortName[27]; // read up to 26 bytes
    char Abbreviation[4];
    char AltName[26];
    // Lands at 113 (4 + 52 + 27 + 4 + 26), so it is unaligned: use its value, not a pointer to it.
    int32_t ContinentIndex; // negative: none
    int8_t RegionIndex;
    int8_t AreaIndex;
    unsigned char Unknown1[3];
    int32_t CapitalCityIndex;
    uint8_t DevelopmentState; // 1..3
    uint8_t ECCMember;        // 2: member
    int32_t StadiumIndex;
    uint8_t GameImportance;
    uint8_t LeagueStandard;
    uint16_t NumberOfClubs;
    int32_t NumberOfStaff;
    unsigned char Unknown2[2];
    uint16_t Reputation;
    // These bytes bring the next field to 272: 142 + 2 + 128.
    unsigned char Unknown3[128];
    // Elements are copied in and out, and an index outside 0 to 2 raises ERangeError.
    PackedArray<int32_t, 3> LinkedNationIndexes;
    uint8_t SelectionStatus;
    unsigned char Unknown4[5];
} __attribute__((packed));
static_assert(sizeof(TcmNationRec) == 290);
static_assert(offsetof(TcmNationRec, AltName) == 87);
static_assert(offsetof(TcmNationRec, ContinentIndex) == 113);
static_assert(offsetof(TcmNationRec, CapitalCityIndex) == 122);
static_assert(offsetof(TcmNationRec, StadiumIndex) == 128);
static_assert(offsetof(TcmNationRec, NumberOfStaff) == 136);
static_assert(offsetof(TcmNationRec, Reputation) == 142);
static_assert(offsetof(TcmNationRec, LinkedNationIndexes) == 272);
static_assert(offsetof(TcmNationRec, SelectionStatus) == 284);

using TcmNations = TcmCollection<TcmNationRec, 14>;
extern TcmNations cmNations;
