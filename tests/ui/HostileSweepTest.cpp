// Hundreds of small worlds whose references, codes, counts, dates and texts
// hold hostile values, loaded and worked through the real main window: every
// page listed, every line shown, every Save pressed, every enabled jump and
// list button pressed. Each record ends shown or refused with its error box,
// and every write lands on the record being saved.
#include "RecordWrites.h"

#include "Guard.h"
#include "TListBox.h"
#include "TSpeedButton.h"
#include "krClubSelect.h"
#include "krNationFrame.h"
#include "krStaffSelect.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>

#include <algorithm>
#include <cstring>
#include <functional>
#include <limits>
#include <sstream>

namespace {

// The boxes are compared with these texts in full, so a change of wording in the program fails the
// sweep.
const QString RangeError = "Range check error.";
const QString DateError = "Invalid argument to date encode.";

// Hostile values, drawn the same way on every run.
class Hostile {
public:
    explicit Hostile(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x5DEECE66Dull) {}

    // This is the SplitMix64 step: add a constant to the state, then mix a copy of it. The
    // unsigned arithmetic wraps around on purpose.
    uint64_t Next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // The draw lies in 0 to 99, so 25 percent means the values 0 to 24; 0 never hits and 100
    // always does.
    bool Chance(int percent) { return static_cast<int>(Next() % 100) < percent; }
    // The list must not be empty, because its size is the divisor. The candidates are evaluated
    // before the draw, so a Next() among them advances the state even when another value is
    // picked.
    template <typename T> T Pick(std::initializer_list<T> values) {
        return values.begin()[Next() % values.size()];
    }

    // A record position for a table of `count` records: none, exactly the
    // count, beyond it, the extremes, now and then a good one.
    int32_t Position(int32_t count) {
        // The test for an empty table comes first because the modulo below would otherwise divide
        // by zero.
        if (count > 0 && Chance(25))
            return static_cast<int32_t>(Next() % static_cast<uint64_t>(count));
        // Worked out in 64 bits so that adding to the count can't overflow. For 5 records the
        // values just past the table are 5, 6 and 1005.
        return Pick<int64_t>({-1, -2, -1000, INT32_MIN, count, int64_t{count} + 1,
                              int64_t{count} + 1000, INT32_MAX});
    }
    // A code of a field of type T for a table of `size` texts.
    template <typename T> T Code(int size) {
        constexpr int64_t lo = std::numeric_limits<T>::min(), hi = std::numeric_limits<T>::max();
        // For int8_t and 25 texts this draws from 25, 26, -128, 127, -1 and one good code in 0 to
        // 24. For an unsigned type the -1 becomes 1. The size must be above zero.
        const int64_t v =
            Pick<int64_t>({size, int64_t{size} + 1, lo, hi, lo == 0 ? 1 : -1,
                           static_cast<int64_t>(Next() % static_cast<uint64_t>(size))});
        // The clamp keeps a size that T can't hold from wrapping round to some other code in the
        // cast.
        return static_cast<T>(std::clamp(v, lo, hi));
    }
    template <typename T> T Extreme() {
        // The fourth value is the upper half's start: 128 for uint8_t and 32768 for uint16_t,
        // which turn negative when read as signed numbers of the same width. For int8_t it is 64.
        return Pick<T>({std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), T{0},
                        static_cast<T>(std::numeric_limits<T>::max() / 2 + 1),
                        static_cast<T>(Next())});
    }
    // DayOfYear counts from 0, so 364 is the last day of a common year and 365 that of a leap
    // year. LeapYear is drawn on its own and may contradict the year.
    GameDate Date() {
        GameDate d{};
        d.Year = Pick<uint16_t>({0, 1, 100, 1899, 2000, 9999, 10000, 65535});
        d.DayOfYear = Pick<uint16_t>({0, 59, 364, 365, 366, 3000, 65535});
        d.LeapYear = Pick<uint32_t>({0, 1, 2, 0xFFFFFFFFu});
        return d;
    }
    double Float() {
        return Pick<double>({std::numeric_limits<double>::quiet_NaN(),
                             std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity(), -0.0, 1e308, -1e308,
                             std::numeric_limits<double>::denorm_min(), 0.3, 0.995, 1.5});
    }
    // No NUL anywhere (0xFF throughout, any other bytes, control bytes), or
    // nothing at all.
    template <std::size_t N> void Text(char (&field)[N]) {
        switch (Next() % 4) {
        case 0:
            std::memset(field, 0xFF, N);
            break;
        case 1:
            for (char& c : field)
                c = static_cast<char>(Next() % 255 + 1);
            break;
        case 2:
            for (char& c : field)
                c = static_cast<char>(Next() % 31 + 1);
            break;
        default:
            // Only the first byte changes: the text reads as empty, while the rest of the old name
            // stays behind the NUL.
            field[0] = '\0';
        }
    }

private:
    uint64_t state_;
};

