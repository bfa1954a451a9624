// Any bytes as savegame text, read in windows-1250 and in the code page that
// a locale chooses, and any characters as typed text. What the bytes must
// read as comes from the published code charts, not from the decoders: the
// character of every byte from 0x80 up in windows-1250 and windows-1252, and
// the bytes that lead and trail a pair in the double-byte pages. A
// single-byte page reads one character per byte, a double-byte one one per
// lead-and-trail pair; no page carries anything across a cut, also one that
// splits a pair. A typed character becomes at most one windows-1250 byte,
// its own where the code page has it. The first byte picks the locale.
#include "CodePages.h"
#include "Fault.h"
#include "LocaleCodePage.h"

#include <QChar>
#include <QString>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// Bytes 0x80 to 0xFF, from the code charts. Each chart leaves five bytes
// undefined; Qt's converters here read them as the C1 control of the same
// value (U+0081 ...), and so does the table.
constexpr char16_t Windows1250[128] = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021, // 80; 81 83 undefined
    0x0088, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179, // 88; 88 undefined
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90; 90 undefined
    0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, // 98; 98 undefined
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7, // A0
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B, // A8
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7, // B0
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C, // B8
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7, // C0
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E, // C8
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7, // D0
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF, // D8
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7, // E0
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F, // E8
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7, // F0
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9, // F8
};

constexpr char16_t Windows1252[128] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80; 81 undefined
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88; 8D 8F undefined
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90; 90 undefined
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98; 9D undefined
    0x00A0, 0x00A1, 0x00A2, 0x00A3, 0x00A4, 0x00A5, 0x00A6, 0x00A7, // A0
    0x00A8, 0x00A9, 0x00AA, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF, // A8
    0x00B0, 0x00B1, 0x00B2, 0x00B3, 0x00B4, 0x00B5, 0x00B6, 0x00B7, // B0
    0x00B8, 0x00B9, 0x00BA, 0x00BB, 0x00BC, 0x00BD, 0x00BE, 0x00BF, // B8
    0x00C0, 0x00C1, 0x00C2, 0x00C3, 0x00C4, 0x00C5, 0x00C6, 0x00C7, // C0
    0x00C8, 0x00C9, 0x00CA, 0x00CB, 0x00CC, 0x00CD, 0x00CE, 0x00CF, // C8
    0x00D0, 0x00D1, 0x00D2, 0x00D3, 0x00D4, 0x00D5, 0x00D6, 0x00D7, // D0
    0x00D8, 0x00D9, 0x00DA, 0x00DB, 0x00DC, 0x00DD, 0x00DE, 0x00DF, // D8
    0x00E0, 0x00E1, 0x00E2, 0x00E3, 0x00E4, 0x00E5, 0x00E6, 0x00E7, // E0
    0x00E8, 0x00E9, 0x00EA, 0x00EB, 0x00EC, 0x00ED, 0x00EE, 0x00EF, // E8
    0x00F0, 0x00F1, 0x00F2, 0x00F3, 0x00F4, 0x00F5, 0x00F6, 0x00F7, // F0
    0x00F8, 0x00F9, 0x00FA, 0x00FB, 0x00FC, 0x00FD, 0x00FE, 0x00FF, // F8
};

struct TByteRange {
    uint8_t first, last;
};

bool In(const std::vector<TByteRange>& ranges, uint8_t b) {
    for (const TByteRange& r : ranges)
        if (b >= r.first && b <= r.last)
            return true;
    return false;
}

// A double-byte code page as its chart draws it: the bytes that lead a
// pair and the bytes that may trail one.
struct TDoubleByte {
    std::vector<TByteRange> lead, trail;
    // Bytes outside the chart's trail bytes that Qt's converter also takes
    // as the trail of a lead byte, reading the pair as an undefined one
    // (U+FFFD).
    std::vector<TByteRange> undefinedTrail;
    // What a lead byte reads as without its trail: the converter's substitute.
    char16_t loneLead;
    // ASCII bytes that the converter reads as another control (Qt's
    // windows-932 is ICU's IBM 943, which swaps 1A, 1C and 7F).
    std::vector<std::pair<uint8_t, char16_t>> controls;
};

// Shift-JIS, GBK, Unified Hangul Code and Big5 as Windows draws them.
const TDoubleByte Windows932{.lead = {{0x81, 0x9F}, {0xE0, 0xFC}},
                             .trail = {{0x40, 0x7E}, {0x80, 0xFC}},
                             .loneLead = 0x001A,
                             .controls = {{0x1A, 0x001C}, {0x1C, 0x007F}, {0x7F, 0x001A}}};
const TDoubleByte Windows936{
    .lead = {{0x81, 0xFE}}, .trail = {{0x40, 0x7E}, {0x80, 0xFE}}, .loneLead = 0xFFFD};
const TDoubleByte Windows949{
    .lead = {{0x81, 0xFE}},
    .trail = {{0x41, 0x5A}, {0x61, 0x7A}, {0x81, 0xFE}},
    .undefinedTrail = {{0x40, 0x40}, {0x5B, 0x60}, {0x7B, 0x7E}, {0x80, 0x80}},
    .loneLead = 0xFFFD};
