/*
 * Pairs file positions with pointers into the caller's records, which must stay in place until
 * Write.
 */
#include "krPlannedWrite.h"

#include "krCommon.h"

void TPlannedWrite::Add(int32_t DataOffset, int32_t RecordSize, int32_t Count, int32_t Index,
                        const void* items) {
    if (Index < 0 || Index >= Count)
        throw ERangeError();
    // Widened before multiplying, so a large table's offset cannot overflow.
    const int64_t from = int64_t{Index} * RecordSize;
    records_.push_back({int64_t{DataOffset} + from, static_cast<const char*>(items) + from,
                        static_cast<size_t>(RecordSize)});
}

void TPlannedWrite::Check() const {
    if (!records_.empty())
        Savegame().CheckWrite(records_);
}

void TPlannedWrite::Write() const {
    // An empty plan returns without needing an open savegame.
    if (!records_.empty())
        Savegame().Write(records_);
}
