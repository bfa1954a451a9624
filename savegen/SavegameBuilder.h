#pragma once

#include "krContract.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Copies text into a fixed-width field, ended by a NUL unless it fills the
// field; the bytes behind the NUL keep what they held.
template <std::size_t N> void SetText(char (&field)[N], std::string_view text) {
    const std::size_t n = std::min(N, text.size());
    std::memcpy(field, text.data(), n);
    if (n < N)
        field[n] = '\0';
}

// The bytes of an array of records.
template <typename Rec> std::string RecordBytes(const std::vector<Rec>& records) {
    std::string bytes(records.size() * sizeof(Rec), '\0');
    if (!records.empty())
        std::memcpy(bytes.data(), records.data(), bytes.size());
    return bytes;
}

// One embedded file of the savegame and its directory entry. Offset and Size
// default to where the data is placed and how long it is.
struct EmbeddedFile {
    std::string Name;
    std::string Data;
    std::optional<uint32_t> Offset;
    std::optional<uint32_t> Size;
    uint32_t Gap = 0; // filler bytes laid out before the data
};

// Builds a savegame in memory: the header word, a directory of numbered
// entries and the embedded files laid out after the directory in entry order.
class SavegameBuilder {
public:
    uint32_t HeaderWord = 3;
    std::array<unsigned char, 8> HeaderRest{};
    int DirectorySlots = 21; // entries written, at least one past the last used
    std::map<int, EmbeddedFile> Entries;

    EmbeddedFile& Entry(int number) { return Entries[number]; }

    template <typename Rec>
    EmbeddedFile& SetRecords(int number, const std::vector<Rec>& records, std::string name = {}) {
        EmbeddedFile& e = Entry(number);
        e.Name = std::move(name);
        e.Data = RecordBytes(records);
        return e;
    }

    // The contract file: header word, record count (by default the number of
    // records given) and the records.
    EmbeddedFile& SetContracts(int number, const std::vector<TcmContractRec>& contracts,
                               uint32_t header = 0, std::optional<int32_t> count = {},
                               std::string name = ContractFileName);

    std::string Build() const;
    void WriteFile(const std::string& path) const;
    // File offset at which the data of an entry lands in Build().
    uint32_t DataOffsetOf(int number) const;
};
