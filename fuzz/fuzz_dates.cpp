// Any game date, date value or calendar day: the conversions agree with a
// day count of their own (ordinal days, 1 January of year 1 being day 1),
// refuse exactly what lies outside years 1 to 9999, and come back whole.
#include "Fault.h"
#include "krCommon.h"

#include <cmath>
#include <cstring>
#include <string>

namespace {

bool Leap(int64_t y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int64_t MonthDays(int64_t y, int64_t m) {
    static const int64_t days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && Leap(y) ? 29 : days[m - 1];
}

// Days before 1 January of year y, counted from 1 January of year 1.
int64_t DaysBeforeYear(int64_t y) {
    const int64_t p = y - 1;
    return 365 * p + p / 4 - p / 100 + p / 400;
}

// The date value: 0 is 30 December 1899, which is ordinal day 693594.
int64_t Value(int64_t y, int64_t m, int64_t d) {
    int64_t ordinal = DaysBeforeYear(y) + d;
    for (int64_t k = 1; k < m; ++k)
        ordinal += MonthDays(y, k);
    return ordinal - 693594;
}

const int64_t First = Value(1, 1, 1);     // -693593
const int64_t Last = Value(9999, 12, 31); // 2958465

int64_t YearOf(int64_t value) {
    const int64_t ordinal = value + 693594;
    int64_t y = ordinal * 400 / 146097 + 1;
    while (DaysBeforeYear(y) >= ordinal)
        --y;
    while (DaysBeforeYear(y + 1) < ordinal)
        ++y;
    return y;
}

// Runs f and tells whether it failed with the date error, faulting on any other.
template <typename F> bool DateError(F&& f) {
    try {
        f();
    } catch (const Exception& e) {
        if (e.Message() != "Invalid argument to date encode")
            Fault("a date conversion failed with \"%s\"", e.Message().c_str());
        return true;
    }
    return false;
}

template <typename T> T Take(const uint8_t*& data, size_t& size) {
    T value{};
    const size_t n = std::min(sizeof(T), size);
    std::memcpy(&value, data, n);
    data += n;
    size -= n;
    return value;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    GameDate stored;
    stored.DayOfYear = Take<uint16_t>(data, size);
    stored.Year = Take<uint16_t>(data, size);
    stored.LeapYear = Take<uint32_t>(data, size);
    // Whole days around the calendar's range, and a calendar day.
    const int64_t days = Take<int32_t>(data, size) % 4000000;
    const int year = Take<int16_t>(data, size), month = Take<int8_t>(data, size),
              day = Take<int8_t>(data, size);

    // A game date: 1 January of its year plus its days; its leap flag is not read.
    TDateTime date = 0;
    const bool refused = DateError([&] { date = GameDateToDate(stored); });
    const bool inCalendar = stored.Year >= 1 && stored.Year <= 9999 &&
                            Value(stored.Year, 1, 1) + stored.DayOfYear <= Last;
    if (refused == inCalendar)
        Fault("game date %u/%u: %s", stored.Year, stored.DayOfYear,
              refused ? "refused inside the calendar" : "converted outside it");
    if (!refused && date != static_cast<double>(Value(stored.Year, 1, 1) + stored.DayOfYear))
        Fault("game date %u/%u converts to %.1f", stored.Year, stored.DayOfYear, date);

    // A whole date value: its year, the day of that year, the leap flag, and back.
    GameDate written{};
    const bool valueRefused =
        DateError([&] { DateToGameDate(written, static_cast<double>(days)); });
    if (valueRefused != (days < First || days > Last))
        Fault("date value %lld %s", static_cast<long long>(days),
              valueRefused ? "refused inside the calendar" : "converted outside it");
    if (!valueRefused) {
        const int64_t y = YearOf(days);
        if (written.Year != y || written.DayOfYear != days - Value(y, 1, 1) ||
            written.LeapYear != (Leap(y) ? 1u : 0u))
            Fault("date value %lld gives %u/%u/%u", static_cast<long long>(days), written.Year,
                  written.DayOfYear, written.LeapYear);
        TDateTime back = 0;
        if (DateError([&] { back = GameDateToDate(written); }) || back != static_cast<double>(days))
            Fault("date value %lld does not come back", static_cast<long long>(days));
    }

    // A calendar day: valid exactly inside the calendar, and decoded back whole.
    const bool valid = year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
                       day <= MonthDays(year, month);
    if (IsLeapYear(year) != Leap(year))
        Fault("leap year %d", year);
    TDateTime encoded = 0;
    if (TryEncodeDate(year, month, day, encoded) != valid ||
        DateError([&] { EncodeDate(year, month, day); }) == valid)
        Fault("%d-%d-%d is %s", year, month, day, valid ? "valid" : "no date");
    if (valid) {
        if (encoded != static_cast<double>(Value(year, month, day)))
            Fault("%d-%d-%d encodes to %.1f", year, month, day, encoded);
        int y = 0, m = 0, d = 0;
        DecodeDate(encoded, y, m, d);
        if (y != year || m != month || d != day)
            Fault("%d-%d-%d decodes to %d-%d-%d", year, month, day, y, m, d);
    }
    return 0;
}