// Tables of 2 to 16 records. The sweep opens each line of each page in 300 worlds, so its running
// time grows with these counts.
WorldSpec TinyWorld(uint32_t seed) {
    WorldSpec s;
    s.Seed = seed;
    s.Continents = 2;
    s.Nations = 4;
    s.Cities = 5;
    s.Stadiums = 4;
    s.ClubComps = 4;
    s.Clubs = 5;
    s.Officials = 4;
    s.People = 12;
    s.Players = 8;
    s.NonPlayers = 4;
    s.Preferences = 9;
    s.Contracts = 16; // a few people get a second or third contract
    s.FirstNames = 6;
    s.SecondNames = 8;
    s.CommonNames = 3;
    return s;
}

// A tiny world in which about half the records carry hostile values, now
// and then a table ends early or is empty, and a directory size may leave a
// remainder that is no record. The contracts' StaffIndex stays negative or
// inside the staff table: a larger one makes the store refuse the whole load
// (its own test below).
SavegameBuilder HostileSavegame(uint32_t seed) {
    World w = GenerateWorld(TinyWorld(seed));
    Hostile h(seed);
    bool hostile = false;
    // Called once at the start of a record; the flag then holds for the maybe calls that follow
    // until the next record.
    auto record = [&] { hostile = h.Chance(50); };
    // A field changes with a chance of one half times one quarter, so 1 in 8. The draws share one
    // sequence: adding, removing or moving a call gives the same seed a different world from that
    // point on.
    auto maybe = [&](auto&& change) {
        if (hostile && h.Chance(25))
            change();
    };
    auto count = [](const auto& v) { return static_cast<int32_t>(v.size()); };
    // Taken before the tables shrink, so a position that is good here may still point past the end
    // of its table later.
    const int32_t continents = count(w.Continents), nations = count(w.Nations),
                  cities = count(w.Cities), stadiums = count(w.Stadiums),
                  comps = count(w.ClubComps), clubs = count(w.Clubs), people = count(w.Staff);

    for (auto& c : w.Continents) {
        record();
        maybe([&] { c.ID = h.Position(continents); });
        maybe([&] { h.Text(c.Name); });
        maybe([&] { h.Text(c.Abbreviation); });
        maybe([&] { h.Text(c.AltName); });
        maybe([&] { h.Text(c.FederationName); });
        maybe([&] { h.Text(c.FederationShortName); });
        maybe([&] { c.RegionalStrength = h.Float(); });
    }
    // The three name tables hold the same record type, which lets one loop take them by pointer
    // and change them in place.
    for (auto* table : {&w.FirstNames, &w.SecondNames, &w.CommonNames})
        for (auto& n : *table) {
            record();
            maybe([&] { h.Text(n.Name); });
        }
    for (auto& o : w.Officials) {
        record();
        maybe([&] { o.ID = h.Position(count(w.Officials)); });
        maybe([&] { o.FirstNameIndex = h.Position(count(w.FirstNames)); });
        maybe([&] { o.SecondNameIndex = h.Position(count(w.SecondNames)); });
        maybe([&] { o.BirthDate = h.Date(); });
        maybe([&] { o.NationIndex = h.Position(nations); });
        maybe([&] { o.CityIndex = h.Position(cities); });
        maybe([&] { o.CurrentAbility = h.Extreme<int16_t>(); });
        maybe([&] { o.Reputation = h.Extreme<int16_t>(); });
        maybe([&] { o.Timekeeping = h.Extreme<uint8_t>(); });
    }
    for (auto& c : w.Cities) {
        record();
        maybe([&] { c.ID = h.Position(cities); });
        maybe([&] { h.Text(c.Name); });
        maybe([&] { c.NationIndex = h.Position(nations); });
        maybe([&] { c.Latitude = h.Float(); });
        maybe([&] { c.Longitude = h.Float(); });
        maybe([&] { c.Attraction = h.Extreme<uint8_t>(); });
    }
    for (auto& n : w.Nations) {
        record();
        maybe([&] { n.ID = h.Position(nations); });
        maybe([&] { h.Text(n.Name); });
        maybe([&] { h.Text(n.ShortName); });
        maybe([&] { h.Text(n.Abbreviation); });
        maybe([&] { h.Text(n.AltName); });
        maybe([&] { n.ContinentIndex = h.Position(continents); });
        // The sizes 25, 15 and 7 given for region, area and selection status are the ones Refusal
        // judges by: codes 0 to 24, 0 to 14 and 0 to 6 show, and others are refused. Change them
        // together.
        maybe([&] { n.RegionIndex = h.Code<int8_t>(25); });
        maybe([&] { n.AreaIndex = h.Code<int8_t>(15); });
        maybe([&] { n.CapitalCityIndex = h.Position(cities); });
        maybe([&] { n.StadiumIndex = h.Position(stadiums); });
        // Refusal does not look at this code, so a nation with a development state of 255 is
        // expected to show and save like a good one.
        maybe([&] { n.DevelopmentState = h.Code<uint8_t>(4); });
        maybe([&] { n.ECCMember = h.Extreme<uint8_t>(); });
        maybe([&] { n.LeagueStandard = h.Extreme<uint8_t>(); });
        maybe([&] { n.NumberOfClubs = h.Extreme<uint16_t>(); });
        maybe([&] { n.NumberOfStaff = h.Extreme<int32_t>(); });
        maybe([&] { n.Reputation = h.Extreme<uint16_t>(); });
        // Hits one of the three linked nations, picked at random, and leaves the other two as
        // generated.
        maybe([&] { n.LinkedNationIndexes.Set(h.Next() % 3, h.Position(nations)); });
        maybe([&] { n.SelectionStatus = h.Code<uint8_t>(7); });
    }
    for (auto& c : w.Clubs) {
        record();
        maybe([&] { c.ID = h.Position(clubs); });
        maybe([&] { h.Text(c.Name); });
        maybe([&] { h.Text(c.ShortName); });
        maybe([&] { c.NationIndex = h.Position(nations); });
        maybe([&] { c.DivisionIndex = h.Position(comps); });
        maybe([&] { c.LastDivisionIndex = h.Position(comps); });
        maybe([&] { c.LastPosition = h.Extreme<uint8_t>(); });
        maybe([&] { c.ReserveDivisionIndex = h.Position(comps); });
        // Clubs are never expected to be refused, so bad status and match day codes must show
        // without an error box.
        maybe([&] { c.ProfessionalStatus = h.Code<uint8_t>(4); });
        maybe([&] { c.StadiumIndex = h.Position(stadiums); });
        maybe([&] { c.HomeMatchDay = h.Code<int8_t>(7); });
        maybe([&] { c.AverageAttendance = h.Extreme<int32_t>(); });
        maybe([&] { c.MaximumAttendance = h.Extreme<int32_t>(); });
        maybe([&] { c.Training = h.Extreme<uint8_t>(); });
        maybe([&] { c.Reputation = h.Extreme<uint16_t>(); });
        // Here the chance is taken per slot, so a hostile club usually ends up with a mix of good
        // and bad staff references.
        for (int k = 0; k < ClubStaffSlots; ++k)
            maybe([&] { c.StaffIndexes.Set(k, h.Position(people)); });
    }
    for (auto& c : w.ClubComps) {
        record();
        maybe([&] { c.ID = h.Position(comps); });
        maybe([&] { h.Text(c.Name); });
        maybe([&] { h.Text(c.ShortName); });
        maybe([&] { h.Text(c.Abbreviation); });
        maybe([&] { c.ContinentIndex = h.Position(continents); });
        maybe([&] { c.NationIndex = h.Position(nations); });
        maybe([&] { c.Reputation = h.Extreme<uint16_t>(); });
    }
    for (auto& s : w.Stadiums) {
        record();
        maybe([&] { s.ID = h.Position(stadiums); });
        maybe([&] { h.Text(s.Name); });
        maybe([&] { s.CityIndex = h.Position(cities); });
        maybe([&] { s.Capacity = h.Extreme<int32_t>(); });
        maybe([&] { s.ExpansionCapacity = h.Extreme<int32_t>(); });
        maybe([&] { s.NearbyStadiumIndex = h.Position(stadiums); });
        maybe([&] { s.Covered = h.Extreme<uint8_t>(); });
    }
    for (auto& s : w.Staff) {
        record();
        maybe([&] { s.ID = h.Position(people); });
        maybe([&] { s.FirstNameIndex = h.Position(count(w.FirstNames)); });
        maybe([&] { s.SecondNameIndex = h.Position(count(w.SecondNames)); });
        maybe([&] { s.CommonNameIndex = h.Position(count(w.CommonNames)); });
        maybe([&] { s.BirthDate = h.Date(); });
        maybe([&] { s.NationIndex = h.Position(nations); });
        maybe([&] { s.SecondNationIndex = h.Position(nations); });
        maybe([&] { s.InternationalCaps = h.Extreme<uint8_t>(); });
        maybe([&] { s.ClubIndex = h.Position(clubs); });
        // Valid jobs are 0 to 16 and valid squads 0 to 10, the limits Refusal uses. They matter
        // there only when the person's club exists.
        maybe([&] { s.JobIndex = h.Code<uint8_t>(17); });
        maybe([&] { s.SquadIndex = h.Code<uint8_t>(11); });
        maybe([&] { s.MentalAttributes.Set(h.Next() % 8, h.Extreme<int8_t>()); });
        maybe([&] { s.PlayerDataIndex = h.Position(count(w.Players)); });
        maybe([&] { s.PreferencesIndex = h.Position(count(w.Preferences)); });
        maybe([&] { s.NonPlayerDataIndex = h.Position(count(w.NonPlayers)); });
    }
    for (auto& p : w.Players) {
        record();
        maybe([&] { p.CurrentAbility = h.Extreme<uint16_t>(); });
        maybe([&] { p.WorldReputation = h.Extreme<uint16_t>(); });
        maybe([&] { p.PositionRatings.Set(h.Next() % 12, h.Extreme<int8_t>()); });
        maybe([&] { p.Skills.Set(h.Next() % 43, h.Extreme<uint8_t>()); });
    }
    for (auto& n : w.NonPlayers) {
        record();
        maybe([&] { n.HomeReputation = h.Extreme<uint16_t>(); });
        maybe([&] { n.NonPlayerAttributes.Set(h.Next() % 21, h.Extreme<uint8_t>()); });
        maybe([&] { n.PreferredFormation = h.Code<uint8_t>(10); });
    }
    for (auto& e : w.Preferences) {
        record();
        // The first six entries name clubs and the later ones people. Refusal starts at entry 6
        // for that reason and compares with the staff count.
        for (int k = 0; k < PreferenceEntries; ++k)
            maybe([&] { e.SetEntry(k, h.Position(k < 6 ? clubs : people)); });
    }
    for (auto& c : w.Contracts) {
        record();
        maybe([&] { c.StaffIndex = h.Pick<int32_t>({-1, -7, INT32_MIN}); });
        maybe([&] { c.ClubIndex = h.Position(clubs); });
        maybe([&] { c.Wage = h.Extreme<int32_t>(); });
        maybe([&] { c.CleanSheetBonus = h.Extreme<int32_t>(); });
        maybe([&] { c.DateJoined = h.Date(); });
        maybe([&] { c.DateExpires = h.Date(); });
    }

    // What named the records a table lost now names nothing.
    auto shrink = [&](auto& table) {
        // A table shrinks in about 6 of 100 cases, and then half the time to nothing. Otherwise it
        // loses its second half: 5 records become 2.
        if (h.Chance(6))
            table.resize(h.Chance(50) ? 0 : table.size() / 2);
    };
    shrink(w.Continents);
    shrink(w.Officials);
    shrink(w.FirstNames);
    shrink(w.CommonNames);
    shrink(w.Cities);
    shrink(w.Clubs);
    shrink(w.ClubComps);
    shrink(w.Nations);
    shrink(w.Stadiums);
    shrink(w.Staff);
    shrink(w.Preferences);
    shrink(w.NonPlayers);
    shrink(w.Players);
    // Must follow the shrinking of the staff. With 12 people cut to 6, a contract for person 9
    // would make the store refuse the load, so it now names nobody.
    for (auto& c : w.Contracts)
        if (c.StaffIndex >= count(w.Staff))
            c.StaffIndex = -1;
    SavegameBuilder b = w.Builder();
    // One byte less than the data leaves the last record incomplete. The staff table is left out
    // because losing its last person could leave a contract naming a position equal to the staff
    // count, which refuses the load.
    for (auto& [slot, entry] : b.Entries)
        if (slot != Slot::Staff && slot != Slot::Contracts && !entry.Data.empty() && h.Chance(8))
            entry.Size = static_cast<uint32_t>(entry.Data.size() - 1);
    return b;
}

