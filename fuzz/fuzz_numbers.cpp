// Any number, under the regional settings of several countries: each display
// pattern writes it by its own rules (digits, grouping, decimals, sign, and
// within half a last digit of the value), the numeric edit reads every
// pattern's text back as the number shown, reads plain typed numbers as
// written, and holds a value set by the program inside its limits.
#include "Fault.h"
#include "FormatFloat.h"
#include "TRxCalcEdit.h"

#include <QApplication>
#include <QLocale>
#include <QStringList>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

namespace {

const QLocale Locales[] = {
    QLocale(QLocale::English, QLocale::UnitedStates),
    QLocale(QLocale::German, QLocale::Germany),
    QLocale(QLocale::Czech, QLocale::CzechRepublic),
    QLocale(QLocale::French, QLocale::France),
    QLocale::c(),
};

struct Pattern {
    const char* text;
    int minInt, minFrac, maxFrac;
    bool grouped;
};
// Every pattern the screens format with.
const Pattern Patterns[] = {
    {"0.00", 1, 2, 2, false},   {",0", 1, 0, 0, true}, {",0.##", 1, 0, 2, true},
    {"00.000", 2, 3, 3, false}, {"0", 1, 0, 0, false}, {"0.##", 1, 0, 2, false},
};

// The settings of the system's numeric edits.
struct Limits {
    double min, max;
    int decimals;
    const char* format;
};
const Limits Edits[] = {
    {0.5, 1, 2, "0.00"},      {1, 20, 0, ",0"},    {0, 255, 0, ",0"},
    {0, 2147483647, 0, ",0"}, {1, 10000, 0, ",0"}, {0, 2147483647, 0, ",0.##"},
};

// Checks `text`, FormatFloat's writing of `value` by `p` under `locale`, and
// returns the number its digits show.
double CheckWritten(const QString& text, const Pattern& p, const QLocale& locale, double value) {
    const std::string shown = text.toStdString();
    QString rest = text;
    const bool minus = rest.startsWith(locale.negativeSign());
    if (minus)
        rest.remove(0, locale.negativeSign().size());
    const qsizetype point = rest.indexOf(locale.decimalPoint());
    const QString whole = point < 0 ? rest : rest.left(point);
    const QString fraction = point < 0 ? QString() : rest.mid(point + locale.decimalPoint().size());
    // The integer digits, in groups of three from the right when the pattern groups.
    const QString group = locale.groupSeparator();
    const QStringList groups = p.grouped ? whole.split(group) : QStringList{whole};
    std::string digits;
    for (qsizetype k = 0; k < groups.size(); ++k) {
        const qsizetype n = groups[k].size();
        if (groups.size() > 1 && (k == 0 ? n < 1 || n > 3 : n != 3))
            Fault("%s: not grouped by threes", shown.c_str());
        for (QChar c : groups[k]) {
            if (c < u'0' || c > u'9')
                Fault("%s: '%s' in the integer digits", shown.c_str(), QString(c).toUtf8().data());
            digits += static_cast<char>(c.unicode());
        }
    }
    if (p.grouped && digits.size() > 3 &&
        groups.size() != static_cast<qsizetype>(digits.size() + 2) / 3)
        Fault("%s: not grouped by threes", shown.c_str());
    const int intDigits = static_cast<int>(digits.size());
    if (intDigits < p.minInt || (intDigits > p.minInt && digits[0] == '0'))
        Fault("%s: %d integer digits for at least %d", shown.c_str(), intDigits, p.minInt);
    if (fraction.size() < p.minFrac || fraction.size() > p.maxFrac ||
        (point >= 0 && fraction.isEmpty()))
        Fault("%s: %lld decimals for %d to %d", shown.c_str(),
              static_cast<long long>(fraction.size()), p.minFrac, p.maxFrac);
    if (fraction.size() > p.minFrac && fraction.endsWith(u'0'))
        Fault("%s: an optional decimal written as 0", shown.c_str());
    for (QChar c : fraction)
        if (c < u'0' || c > u'9')
            Fault("%s: '%s' in the decimals", shown.c_str(), QString(c).toUtf8().data());
    const double number =
        std::strtod((digits + "." + fraction.toStdString() + "0").c_str(), nullptr);
    if (minus != (value < 0 && number != 0))
        Fault("%s: the sign of %.17g", shown.c_str(), value);
    // A value halfway between two shown numbers, as its fifteen significant
    // digits write it, is shown as the one away from zero.
    char exact[64];
    std::snprintf(exact, sizeof exact, "%.14e", std::fabs(value));
    const std::string mantissa = std::string(1, exact[0]) + std::string(exact + 2, 14);
    const int before = std::atoi(std::strchr(exact, 'e') + 1) + 1; // digits before the point
    const int cut = before + p.maxFrac;                            // first digit dropped
    if (cut >= 0 && cut < 15 && mantissa[static_cast<size_t>(cut)] == '5' &&
        mantissa.find_first_not_of('0', static_cast<size_t>(cut) + 1) == std::string::npos &&
        !(number > std::fabs(value)))
        Fault("%s: %.17g is halfway and rounds away from zero", shown.c_str(), value);
    const double tolerance =
        0.5 * std::pow(10.0, -p.maxFrac) * (1 + 1e-9) + std::fabs(value) * 1e-14;
    if (std::fabs(number - std::fabs(value)) > tolerance)
        Fault("%s shows %.17g", shown.c_str(), value);
    return minus ? -number : number;
}

// Made once and kept for the run, so never torn down after the application.
TRxCalcEdit* edit = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QApplication(*argc, *argv);
    edit = new TRxCalcEdit;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 10)
        return 0;
    const QLocale& locale = Locales[data[0] % std::size(Locales)];
    QLocale::setDefault(locale);
    const Limits& limits = Edits[data[1] % std::size(Edits)];
    double value;
    std::memcpy(&value, data + 2, sizeof value);
    const QString typed = QString::fromUtf8(reinterpret_cast<const char*>(data + 10),
                                            static_cast<qsizetype>(size - 10));

    // Written by every pattern, and read back as the number shown.
    if (std::isfinite(value) && std::fabs(value) < 1e15) {
        for (const Pattern& p : Patterns) {
            const QString text = FormatFloat(QString::fromLatin1(p.text), value);
            const double shown = CheckWritten(text, p, locale, value);
            const std::optional<double> read = TRxCalcEdit::TextToValue(text);
            if (!read || std::fabs(*read - shown) > std::fabs(shown) * 1e-15)
                Fault("%s by \"%s\" reads back as %.17g", text.toStdString().c_str(), p.text,
                      read ? *read : NAN);
        }
    }

    // A plain typed number: a sign, digits and at most one '.' or ','; the
    // thousands separator is ignored and the other mark is the decimal one.
    std::string plain;
    bool isPlain = !typed.isEmpty() && typed.size() <= 18;
    int marks = 0;
    for (qsizetype i = 0; isPlain && i < typed.size(); ++i) {
        const QChar c = typed[i];
        if (c >= u'0' && c <= u'9')
            plain += static_cast<char>(c.unicode());
        else if (c == u'-' && i == 0)
            plain += '-';
        else if ((c == u'.' || c == u',') && QString(c) == locale.groupSeparator())
            continue;
        else if ((c == u'.' || c == u',') && marks++ == 0)
            plain += '.';
        else
            isPlain = false;
    }
    if (isPlain && plain.find_first_of("0123456789") != std::string::npos) {
        const double expected = std::strtod(plain.c_str(), nullptr);
        const std::optional<double> read = TRxCalcEdit::TextToValue(typed);
        if (!read || *read != expected)
            Fault("\"%s\" reads as %.17g, not %.17g", typed.toStdString().c_str(),
                  read ? *read : NAN, expected);
    }
    if (typed.trimmed().isEmpty() && TRxCalcEdit::TextToValue(typed) != 0.0)
        Fault("an empty text is not 0");

    // A value set by the program stays inside the edit's limits.
    edit->SetMinValue(limits.min);
    edit->SetMaxValue(limits.max);
    edit->SetDecimalPlaces(limits.decimals);
    edit->SetDisplayFormat(QString::fromLatin1(limits.format));
    edit->SetValue(value);
    const double held = edit->Value();
    const double expected =
        std::isnan(value) ? limits.min : std::fmin(std::fmax(value, limits.min), limits.max);
    if (!(held >= limits.min && held <= limits.max) ||
        std::fabs(held - expected) >
            0.5 * std::pow(10.0, -limits.decimals) * (1 + 1e-9) + std::fabs(expected) * 1e-14)
        Fault("%.17g set in [%g, %g] holds %.17g", value, limits.min, limits.max, held);
    return 0;
}
