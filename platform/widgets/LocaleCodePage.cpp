#include "LocaleCodePage.h"

#include <QLocale>

#include <algorithm>
#include <initializer_list>

namespace {

bool OneOf(QLocale::Language language, std::initializer_list<QLocale::Language> languages) {
    return std::find(languages.begin(), languages.end(), language) != languages.end();
}

struct TNamedScript {
    const char* name;
    QLocale::Script script;
};

// Qt reads no modifier of a glibc locale name, but "sr_RS@latin" is Serbian
// in Latin letters, "ks_IN@devanagari" Kashmiri in Devanagari and
// "tt_RU@iqtelif" Tatar in Latin letters.
constexpr TNamedScript Modifiers[] = {
    {"latin", QLocale::LatinScript},
    {"cyrillic", QLocale::CyrillicScript},
    {"devanagari", QLocale::DevanagariScript},
    {"iqtelif", QLocale::LatinScript},
};

// glibc writes these locales in another script than Qt makes of their
// language and territory (Serbian in Montenegro in Cyrillic, Sindhi in India
// in Arabic letters).
constexpr TNamedScript GlibcScripts[] = {
    {"sr_ME", QLocale::CyrillicScript},
    {"sd_IN", QLocale::ArabicScript},
};

QLocale::Script ScriptOf(const QString& localeName, const QLocale& locale) {
    const qsizetype at = localeName.indexOf(u'@');
    if (at >= 0) {
        const QString modifier = localeName.mid(at + 1).section(u'.', 0, 0);
        for (const TNamedScript& m : Modifiers)
            if (modifier == QLatin1String(m.name))
                return m.script;
    }
    const QString name = localeName.section(u'@', 0, 0).section(u'.', 0, 0);
    for (const TNamedScript& g : GlibcScripts)
        if (name == QLatin1String(g.name))
            return g.script;
    return locale.script();
}

const char* LatinCodePage(QLocale::Language language) {
    using L = QLocale;
    // Serbian appears here for its Latin form: "sr_RS@latin" reaches this list, while plain
    // "sr_RS" is Cyrillic to Qt and gets windows-1251.
    if (OneOf(language, {L::Czech, L::Polish, L::Slovak, L::Hungarian, L::Slovenian, L::Croatian,
                         L::Romanian, L::Albanian, L::Bosnian, L::Serbian}))
        return "windows-1250";
    if (OneOf(language, {L::Turkish, L::Azerbaijani, L::Uzbek}))
        return "windows-1254";
    if (OneOf(language, {L::Estonian, L::Latvian, L::Lithuanian}))
        return "windows-1257";
    if (language == L::Vietnamese)
        return "windows-1258";
    return "windows-1252";
}

} // namespace

QString CharacterLocale() {
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const QString value = qEnvironmentVariable(name);
        if (!value.isEmpty())
            return value;
    }
    return QString();
}

const char* LocaleCodePage(const QString& localeName) {
    const QLocale locale(localeName); // C, POSIX and unknown names have no script
    switch (ScriptOf(localeName, locale)) {
    case QLocale::LatinScript:
        return LatinCodePage(locale.language());
    case QLocale::CyrillicScript:
        return "windows-1251";
    case QLocale::GreekScript:
        return "windows-1253";
    case QLocale::HebrewScript:
        return "windows-1255";
    case QLocale::ArabicScript:
        return "windows-1256";
    case QLocale::ThaiScript:
        return "windows-874";
    // The four double-byte ones.
    case QLocale::JapaneseScript:
        return "windows-932";
    case QLocale::SimplifiedHanScript:
        return "windows-936";
    case QLocale::KoreanScript:
        return "windows-949";
    case QLocale::TraditionalHanScript:
        return "windows-950";
    default:
        return "windows-1252";
    }
}