// A game date that no calendar date stands for.
bool OutsideCalendar(const GameDate& d) {
    // The year is tested first, so EncodeDate gets only years 1 to 9999. In 9999 the difference is
    // 364: day 364 is 31 December and passes, day 365 does not. Day 65535 of year 2000 passes,
    // since it merely lands some 179 years later. LeapYear plays no part.
    return d.Year < 1 || d.Year > 9999 ||
           EncodeDate(9999, 12, 31) - EncodeDate(d.Year, 1, 1) < d.DayOfYear;
}

// The error box that showing record p must end in, or empty when it shows.
QString Refusal(int page, int32_t p) {
    // Judges from the tables in memory, so a savegame must be loaded and p must be a position
    // inside the page's table.
    const auto at = static_cast<size_t>(p);
    if (page == Official)
        return OutsideCalendar(cmOfficials.Items[at].BirthDate) ? DateError : QString();
    if (page == Nation) {
        const TcmNationRec& n = cmNations.Items[at];
        const bool range = n.SelectionStatus > 6 || n.RegionIndex < 0 || n.RegionIndex > 24 ||
                           n.AreaIndex < 0 || n.AreaIndex > 14;
        return range ? RangeError : QString();
    }
    // The pages other than officials, nations and staff refuse nothing, whatever their records
    // hold.
    if (page != Staff)
        return {};
    // In the order the staff page fills its tabs.
    const TcmStaffRec& r = cmStaffs.Items[at];
    // The first fault decides which box appears: a person with both an impossible birth date and
    // job 17 must end in the date error, not the range error. Reordering these checks would expect
    // the wrong text.
    if (OutsideCalendar(r.BirthDate))
        return DateError;
    // Without an existing club the job and squad are not judged, so a person with ClubIndex -1 and
    // JobIndex 255 is expected to show.
    if (cmClubs.Has(r.ClubIndex) && (r.JobIndex > 16 || r.SquadIndex > 10))
        return RangeError;
    if (const int32_t k = cmStaffs.NonPlayerOf(r);
        k >= 0 && cmStaffs.NonPlayers.Items[static_cast<size_t>(k)].PreferredFormation > 9)
        return RangeError;
    // Only a position at or past the staff count refuses. A negative entry names nobody and
    // passes.
    if (const int32_t k = cmStaffs.PreferenceOf(r); k >= 0)
        for (int e = 6; e < PreferenceEntries; ++e)
            if (cmPreferences.Items[static_cast<size_t>(k)].Entry(e) >= cmStaffs.Count)
                return RangeError;
    // Both maps run parallel to the staff table and hold a contract's position, or a negative
    // number for none. Wage and club of the contract don't matter here, only its two dates.
    for (const std::vector<int32_t>* map : {&cmStaffs.MainContract, &cmStaffs.SecondContract})
        if (const int32_t j = (*map)[at]; j >= 0) {
            const TcmContractRec& c = cmContracts.Items[static_cast<size_t>(j)];
            if (OutsideCalendar(c.DateJoined) || OutsideCalendar(c.DateExpires))
                return DateError;
        }
    return {};
}

