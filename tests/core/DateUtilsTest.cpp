/*
 * Checks the conversion between calendar dates and day numbers counted from 30 December 1899, in
 * both directions, at the ends of the range and around leap days.
 */
#include "DateUtils.h"
#include "Exceptions.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// From 1900-01-01, which is day 2, the 31 days of January and 28 of February lead to 61 for
// 1900-03-01, because 1900 has no 29 February.
TEST(DateUtils, EncodesAndDecodesAcrossTheWholeCalendar) {
    struct Case {
        int y, m, d;
        double value;
    } cases[] = {
        {1899, 12, 30, 0},    {1899, 12, 31, 1},  {1900, 1, 1, 2},         {1900, 3, 1, 61},
        {2000, 2, 29, 36585}, {1, 1, 1, -693593}, {9999, 12, 31, 2958465},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EncodeDate(c.y, c.m, c.d), c.value) << c.y << "-" << c.m << "-" << c.d;
        int y, m, d;
        DecodeDate(c.value, y, m, d);
        EXPECT_EQ((std::array{y, m, d}), (std::array{c.y, c.m, c.d})) << c.value;
    }
}

TEST(DateUtils, RefusesWhatLiesOutsideYearsOneTo9999) {
    // The unary plus turns the lambdas into plain function pointers, since the list needs one
    // common type.
    for (auto encode : {+[] { EncodeDate(0, 12, 31); }, +[] { EncodeDate(10000, 1, 1); },
                        +[] { EncodeDate(2001, 2, 29); }, +[] { EncodeDate(2000, 13, 1); }}) {
        try {
            encode();
            ADD_FAILURE() << "no error";
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), "Invalid argument to date encode");
        }
    }
    int y, m, d;
    // One day before 1 January 1, then one day after 31 December 9999.
    EXPECT_THROW(DecodeDate(-693594, y, m, d), EConvertError);
    EXPECT_THROW(DecodeDate(2958466, y, m, d), EConvertError);
}

TEST(DateUtils, LeapYearsFollowTheGregorianRule) {
    EXPECT_TRUE(IsLeapYear(2000));
    EXPECT_TRUE(IsLeapYear(1996));
    EXPECT_FALSE(IsLeapYear(1900));
    EXPECT_FALSE(IsLeapYear(2001));
}

} // namespace
