#pragma once

#include "krCommon.h"
#include "krPlannedWrite.h"
#include "krRecordMemory.h"

#include <cstdint>
#include <type_traits>
#include <vector>

// Loads the records of a fixed directory entry: checks that they lie inside
// the file before any memory is sized by their count, then reads them all
// with one read. `resize` sizes the caller's array and returns its bytes.
// On an error DataOffset, Count and the array keep matching each other, and
// what could not be read is zeros.
void LoadTable(int32_t EntryPos, int32_t RecordSize, int32_t& DataOffset, int32_t& Count,
               void* (*resize)(void* items, int32_t count), void* items);

// Reads `count` records at `offset` once the file is known to hold them;
// DataOffset and Count take the new values only when that check has passed.
void ReadRecords(int32_t offset, int32_t count, int32_t RecordSize, int32_t& DataOffset,
                 int32_t& Count, void* (*resize)(void* items, int32_t count), void* items);

// The records of a table in file order.
template <typename Rec> using TRecords = std::vector<Rec, TRecordAllocator<Rec>>;

// One table of fixed-size records read from the savegame: the records in file
// order and where they came from. Items always holds exactly Count records.
template <typename Rec> class TcmTable {
    static_assert(std::is_trivially_copyable_v<Rec> && alignof(Rec) == 1,
                  "records are packed byte blocks");

public:
    TRecords<Rec> Items;
    int32_t EntryPos;
    int32_t RecordSize = sizeof(Rec);
    int32_t DataOffset = 0;
    int32_t Count = 0;

    explicit TcmTable(int32_t entryPos) : EntryPos(entryPos) {}

    void Load() { LoadTable(EntryPos, RecordSize, DataOffset, Count, &Resize, &Items); }
    // Writes record Index back at DataOffset + Index * RecordSize with one write.
    void SaveItem(int32_t Index) {
        TPlannedWrite plan;
        PlanItem(plan, Index);
        plan.Write();
    }
    void PlanItem(TPlannedWrite& plan, int32_t Index) const {
        plan.Add(DataOffset, RecordSize, Count, Index, Items.data());
    }

    bool Has(int64_t index) const { return index >= 0 && index < Count; }
    Rec& Item(int64_t index) {
        CheckIndex(index, Items.size());
        return Items[static_cast<std::size_t>(index)];
    }
    const Rec& Item(int64_t index) const {
        CheckIndex(index, Items.size());
        return Items[static_cast<std::size_t>(index)];
    }

protected:
    // New memory for the read to fill, nothing of an earlier load copied
    // into it. Items keeps its own allocator through the swap, so that any
    // later growth of it is zeros.
    static void* Resize(void* items, int32_t count) {
        auto& vec = *static_cast<TRecords<Rec>*>(items);
        TRecords<Rec>(static_cast<std::size_t>(count), TRecordAllocator<Rec>::ForRead()).swap(vec);
        return vec.data();
    }
};

// A collection that is nothing but one table in a fixed directory entry.
template <typename Rec, int Entry> class TcmCollection : public TcmTable<Rec> {
public:
    TcmCollection() : TcmTable<Rec>(DirEntryPos(Entry)) {}
};