const TDoubleByte Windows950{.lead = {{0x81, 0xFE}},
                             .trail = {{0x40, 0x7E}, {0xA1, 0xFE}},
                             .undefinedTrail = {{0x80, 0xA0}},
                             .loneLead = 0xFFFD};

struct TLocale {
    const char* name;
    const char* codePage;
    const char16_t* high;       // the chart of bytes 0x80 to 0xFF, where the fuzzer has it
    const TDoubleByte* doubles; // for a double-byte page
};

const TLocale Locales[] = {
    {"C", "windows-1252", Windows1252, nullptr},
    {"de_DE.UTF-8", "windows-1252", Windows1252, nullptr},
    {"cs_CZ.UTF-8", "windows-1250", Windows1250, nullptr},
    {"sr_RS@latin", "windows-1250", Windows1250, nullptr},
    {"ru_RU.UTF-8", "windows-1251", nullptr, nullptr},
    {"sr_ME", "windows-1251", nullptr, nullptr},
    {"el_GR.UTF-8", "windows-1253", nullptr, nullptr},
    {"tr_TR", "windows-1254", nullptr, nullptr},
    {"he_IL", "windows-1255", nullptr, nullptr},
    {"ar_EG.UTF-8", "windows-1256", nullptr, nullptr},
    {"sd_IN", "windows-1256", nullptr, nullptr},
    {"lt_LT", "windows-1257", nullptr, nullptr},
    {"vi_VN", "windows-1258", nullptr, nullptr},
    {"th_TH.UTF-8", "windows-874", nullptr, nullptr},
    {"ja_JP.UTF-8", "windows-932", nullptr, &Windows932},
    {"zh_CN.UTF-8", "windows-936", nullptr, &Windows936},
    {"zh_SG", "windows-936", nullptr, &Windows936},
    {"ko_KR.UTF-8", "windows-949", nullptr, &Windows949},
    {"zh_TW.UTF-8", "windows-950", nullptr, &Windows950},
    {"zh_HK", "windows-950", nullptr, &Windows950},
};

// The default code page as start-up sets it for the locale, and what every
// byte reads as on its own there.
struct TDefaultPage {
    const TLocale* locale = nullptr;
    const std::array<QChar, 256>* alone = nullptr;
};

void UseLocale(TDefaultPage& page, const TLocale& locale) {
    if (page.locale == &locale)
        return;
    ::setenv("LC_ALL", locale.name, 1);
    SetUpCodePages();
    page.locale = &locale;
    // Read once per locale: setting the page up again gives the same converter.
    static std::array<std::optional<std::array<QChar, 256>>, std::size(Locales)> alone;
    std::optional<std::array<QChar, 256>>& chars = alone[static_cast<size_t>(&locale - Locales)];
    if (!chars) {
        if (std::strcmp(LocaleCodePage(QString::fromLatin1(locale.name)), locale.codePage) != 0)
            Fault("%s chooses %s, not %s", locale.name,
                  LocaleCodePage(QString::fromLatin1(locale.name)), locale.codePage);
        chars.emplace();
        for (int b = 0; b < 256; ++b) {
            const char byte = static_cast<char>(b);
            const QString one = DecodeDefault(std::string_view(&byte, 1));
            if (one.size() != 1)
                Fault("byte %02X alone reads as %lld characters in %s", b,
                      static_cast<long long>(one.size()), locale.codePage);
            (*chars)[static_cast<size_t>(b)] = one[0];
        }
    }
    page.alone = &*chars;
}

// The characters of a text as the chart divides it: a lead byte with its
// trail, or one byte.
struct TUnit {
    size_t at, size;
};

std::vector<TUnit> Units(std::string_view raw, const TDoubleByte* doubles) {
    std::vector<TUnit> units;
    for (size_t i = 0; i < raw.size();) {
        const bool pair = doubles && i + 1 < raw.size() &&
                          In(doubles->lead, static_cast<uint8_t>(raw[i])) &&
                          (In(doubles->trail, static_cast<uint8_t>(raw[i + 1])) ||
                           In(doubles->undefinedTrail, static_cast<uint8_t>(raw[i + 1])));
        units.push_back({i, pair ? 2u : 1u});
        i += units.back().size;
    }
    return units;
}

char16_t Ascii(uint8_t b, const TDoubleByte* doubles) {
    if (doubles)
        for (const auto& [byte, ch] : doubles->controls)
            if (byte == b)
                return ch;
    return b;
}

