/*
 * Converts between calendar dates and day counts, keeping both directions within years 1 to 9999.
 * Encoding validates the fields before doing the arithmetic; decoding checks the day count before
 * unpacking it. Both helpers start the year in March, so the leap day falls last and one formula
 * covers the month lengths.
 */
#include "DateUtils.h"

#include "Exceptions.h"

#include <cmath>

namespace {

const char* const DateEncodeError = "Invalid argument to date encode";

// Days of the proleptic Gregorian calendar relative to 30 December 1899.
long long DaysFromCivil(long long y, unsigned m, unsigned d) {
    // January and February count as months 10 and 11 of the year before, with March as month 0.
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // 1 March gives (153 * 0 + 2) / 5 + 1 - 1 = 0; adding -3 to the unsigned month wraps round to
    // the right value.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468 + 25569;
}

void CivilFromDays(long long z, int& year, int& month, int& day) {
    z += 719468 - 25569;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(static_cast<long long>(yoe) + era * 400 + (month <= 2));
}

const double FirstDay = -693593.0; // 1 January 1
const double LastDay = 2958465.0;  // 31 December 9999

} // namespace

bool IsLeapYear(int year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DaysInMonth(int year, int month) {
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2 && IsLeapYear(year))
        return 29;
    // The month must be 1 to 12 here; TryEncodeDate tests that before it calls.
    return days[month - 1];
}

bool TryEncodeDate(int year, int month, int day, TDateTime& date) {
    if (year < MinDateYear || year > MaxDateYear || month < 1 || month > 12 || day < 1 ||
        day > DaysInMonth(year, month))
        return false;
    date = static_cast<double>(
        DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)));
    return true;
}

TDateTime EncodeDate(int year, int month, int day) {
    TDateTime date;
    if (!TryEncodeDate(year, month, day, date))
        throw EConvertError(DateEncodeError);
    return date;
}

void DecodeDate(TDateTime date, int& year, int& month, int& day) {
    const double whole = std::trunc(date);
    // Negating the range test makes NaN fail it too, so the cast below only sees a value in range.
    if (!(whole >= FirstDay && whole <= LastDay))
        throw EConvertError(DateEncodeError);
    CivilFromDays(static_cast<long long>(whole), year, month, day);
}