// A count of 0 gives an empty vector, which is also what a list of an empty table must equal.
std::vector<int32_t> AllPositions(int32_t count) {
    std::vector<int32_t> all(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i)
        all[static_cast<size_t>(i)] = i;
    return all;
}

std::string Where(int page, int64_t p) {
    std::ostringstream os;
    os << TableOf(page) << " " << p;
    return os.str();
}

// The parameter is a block number, from which the test derives its seeds. NewErrors hands over the
// boxes that came up since it was last called, so a step that may raise one has to collect it
// before the next step, or the next step gets the blame.
class HostileSweep : public RerunTest, public ::testing::WithParamInterface<int> {
protected:
    static constexpr int WorldsPerBlock = 25;

    // Replaced for each world. Steps note the length of its Writes first and then look only at
    // what was added after that point.
    std::unique_ptr<RecordingSeam> seam;

    // Record p of a page has just been asked for: shown, or refused with its
    // error and the edit panel hidden. True when shown.
    bool ExpectOutcome(int page, int32_t p) {
        const TVirtualFrame* frame = Frames()[static_cast<size_t>(page)];
        const QString refusal = Refusal(page, p);
        // Fetched once and kept, because a second call would no longer return the same errors.
        const QStringList fresh = NewErrors();
        if (refusal.isEmpty()) {
            EXPECT_TRUE(fresh.isEmpty())
                << Where(page, p) << ": " << fresh.join("; ").toStdString();
            EXPECT_EQ(frame->ShownRecord(), p) << Where(page, p);
            // Returns what the frame really shows, not what was expected, so that after a mismatch
            // the caller doesn't go on as if record p were open.
            return frame->ShownRecord() == p;
        }
        // The list must hold exactly one box: a refusal that reports twice, or adds a second
        // error, fails here.
        EXPECT_EQ(fresh, QStringList{refusal}) << Where(page, p);
        EXPECT_TRUE(frame->EditPanel->isHidden()) << Where(page, p) << " refused, yet offered";
        EXPECT_EQ(frame->ShownRecord(), -1) << Where(page, p);
        return false;
    }

