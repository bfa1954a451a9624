// Where each field of each record lies: records made of raw bytes, every byte
// telling its own position, are loaded from a savegame and each field is read
// back through the store and compared with the bytes at its offset.
#include "StoreTest.h"

#include <bit>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

// Byte p of record j: non-zero, so that a text runs to its full width, and
// different from its neighbours and from the same byte of the next record.
char PatternByte(std::size_t j, std::size_t p) {
    // Gives 1 to 251. Record 0 starts 1, 2, 3 and record 1 starts at 98, as 97 is added for each
    // record. The values start again after 251 bytes, so in a longer record bytes 0 and 251 are
    // both 1.
    return static_cast<char>(1 + (p + 97 * j) % 251);
}

// Serves both as the content of a table in the savegame and as the expected bytes, so the two
// sides cannot drift apart.
std::string PatternRecords(std::size_t size, std::size_t count) {
    std::string bytes;
    for (std::size_t j = 0; j < count; ++j)
        for (std::size_t p = 0; p < size; ++p)
            bytes += PatternByte(j, p);
    return bytes;
}

// The bytes a number stands as in the file, little-endian.
template <typename T> std::string Bytes(T value) {
    uint64_t bits;
    // A double has to keep its bit pattern; a cast to an integer would drop the fraction. The
    // other types are widened with their sign and cut back to their own size below, so a negative
    // number keeps its two's complement bytes. A float field would need a branch of its own.
    if constexpr (std::is_same_v<T, double>)
        bits = std::bit_cast<uint64_t>(value);
    else
        bits = static_cast<uint64_t>(static_cast<int64_t>(value));
    std::string out;
    // Lowest byte first: a two-byte 0x0201 gives the bytes 1 and 2, whatever the byte order of the
    // machine.
    for (std::size_t i = 0; i < sizeof(T); ++i)
        out += static_cast<char>((bits >> (8 * i)) & 0xFF);
    return out;
}
// Joins the elements in index order with nothing between them. The length of the result is the
// element size times N, so an array with too many or too few elements differs from the expected
// bytes as well.
template <typename T, std::size_t N> std::string Bytes(const PackedArray<T, N>& array) {
    std::string out;
    for (std::size_t k = 0; k < N; ++k)
        out += Bytes(array[static_cast<int64_t>(k)]);
    return out;
}
// The parts are joined in the order in which the file holds them, day before year; together they
// fill the 8 bytes that the date fields below are given.
std::string Bytes(const GameDate& d) {
    return Bytes(d.DayOfYear) + Bytes(d.Year) + Bytes(d.LeapYear);
}

// One row of a layout table: offset and width are counted in the file's record, and read fetches
// the same field through the struct and turns it back into bytes. The name is used only in the
// failure message.
template <typename Rec> struct Field {
    const char* name;
    std::size_t offset, width;
    std::function<std::string(const Rec&)> read;
};

// The second record is what proves the record size: if the store stepped by a wrong size, record 0
// could still be right but record 1 would be shifted.
constexpr std::size_t PatternCount = 2;

// Loads a savegame in which every table holds two pattern records of the
// given sizes; the contract file has its header before them.
class RecordLayout : public StoreTest {
protected:
    // A member, so that the savegame lasts beyond SetUp and through the body of the test.
    TempSavegame file;

    void SetUp() override {
        StoreTest::SetUp();
        SavegameBuilder b;
        // Directory entry and record size of each table. Entry 8 is left out because the contract
        // records follow a header and are added separately.
        const std::pair<int, std::size_t> tables[] = {
            {0, 198}, {1, 43},   {2, 60},  {3, 60},   {4, 60},  {5, 56},  {6, 581},
            {9, 107}, {14, 290}, {15, 78}, {16, 110}, {17, 52}, {18, 68}, {19, 70}};
        for (const auto& [entry, size] : tables)
            b.Entry(entry).Data = PatternRecords(size, PatternCount);
        EmbeddedFile& contracts = b.Entry(8);
        contracts.Name = "contract.dat";
        // The length 8 is passed because the literal is full of NULs and would otherwise end at
        // once. The first word is 0, as the loader refuses a contract file with 1 there, and the
        // second is the record count, which has to agree with PatternCount.
        contracts.Data = std::string("\0\0\0\0\x02\0\0\0", 8) + PatternRecords(76, PatternCount);
        file.Write(b.Build());
        // BuildIndexes must not follow here, since the indexes are pattern bytes too: the first
        // contract would name person 0x04030201 in a table of two and raise a range error.
        LoadAllCollections(file.Path());
    }

