/*
 * Fixes the packed 581-byte layout of a club record and declares the shared table of clubs. Bytes
 * without a known meaning keep their place as Unknown fields, so the named fields around them stay
 * at the asserted offsets.
 */
#pragma once

#include "krTable.h"

#include <cstddef>

constexpr int ClubStaffSlots = 71;

struct TcmClubRec {
    int32_t ID;
    // One byte longer than what is read, which leaves room for a closing zero.
    char Name[52];      // read up to 51 bytes
    char ShortName[27]; // read up to 26 bytes
    int32_t NationIndex;
    int32_t DivisionIndex;     // negative: none
    int32_t LastDivisionIndex; // negative: none
    uint8_t LastPosition;
    int32_t ReserveDivisionIndex; // negative: none
    uint8_t ProfessionalStatus;   // 1..3
    unsigned char Unknown1[4];
    int32_t StadiumIndex;
    unsigned char Unknown2[5];
    int8_t HomeMatchDay; // -1..6
    int32_t AverageAttendance;
    int32_t MinimumAttendance;
    int32_t MaximumAttendance;
    uint8_t Training;
    uint16_t Reputation;
    unsigned char Unknown3[61];
    // 71 slots of 4 bytes fill offsets 191 to 474, and the 106 bytes after them complete 581.
    // Another slot count would fail the size assert.
    PackedArray<int32_t, ClubStaffSlots> StaffIndexes;
    unsigned char Unknown4[106];
} __attribute__((packed));
static_assert(sizeof(TcmClubRec) == 581);
static_assert(offsetof(TcmClubRec, NationIndex) == 83);
static_assert(offsetof(TcmClubRec, LastPosition) == 95);
static_assert(offsetof(TcmClubRec, ReserveDivisionIndex) == 96);
static_assert(offsetof(TcmClubRec, StadiumIndex) == 105);
static_assert(offsetof(TcmClubRec, HomeMatchDay) == 114);
static_assert(offsetof(TcmClubRec, AverageAttendance) == 115);
static_assert(offsetof(TcmClubRec, Training) == 127);
static_assert(offsetof(TcmClubRec, Reputation) == 128);
static_assert(offsetof(TcmClubRec, StaffIndexes) == 191);

using TcmClubs = TcmCollection<TcmClubRec, 6>;
extern TcmClubs cmClubs;