    void ExpectNoWritesSince(size_t before, const std::string& what) {
        EXPECT_EQ(Written(*seam, before), std::vector<RecordRef>{}) << what << " wrote";
    }

    void SweepWorld(uint32_t seed) {
        SCOPED_TRACE("world " + std::to_string(seed));
        // The old recorder goes before the program is started again, and the new one is set up
        // below, before the load, so that writes during loading are caught as well.
        seam.reset();
        StartAgain();
        file = std::make_unique<TempSavegame>(HostileSavegame(seed));
        // Read before the program opens the file, as the reference for the byte comparison at the
        // end.
        const std::string original = file->Bytes();
        seam = std::make_unique<RecordingSeam>();
        LoadFile(file->Path());
        // A failed assertion leaves only this function. The loop in the test then sees the failure
        // and starts no further world.
        ASSERT_EQ(NewErrors(), QStringList{});
        ASSERT_FALSE(MainForm->MainPageControl->isHidden());
        ExpectNoWritesSince(0, "the load");

        for (int page = 0; page < PageCount; ++page)
            SweepPage(page);
        // These two work across the whole world rather than one page. The byte comparison comes
        // last so that it also covers the writes made by opening the nations.
        Pickers();
        OpenAllNations();
        ExpectOnlyRecordsChanged(original);
    }

