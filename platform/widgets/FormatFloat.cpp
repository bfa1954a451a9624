/*
 * Writes a double as text by a digit pattern. ParsePattern splits the pattern into literal ends
 * and digit counts, RoundedDigits turns the absolute value into rounded decimal strings, and
 * FormatFloat trims, pads and groups those before it adds sign, separators and literal ends. After
 * the conversion to digits everything is string work, so no further binary rounding can creep in.
 */
#include "FormatFloat.h"

#include <QLocale>

#include <charconv>
#include <cmath>
#include <string>

namespace {

struct Pattern {
    QString prefix;
    QString suffix;
    // For "#,##0.0#" these become minInt 1, minFrac 1 and maxFrac 2, with grouping on.
    int minInt = 0;
    int minFrac = 0;
    int maxFrac = 0;
    bool grouped = false;
};

bool IsPlaceholder(QChar c) {
    return c == u'0' || c == u'#' || c == u'.' || c == u',';
}

Pattern ParsePattern(const QString& text) {
    Pattern p;
    qsizetype first = 0;
    // A pattern without a placeholder goes whole into the prefix, and the value then follows it
    // with no decimals.
    while (first < text.size() && !IsPlaceholder(text[first]))
        ++first;
    qsizetype last = text.size();
    while (last > first && !IsPlaceholder(text[last - 1]))
        --last;
    p.prefix = text.left(first);
    p.suffix = text.mid(last);
    bool fraction = false;
    for (qsizetype i = first; i < last; ++i) {
        const QChar c = text[i];
        if (c == u'.' && !fraction) {
            fraction = true;
        } else if (c == u',' && !fraction) {
            p.grouped = true;
        } else if (c == u'0') {
            if (fraction) {
                // A '0' also forces the places before it: ".#0" gives minFrac 2.
                p.minFrac = ++p.maxFrac;
            } else {
                ++p.minInt;
            }
        } else if (c == u'#' && fraction) {
            ++p.maxFrac;
        }
    }
    return p;
}

// The value's decimal digits rounded half away from zero at `decimals`
// places, split into integer and fraction digits. Fifteen significant digits
// are what a double holds, so 0.95 stays 0.95 and 0.125 rounds up.
void RoundedDigits(double magnitude, int decimals, std::string& intDigits,
                   std::string& fracDigits) {
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific, 14);
    const std::string text(buffer, result.ptr);
    const std::size_t e = text.find('e');
    std::string digits;
    for (std::size_t i = 0; i < e; ++i) {
        if (text[i] != '.')
            digits += text[i];
    }
    const char* exp = text.data() + e + 1;
    const bool negativeExp = *exp == '-';
    // from_chars accepts no plus sign, so the sign is skipped here and applied afterwards.
    if (*exp == '-' || *exp == '+')
        ++exp;
    int exponent = 0;
    std::from_chars(exp, text.data() + text.size(), exponent);
    if (negativeExp)
        exponent = -exponent;
    // digits = d0 d1 d2 ... with the point after position exponent + 1.
    int pointPos = exponent + 1;
    // 0.00125 is 1.25e-03, so pointPos is -2: two zeros go in front and the fraction starts
    // "00125".
    if (pointPos < 0) {
        digits.insert(0, static_cast<std::size_t>(-pointPos), '0');
        pointPos = 0;
    }
    // A large value has fewer digits than places: 1e20 needs 21 integer digits and gets zeros
    // after the fifteenth.
    if (static_cast<int>(digits.size()) < pointPos + decimals)
        digits.append(static_cast<std::size_t>(pointPos + decimals) - digits.size(), '0');
    const std::size_t keep = static_cast<std::size_t>(pointPos + decimals);
    const bool roundUp = keep < digits.size() && digits[keep] >= '5';
    digits.resize(keep);
    if (roundUp) {
        int i = static_cast<int>(keep) - 1;
        // The carry runs left through nines. 9.996 at two places keeps "999", turns it into "000"
        // and gains a leading '1' with the point moved, giving "10" and "00". With nothing kept,
        // as for 0.6 at no places, the result is "1".
        while (i >= 0 && digits[static_cast<std::size_t>(i)] == '9') {
            digits[static_cast<std::size_t>(i)] = '0';
            --i;
        }
        if (i >= 0) {
            ++digits[static_cast<std::size_t>(i)];
        } else {
            digits.insert(0, 1, '1');
            ++pointPos;
        }
    }
    intDigits = digits.substr(0, static_cast<std::size_t>(pointPos));
    fracDigits = digits.substr(static_cast<std::size_t>(pointPos));
}

} // namespace

QString FormatFloat(const QString& patternText, double value) {
    // Infinity and NaN have no digits or exponent for RoundedDigits to split, so they return
    // early, without prefix or suffix.
    if (!std::isfinite(value))
        return QString::number(value);
    const Pattern p = ParsePattern(patternText);
    const QLocale locale;

    std::string intDigits;
    std::string fracDigits;
    RoundedDigits(std::fabs(value), p.maxFrac, intDigits, fracDigits);

    // Leading zeros go first so that minInt alone decides: "#.##" writes 0.5 as ".5", "00" writes
    // 7 as "07".
    const std::size_t firstKept = intDigits.find_first_not_of('0');
    intDigits = firstKept == std::string::npos ? std::string() : intDigits.substr(firstKept);
    if (static_cast<int>(intDigits.size()) < p.minInt)
        intDigits.insert(0, static_cast<std::size_t>(p.minInt) - intDigits.size(), '0');
    while (static_cast<int>(fracDigits.size()) > p.minFrac && fracDigits.back() == '0')
        fracDigits.pop_back();

    // Tested on the rounded digits, so that -0.004 under "0.00" gives "0.00" without a minus sign.
    const bool isZero = intDigits.find_first_not_of('0') == std::string::npos &&
                        fracDigits.find_first_not_of('0') == std::string::npos;

    QString result = p.prefix;
    if (value < 0 && !isZero)
        result += locale.negativeSign();
    const QString group = locale.groupSeparator();
    for (std::size_t i = 0; i < intDigits.size(); ++i) {
        // Counts the digits still to come: 1234567 gets separators before indexes 1 and 4.
        if (p.grouped && i > 0 && (intDigits.size() - i) % 3 == 0)
            result += group;
        result += QChar::fromLatin1(intDigits[i]);
    }
    if (!fracDigits.empty()) {
        result += locale.decimalPoint();
        result += QString::fromLatin1(fracDigits.data(), static_cast<qsizetype>(fracDigits.size()));
    }
    return result + p.suffix;
}