// The text in the default code page, checked character by character.
QString CheckDefault(std::string_view raw, const TDefaultPage& page) {
    const TLocale& locale = *page.locale;
    const TDoubleByte* doubles = locale.doubles;
    const QString text = DecodeDefault(raw);
    const std::vector<TUnit> units = Units(raw, doubles);
    if (text.size() != static_cast<qsizetype>(units.size()))
        Fault("%zu bytes read as %lld characters in %s, not %zu", raw.size(),
              static_cast<long long>(text.size()), locale.codePage, units.size());
    for (size_t k = 0; k < units.size(); ++k) {
        const QChar ch = text[static_cast<qsizetype>(k)];
        const auto b = static_cast<uint8_t>(raw[units[k].at]);
        if (units[k].size == 2) {
            const auto trail = static_cast<uint8_t>(raw[units[k].at + 1]);
            if (In(doubles->undefinedTrail, trail) && ch != QChar(0xFFFD))
                Fault("the undefined pair %02X %02X reads as U+%04X in %s", b, trail, ch.unicode(),
                      locale.codePage);
            const QString alone = DecodeDefault(raw.substr(units[k].at, 2));
            if (alone.size() != 1 || alone[0] != ch)
                Fault("the pair %02X %02X reads otherwise inside a text in %s", b, trail,
                      locale.codePage);
            continue;
        }
        int expected = -1; // none where the fuzzer has no chart of the byte
        if (doubles && In(doubles->lead, b))
            expected = doubles->loneLead;
        else if (b < 0x80)
            expected = Ascii(b, doubles);
        else if (locale.high)
            expected = locale.high[b - 0x80];
        if (expected >= 0 && ch != QChar(static_cast<char16_t>(expected)))
            Fault("byte %02X reads as U+%04X in %s, not U+%04X", b, ch.unicode(), locale.codePage,
                  expected);
        if (ch != (*page.alone)[b])
            Fault("byte %02X reads otherwise inside a text in %s", b, locale.codePage);
    }
    return text;
}

// A cut after `cut` bytes: the two parts read as the text did, except for a
// pair that the cut splits, whose lead byte stands alone.
void CheckCut(std::string_view raw, size_t cut, const QString& text, const TDefaultPage& page) {
    const QString left = CheckDefault(raw.substr(0, cut), page);
    const QString right = CheckDefault(raw.substr(cut), page);
    const std::vector<TUnit> units = Units(raw, page.locale->doubles);
    for (size_t k = 0; k < units.size(); ++k) {
        if (units[k].at < cut && cut < units[k].at + units[k].size) {
            if (left.chopped(1) != text.left(static_cast<qsizetype>(k)))
                Fault("a cut inside the pair at %zu changes what comes before it in %s",
                      units[k].at, page.locale->codePage);
            return;
        }
    }
    if (left + right != text)
        Fault("reading carries state across a cut after %zu bytes in %s", cut,
              page.locale->codePage);
}

char16_t Central(uint8_t b) {
    return b < 0x80 ? b : Windows1250[b - 0x80];
}

// The windows-1250 byte of a character, or -1 where the chart has none.
int CentralByte(QChar ch) {
    if (ch.unicode() < 0x80)
        return ch.unicode();
    for (int b = 0x80; b < 256; ++b)
        if (Windows1250[b - 0x80] == ch.unicode())
            return b;
    return -1;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static TDefaultPage page;
    if (size == 0)
        return 0;
    UseLocale(page, Locales[data[0] % std::size(Locales)]);
    const std::string_view raw(reinterpret_cast<const char*>(data) + 1, size - 1);

    const QString c = DecodeCentral(raw);
    if (c.size() != static_cast<qsizetype>(raw.size()))
        Fault("%zu bytes read as %lld characters in windows-1250", raw.size(),
              static_cast<long long>(c.size()));
    for (size_t i = 0; i < raw.size(); ++i) {
        const auto b = static_cast<uint8_t>(raw[i]);
        if (c[static_cast<qsizetype>(i)] != QChar(Central(b)))
            Fault("byte %02X reads as U+%04X in windows-1250, not U+%04X", b,
                  c[static_cast<qsizetype>(i)].unicode(), Central(b));
    }
    if (EncodeCentral(c) != raw)
        Fault("%zu bytes do not come back through windows-1250", raw.size());

    const QString d = CheckDefault(raw, page);
    if (!raw.empty())
        CheckCut(raw, static_cast<uint8_t>(raw[0]) % raw.size(), d, page);

    // The same bytes read as UTF-16 characters typed by the user (surrogates
    // left out: they are halves of a character).
    QString typed;
    for (size_t i = 0; i + 1 < raw.size(); i += 2) {
        const QChar ch(static_cast<char16_t>(static_cast<uint8_t>(raw[i]) |
                                             static_cast<uint8_t>(raw[i + 1]) << 8));
        if (!ch.isSurrogate())
            typed += ch;
    }
    // Each character on its own: its byte where the code page has it, else
    // the substitute byte or nothing (the converter drops characters that
    // are meant to be invisible); the text is the characters one by one.
    std::string expected;
    for (QChar ch : typed) {
        const std::string alone = EncodeCentral(QString(ch));
        const int own = CentralByte(ch);
        if (own >= 0 && alone != std::string(1, static_cast<char>(own)))
            Fault("U+%04X encodes to %zu bytes in windows-1250, not to its byte %02X", ch.unicode(),
                  alone.size(), own);
        if (alone.size() > 1)
            Fault("U+%04X encodes to %zu bytes in windows-1250", ch.unicode(), alone.size());
        expected += alone;
    }
    if (EncodeCentral(typed) != expected)
        Fault("%lld characters encode other than one by one", static_cast<long long>(typed.size()));
    return 0;
}