    void SweepPage(int page) {
        TVirtualFrame* frame = Frames()[static_cast<size_t>(page)];
        const int32_t count = RecordCount(page);
        MainForm->MainPageControl->setCurrentIndex(page);
        // The list must be complete even when record 0 is refused. An empty table shows no record,
        // so only the empty list is checked.
        auto viewAll = [&] {
            QTest::mouseClick(frame->btLoadAll, Qt::LeftButton);
            if (count > 0)
                ExpectOutcome(page, 0);
            EXPECT_EQ(frame->IndexMap, AllPositions(count));
        };
        viewAll();
        for (int32_t p = 0; p < count; ++p) {
            // A jump into this page (the nearby stadium) replaced the list.
            if (frame->IndexMap.size() != static_cast<size_t>(count))
                viewAll();
            SCOPED_TRACE(Where(page, p));
            // Line p stands for record p only while the full list is in place, which the size
            // check above restores. With a single record a jump into this page leaves the same one
            // line, so nothing needs restoring then.
            frame->ItemsList->SetItemIndex(p);
            emit frame->ItemsList->Click();
            const bool shown = ExpectOutcome(page, p);

            // Pressed even when refused: a hidden panel must not save.
            size_t before = seam->Writes.size();
            // click() also works on an enabled button inside a hidden panel, which a mouse could
            // not reach, so it tests the save itself and not just the hiding.
            frame->btUpdate->click();
            EXPECT_EQ(NewErrors(), QStringList{}) << "Save";
            // A shown record must write exactly the records SaveRecords names, in that order; a
            // refused one must write nothing.
            EXPECT_EQ(Written(*seam, before),
                      shown ? SaveRecords(page, p) : std::vector<RecordRef>{});
            // The remaining buttons act on the record on show, and after a refusal there is none.
            if (!shown)
                continue;
            if (page == Nation) {
                before = seam->Writes.size();
                MainForm->NationFrame->btOpenManage->click();
                EXPECT_EQ(NewErrors(), QStringList{}) << "Open for Manage";
                // Opening one nation for management writes the same records as a plain save of it.
                // The staff number is then checked in memory.
                EXPECT_EQ(Written(*seam, before), SaveRecords(Nation, p));
                EXPECT_EQ(cmNations.Items[static_cast<size_t>(p)].NumberOfStaff, 151);
            }
            // Comes last for this record, since a jump may put another record on this very page.
            PressLinks(page, frame);
        }
        // The search takes its text from the last line, which an empty table doesn't have.
        if (count > 0)
            SearchPage(page, frame);
    }

    // A piece of the last line, as the user would type it: the matches are
    // records of the table, and the first shows or is refused.
    void SearchPage(int page, TVirtualFrame* frame) {
        // The links pressed before may have left a shorter list, and the last line is needed from
        // the full one.
        QTest::mouseClick(frame->btLoadAll, Qt::LeftButton);
        NewErrors(); // the first record was judged above
        // Two characters at most. A line with hostile text may give fewer, so finding nothing is a
        // valid outcome and is handled below.
        const QString piece = frame->ItemsList->LineText(RecordCount(page) - 1).left(2);
        const size_t before = seam->Writes.size();
        // Messages pile up over the whole world, so a search without a match is recognised by
        // exactly one more than before.
        const qsizetype messages = Messages().size();
        frame->SearchEdit->setText(piece);
        QTest::keyClick(frame->SearchEdit, Qt::Key_Return);
        for (const int32_t e : frame->IndexMap)
            ASSERT_TRUE(e >= 0 && e < RecordCount(page)) << "found " << Where(page, e);
        if (frame->IndexMap.empty()) {
            EXPECT_EQ(Messages().size(), messages + 1) << "no match for " << piece.toStdString();
            EXPECT_EQ(NewErrors(), QStringList{});
        } else {
            // The first match may be a record with a fault, in which case its refusal is the right
            // result.
            ExpectOutcome(page, frame->IndexMap.front());
        }
        ExpectNoWritesSince(before, "a search");
    }

