#include "krTable.h"

#include "krLoadBudget.h"

#include <cstring>

namespace {

// Zeros what a read that failed left unread of its buffer: the records'
// memory is not cleared before the read.
class ZeroUnread {
public:
    ZeroUnread(void* buffer, std::size_t bytes)
        : buffer_(static_cast<char*>(buffer)), bytes_(bytes) {}
    ~ZeroUnread() {
        if (done < bytes_)
            std::memset(buffer_ + done, 0, bytes_ - done);
    }
    ZeroUnread(const ZeroUnread&) = delete;
    ZeroUnread& operator=(const ZeroUnread&) = delete;

    std::size_t done = 0;

private:
    char* buffer_;
    std::size_t bytes_;
};

} // namespace

void ReadRecords(int32_t offset, int32_t count, int32_t RecordSize, int32_t& DataOffset,
                 int32_t& Count, void* (*resize)(void* items, int32_t count), void* items) {
    if (count < 0)
        throw ERangeError();
    // A table without records is read nowhere, so where it says it lies
    // cannot matter.
    if (count == 0) {
        resize(items, 0);
        LoadBudget.Release(items);
        DataOffset = offset;
        Count = 0;
        return;
    }
    if (offset < 0)
        throw ERangeError();
    TFileStream& stream = Savegame();
    const int64_t bytes = int64_t{count} * RecordSize;
    const int64_t length = stream.Size();
    // A count the file cannot hold fails before anything is allocated for
    // it: first as a file cut short, then as records that other tables of
    // this load already hold.
    if (int64_t{offset} + bytes > length)
        throw EReadError();
    LoadBudget.Charge(items, bytes, length);
    void* data = resize(items, count);
    DataOffset = offset;
    Count = count;
    stream.Seek(offset);
    ZeroUnread unread(data, static_cast<std::size_t>(bytes));
    unread.done = stream.Read(data, static_cast<std::size_t>(bytes));
    if (unread.done != static_cast<std::size_t>(bytes))
        throw EReadError();
}

void LoadTable(int32_t EntryPos, int32_t RecordSize, int32_t& DataOffset, int32_t& Count,
               void* (*resize)(void* items, int32_t count), void* items) {
    int32_t offset = DataOffset;
    int32_t count = Count;
    SeekEntry(EntryPos, offset, count, RecordSize);
    ReadRecords(offset, count, RecordSize, DataOffset, Count, resize, items);
}