    // Compares each listed field of both records with the slice of the pattern at j * size +
    // offset. For the continents, RegionalStrength of record 1 is taken from byte 198 + 190 = 388.
    // Rec has to be named by the caller because a braced list of fields gives nothing to deduce it
    // from.
    template <typename Rec, typename Table>
    void ExpectFields(const Table& table, std::size_t size, const std::vector<Field<Rec>>& fields) {
        // Stops before the loop if the table was not loaded, since Items would then be read beyond
        // its end.
        ASSERT_EQ(table.Count, static_cast<int32_t>(PatternCount));
        const std::string raw = PatternRecords(size, PatternCount);
        for (std::size_t j = 0; j < PatternCount; ++j)
            for (const Field<Rec>& f : fields)
                EXPECT_EQ(f.read(table.Items[j]), raw.substr(j * size + f.offset, f.width))
                    << f.name << " of record " << j;
    }
};

// N is deduced from the field, while Width states how many of its bytes may be text. The pattern
// has no NUL, so the text runs to that limit and its length is checked along with its place.
template <std::size_t Width, std::size_t N> std::string Text(const char (&field)[N]) {
    return FieldText<Width>(field);
}

TEST_F(RecordLayout, ContinentCityAndCompetitionFields) {
    using C = TcmContinentRec;
    // The listed fields need not cover the record. Name ends at byte 29 and Abbreviation starts at
    // 31, so byte 30 is not compared.
    ExpectFields<C>(
        cmContinents, 198,
        {{"ID", 0, 4, [](const C& r) { return Bytes(r.ID); }},
         {"Name", 4, 26, [](const C& r) { return Text<26>(r.Name); }},
         {"Abbreviation", 31, 4, [](const C& r) { return Text<4>(r.Abbreviation); }},
         {"AltName", 35, 26, [](const C& r) { return Text<26>(r.AltName); }},
         {"FederationName", 61, 101, [](const C& r) { return Text<101>(r.FederationName); }},
         {"FederationShortName", 163, 26,
          [](const C& r) { return Text<26>(r.FederationShortName); }},
         {"RegionalStrength", 190, 8, [](const C& r) { return Bytes(r.RegionalStrength); }}});
    using Y = TcmCityRec;
    // The numbers stand at odd offsets, 31 for a four-byte index and 35 for the eight-byte
    // latitude, so the struct has to be packed; natural alignment would move them.
    ExpectFields<Y>(cmCities, 56,
                    {{"ID", 0, 4, [](const Y& r) { return Bytes(r.ID); }},
                     {"Name", 4, 26, [](const Y& r) { return Text<26>(r.Name); }},
                     {"NationIndex", 31, 4, [](const Y& r) { return Bytes(r.NationIndex); }},
                     {"Latitude", 35, 8, [](const Y& r) { return Bytes(r.Latitude); }},
                     {"Longitude", 43, 8, [](const Y& r) { return Bytes(r.Longitude); }},
                     {"Attraction", 51, 1, [](const Y& r) { return Bytes(r.Attraction); }}});
    using K = TcmClubCompRec;
    // Bytes 87 and 88 and bytes 97 to 104 are not compared. Reputation takes the last two bytes,
    // 105 and 106, and so ties the fields to the record's end.
    ExpectFields<K>(cmClubComps, 107,
                    {{"ID", 0, 4, [](const K& r) { return Bytes(r.ID); }},
                     {"Name", 4, 51, [](const K& r) { return Text<51>(r.Name); }},
                     {"ShortName", 56, 26, [](const K& r) { return Text<26>(r.ShortName); }},
                     {"Abbreviation", 83, 4, [](const K& r) { return Text<4>(r.Abbreviation); }},
                     {"ContinentIndex", 89, 4, [](const K& r) { return Bytes(r.ContinentIndex); }},
                     {"NationIndex", 93, 4, [](const K& r) { return Bytes(r.NationIndex); }},
                     {"Reputation", 105, 2, [](const K& r) { return Bytes(r.Reputation); }}});
}