    void PressLinks(int page, TVirtualFrame* frame) {
        for (const Link& link : Links(page)) {
            // Looked up by object name within the frame, so renaming a button there makes this
            // assertion fail.
            auto* button = frame->findChild<QAbstractButton*>(link.button);
            ASSERT_NE(button, nullptr) << link.button;
            // A disabled button is accepted without asking why; what is tested is that an enabled
            // one leads somewhere valid.
            if (!button->isEnabled())
                continue;
            SCOPED_TRACE(link.button);
            // The target can be the page the button is on, as with the nearby stadium.
            const TVirtualFrame* target = Frames()[static_cast<size_t>(link.target)];
            const size_t before = seam->Writes.size();
            if (link.jump) {
                // Read before the click, because a jump into the same page shows another record
                // and may give the button a new Tag.
                const int32_t tag = static_cast<TSpeedButton*>(button)->Tag;
                ASSERT_TRUE(tag >= 0 && tag < RecordCount(link.target))
                    << "an enabled jump leads to " << Where(link.target, tag);
                button->click();
                // A jump replaces the target's list with the one record it leads to. That record
                // is judged by the same rule as if it had been chosen on its own page.
                EXPECT_EQ(target->IndexMap, std::vector<int32_t>{tag});
                ExpectOutcome(link.target, tag);
            } else {
                button->click();
                for (const int32_t e : target->IndexMap)
                    ASSERT_TRUE(e >= 0 && e < RecordCount(link.target))
                        << "listed " << Where(link.target, e);
                // A list button opens the first record it lists. When it lists nothing, the edit
                // panel must be hidden, so that no record from an earlier step stays open.
                if (!target->IndexMap.empty()) {
                    ExpectOutcome(link.target, target->IndexMap.front());
                } else {
                    EXPECT_EQ(NewErrors(), QStringList{});
                    EXPECT_TRUE(target->EditPanel->isHidden());
                }
            }
            // Following a link only shows records; neither kind of button may write to the
            // savegame.
            ExpectNoWritesSince(before, link.button);
        }
    }

    // Both pickers list every record and hand each one back.
    void Pickers() {
        const size_t before = seam->Writes.size();
        Guard([] { ClubSelect->btLoadAllClick(); });
        // Line k must be record k here, or the loop below would compare the wrong pairs. Records
        // with hostile names are listed too.
        ASSERT_EQ(ClubSelect->IndexMap, AllPositions(cmClubs.Count));
        for (int32_t k = 0; k < cmClubs.Count; ++k) {
            ClubSelect->ItemsList->SetItemIndex(k);
            Guard([] { ClubSelect->btSetClick(); });
            EXPECT_EQ(ClubSelect->SelectedIndex, k);
        }
        Guard([] { StaffSelect->btLoadAllClick(); });
        ASSERT_EQ(StaffSelect->IndexMap, AllPositions(cmStaffs.Count));
        for (int32_t k = 0; k < cmStaffs.Count; ++k) {
            StaffSelect->ItemsList->SetItemIndex(k);
            Guard([] { StaffSelect->btSetClick(); });
            EXPECT_EQ(StaffSelect->SelectedIndex, k);
        }
        // A search in each, for a piece of its last line.
        for (QDialog* picker :
             {static_cast<QDialog*>(ClubSelect), static_cast<QDialog*>(StaffSelect)}) {
            auto* list = picker->findChild<TListBox*>("ItemsList");
            // An empty table has no last line to take a search text from.
            if (list->Count() == 0)
                continue;
            auto* search = picker->findChild<QLineEdit*>("SearchEdit");
            search->setText(list->LineText(list->Count() - 1).left(2));
            // What the search finds is not checked, only that it raises no error box and writes
            // nothing.
            QTest::keyClick(search, Qt::Key_Return);
        }
        EXPECT_EQ(NewErrors(), QStringList{}) << "the pickers";
        ExpectNoWritesSince(before, "the pickers");
    }

    void OpenAllNations() {
        std::vector<RecordRef> expected;
        // Any ContinentIndex from 0 up counts, even one past the table: with 2 continents, a
        // nation holding 1002 is still expected to be written. Only a negative one is left out.
        for (int32_t i = 0; i < cmNations.Count; ++i)
            if (cmNations.Items[static_cast<size_t>(i)].ContinentIndex >= 0)
                expected.push_back({"nation", i});
        const size_t before = seam->Writes.size();
        // Queued before the trigger, because the action asks for confirmation while it runs and
        // takes its answer from here.
        dialogs->confirmAnswers.push_back(true);
        MainForm->OpenAllNationsforManagementItem->trigger();
        EXPECT_EQ(NewErrors(), QStringList{}) << "Open All Nations for Management";
        // Compared as a list, so the nations must be written in table order and once each.
        EXPECT_EQ(Written(*seam, before), expected) << "Open All Nations for Management";
    }

