/*
 * Lays out a savegame as one string of bytes and writes it to disk. Build starts with a zeroed
 * header and directory, then walks Entries in number order, appending each gap and its data and
 * filling in the directory entry. DataOffsetOf repeats the same walk without building, so a change
 * to the layout has to be made in both.
 */
#include "SavegameBuilder.h"

#include <fstream>
#include <stdexcept>

EmbeddedFile& SavegameBuilder::SetContracts(int number,
                                            const std::vector<TcmContractRec>& contracts,
                                            uint32_t header, std::optional<int32_t> count,
                                            std::string name) {
    EmbeddedFile& e = Entry(number);
    e.Name = std::move(name);
    // A given count is stored as it is, even when it differs from the number of records that
    // follow.
    const int32_t n = count.value_or(static_cast<int32_t>(contracts.size()));
    e.Data.assign(8, '\0');
    std::memcpy(e.Data.data(), &header, 4);
    std::memcpy(e.Data.data() + 4, &n, 4);
    e.Data += RecordBytes(contracts);
    return e;
}

uint32_t SavegameBuilder::DataOffsetOf(int number) const {
    // With 30 as the highest entry number, 31 slots are laid out.
    const int slots = std::max(DirectorySlots, Entries.empty() ? 0 : Entries.rbegin()->first + 1);
    uint64_t pos = static_cast<uint64_t>(DirEntryPos(slots));
    // An Offset set on an entry changes only what the directory says, so it plays no part here.
    for (const auto& [k, e] : Entries) {
        pos += e.Gap;
        if (k == number)
            return static_cast<uint32_t>(pos);
        pos += e.Data.size();
    }
    throw std::out_of_range("no such entry");
}

std::string SavegameBuilder::Build() const {
    const int slots = std::max(DirectorySlots, Entries.empty() ? 0 : Entries.rbegin()->first + 1);
    std::string out(static_cast<std::size_t>(DirEntryPos(slots)), '\0');
    std::memcpy(out.data(), &HeaderWord, 4);
    std::memcpy(out.data() + 4, HeaderRest.data(), HeaderRest.size());
    for (const auto& [k, e] : Entries) {
        out.append(e.Gap, '\xEE');
        const uint32_t offset = e.Offset.value_or(static_cast<uint32_t>(out.size()));
        const uint32_t size = e.Size.value_or(static_cast<uint32_t>(e.Data.size()));
        // Taken after the gap is appended, since growing the string can move its buffer.
        char* entry = out.data() + DirEntryPos(k);
        std::memcpy(entry, &offset, 4);
        std::memcpy(entry + 4, &size, 4);
        std::memcpy(entry + 8, e.Name.data(), std::min<std::size_t>(e.Name.size(), DirNameSize));
        out += e.Data;
    }
    return out;
}

void SavegameBuilder::WriteFile(const std::string& path) const {
    const std::string bytes = Build();
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!f)
        throw std::runtime_error("cannot write " + path);
}