TEST_F(RecordLayout, OfficialAndStadiumFields) {
    using O = TcmOfficialRec;
    // The seven one-byte values from 36 to 42 fill the end of the record. Swapping two of them in
    // the struct would leave its size unchanged, so only a comparison by name and offset shows it.
    ExpectFields<O>(
        cmOfficials, 43,
        {{"ID", 0, 4, [](const O& r) { return Bytes(r.ID); }},
         {"FirstNameIndex", 4, 4, [](const O& r) { return Bytes(r.FirstNameIndex); }},
         {"SecondNameIndex", 8, 4, [](const O& r) { return Bytes(r.SecondNameIndex); }},
         {"BirthDate", 12, 8, [](const O& r) { return Bytes(r.BirthDate); }},
         {"NationIndex", 22, 4, [](const O& r) { return Bytes(r.NationIndex); }},
         {"CityIndex", 26, 4, [](const O& r) { return Bytes(r.CityIndex); }},
         {"CurrentAbility", 30, 2, [](const O& r) { return Bytes(r.CurrentAbility); }},
         {"PotentialAbility", 32, 2, [](const O& r) { return Bytes(r.PotentialAbility); }},
         {"Reputation", 34, 2, [](const O& r) { return Bytes(r.Reputation); }},
         {"AllowingFlow", 36, 1, [](const O& r) { return Bytes(r.AllowingFlow); }},
         {"Discipline", 37, 1, [](const O& r) { return Bytes(r.Discipline); }},
         {"ImportantMatches", 38, 1, [](const O& r) { return Bytes(r.ImportantMatches); }},
         {"Pressure", 39, 1, [](const O& r) { return Bytes(r.Pressure); }},
         {"Refereeing", 40, 1, [](const O& r) { return Bytes(r.Refereeing); }},
         {"RunningLine", 41, 1, [](const O& r) { return Bytes(r.RunningLine); }},
         {"Timekeeping", 42, 1, [](const O& r) { return Bytes(r.Timekeeping); }}});
    using S = TcmStadiumRec;
    // The four-byte numbers run without a gap from 56 to 75, and the two single bytes after them
    // complete the 78.
    ExpectFields<S>(
        cmStadiums, 78,
        {{"ID", 0, 4, [](const S& r) { return Bytes(r.ID); }},
         {"Name", 4, 51, [](const S& r) { return Text<51>(r.Name); }},
         {"CityIndex", 56, 4, [](const S& r) { return Bytes(r.CityIndex); }},
         {"Capacity", 60, 4, [](const S& r) { return Bytes(r.Capacity); }},
         {"SeatingCapacity", 64, 4, [](const S& r) { return Bytes(r.SeatingCapacity); }},
         {"ExpansionCapacity", 68, 4, [](const S& r) { return Bytes(r.ExpansionCapacity); }},
         {"NearbyStadiumIndex", 72, 4, [](const S& r) { return Bytes(r.NearbyStadiumIndex); }},
         {"Covered", 76, 1, [](const S& r) { return Bytes(r.Covered); }},
         {"UnderSoilHeating", 77, 1, [](const S& r) { return Bytes(r.UnderSoilHeating); }}});
}

TEST_F(RecordLayout, NationFields) {
    using N = TcmNationRec;
    // Between Reputation, which ends at 143, and LinkedNationIndexes at 272 lie 128 bytes that are
    // not compared. The fields after them still are, so a wrong length for that stretch in the
    // struct would show there.
    ExpectFields<N>(
        cmNations, 290,
        {{"ID", 0, 4, [](const N& r) { return Bytes(r.ID); }},
         {"Name", 4, 51, [](const N& r) { return Text<51>(r.Name); }},
         {"ShortName", 56, 26, [](const N& r) { return Text<26>(r.ShortName); }},
         {"Abbreviation", 83, 4, [](const N& r) { return Text<4>(r.Abbreviation); }},
         {"AltName", 87, 26, [](const N& r) { return Text<26>(r.AltName); }},
         {"ContinentIndex", 113, 4, [](const N& r) { return Bytes(r.ContinentIndex); }},
         {"RegionIndex", 117, 1, [](const N& r) { return Bytes(r.RegionIndex); }},
         {"AreaIndex", 118, 1, [](const N& r) { return Bytes(r.AreaIndex); }},
         {"CapitalCityIndex", 122, 4, [](const N& r) { return Bytes(r.CapitalCityIndex); }},
         {"DevelopmentState", 126, 1, [](const N& r) { return Bytes(r.DevelopmentState); }},
         {"ECCMember", 127, 1, [](const N& r) { return Bytes(r.ECCMember); }},
         {"StadiumIndex", 128, 4, [](const N& r) { return Bytes(r.StadiumIndex); }},
         {"GameImportance", 132, 1, [](const N& r) { return Bytes(r.GameImportance); }},
         {"LeagueStandard", 133, 1, [](const N& r) { return Bytes(r.LeagueStandard); }},
         {"NumberOfClubs", 134, 2, [](const N& r) { return Bytes(r.NumberOfClubs); }},
         {"NumberOfStaff", 136, 4, [](const N& r) { return Bytes(r.NumberOfStaff); }},
         {"Reputation", 142, 2, [](const N& r) { return Bytes(r.Reputation); }},
         {"LinkedNationIndexes", 272, 12, [](const N& r) { return Bytes(r.LinkedNationIndexes); }},
         {"SelectionStatus", 284, 1, [](const N& r) { return Bytes(r.SelectionStatus); }}});
}

