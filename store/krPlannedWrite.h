#pragma once

#include "TFileStream.h"

#include <cstdint>
#include <vector>

// The records one command writes back. All of them are checked against the
// file before the first is written, so that a refused command leaves every
// byte of it as it was.
class TPlannedWrite {
public:
    // Plans record Index of a table whose records start at items; a position
    // outside the table is a range error.
    void Add(int32_t DataOffset, int32_t RecordSize, int32_t Count, int32_t Index,
             const void* items);
    // EWriteError unless every record planned lies inside the file and the
    // file is still the one at its name.
    void Check() const;
    // Checks, then writes each record as memory holds it now, in the order
    // planned, with one write each.
    void Write() const;

private:
    std::vector<TWriteBlock> records_;
};
