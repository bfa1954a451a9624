/*
 * Lays out the savegame's 43-byte official record, packed so that its fields fall at their file
 * offsets.
 */
#pragma once

#include "krTable.h"

#include <cstddef>

struct TcmOfficialRec {
    int32_t ID;
    int32_t FirstNameIndex;
    int32_t SecondNameIndex;
    GameDate BirthDate;
    // Fills 20 and 21, between the end of BirthDate and NationIndex at 22.
    unsigned char Unknown1[2];
    int32_t NationIndex;
    int32_t CityIndex; // -1: none
    // The three abilities and the seven attributes are edited as two runs.
    int16_t CurrentAbility;
    int16_t PotentialAbility;
    int16_t Reputation;
    // The seven single bytes run from 36 to 42, right behind the two-byte values at 30, 32 and 34;
    // keep both runs unbroken and in order.
    uint8_t AllowingFlow;
    uint8_t Discipline;
    uint8_t ImportantMatches;
    uint8_t Pressure;
    uint8_t Refereeing;
    uint8_t RunningLine;
    uint8_t Timekeeping;
} __attribute__((packed));
static_assert(sizeof(TcmOfficialRec) == 43);
static_assert(offsetof(TcmOfficialRec, BirthDate) == 12);
static_assert(offsetof(TcmOfficialRec, NationIndex) == 22);
static_assert(offsetof(TcmOfficialRec, CurrentAbility) == 30);
static_assert(offsetof(TcmOfficialRec, AllowingFlow) == 36);
static_assert(offsetof(TcmOfficialRec, Timekeeping) == 42);

using TcmOfficials = TcmCollection<TcmOfficialRec, 1>;
extern TcmOfficials cmOfficials;