    // The file keeps its length, and every byte outside the tables' records.
    void ExpectOnlyRecordsChanged(const std::string& original) {
        const std::string after = file->Bytes();
        ASSERT_EQ(after.size(), original.size());
        std::vector<bool> inRecord(after.size());
        // With 5 records of 100 bytes at offset 1000, bytes 1000 to 1499 are marked. An incomplete
        // record at a table's end isn't counted, so its bytes must stay as they were. The product
        // is taken in 64 bits to keep it from overflowing.
        for (const RecordTable& t : SavableTables())
            for (int64_t b = 0; b < int64_t{t.Count} * t.RecordSize; ++b)
                inRecord[static_cast<size_t>(t.DataOffset + b)] = true;
        for (size_t b = 0; b < after.size(); ++b)
            if (!inRecord[b] && after[b] != original[b]) {
                // Reports the first such byte and stops, as one misplaced write could otherwise
                // produce thousands of failures.
                ADD_FAILURE() << "byte " << b << " outside every record changed";
                return;
            }
    }
};

TEST_P(HostileSweep, EveryRecordShowsOrIsRefusedAndEveryWriteLandsOnTheRecordSaved) {
    // Seeds start at 1 and don't overlap between blocks: block 0 runs 1 to 25, and block 2 with k
    // = 4 gives 55, the number in the trace. The first failing world ends its block.
    for (int k = 0; k < WorldsPerBlock && !HasFailure(); ++k)
        SweepWorld(static_cast<uint32_t>(GetParam() * WorldsPerBlock + k + 1));
}

// Twelve blocks of 25 worlds, so that ctest spreads them over the cores.
INSTANTIATE_TEST_SUITE_P(Worlds, HostileSweep, ::testing::Range(0, 12));

// Faults the store refuses the whole load for: the error box, the pages stay
// hidden, "Load" stays available, nothing is written; a good savegame then
// loads in the same run.
using RefusedLoad = RerunTest;

TEST_F(RefusedLoad, EndsWithItsErrorThePagesHiddenAndNothingWritten) {
    const World world = GenerateWorld(TinyWorld(3));
    const int32_t people = static_cast<int32_t>(world.Staff.size());
    struct Case {
        const char* what;
        // Takes its World by value, so each case spoils its own copy and the good world stays
        // usable for the load that follows.
        std::function<SavegameBuilder(World)> spoil;
        const char* error;
    } cases[] = {
        {"a contract naming the person at the staff count",
         [people](World w) {
             // The staff count is the first position past the table, so this is the smallest index
             // that has to be refused.
             w.Contracts[5].StaffIndex = people;
             return w.Builder();
         },
         "Range check error."},
        {"a contract naming a person far beyond",
         [](World w) {
             w.Contracts.back().StaffIndex = INT32_MAX;
             return w.Builder();
         },
         "Range check error."},
        {"a negative contract count",
         [](World w) {
             SavegameBuilder b = w.Builder();
             b.SetContracts(Slot::Contracts, w.Contracts, 0, -3);
             return b;
         },
         "Range check error."},
        {"a directory offset of 2^31",
         [](World w) {
             SavegameBuilder b = w.Builder();
             // 0x80000000 is 2147483648, one more than a signed 32-bit number can hold.
             b.Entry(Slot::Cities).Offset = 0x80000000u;
             return b;
         },
         "Range check error."},
        {"a directory size of 2^32 - 1",
         [](World w) {
             SavegameBuilder b = w.Builder();
             b.Entry(Slot::Clubs).Size = 0xFFFFFFFFu;
             return b;
         },
         "Range check error."},
        {"records past the end of the file",
         [](World w) {
             SavegameBuilder b = w.Builder();
             // 0x7FFFFFF0 still fits a signed 32-bit number, so it passes as an offset and the
             // fault appears only on reading past the end. Hence the different error text.
             b.Entry(Slot::Players).Offset = 0x7FFFFFF0u;
             return b;
         },
         "Stream read error."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs a fresh start, since the error list below must hold this case's box and
        // nothing else.
        StartAgain();

        TempSavegame bad(c.spoil(world));
        const std::string before = bad.Bytes();
        {
            // Lives only for the bad load, so it holds no writes from the good one.
            RecordingSeam seam;
            LoadFile(bad.Path());
            EXPECT_TRUE(seam.Writes.empty());
        }
        EXPECT_EQ(Errors(), QStringList{c.error});
        EXPECT_TRUE(MainForm->MainPageControl->isHidden());
        EXPECT_TRUE(MainForm->LoadItem->isEnabled());
        EXPECT_FALSE(MainForm->ToolsItem->menuAction()->isEnabled());
        EXPECT_EQ(bad.Bytes(), before);

        // Loads without a restart, so anything the refused load left behind would show up in these
        // checks.
        Load(world);
        // Still the one box from the refused load: the good one must add none.
        EXPECT_EQ(Errors().size(), 1);
        EXPECT_FALSE(MainForm->MainPageControl->isHidden());
        // Full counts show that the tables were filled afresh, with nothing missing or left over
        // from the broken savegame.
        EXPECT_EQ(cmStaffs.Count, people);
        EXPECT_EQ(cmContracts.Count, static_cast<int32_t>(world.Contracts.size()));
    }
}

} // namespace