TEST_F(RecordLayout, ClubFields) {
    using C = TcmClubRec;
    // StaffIndexes runs from 191 to 474, longer than one round of the pattern, and the 106 bytes
    // after it are not compared. That tail still counts towards the size: if it were wrong, each
    // field of record 1 would be off.
    ExpectFields<C>(
        cmClubs, 581,
        {{"ID", 0, 4, [](const C& r) { return Bytes(r.ID); }},
         {"Name", 4, 51, [](const C& r) { return Text<51>(r.Name); }},
         {"ShortName", 56, 26, [](const C& r) { return Text<26>(r.ShortName); }},
         {"NationIndex", 83, 4, [](const C& r) { return Bytes(r.NationIndex); }},
         {"DivisionIndex", 87, 4, [](const C& r) { return Bytes(r.DivisionIndex); }},
         {"LastDivisionIndex", 91, 4, [](const C& r) { return Bytes(r.LastDivisionIndex); }},
         {"LastPosition", 95, 1, [](const C& r) { return Bytes(r.LastPosition); }},
         {"ReserveDivisionIndex", 96, 4, [](const C& r) { return Bytes(r.ReserveDivisionIndex); }},
         {"ProfessionalStatus", 100, 1, [](const C& r) { return Bytes(r.ProfessionalStatus); }},
         {"StadiumIndex", 105, 4, [](const C& r) { return Bytes(r.StadiumIndex); }},
         {"HomeMatchDay", 114, 1, [](const C& r) { return Bytes(r.HomeMatchDay); }},
         {"AverageAttendance", 115, 4, [](const C& r) { return Bytes(r.AverageAttendance); }},
         {"MinimumAttendance", 119, 4, [](const C& r) { return Bytes(r.MinimumAttendance); }},
         {"MaximumAttendance", 123, 4, [](const C& r) { return Bytes(r.MaximumAttendance); }},
         {"Training", 127, 1, [](const C& r) { return Bytes(r.Training); }},
         {"Reputation", 128, 2, [](const C& r) { return Bytes(r.Reputation); }},
         {"StaffIndexes", 191, 284, [](const C& r) { return Bytes(r.StaffIndexes); }}});
}

