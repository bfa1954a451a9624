// Any bytes as savegame text and any characters as typed text: both code
// pages are single-byte, windows-1250 maps every byte to a character and
// back, neither direction carries anything from one character to the next,
// and a typed character becomes at most one byte, its own where the code
// page has it.
#include "CodePages.h"
#include "Fault.h"

#include <QChar>
#include <QString>

#include <array>
#include <string>
#include <string_view>

namespace {

// The character of every byte, each decoded alone.
std::array<QChar, 256> CentralChars() {
    std::array<QChar, 256> chars{};
    for (int b = 0; b < 256; ++b) {
        const char byte = static_cast<char>(b);
        const QString one = DecodeCentral(std::string_view(&byte, 1));
        if (one.size() != 1)
            Fault("windows-1250 byte %d decodes to %lld characters", b,
                  static_cast<long long>(one.size()));
        chars[static_cast<size_t>(b)] = one[0];
    }
    return chars;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::array<QChar, 256> central = CentralChars();
    const std::string_view raw(reinterpret_cast<const char*>(data), size);

    const QString c = DecodeCentral(raw);
    const QString d = DecodeDefault(raw);
    if (c.size() != static_cast<qsizetype>(size) || d.size() != static_cast<qsizetype>(size))
        Fault("%zu bytes decode to %lld and %lld characters", size,
              static_cast<long long>(c.size()), static_cast<long long>(d.size()));
    for (size_t i = 0; i < size; ++i) {
        if (c[static_cast<qsizetype>(i)] != central[data[i]])
            Fault("byte %zu decodes differently inside a text", i);
        if (data[i] < 0x80 && (c[static_cast<qsizetype>(i)] != QChar(data[i]) ||
                               d[static_cast<qsizetype>(i)] != QChar(data[i])))
            Fault("the ASCII byte %d is not itself", data[i]);
    }
    if (EncodeCentral(c) != raw)
        Fault("%zu bytes do not come back through windows-1250", size);
    if (size > 0) {
        const size_t cut = data[0] % size;
        if (DecodeDefault(raw.substr(0, cut)) + DecodeDefault(raw.substr(cut)) != d)
            Fault("decoding carries state across %zu bytes", cut);
    }

    // The same bytes read as UTF-16 characters typed by the user (surrogates
    // left out: they are halves of a character).
    QString typed;
    for (size_t i = 0; i + 1 < size; i += 2) {
        const QChar ch(static_cast<char16_t>(data[i] | data[i + 1] << 8));
        if (!ch.isSurrogate())
            typed += ch;
    }
    // Each character on its own: its byte where the code page has it, else
    // the substitute byte or nothing (the converter drops characters that
    // are meant to be invisible); the text is the characters one by one.
    std::string expected;
    for (QChar ch : typed) {
        const std::string alone = EncodeCentral(QString(ch));
        bool inCodePage = false;
        for (QChar known : central)
            inCodePage = inCodePage || known == ch;
        if (alone.size() > 1 || inCodePage != (alone.size() == 1 &&
                                               central[static_cast<unsigned char>(alone[0])] == ch))
            Fault("U+%04X encodes to %zu bytes", ch.unicode(), alone.size());
        expected += alone;
    }
    if (EncodeCentral(typed) != expected)
        Fault("%lld characters encode other than one by one", static_cast<long long>(typed.size()));
    return 0;
}
