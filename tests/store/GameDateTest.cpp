/*
 * Converts dates to the game's form, a year with a day counted from 0, and back, including the
 * ends of the range from year 1 to 9999.
 */
#include "StoreTest.h"

namespace {

struct DateCase {
    int y, m, d;
    uint16_t year, dayOfYear;
    uint32_t leap;
};

TEST(GameDate, ConvertsCalendarDatesBothWays) {
    const DateCase cases[] = {
        {2001, 1, 1, 2001, 0, 0},     {2000, 2, 29, 2000, 59, 1},   {2000, 12, 31, 2000, 365, 1},
        {1900, 12, 31, 1900, 364, 0}, {1899, 12, 30, 1899, 363, 0}, {1, 1, 1, 1, 0, 0},
        {9999, 12, 31, 9999, 364, 0},
    };
    // 29 February 2000 is day 31 + 28 = 59. 1900 is no leap year, so its last day is 364, while
    // that of 2000 is 365.
    for (const DateCase& c : cases) {
        const TDateTime date = EncodeDate(c.y, c.m, c.d);
        GameDate g{};
        DateToGameDate(g, date);
        EXPECT_EQ(g.Year, c.year) << c.y << "-" << c.m << "-" << c.d;
        EXPECT_EQ(g.DayOfYear, c.dayOfYear) << c.y << "-" << c.m << "-" << c.d;
        EXPECT_EQ(g.LeapYear, c.leap) << c.y << "-" << c.m << "-" << c.d;
        EXPECT_EQ(GameDateToDate(g), date);
    }
    GameDate zero{};
    DateToGameDate(zero, 0);
    EXPECT_EQ(GameDateToDate(zero), 0);
}

TEST(GameDate, ADayBeyondTheYearRunsOnAndTheLeapFlagIsIgnored) {
    EXPECT_EQ(GameDateToDate(GameDate{365, 1999, 0}), EncodeDate(2000, 1, 1));
    EXPECT_EQ(GameDateToDate(GameDate{365, 1999, 1}), EncodeDate(2000, 1, 1));
    // Day 59 of 2001 is 1 March; had the leap flag counted, it would be 29 February.
    EXPECT_EQ(GameDateToDate(GameDate{59, 2001, 1}), EncodeDate(2001, 3, 1));
}

TEST(GameDate, YearsOutsideTheCalendarCannotBeConverted) {
    // Year 9999 is itself valid, but it ends at day 364, so day 400 falls outside the calendar.
    const GameDate bad[] = {{0, 0, 0}, {0, 10000, 0}, {400, 9999, 0}};
    for (const GameDate& g : bad) {
        try {
            GameDateToDate(g);
            // Without this a conversion that throws nothing would pass unnoticed.
            ADD_FAILURE() << "year " << g.Year << " day " << g.DayOfYear << " converted";
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), "Invalid argument to date encode");
        }
    }
    GameDate out{};
    EXPECT_THROW(DateToGameDate(out, EncodeDate(1, 1, 1) - 1), EConvertError);
    EXPECT_THROW(DateToGameDate(out, EncodeDate(9999, 12, 31) + 1), EConvertError);
}

} // namespace
