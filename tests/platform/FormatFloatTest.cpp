/*
 * Checks that numbers are written according to a pattern of digits, an optional grouping comma and
 * optional decimals, and that the separators come from the locale. A table runs pattern and value
 * pairs through FormatFloat, and a separate test repeats two patterns under a German locale.
 */
#include "FormatFloat.h"
#include "ScopedLocale.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct FormatCase {
    const char* pattern;
    double value;
    const char* expected;
};

void PrintTo(const FormatCase& c, std::ostream* os) {
    *os << '"' << c.pattern << "\" " << c.value;
}

class FormatFloatTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatFloatTest, WritesThePattern) {
    const FormatCase& c = GetParam();
    EXPECT_EQ(FormatFloat(QString::fromLatin1(c.pattern), c.value).toStdString(), c.expected)
        << c.pattern << " " << c.value;
}

// A 0 is a digit that is always written and a # one that is dropped when it would be a trailing
// zero. Halves round away from zero, so 2.5 gives 3 and 0.125 gives 0.13. Rounding comes before
// grouping: 999.999 becomes 1,000. A value that rounds to zero loses its sign, as -0.4 does.
INSTANTIATE_TEST_SUITE_P(
    Patterns, FormatFloatTest,
    ::testing::Values(FormatCase{",0", 0, "0"}, FormatCase{",0", 999, "999"},
                      FormatCase{",0", 1234567, "1,234,567"}, FormatCase{",0", 2.5, "3"},
                      FormatCase{",0", -1234.4, "-1,234"}, FormatCase{",0", -0.4, "0"},
                      FormatCase{"0.00", 0, "0.00"}, FormatCase{"0.00", 0.95, "0.95"},
                      FormatCase{"0.00", 1, "1.00"}, FormatCase{"0.00", 0.125, "0.13"},
                      FormatCase{",0.##", 20, "20"}, FormatCase{",0.##", 1234.5, "1,234.5"},
                      FormatCase{",0.##", 999.999, "1,000"},
                      FormatCase{",0.##", 2147483647, "2,147,483,647"},
                      FormatCase{"00.000", 51.5, "51.500"}, FormatCase{"00.000", -0.25, "-00.250"},
                      FormatCase{"00.000", 5.125, "05.125"},
                      FormatCase{"00.000", 151.25, "151.250"}));

TEST(FormatFloatLocaleTest, UsesTheLocaleSeparators) {
    ScopedLocale german(QLocale(QLocale::German, QLocale::Germany));
    // The pattern keeps its comma and point; in the result they become the German dot and comma.
    EXPECT_EQ(FormatFloat(",0.##", 1234567.5), QStringLiteral("1.234.567,5"));
    EXPECT_EQ(FormatFloat("00.000", 5.125), QStringLiteral("05,125"));
}

} // namespace
