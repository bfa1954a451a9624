#pragma once

#include "krDisplayNames.h"
#include "krTable.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct TcmStaffRec {
    int32_t ID;
    int32_t FirstNameIndex;
    int32_t SecondNameIndex;
    int32_t CommonNameIndex;
    GameDate BirthDate;
    unsigned char Unknown1[2];
    int32_t NationIndex;
    int32_t SecondNationIndex; // -1: none
    uint8_t InternationalCaps;
    uint8_t InternationalGoals;
    unsigned char Unknown2[21];
    int32_t ClubIndex; // exactly -1: no club job
    uint8_t JobIndex;
    unsigned char Unknown3[24];
    PackedArray<int8_t, 8> MentalAttributes;
    uint8_t SquadIndex;
    unsigned char Unknown4[2];
    int32_t PlayerDataIndex;    // exactly -1: not a player
    int32_t PreferencesIndex;   // exactly -1: none
    int32_t NonPlayerDataIndex; // exactly -1: none
    unsigned char Unknown5[1];
} __attribute__((packed));
static_assert(sizeof(TcmStaffRec) == 110);
static_assert(offsetof(TcmStaffRec, BirthDate) == 16);
static_assert(offsetof(TcmStaffRec, NationIndex) == 26);
static_assert(offsetof(TcmStaffRec, InternationalCaps) == 34);
static_assert(offsetof(TcmStaffRec, ClubIndex) == 57);
static_assert(offsetof(TcmStaffRec, JobIndex) == 61);
static_assert(offsetof(TcmStaffRec, MentalAttributes) == 86);
static_assert(offsetof(TcmStaffRec, SquadIndex) == 94);
static_assert(offsetof(TcmStaffRec, PlayerDataIndex) == 97);
static_assert(offsetof(TcmStaffRec, PreferencesIndex) == 101);
static_assert(offsetof(TcmStaffRec, NonPlayerDataIndex) == 105);

struct TcmPlayerRec {
    unsigned char Unknown1[5];
    uint16_t CurrentAbility;
    uint16_t PotentialAbility;
    uint16_t HomeReputation;
    uint16_t CurrentReputation;
    uint16_t WorldReputation;
    PackedArray<int8_t, 12> PositionRatings;
    PackedArray<uint8_t, 43> Skills;
} __attribute__((packed));
static_assert(sizeof(TcmPlayerRec) == 70);
static_assert(offsetof(TcmPlayerRec, CurrentAbility) == 5);
static_assert(offsetof(TcmPlayerRec, PositionRatings) == 15);
static_assert(offsetof(TcmPlayerRec, Skills) == 27);

struct TcmNonPlayerRec {
    unsigned char Unknown1[4];
    uint16_t CurrentAbility;
    uint16_t PotentialAbility;
    uint16_t HomeReputation;
    uint16_t CurrentReputation;
    uint16_t WorldReputation;
    PackedArray<uint8_t, 21> NonPlayerAttributes;
    unsigned char Unknown2[32];
    uint8_t PreferredFormation;
} __attribute__((packed));
static_assert(sizeof(TcmNonPlayerRec) == 68);
static_assert(offsetof(TcmNonPlayerRec, CurrentAbility) == 4);
static_assert(offsetof(TcmNonPlayerRec, NonPlayerAttributes) == 14);
static_assert(offsetof(TcmNonPlayerRec, PreferredFormation) == 67);

// The people: the staff table itself (Items, Count, ...) with the player and
// non-player parts, the composed display names and the contract maps.
class TcmStaffs : public TcmTable<TcmStaffRec> {
public:
    TDisplayNames DisplayNames;
    TcmTable<TcmPlayerRec> Players{DirEntryPos(19)};
    TcmTable<TcmNonPlayerRec> NonPlayers{DirEntryPos(18)};
    std::vector<int32_t> MainContract;   // per person: first contract, -1 none
    std::vector<int32_t> SecondContract; // per person: last further contract, -1 none

    TcmStaffs() : TcmTable<TcmStaffRec>(DirEntryPos(16)) {}

    void Load();
    // Display names and contract maps; needs names, staff and contracts loaded.
    void BuildIndexes();
    // Writes person i with the player part, non-player part, preference record
    // and contracts that are theirs, or, when the file refuses any of them,
    // none.
    void SaveItem(int32_t i);

    // The positions of a person's linked records, or -1 where there is none
    // inside its table.
    int32_t PlayerOf(const TcmStaffRec& r) const;
    int32_t NonPlayerOf(const TcmStaffRec& r) const;
    int32_t PreferenceOf(const TcmStaffRec& r) const;

    // Calls found(i), in staff order, for every person i whose display name
    // holds query as a contiguous, case-sensitive piece; an empty query finds
    // nobody. A person without a display name is a range error.
    void FindNames(std::string_view query, const std::function<void(int32_t)>& found) const;
};

// A person's display name from the three name parts, trimmed.
std::string ComposeDisplayName(std::string_view first, std::string_view second,
                               std::string_view common);

extern TcmStaffs cmStaffs;
