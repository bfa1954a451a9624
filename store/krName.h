#pragma once

#include "krTable.h"

struct TcmNameRec {
    char Name[51];
    unsigned char Unknown1[9];
} __attribute__((packed));
static_assert(sizeof(TcmNameRec) == 60);

using TcmNameTable = TcmTable<TcmNameRec>;

// The three name tables; only ever read.
class TcmNames {
public:
    TcmNameTable FirstNames{DirEntryPos(2)};
    TcmNameTable SecondNames{DirEntryPos(3)};
    TcmNameTable CommonNames{DirEntryPos(4)};

    void Load();
};

// The name at a position of a table; an index outside it gives an empty name.
std::string_view NameAt(const TcmNameTable& table, int64_t index);

extern TcmNames cmNames;
