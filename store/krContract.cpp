/*
 * Loads the contracts from an embedded file found by name, checking its eight opening bytes and
 * its size before any record is read. A file that fails these checks leaves the table empty and
 * sends one message; negative sizes or counts raise ERangeError instead.
 */
#include "krContract.h"

TcmContracts cmContracts;

namespace {

void Refuse(TcmContracts& contracts) {
    contracts.Items.clear();
    contracts.Count = 0;
    if (StoreMessage)
        StoreMessage(ContractsRefused);
}

} // namespace

void TcmContracts::Load() {
    int32_t offset = 0;
    int32_t size = 0;
    if (!FindEntry(ContractFileName, offset, size))
        return Refuse(*this);
    if (offset < 0 || size < 0)
        throw ERangeError();
    // Neither the header nor a record may be read from outside the entry.
    if (size < 8)
        return Refuse(*this);
    TFileStream& stream = Savegame();
    uint32_t header = 0;
    stream.ReadBuffer(&header, sizeof header);
    if (header != 0)
        return Refuse(*this);
    int32_t count = 0;
    stream.ReadBuffer(&count, sizeof count);
    if (count < 0)
        throw ERangeError();
    // Computed in 64 bits so that a huge count cannot wrap: 10 records of 76 bytes need 768.
    if (8 + int64_t{count} * RecordSize > size)
        return Refuse(*this);
    if (int64_t{offset} + 8 > std::numeric_limits<int32_t>::max())
        throw ERangeError();
    ReadRecords(offset + 8, count, RecordSize, DataOffset, Count, &Resize, &Items);
}
