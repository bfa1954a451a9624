/*
 * Holds the one open savegame, finds embedded files through its directory, converts game dates and
 * lists the names of numbered codes. OpenSavegame must come first, since SeekEntry and FindEntry
 * reach the stream through Savegame(), which throws when there is none. Both leave the stream at
 * the start of the data they located, so the caller can read on from there.
 */
#include "krCommon.h"

#include "krLoadBudget.h"

#include <cmath>
#include <vector>

// Owns the open file; null means that no savegame is open.
std::unique_ptr<TFileStream> SavegameStream;
std::function<void(const std::string&)> StoreMessage;

TFileStream& Savegame() {
    if (!SavegameStream)
        throw Exception("No savegame is open");
    return *SavegameStream;
}

void OpenSavegame(const std::string& FileName) {
    // The old stream goes first, so if the new file can't be opened, no savegame is open rather
    // than the previous one.
    SavegameStream.reset();
    LoadBudget.Begin();
    SavegameStream = std::make_unique<TFileStream>(FileName);
}

void CloseSavegame() {
    SavegameStream.reset();
}

// EntryPos is the file position of a directory entry, which starts with a 4-byte offset and a
// 4-byte size in bytes. Both output variables are also read, so the caller must set them
// beforehand, and RecordSize must not be zero.
void SeekEntry(int32_t EntryPos, int32_t& DataOffset, int32_t& Count, int32_t RecordSize) {
    TFileStream& stream = Savegame();
    stream.Seek(EntryPos);
    // What the file no longer holds leaves the variables' bytes as they were.
    unsigned char raw[8];
    const std::size_t got = stream.Read(raw, sizeof raw);
    int32_t offset = DataOffset;
    int32_t size = Count;
    std::memcpy(&offset, raw, std::min<std::size_t>(got, 4));
    // After a read of 6 bytes the offset is complete, but only the first two bytes of size are
    // replaced.
    if (got > 4)
        std::memcpy(&size, raw + 4, got - 4);
    // Checked before either output is assigned, so a negative size leaves the caller's variables
    // alone.
    if (size < 0)
        throw ERangeError();
    DataOffset = offset;
    // Whole records only: 250 bytes of 100-byte records count as 2.
    Count = size / RecordSize;
    stream.Seek(DataOffset);
}

// The first entry with exactly this name wins, case included. Size is returned in bytes, not
// records as in SeekEntry, and both outputs stay untouched when the result is false.
bool FindEntry(const std::string& FileName, int32_t& DataOffset, int32_t& Size) {
    TFileStream& stream = Savegame();
    const int64_t fileSize = stream.Size();
    if (fileSize < 0)
        throw EReadError();
    // Read the directory in blocks of whole entries; when the name is absent
    // the walk runs on to the end of the file, so it must not cost one call
    // per entry.
    constexpr int64_t entriesPerBlock = 256;
    std::vector<char> block(static_cast<std::size_t>(DirEntrySize * entriesPerBlock));
    for (int64_t pos = HeaderSize; pos + DirEntrySize <= fileSize;) {
        // 300 entries are read as blocks of 256 and 44; a tail shorter than one entry is never
        // read.
        const int64_t whole = std::min(entriesPerBlock, (fileSize - pos) / DirEntrySize);
        stream.Seek(pos);
        const std::size_t want = static_cast<std::size_t>(whole * DirEntrySize);
        if (stream.Read(block.data(), want) != want)
            return false;
        for (int64_t e = 0; e < whole; ++e) {
            const char* entry = block.data() + e * DirEntrySize;
            const char* name = entry + 8;
            const void* nul = std::memchr(name, 0, DirNameSize);
            // A name that fills its field has no NUL, so its length is then the field's width.
            const std::size_t length =
                nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - name) : DirNameSize;
            if (std::string_view(name, length) == FileName) {
                std::memcpy(&DataOffset, entry, 4);
                std::memcpy(&Size, entry + 4, 4);
                stream.Seek(DataOffset);
                return true;
            }
        }
        pos += whole * DirEntrySize;
    }
    return false;
}

