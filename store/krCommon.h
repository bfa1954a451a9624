#pragma once

#include "DateUtils.h"
#include "Exceptions.h"
#include "TFileStream.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>

static_assert(std::endian::native == std::endian::little,
              "records mirror the little-endian savegame byte for byte");

// The one open stream on the savegame; empty before the first load attempt.
extern std::unique_ptr<TFileStream> SavegameStream;

// The savegame stream, or an error when no savegame is open.
TFileStream& Savegame();

// Opens an existing savegame for reading and writing, releasing a stream an
// earlier attempt left open first, so that at most one is ever held. Each
// call begins a load attempt with a budget of its own (krLoadBudget).
void OpenSavegame(const std::string& FileName);
void CloseSavegame();

constexpr int32_t HeaderSize = 12;
constexpr int32_t DirEntrySize = 268;
constexpr int32_t DirNameSize = 260;
constexpr int32_t DirEntryPos(int entry) {
    return HeaderSize + DirEntrySize * entry;
}

// Reads a directory entry: DataOffset and Count (the entry's Size div
// RecordSize) are updated in place, bytes the file no longer holds leaving
// theirs as they were; the stream is left at DataOffset. A Size of 2^31 or
// more lies outside the format and raises ERangeError; such an Offset is
// refused by the read of the records, if there are any.
void SeekEntry(int32_t EntryPos, int32_t& DataOffset, int32_t& Count, int32_t RecordSize);

// Walks the directory for the first entry named FileName (case-sensitive)
// and stops at the end of the file. On success the stream stands at DataOffset.
bool FindEntry(const std::string& FileName, int32_t& DataOffset, int32_t& Size);

// Where the store's one user-facing message goes; the screens connect it to
// their message box.
extern std::function<void(const std::string&)> StoreMessage;

// ---- fixed-width text ----------------------------------------------------

// A text field up to its first NUL, but never more than Width bytes.
template <std::size_t Width, std::size_t N> std::string_view FieldView(const char (&field)[N]) {
    static_assert(Width <= N, "a text field cannot be read beyond its width");
    const void* nul = std::memchr(field, 0, Width);
    const std::size_t length =
        nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - field) : Width;
    return std::string_view(field, length);
}

template <std::size_t Width, std::size_t N> std::string FieldText(const char (&field)[N]) {
    return std::string(FieldView<Width>(field));
}

// ---- checked stores and indexes -------------------------------------------

// A value stored into a narrower field: ERangeError when it does not fit.
template <typename T> T Fit(int64_t value) {
    if (value < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
        value > static_cast<int64_t>(std::numeric_limits<T>::max()))
        throw ERangeError();
    return static_cast<T>(value);
}

inline void CheckIndex(int64_t index, std::size_t length) {
    if (index < 0 || static_cast<uint64_t>(index) >= length)
        throw ERangeError();
}

// A fixed array inside a packed record: byte-aligned, every index checked.
template <typename T, std::size_t N> struct PackedArray {
    static constexpr std::size_t Length = N;
    unsigned char Bytes[sizeof(T) * N];

    T operator[](int64_t k) const {
        CheckIndex(k, N);
        T value;
        std::memcpy(&value, Bytes + sizeof(T) * static_cast<std::size_t>(k), sizeof(T));
        return value;
    }
    void Set(int64_t k, T value) {
        CheckIndex(k, N);
        std::memcpy(Bytes + sizeof(T) * static_cast<std::size_t>(k), &value, sizeof(T));
    }
};

// ---- game dates -------------------------------------------------------------

struct GameDate {
    uint16_t DayOfYear; // 1 January = 0
    uint16_t Year;
    uint32_t LeapYear; // written, never read
} __attribute__((packed));
static_assert(sizeof(GameDate) == 8);

void DateToGameDate(GameDate& Result, TDateTime Date);
TDateTime GameDateToDate(GameDate Date);

// ---- lookup tables -----------------------------------------------------------

extern const std::array<const char*, 17> StaffJobNames;
extern const std::array<const char*, 11> SquadNames;
extern const std::array<const char*, 10> FormationNames;
extern const std::array<const char*, 25> RegionNames;
extern const std::array<const char*, 15> AreaNames;
extern const std::array<const char*, 7> SelectionStatusNames;
extern const std::array<const char*, 3> DevelopmentStateNames;
extern const std::array<const char*, 3> ProfessionalStatusNames;
extern const std::array<const char*, 8> MatchDayNames;

// The text of a code in a directly indexed table; ERangeError outside it.
template <std::size_t N>
const char* TableText(const std::array<const char*, N>& table, int64_t code) {
    CheckIndex(code, N);
    return table[static_cast<std::size_t>(code)];
}
