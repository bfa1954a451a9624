/*
 * Makes up a whole set of game records from a WorldSpec and packs them into a SavegameBuilder.
 * GenerateWorld draws everything from one Random, so adding, removing or moving a draw changes all
 * that is drawn after it. Records refer to each other by table index, so the tables are built in
 * an order that lets later ones look back, and later passes return to fill in capitals, stadiums,
 * counts and club staff lists. Records start as random bytes and then get their known fields, so a
 * field not set here holds noise.
 */
#include "WorldGenerator.h"

#include <algorithm>
#include <cmath>

namespace {

// A small deterministic generator: the same seed gives the same world on
// every machine and library.
class Random {
public:
    // The multiplier is odd, so different seeds give different starting states; seed 0 starts at
    // 1.
    explicit Random(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}
    uint64_t Next() {
        // The state advances by a fixed step and the shifts and multiplications mix its bits. The
        // arithmetic relies on unsigned overflow wrapping, so the type must stay 64 bits wide.
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    int Range(int lo, int hi) { // inclusive
        // Range(1, 3) adds a remainder of 0, 1 or 2 to 1. hi must not be below lo: an empty range
        // such as Range(0, -1) would divide by zero. One number is used up even when lo equals hi.
        return lo + static_cast<int>(Next() % static_cast<uint64_t>(hi - lo + 1));
    }
    // Chance(30) holds for the draws 1 to 30 out of 100, so 0 is never true and 100 always is.
    bool Chance(int percent) { return Range(1, 100) <= percent; }
    template <typename T> const T& Pick(const std::vector<T>& v) {
        // The list must not be empty, as Range would then get -1 for its upper end.
        return v[static_cast<std::size_t>(Range(0, static_cast<int>(v.size()) - 1))];
    }
    void Fill(unsigned char* bytes, std::size_t n) {
        // Each byte takes a draw of its own, so changing the size of a record changes the rest of
        // the world made from the same seed.
        for (std::size_t i = 0; i < n; ++i)
            bytes[i] = static_cast<unsigned char>(Next());
    }

private:
    uint64_t state_;
};

// Invented words from syllables; a few carry Central European letters
// (windows-1250 bytes) so that the lists show them.
const std::vector<std::string> Syllables = {"ka",
                                            "ro",
                                            "vel",
                                            "mar",
                                            "dan",
                                            "tor",
                                            "li",
                                            "sen",
                                            "bra",
                                            "nov",
                                            "ek",
                                            "ul",
                                            "mi",
                                            "za",
                                            "gor",
                                            "len",
                                            "vik",
                                            "sta",
                                            "pol",
                                            "ri",
                                            "do",
                                            "mes",
                                            "tan",
                                            "ber",
                                            "gal",
                                            "os",
                                            "fen",
                                            "ha",
                                            "lu",
                                            "ne",
                                            "ad",
                                            "col",
                                            "\x9a"
                                            "a",
                                            "\xe8"
                                            "e",
                                            "\xf8"
                                            "i",
                                            "\x9e"
                                            "o",
                                            "\xb3"
                                            "u",
                                            "dra",
                                            "kel",
                                            "mo",
                                            "van",
                                            "zen"};

std::string Capital(std::string word) {
    // Only the plain letters a to z are raised; a word starting with a windows-1250 letter stays
    // as it is, whatever the locale.
    if (!word.empty() && word[0] >= 'a' && word[0] <= 'z')
        word[0] = static_cast<char>(word[0] - 'a' + 'A');
    return word;
}

std::string Word(Random& rnd, int minSyl = 2, int maxSyl = 3) {
    std::string w;
    const int n = rnd.Range(minSyl, maxSyl);
    for (int i = 0; i < n; ++i)
        w += rnd.Pick(Syllables);
    return Capital(w);
}

// Days count from 0, so 1 January is day 0. The leap flag is worked out from the year here so that
// the two agree.
GameDate DateOf(int year, int dayOfYear) {
    GameDate d{};
    d.Year = static_cast<uint16_t>(year);
    d.DayOfYear = static_cast<uint16_t>(dayOfYear);
    d.LeapYear = IsLeapYear(year) ? 1 : 0;
    return d;
}

GameDate RandomDate(Random& rnd, int fromYear, int toYear) {
    const int year = rnd.Range(fromYear, toYear);
    // The last day is 365 in a leap year such as 1996 and 364 in 1997.
    return DateOf(year, rnd.Range(0, IsLeapYear(year) ? 365 : 364));
}

// Has to run before any field is set, since it overwrites the whole record. SetText leaves the
// bytes behind the NUL alone, so text fields keep noise there and must be read only up to the NUL.
// The record type has to be one that may hold arbitrary bytes.
template <typename Rec> void Noise(Random& rnd, Rec& r) {
    rnd.Fill(reinterpret_cast<unsigned char*>(&r), sizeof r);
}

// A value inside an edit's limits, or now and then one outside them when the
// world is meant to show clamping.
int Value(Random& rnd, const WorldSpec& plan, int lo, int hi, int typeLo, int typeHi) {
    // With limits 1 to 20 in a byte, the low side gives 0 and the high side 21 to 255. Where the
    // type leaves no room, the bounds collapse to the type's own end: limits 0 to 20 give 0 on the
    // low side, which is still inside. With WithinLimits set the chance is not drawn at all, so
    // the same seed gives different worlds in the two modes.
    if (!plan.WithinLimits && rnd.Chance(10))
        return rnd.Chance(50) ? rnd.Range(typeLo, std::max(typeLo, lo - 1))
                              : rnd.Range(std::min(typeHi, hi + 1), typeHi);
    return rnd.Range(lo, hi);
}

// Runs parallel to ContinentCodes; GenerateWorld picks from both with i % 8, so the two lengths
// and that 8 must change together.
const char* const ContinentNames[] = {"Europe",        "Africa",  "Asia",       "North America",
                                      "South America", "Oceania", "Antarctica", "Atlantis"};
const char* const ContinentCodes[] = {"EUR", "AFR", "ASI", "NAM", "SAM", "OCE", "ANT", "ATL"};

} // namespace

WorldSpec WorldSpec::Demo() {
    return WorldSpec{};
}

// Counts left out here, such as Continents, keep the defaults of WorldSpec. Contracts includes the
// second ones: 150000 less 10000 leaves 140000 first contracts.
WorldSpec WorldSpec::Benchmark() {
    WorldSpec s;
    s.Nations = 250;
    s.Cities = 15000;
    s.Stadiums = 8000;
    s.ClubComps = 1000;
    s.Clubs = 10000;
    s.Officials = 5000;
    s.People = 200000;
    s.Players = 120000;
    s.NonPlayers = 40000;
    s.Preferences = 150000;
    s.Contracts = 150000;
    s.SecondContracts = 10000;
    s.FirstNames = 60000;
    s.SecondNames = 120000;
    s.CommonNames = 10000;
    return s;
}

WorldSpec WorldSpec::Sized(int people) {
    const WorldSpec benchmark = Benchmark();
    WorldSpec s = benchmark;
    auto scale = [&](int count) {
        // Multiplied in 64 bits before dividing: 15000 cities times 200000 people is 3000000000,
        // too large for a 32-bit int. Sized(20000) gives 15000 * 20000 / 200000 = 1500 cities.
        // Fractions are dropped, so a small world can end up with none of some kind.
        return static_cast<int>(int64_t{count} * people / benchmark.People);
    };
    // Nations is not in the list and stays at the benchmark's 250. A count added to WorldSpec has
    // to be added here too, or it will not shrink with the people.
    for (int WorldSpec::*count :
         {&WorldSpec::Cities, &WorldSpec::Stadiums, &WorldSpec::ClubComps, &WorldSpec::Clubs,
          &WorldSpec::Officials, &WorldSpec::People, &WorldSpec::Players, &WorldSpec::NonPlayers,
          &WorldSpec::Preferences, &WorldSpec::Contracts, &WorldSpec::SecondContracts,
          &WorldSpec::FirstNames, &WorldSpec::SecondNames, &WorldSpec::CommonNames})
        s.*count = scale(benchmark.*count);
    return s;
}

World GenerateWorld(const WorldSpec& plan) {
    Random rnd(plan.Seed);
    World w;

    auto names = [&](std::vector<TcmNameRec>& table, int count, int minSyl, int maxSyl) {
        table.resize(static_cast<std::size_t>(count));
        for (auto& n : table) {
            Noise(rnd, n);
            SetText(n.Name, Word(rnd, minSyl, maxSyl));
        }
    };
    names(w.FirstNames, plan.FirstNames, 1, 3);
    names(w.SecondNames, plan.SecondNames, 2, 4);
    names(w.CommonNames, plan.CommonNames, 2, 3);
    if (!w.FirstNames.empty())
        SetText(w.FirstNames[0].Name, ""); // people without a first name exist

    for (int i = 0; i < plan.Continents; ++i) {
        TcmContinentRec c;
        Noise(rnd, c);
        c.ID = i;
        // Beyond eight continents the names start again, so continent 9 is called Africa, while
        // its ID remains 9.
        const int k = i % 8;
        SetText(c.Name, ContinentNames[k]);
        SetText(c.Abbreviation, ContinentCodes[k]);
        SetText(c.AltName, std::string(ContinentNames[k]) + " Zone");
        SetText(c.FederationName, std::string(ContinentNames[k]) + " Football Confederation");
        SetText(c.FederationShortName, std::string(ContinentCodes[k]) + "FC");
        // The whole || expression is the condition: 0.50 to 1.00 when it holds, otherwise anything
        // from 0.00 to 2.00, which may still fall inside the narrower range.
        c.RegionalStrength = plan.WithinLimits || rnd.Chance(70) ? rnd.Range(50, 100) / 100.0
                                                                 : rnd.Range(0, 200) / 100.0;
        w.Continents.push_back(c);
    }

    const int nations = plan.Nations;
    for (int i = 0; i < nations; ++i) {
        TcmNationRec n;
        Noise(rnd, n);
        n.ID = i;
        const std::string name = Word(rnd, 2, 3);
        SetText(n.Name, name + (rnd.Chance(20) ? " Republic" : ""));
        SetText(n.ShortName, name);
        // The first three bytes in capitals, so Karo gives KAR; bytes outside a to z pass
        // unchanged.
        std::string code = name.substr(0, 3);
        std::transform(code.begin(), code.end(), code.begin(), [](char ch) {
            return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch;
        });
        SetText(n.Abbreviation, code);
        SetText(n.AltName, name);
        // Nations 16, 33, 50 and so on get no continent, so that -1 occurs in the data; the others
        // take the continents in turn.
        n.ContinentIndex = plan.Continents == 0 || i % 17 == 16 ? -1 : i % plan.Continents;
        n.RegionIndex = static_cast<int8_t>(rnd.Range(0, 24));
        n.AreaIndex = static_cast<int8_t>(rnd.Range(0, 14));
        // No city or stadium exists yet. The loops after those tables fill these in, and a nation
        // beyond their number keeps -1.
        n.CapitalCityIndex = -1;
        n.StadiumIndex = -1;
        n.DevelopmentState = static_cast<uint8_t>(Value(rnd, plan, 1, 3, 0, 255));
        n.ECCMember = static_cast<uint8_t>(rnd.Range(1, 2));
        n.GameImportance = static_cast<uint8_t>(rnd.Range(0, 255));
        n.LeagueStandard = static_cast<uint8_t>(Value(rnd, plan, 0, 20, 0, 255));
        n.Reputation = static_cast<uint16_t>(Value(rnd, plan, 0, 10000, 0, 65535));
        // Cleared of noise because the club and people loops below count up from here.
        n.NumberOfClubs = 0;
        n.NumberOfStaff = 0;
        for (int k = 0; k < 3; ++k)
            n.LinkedNationIndexes.Set(k, rnd.Chance(30) ? rnd.Range(0, nations - 1) : -1);
        n.SelectionStatus = static_cast<uint8_t>(rnd.Range(0, 6));
        w.Nations.push_back(n);
    }

    for (int i = 0; i < plan.Cities; ++i) {
        TcmCityRec c;
        Noise(rnd, c);
        c.ID = i;
        SetText(c.Name, Word(rnd, 2, 3));
        // Cities go round the nations in turn, which puts city i in nation i for the first round.
        // The capitals assigned below depend on this.
        c.NationIndex = nations ? i % nations : -1;
        c.Latitude = rnd.Range(-60000, 70000) / 1000.0;
        c.Longitude = rnd.Range(-180000, 180000) / 1000.0;
        c.Attraction = static_cast<uint8_t>(Value(rnd, plan, 1, 20, 0, 255));
        w.Cities.push_back(c);
    }
    // City i belongs to nation i, so each capital lies in its own country.
    for (int i = 0; i < nations && i < plan.Cities; ++i)
        w.Nations[static_cast<std::size_t>(i)].CapitalCityIndex = i;

    for (int i = 0; i < plan.Stadiums; ++i) {
        TcmStadiumRec s;
        Noise(rnd, s);
        s.ID = i;
        SetText(s.Name, Word(rnd, 2, 3) + (rnd.Chance(50) ? " Park" : " Stadium"));
        s.CityIndex = plan.Cities ? rnd.Range(0, plan.Cities - 1) : -1;
        // The upper limit is also the type limit passed in, so values outside come only from
        // below, from -1000 to 999.
        s.Capacity = Value(rnd, plan, 1000, 90000, -1000, 90000);
        // A capacity below zero is possible when limits are off, and Range must not get an upper
        // end below 0.
        s.SeatingCapacity = rnd.Range(0, std::max(0, s.Capacity));
        s.ExpansionCapacity = rnd.Range(0, 20000);
        // Only an earlier stadium is chosen, so the index is valid and never the stadium itself;
        // the first one has no neighbour.
        s.NearbyStadiumIndex = i > 0 && rnd.Chance(40) ? rnd.Range(0, i - 1) : -1;
        s.Covered = rnd.Chance(50) ? 255 : 0;
        s.UnderSoilHeating = rnd.Chance(30) ? 255 : 0;
        // Adds a flag value other than the usual 0 and 255, for worlds that go outside the limits.
        if (!plan.WithinLimits && rnd.Chance(20))
            s.Covered = 1;
        w.Stadiums.push_back(s);
    }
    // Stadiums lie in randomly drawn cities, so unlike the capital this one need not be in the
    // nation's own country.
    for (int i = 0; i < nations && i < plan.Stadiums; ++i)
        w.Nations[static_cast<std::size_t>(i)].StadiumIndex = i;

    for (int i = 0; i < plan.ClubComps; ++i) {
        TcmClubCompRec c;
        Noise(rnd, c);
        c.ID = i;
        const int nation = nations ? i % nations : -1;
        const std::string base =
            nation >= 0 ? FieldText<26>(w.Nations[static_cast<std::size_t>(nation)].ShortName)
                        : Word(rnd);
        // The competitions run through all nations level by level: with 250 nations, number 253 is
        // level 2 of nation 3. The max avoids a division by zero when there are no nations.
        const int level = i / std::max(1, nations) + 1;
        SetText(c.Name, base + " Division " + std::to_string(level));
        SetText(c.ShortName, base + " Div " + std::to_string(level));
        SetText(c.Abbreviation, std::string("D").append(std::to_string(level)));
        c.NationIndex = nation;
        c.ContinentIndex =
            nation >= 0 ? w.Nations[static_cast<std::size_t>(nation)].ContinentIndex : -1;
        c.Reputation = static_cast<uint16_t>(Value(rnd, plan, 0, 20, 0, 65535));
        w.ClubComps.push_back(c);
    }

    for (int i = 0; i < plan.Clubs; ++i) {
        TcmClubRec c;
        Noise(rnd, c);
        c.ID = i;
        const std::string name = Word(rnd, 2, 3);
        SetText(c.Name,
                (rnd.Chance(50) ? "FC " : "") + name + (rnd.Chance(50) ? " United" : " Town"));
        SetText(c.ShortName, name);
        c.NationIndex = nations ? i % nations : -1;
        if (c.NationIndex >= 0)
            ++w.Nations[static_cast<std::size_t>(c.NationIndex)].NumberOfClubs;
        // The reverse of the numbering above, with levels counted from 0: level 1 of nation 3
        // among 250 is competition 253, named Division 2. A level that was not generated gives -1.
        auto comp = [&](int level) {
            const int k = level * std::max(1, nations) + (c.NationIndex >= 0 ? c.NationIndex : 0);
            return k < plan.ClubComps ? k : -1;
        };
        c.DivisionIndex = comp(rnd.Range(0, 2));
        c.LastDivisionIndex = comp(rnd.Range(0, 2));
        c.LastPosition = static_cast<uint8_t>(rnd.Range(1, 24));
        c.ReserveDivisionIndex = rnd.Chance(30) ? comp(3) : -1;
        c.ProfessionalStatus = static_cast<uint8_t>(Value(rnd, plan, 1, 3, 0, 255));
        c.StadiumIndex = plan.Stadiums ? rnd.Range(0, plan.Stadiums - 1) : -1;
        c.HomeMatchDay = static_cast<int8_t>(Value(rnd, plan, -1, 6, -128, 127));
        c.AverageAttendance = rnd.Range(500, 60000);
        // Minimum, average and maximum are drawn in terms of the average, so they stay in order as
        // long as the maximum keeps within its limits.
        c.MinimumAttendance = rnd.Range(100, c.AverageAttendance);
        c.MaximumAttendance = Value(rnd, plan, c.AverageAttendance, 90000, -5000, 90000);
        c.Training = static_cast<uint8_t>(Value(rnd, plan, 1, 20, 0, 255));
        c.Reputation = static_cast<uint16_t>(Value(rnd, plan, 1, 10000, 0, 65535));
        // Clears the noise from every slot; the people loop then fills them from slot 0 up.
        for (int k = 0; k < ClubStaffSlots; ++k)
            c.StaffIndexes.Set(k, -1);
        w.Clubs.push_back(c);
    }

    for (int i = 0; i < plan.Officials; ++i) {
        TcmOfficialRec o;
        Noise(rnd, o);
        o.ID = i;
        o.FirstNameIndex = plan.FirstNames ? rnd.Range(0, plan.FirstNames - 1) : -1;
        o.SecondNameIndex = plan.SecondNames ? rnd.Range(0, plan.SecondNames - 1) : -1;
        o.BirthDate = RandomDate(rnd, 1940, 1975);
        o.NationIndex = nations ? rnd.Range(0, nations - 1) : -1;
        o.CityIndex = plan.Cities && rnd.Chance(80) ? rnd.Range(0, plan.Cities - 1) : -1;
        o.CurrentAbility = static_cast<int16_t>(Value(rnd, plan, 1, 200, -32768, 32767));
        o.PotentialAbility = static_cast<int16_t>(Value(rnd, plan, 1, 200, -32768, 32767));
        o.Reputation = static_cast<int16_t>(Value(rnd, plan, 1, 200, -32768, 32767));
        // Pointers into o let one loop give all seven attributes the same limits. The draws follow
        // the order of this list.
        uint8_t* attributes[] = {&o.AllowingFlow, &o.Discipline,  &o.ImportantMatches, &o.Pressure,
                                 &o.Refereeing,   &o.RunningLine, &o.Timekeeping};
        for (uint8_t* a : attributes)
            *a = static_cast<uint8_t>(Value(rnd, plan, 1, 20, 0, 255));
        w.Officials.push_back(o);
    }

    // People: players first, then non-players, then the rest; preferences and
    // contracts go to the first people who can have them.
    const int people = plan.People;
    // The next free staff slot of each club.
    std::vector<int> clubFill(static_cast<std::size_t>(plan.Clubs), 0);
    for (int i = 0; i < people; ++i) {
        TcmStaffRec s;
        Noise(rnd, s);
        s.ID = i;
        s.FirstNameIndex = plan.FirstNames ? rnd.Range(0, plan.FirstNames - 1) : -1;
        s.SecondNameIndex = plan.SecondNames ? rnd.Range(0, plan.SecondNames - 1) : -1;
        s.CommonNameIndex =
            plan.CommonNames && rnd.Chance(5) ? rnd.Range(0, plan.CommonNames - 1) : -1;
        s.BirthDate = RandomDate(rnd, 1960, 1984);
        s.NationIndex = nations ? rnd.Range(0, nations - 1) : -1;
        if (s.NationIndex >= 0)
            ++w.Nations[static_cast<std::size_t>(s.NationIndex)].NumberOfStaff;
        s.SecondNationIndex = nations && rnd.Chance(10) ? rnd.Range(0, nations - 1) : -1;
        s.InternationalCaps = static_cast<uint8_t>(rnd.Chance(20) ? rnd.Range(1, 120) : 0);
        s.InternationalGoals = static_cast<uint8_t>(s.InternationalCaps ? rnd.Range(0, 40) : 0);
        const bool player = i < plan.Players;
        // The range starts within the last twentieth of the players, so some people are both. In
        // the benchmark, players are 0 to 119999 and non-players 114000 to 153999, an overlap of
        // 6000.
        const bool nonPlayer = i >= plan.Players - plan.Players / 20 &&
                               i < plan.Players - plan.Players / 20 + plan.NonPlayers;
        s.ClubIndex = plan.Clubs && rnd.Chance(85) ? rnd.Range(0, plan.Clubs - 1) : -1;
        // 12 marks someone who is player and non-player, 11 a player only; everybody else draws 1
        // to 10. About half of those without a club are then changed to 16 below.
        s.JobIndex = static_cast<uint8_t>(player ? (nonPlayer ? 12 : 11) : rnd.Range(1, 10));
        s.SquadIndex = static_cast<uint8_t>(rnd.Pick(std::vector<int>{0, 1, 2, 3, 5, 6, 9, 10}));
        if (s.ClubIndex < 0 && rnd.Chance(50))
            s.JobIndex = 16;
        for (int k = 0; k < 8; ++k)
            s.MentalAttributes.Set(k, static_cast<int8_t>(Value(rnd, plan, 1, 20, -128, 127)));
        s.PlayerDataIndex = -1;
        s.NonPlayerDataIndex = -1;
        s.PreferencesIndex = -1;
        if (s.ClubIndex >= 0) {
            // People are listed in the order they are made. Once a club's slots are full, further
            // people keep their ClubIndex but do not appear in its list.
            int& fill = clubFill[static_cast<std::size_t>(s.ClubIndex)];
            if (fill < ClubStaffSlots)
                w.Clubs[static_cast<std::size_t>(s.ClubIndex)].StaffIndexes.Set(fill++, i);
        }
        if (player) {
            TcmPlayerRec p;
            Noise(rnd, p);
            p.CurrentAbility = static_cast<uint16_t>(Value(rnd, plan, 1, 200, 0, 65535));
            // The lower limit is the current ability, so 150 gives 150 to 200. From 200 upwards
            // the lower limit falls back to 1, which keeps it from passing the upper one.
            p.PotentialAbility = static_cast<uint16_t>(
                Value(rnd, plan, p.CurrentAbility < 200 ? p.CurrentAbility : 1, 200, 0, 65535));
            p.HomeReputation = static_cast<uint16_t>(Value(rnd, plan, 1, 10000, 0, 65535));
            p.CurrentReputation = static_cast<uint16_t>(Value(rnd, plan, 1, 10000, 0, 65535));
            p.WorldReputation = static_cast<uint16_t>(Value(rnd, plan, 1, 10000, 0, 65535));
            for (int k = 0; k < 12; ++k)
                p.PositionRatings.Set(k, static_cast<int8_t>(Value(rnd, plan, 1, 20, -128, 127)));
            for (int k = 0; k < 43; ++k) {
                // These three skills are kept to 0 to 20, while the rest use the whole byte.
                const bool narrow = k == 21 || k == 32 || k == 42;
                p.Skills.Set(k, static_cast<uint8_t>(narrow ? Value(rnd, plan, 0, 20, 0, 255)
                                                            : rnd.Range(0, 255)));
            }
            // Read before push_back, so it is the index the new record is about to get.
            s.PlayerDataIndex = static_cast<int32_t>(w.Players.size());
            w.Players.push_back(p);
        }
        if (nonPlayer && static_cast<int>(w.NonPlayers.size()) < plan.NonPlayers) {
            TcmNonPlayerRec n;
            Noise(rnd, n);
            n.CurrentAbility = static_cast<uint16_t>(Value(rnd, plan, 1, 200, 0, 65535));
            n.PotentialAbility = static_cast<uint16_t>(Value(rnd, plan, 1, 200, 0, 65535));
            n.HomeReputation = static_cast<uint16_t>(Value(rnd, plan, 1, 10000, 0, 65535));
            n.CurrentReputation = static_cast<uint16_t>(Value(rnd, plan, 1, 10000, 0, 65535));
            n.WorldReputation = static_cast<uint16_t>(Value(rnd, plan, 1, 10000, 0, 65535));
            for (int k = 0; k < 21; ++k)
                n.NonPlayerAttributes.Set(k, static_cast<uint8_t>(rnd.Range(0, 255)));
            n.PreferredFormation = static_cast<uint8_t>(rnd.Range(0, 9));
            s.NonPlayerDataIndex = static_cast<int32_t>(w.NonPlayers.size());
            w.NonPlayers.push_back(n);
        }
        if (static_cast<int>(w.Preferences.size()) < plan.Preferences) {
            TcmPreferenceRec e;
            Noise(rnd, e);
            for (int k = 0; k < PreferenceEntries; ++k) {
                // The first six entries refer to clubs and the rest to people. A person not made
                // yet may be named, because the table will hold exactly this many in the end.
                const int count = k < 6 ? plan.Clubs : people;
                e.SetEntry(k, count && rnd.Chance(40) ? rnd.Range(0, count - 1) : -1);
            }
            s.PreferencesIndex = static_cast<int32_t>(w.Preferences.size());
            w.Preferences.push_back(e);
        }
        // Stored last, since the indexes of the player, non-player and preference records were set
        // on the local copy.
        w.Staff.push_back(s);
    }
    // Non-players beyond the people who were given one.
    while (static_cast<int>(w.NonPlayers.size()) < plan.NonPlayers) {
        // No person refers to these records. Apart from the formation their fields stay noise,
        // even when WithinLimits is set.
        TcmNonPlayerRec n;
        Noise(rnd, n);
        n.PreferredFormation = static_cast<uint8_t>(rnd.Range(0, 9));
        w.NonPlayers.push_back(n);
    }

    // Contracts from this number on are the extra ones; the inner max keeps a negative
    // SecondContracts from raising it above Contracts.
    const int firsts = std::max(0, plan.Contracts - std::max(0, plan.SecondContracts));
    for (int j = 0; j < plan.Contracts; ++j) {
        TcmContractRec c;
        Noise(rnd, c);
        // Mostly one contract a person; now and then a second or a third.
        int person = -1;
        // Chosen among those who already hold a first contract: in the benchmark, numbers 140000
        // and up go to people 0 to 139999. First contracts go to person j, and to a random one
        // when there are more contracts than people.
        if (j >= firsts && firsts > 0 && people > 0)
            person = rnd.Range(0, std::min(firsts, people) - 1);
        else if (people)
            person = j < people ? j : rnd.Range(0, people - 1);
        // A few contracts name nobody, though their club below is still taken from the person
        // drawn.
        c.StaffIndex = person >= 0 && rnd.Chance(97) ? person : -1;
        const int club = person >= 0 ? w.Staff[static_cast<std::size_t>(person)].ClubIndex : -1;
        // Follows the person's club; someone without one gets a random club, and a world without
        // clubs gets 0 here rather than -1.
        c.ClubIndex = club >= 0 ? club : (plan.Clubs ? rnd.Range(0, plan.Clubs - 1) : 0);
        c.Wage = Value(rnd, plan, 100, 90000, -1000, 90000);
        c.GoalBonus = rnd.Chance(50) ? rnd.Range(0, 5000) : 0;
        c.AssistBonus = rnd.Chance(30) ? rnd.Range(0, 3000) : 0;
        c.CleanSheetBonus = rnd.Chance(20) ? rnd.Range(0, 3000) : 0;
        // The two spans of years do not meet, so a contract always expires after it began.
        c.DateJoined = RandomDate(rnd, 1990, 2000);
        c.DateExpires = RandomDate(rnd, 2001, 2006);
        w.Contracts.push_back(c);
    }
    return w;
}

// The slot numbers, not the order of these calls, decide where each table lands in the file.
// Contracts go through SetContracts because their file starts with a header word and a count. The
// builder gets copies, so changing its entries leaves the World as it was.
SavegameBuilder World::Builder() const {
    SavegameBuilder b;
    b.SetRecords(Slot::Continents, Continents, "continent.dat");
    b.SetRecords(Slot::Officials, Officials, "official.dat");
    b.SetRecords(Slot::FirstNames, FirstNames, "first_names.dat");
    b.SetRecords(Slot::SecondNames, SecondNames, "second_names.dat");
    b.SetRecords(Slot::CommonNames, CommonNames, "common_names.dat");
    b.SetRecords(Slot::Cities, Cities, "city.dat");
    b.SetRecords(Slot::Clubs, Clubs, "club.dat");
    b.SetContracts(Slot::Contracts, Contracts);
    b.SetRecords(Slot::ClubComps, ClubComps, "club_comp.dat");
    b.SetRecords(Slot::Nations, Nations, "nation.dat");
    b.SetRecords(Slot::Stadiums, Stadiums, "stadiums.dat");
    b.SetRecords(Slot::Staff, Staff, "staff.dat");
    b.SetRecords(Slot::Preferences, Preferences, "staff_preferences.dat");
    b.SetRecords(Slot::NonPlayers, NonPlayers, "nonplayer_stats.dat");
    b.SetRecords(Slot::Players, Players, "player_stats.dat");
    return b;
}
