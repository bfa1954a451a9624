#pragma once

#include "krTable.h"

#include <cstddef>

struct TcmContractRec {
    int32_t StaffIndex; // negative: nobody's
    int32_t ClubIndex;
    unsigned char Unknown1[4];
    int32_t Wage;
    int32_t GoalBonus;
    int32_t AssistBonus;
    int32_t CleanSheetBonus;
    unsigned char Unknown2[9];
    GameDate DateJoined;
    GameDate DateExpires;
    unsigned char Unknown3[23];
} __attribute__((packed));
static_assert(sizeof(TcmContractRec) == 76);
static_assert(offsetof(TcmContractRec, Wage) == 12);
static_assert(offsetof(TcmContractRec, DateJoined) == 37);
static_assert(offsetof(TcmContractRec, DateExpires) == 45);

inline constexpr const char* ContractFileName = "contract.dat";
inline constexpr const char* ContractsRefused =
    "Can't load contracts for this savegame. Sorry, wait for next version";

// The contracts, found by name; the embedded file holds a header word and a
// record count before its records. DataOffset points at record 0 once loaded.
class TcmContracts : public TcmTable<TcmContractRec> {
public:
    TcmContracts() : TcmTable<TcmContractRec>(0) {}
    void Load();
};

extern TcmContracts cmContracts;