void DateToGameDate(GameDate& Result, TDateTime Date) {
    int year, month, day;
    DecodeDate(Date, year, month, day);
    Result.Year = static_cast<uint16_t>(year);
    // Days count from zero: 1 January is 0 and 1 March is 59, or 60 in a leap year. Truncating
    // drops the time of day.
    Result.DayOfYear = static_cast<uint16_t>(std::trunc(Date - EncodeDate(year, 1, 1)));
    Result.LeapYear = IsLeapYear(year) ? 1 : 0;
}

TDateTime GameDateToDate(GameDate Date) {
    // The LeapYear field is not consulted; day 365 of an ordinary year simply becomes 1 January of
    // the next.
    const TDateTime date = EncodeDate(Date.Year, 1, 1) + Date.DayOfYear;
    // A day of the year that runs past 31 December 9999 has no calendar date.
    int year, month, day;
    DecodeDate(date, year, month, day);
    return date;
}

// In these tables a name's position is its number, so inserting or sorting entries renumbers those
// behind. Entries 12 to 15 are jobs 5 to 8 combined with Player, 7 places further on.
const std::array<const char*, 17> StaffJobNames = {
    "Invalid",
    "Chairman",
    "Managing Director",
    "General Manager",
    "Director Of Football",
    "Manager",
    "Assistant Manager",
    "Reserve Team Manager",
    "Coach",
    "Scout",
    "Physio",
    "Player",
    "Player - Manager",
    "Player - Assistant Manager",
    "Player - Reserve Team Manager",
    "Player - Coach",
    "Retired",
};

// Entries 5 and 6 repeat squads 1 and 2 with the nation role added, 4 places on; 9 and 10 do so
// for the B role, 8 places on.
const std::array<const char*, 11> SquadNames = {
    "Invalid Squad",
    "Senior Squad",
    "Reserve Squad",
    "",
    "",
    "Nation Man + Senior Squad",
    "Nation Man + Reserve Squad",
    "",
    "",
    "Nation Man B + Senior Squad",
    "Nation Man B + Reserve Squad",
};

const std::array<const char*, 10> FormationNames = {
    "None", "5-3-2 Sw", "5-3-2", "4-4-2", "4-3-3", "4-2-4", "3-5-2", "4-1-2-1-2", "4-5-1", "3-4-3",
};

// Numbered separately from AreaNames: South America is 22 here and 12 there.
const std::array<const char*, 25> RegionNames = {
    "none",           "Africa",          "Asia",          "Balkan",
    "Brazil",         "Britain",         "Caribbean",     "Central America",
    "Eastern Europe", "France",          "Germany",       "Holland",
    "Italy",          "Japan",           "Middle East",   "North Africa",
    "North America",  "Northern Europe", "Oceania",       "Russia",
    "Scandinavia",    "South Africa",    "South America", "Southern Europe",
    "Spain",
};

const std::array<const char*, 15> AreaNames = {
    "none",           "Africa",         "Asia",          "Caribbean",       "Cenrtal America",
    "Central Europe", "Eastern Europe", "Middle East",   "North Africa",    "North America",
    "Oceania",        "Scandinavia",    "South America", "Southern Europe", "UK and Ireland",
};

// Entries 5 and 6 are 1 and 2 with all divisions active, again 4 places on.
const std::array<const char*, 7> SelectionStatusNames = {
    "Not Selected",
    "Selected Background",
    "Selected Foreground",
    "",
    "",
    "Selected Background, All Divisions Active",
    "Selected Foreground, All Divisions Active",
};

const std::array<const char*, 3> DevelopmentStateNames = {"Developed", "Developing", "Third World"};

const std::array<const char*, 3> ProfessionalStatusNames = {"Professional", "Semi-Pro", "Amateur"};

// The week starts with Sunday as 1 and ends with Saturday as 7; 0 is no day.
const std::array<const char*, 8> MatchDayNames = {"None", "SUN",  "MON", "TUE",
                                                  "WED",  "THUR", "FRI", "SAT"};
