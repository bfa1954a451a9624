#include "CodePages.h"

#include "Exceptions.h"
#include "LocaleCodePage.h"

#include <QByteArrayView>
#include <QStringDecoder>
#include <QStringEncoder>

namespace {

constexpr const char* CentralName = "windows-1250";

// Opening an ICU converter is costly, so one of each is kept; stateless, so
// that nothing of one text reaches the next.
QStringDecoder& CentralDecoder() {
    static QStringDecoder decoder(CentralName, QStringConverter::Flag::Stateless);
    return decoder;
}

QStringDecoder& DefaultDecoder() {
    // The C locale's, until start-up decides.
    static QStringDecoder decoder("windows-1252", QStringConverter::Flag::Stateless);
    return decoder;
}

QStringEncoder& CentralEncoder() {
    static QStringEncoder encoder(CentralName, QStringConverter::Flag::Stateless);
    return encoder;
}

QString DecodeWith(QStringDecoder& decoder, std::string_view raw) {
    // An empty view gives a null QString without touching the converter.
    if (raw.empty())
        return QString();
    return decoder.decode(QByteArrayView(raw.data(), static_cast<qsizetype>(raw.size())));
}

} // namespace

QString DecodeCentral(std::string_view raw) {
    return DecodeWith(CentralDecoder(), raw);
}

QString DecodeDefault(std::string_view raw) {
    if (raw.empty())
        return QString();
    // A stateless decoder drops a lead byte left at the end without a trace;
    // followed by a NUL, which is never a trail byte, it becomes the
    // substitute, and the NUL its own character.
    std::string ended(raw);
    ended += '\0';
    QString text = DecodeWith(DefaultDecoder(), ended);
    text.chop(1);
    return text;
}

QString Decode(TCodePage codePage, std::string_view raw) {
    return codePage == TCodePage::Central ? DecodeCentral(raw) : DecodeDefault(raw);
}

std::string EncodeCentral(const QString& text) {
    const QByteArray bytes = CentralEncoder().encode(text);
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

void SetUpCodePages() {
    const char* defaultName = LocaleCodePage(CharacterLocale());
    // Temporary converters are tried in both directions, so an unsupported name throws before
    // anything is replaced.
    for (const char* name : {CentralName, defaultName}) {
        if (!QStringDecoder(name).isValid() || !QStringEncoder(name).isValid())
            throw Exception(std::string("This Qt build cannot convert the code page ") + name +
                            " (Qt needs ICU support)");
    }
    // Assigning through the reference changes the static decoder itself, so later DecodeDefault
    // calls use the new page.
    DefaultDecoder() = QStringDecoder(defaultName, QStringConverter::Flag::Stateless);
}