TEST_F(RecordLayout, PeopleFields) {
    using M = TcmNameRec;
    // The three name tables share one record type. The loop goes over pointers, so the tables are
    // checked in place and not copied. Of the 60 bytes, the first 51 are the name.
    for (const auto* names : {&cmNames.FirstNames, &cmNames.SecondNames, &cmNames.CommonNames})
        ExpectFields<M>(*names, 60, {{"Name", 0, 51, [](const M& r) { return Text<51>(r.Name); }}});
    using S = TcmStaffRec;
    // The last index ends at byte 108 of 110, so one byte follows it. The stretches from 36 to 56
    // and from 62 to 85 are not compared, but they have to keep their length for ClubIndex and
    // MentalAttributes to be found at 57 and 86.
    ExpectFields<S>(
        cmStaffs, 110,
        {{"ID", 0, 4, [](const S& r) { return Bytes(r.ID); }},
         {"FirstNameIndex", 4, 4, [](const S& r) { return Bytes(r.FirstNameIndex); }},
         {"SecondNameIndex", 8, 4, [](const S& r) { return Bytes(r.SecondNameIndex); }},
         {"CommonNameIndex", 12, 4, [](const S& r) { return Bytes(r.CommonNameIndex); }},
         {"BirthDate", 16, 8, [](const S& r) { return Bytes(r.BirthDate); }},
         {"NationIndex", 26, 4, [](const S& r) { return Bytes(r.NationIndex); }},
         {"SecondNationIndex", 30, 4, [](const S& r) { return Bytes(r.SecondNationIndex); }},
         {"InternationalCaps", 34, 1, [](const S& r) { return Bytes(r.InternationalCaps); }},
         {"InternationalGoals", 35, 1, [](const S& r) { return Bytes(r.InternationalGoals); }},
         {"ClubIndex", 57, 4, [](const S& r) { return Bytes(r.ClubIndex); }},
         {"JobIndex", 61, 1, [](const S& r) { return Bytes(r.JobIndex); }},
         {"MentalAttributes", 86, 8, [](const S& r) { return Bytes(r.MentalAttributes); }},
         {"SquadIndex", 94, 1, [](const S& r) { return Bytes(r.SquadIndex); }},
         {"PlayerDataIndex", 97, 4, [](const S& r) { return Bytes(r.PlayerDataIndex); }},
         {"PreferencesIndex", 101, 4, [](const S& r) { return Bytes(r.PreferencesIndex); }},
         {"NonPlayerDataIndex", 105, 4, [](const S& r) { return Bytes(r.NonPlayerDataIndex); }}});
    using P = TcmPlayerRec;
    // The abilities and reputations are five neighbours of equal width, so a swap would go
    // unnoticed by the record size. PositionRatings and Skills then fill bytes 15 to 69, up to the
    // end of the record.
    ExpectFields<P>(
        cmStaffs.Players, 70,
        {{"CurrentAbility", 5, 2, [](const P& r) { return Bytes(r.CurrentAbility); }},
         {"PotentialAbility", 7, 2, [](const P& r) { return Bytes(r.PotentialAbility); }},
         {"HomeReputation", 9, 2, [](const P& r) { return Bytes(r.HomeReputation); }},
         {"CurrentReputation", 11, 2, [](const P& r) { return Bytes(r.CurrentReputation); }},
         {"WorldReputation", 13, 2, [](const P& r) { return Bytes(r.WorldReputation); }},
         {"PositionRatings", 15, 12, [](const P& r) { return Bytes(r.PositionRatings); }},
         {"Skills", 27, 43, [](const P& r) { return Bytes(r.Skills); }}});
    using Q = TcmNonPlayerRec;
    // The same five numbers as in the player record, but starting at byte 4 instead of 5, so the
    // two structs cannot share their beginning. PreferredFormation is the very last byte, 67.
    ExpectFields<Q>(
        cmStaffs.NonPlayers, 68,
        {{"CurrentAbility", 4, 2, [](const Q& r) { return Bytes(r.CurrentAbility); }},
         {"PotentialAbility", 6, 2, [](const Q& r) { return Bytes(r.PotentialAbility); }},
         {"HomeReputation", 8, 2, [](const Q& r) { return Bytes(r.HomeReputation); }},
         {"CurrentReputation", 10, 2, [](const Q& r) { return Bytes(r.CurrentReputation); }},
         {"WorldReputation", 12, 2, [](const Q& r) { return Bytes(r.WorldReputation); }},
         {"NonPlayerAttributes", 14, 21, [](const Q& r) { return Bytes(r.NonPlayerAttributes); }},
         {"PreferredFormation", 67, 1, [](const Q& r) { return Bytes(r.PreferredFormation); }}});
    using F = TcmPreferenceRec;
    // Four lists of 12 bytes each fill the record after its first four bytes: 4 + 4 * 12 = 52.
    ExpectFields<F>(cmPreferences, 52,
                    {{"FavoriteClubs", 4, 12, [](const F& r) { return Bytes(r.FavoriteClubs); }},
                     {"DislikedClubs", 16, 12, [](const F& r) { return Bytes(r.DislikedClubs); }},
                     {"FavoriteStaff", 28, 12, [](const F& r) { return Bytes(r.FavoriteStaff); }},
                     {"DislikedStaff", 40, 12, [](const F& r) { return Bytes(r.DislikedStaff); }}});
    using T = TcmContractRec;
    // Offsets count from the start of a record and leave out the 8 header bytes of the file. A
    // header taken for part of the first record would shift each of these fields. The two dates
    // stand side by side at 37 and 45, again at odd offsets.
    ExpectFields<T>(
        cmContracts, 76,
        {{"StaffIndex", 0, 4, [](const T& r) { return Bytes(r.StaffIndex); }},
         {"ClubIndex", 4, 4, [](const T& r) { return Bytes(r.ClubIndex); }},
         {"Wage", 12, 4, [](const T& r) { return Bytes(r.Wage); }},
         {"GoalBonus", 16, 4, [](const T& r) { return Bytes(r.GoalBonus); }},
         {"AssistBonus", 20, 4, [](const T& r) { return Bytes(r.AssistBonus); }},
         {"CleanSheetBonus", 24, 4, [](const T& r) { return Bytes(r.CleanSheetBonus); }},
         {"DateJoined", 37, 8, [](const T& r) { return Bytes(r.DateJoined); }},
         {"DateExpires", 45, 8, [](const T& r) { return Bytes(r.DateExpires); }}});
}

} // namespace
