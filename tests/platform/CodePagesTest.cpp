#include "CodePages.h"
#include "LocaleCodePage.h"
#include "ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// The default code page that start-up chooses for `locale`, for one scope;
// then the one of the locale before it.
class ScopedDefaultCodePage {
public:
    explicit ScopedDefaultCodePage(const char* locale) : locale_(std::in_place, "LC_ALL", locale) {
        SetUpCodePages();
    }
    ~ScopedDefaultCodePage() {
        locale_.reset();
        SetUpCodePages();
    }
    ScopedDefaultCodePage(const ScopedDefaultCodePage&) = delete;
    ScopedDefaultCodePage& operator=(const ScopedDefaultCodePage&) = delete;

private:
    std::optional<ScopedEnvironment> locale_;
};

TEST(CodePagesTest, TheTwoCodePagesAreAvailable) {
    EXPECT_NO_THROW(SetUpCodePages());
}

TEST(CodePagesTest, SameBytesDecodeByCodePage) {
    // Byte F8 is the telling one: it reads as ř in the central code page and as ø in the default
    // one. E1, 8A and 9E give á, Š and ž in both.
    const std::string raw = "Dvo\xF8\xE1k \x8A\x9E";
    EXPECT_EQ(DecodeCentral(raw), QString::fromUtf8("Dvořák Šž"));
    EXPECT_EQ(DecodeDefault(raw), QString::fromUtf8("Dvoøák Šž"));
    EXPECT_EQ(Decode(TCodePage::Default, raw), DecodeDefault(raw));
}

TEST(CodePagesTest, CentralMapsEveryByteBothWays) {
    std::string all;
    // The counter is an int because an unsigned char would wrap from 255 to 0 and never end the
    // loop.
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    const QString text = DecodeCentral(all);
    // One UTF-16 unit per byte, even for bytes to which windows-1250 assigns no character. If two
    // bytes shared a replacement character, the way back could not restore them.
    EXPECT_EQ(text.size(), 256);
    EXPECT_EQ(EncodeCentral(text), all);
}

TEST(CodePagesTest, EncodingKeepsLengthForCharactersOutsideTheCodePage) {
    // The d is written as \x64 because a plain d straight after \xF3 would be read as another hex
    // digit of that escape.
    EXPECT_EQ(EncodeCentral(QString::fromUtf8("Łódź")), "\xA3\xF3\x64\x9F");
    // The middle character takes three bytes in UTF-8 but one unit in a QString, and it has to
    // become exactly one byte: 1 + 1 + 1 = 3.
    EXPECT_EQ(EncodeCentral(QString::fromUtf8("a中b")).size(), 3u);
}

// The ANSI code page of each locale's language: what a desktop in that
// language shows the savegame's bold labels in.
TEST(CodePagesTest, TheDefaultCodePageIsTheOneOfTheLocalesLanguage) {
    struct Case {
        const char* locale;
        const char* codePage;
    } cases[] = {
        {"cs_CZ.UTF-8", "windows-1250"},
        {"cs", "windows-1250"},
        {"pl_PL.ISO-8859-2", "windows-1250"},
        {"sk_SK", "windows-1250"},
        {"hu_HU.UTF-8", "windows-1250"},
        {"sl_SI", "windows-1250"},
        {"hr_HR", "windows-1250"},
        {"ro_RO", "windows-1250"},
        {"sq_AL", "windows-1250"},
        {"bs_BA", "windows-1250"},
        {"sr_RS@latin", "windows-1250"},
        {"sr_RS.UTF-8@latin", "windows-1250"},
        {"sr_Latn_RS", "windows-1250"},
        {"sr_RS", "windows-1251"},
        {"ru_RU.UTF-8", "windows-1251"},
        {"uk_UA", "windows-1251"},
        {"be_BY", "windows-1251"},
        {"bg_BG", "windows-1251"},
        {"mk_MK", "windows-1251"},
        {"kk_KZ", "windows-1251"},
        {"uz_UZ@cyrillic", "windows-1251"},
        {"el_GR.UTF-8", "windows-1253"},
        {"tr_TR", "windows-1254"},
        {"az_AZ", "windows-1254"},
        {"uz_UZ", "windows-1254"},
        {"he_IL", "windows-1255"},
        {"ar_EG.UTF-8", "windows-1256"},
        {"fa_IR", "windows-1256"},
        {"et_EE", "windows-1257"},
        {"lv_LV", "windows-1257"},
        {"lt_LT", "windows-1257"},
        {"vi_VN", "windows-1258"},
        {"th_TH.UTF-8", "windows-874"},
        {"th", "windows-874"},
        {"ja_JP.UTF-8", "windows-932"},
        {"ja_JP.eucJP", "windows-932"},
        {"zh_CN.UTF-8", "windows-936"},
        {"zh_SG", "windows-936"},
        {"zh", "windows-936"},
        {"ko_KR.EUC-KR", "windows-949"},
        {"ko", "windows-949"},
        {"zh_TW.Big5", "windows-950"},
        {"zh_HK.UTF-8", "windows-950"},
        // Where glibc writes another script than Qt reads from the name.
        {"sr_ME", "windows-1251"},
        {"sr_ME.UTF-8", "windows-1251"},
        {"sr_ME@latin", "windows-1250"},
        {"sd_IN.UTF-8", "windows-1256"},
        {"sd_IN@devanagari", "windows-1252"},
        {"sd_PK", "windows-1256"},
        {"ks_IN@devanagari", "windows-1252"},
        {"ks_IN", "windows-1256"},
        {"tt_RU@iqtelif", "windows-1252"},
        {"tt_RU", "windows-1251"},
        {"de_DE.UTF-8", "windows-1252"},
        {"de-AT", "windows-1252"},
        {"en_US", "windows-1252"},
        {"fr_FR@euro", "windows-1252"},
        {"C", "windows-1252"},
        {"C.UTF-8", "windows-1252"},
        {"POSIX", "windows-1252"},
        {"", "windows-1252"},
        {"xx_YY", "windows-1252"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(LocaleCodePage(QString::fromLatin1(c.locale)), c.codePage) << c.locale;
}

// Labels read in the code page that start-up chose: a lead byte and its
// trail byte (also one in the ASCII range) make one character.
TEST(CodePagesTest, TheDefaultCodePageReadsTheTextOfTheLocalesLanguage) {
    const struct {
        const char* locale;
        const char* raw;
        const char* text; // UTF-8
    } cases[] = {
        {"ja_JP.UTF-8", "\x93\xFA\x96\x7B", "日本"},
        {"ja_JP.UTF-8", "J\x83\x8A\x81\x5B\x83\x4F 1", "Jリーグ 1"},
        {"ja_JP.UTF-8", "\xB1\xB2", "ｱｲ"},
        {"zh_CN.UTF-8", "\xC4\xE3\xBA\xC3", "你好"},
        {"zh_SG", "\x80", "€"},
        {"ko_KR.UTF-8", "\xC7\xD1\xB1\xB9", "한국"},
        {"zh_TW.UTF-8", "\xA4\xA4\xA4\xE5", "中文"},
        {"zh_HK", "\xA3\xE1", "€"},
        {"th_TH.UTF-8", "\xA1\xD2\xC3 \x80", "การ €"},
        {"sr_ME", "\xC1\xE5\xEE\xE3\xF0\xE0\xE4", "Београд"},
        {"sd_IN", "\xD3\xE4\xCF", "سند"},
    };
    for (const auto& c : cases) {
        const ScopedDefaultCodePage page(c.locale);
        EXPECT_EQ(DecodeDefault(c.raw), QString::fromUtf8(c.text)) << c.locale << " " << c.text;
    }
}

// A field's width can cut a pair: its lead byte stays a character of its own,
// as before any byte that cannot follow it, and is not carried to the next text.
TEST(CodePagesTest, ALeadByteThatEndsATextIsACharacterOfItsOwn) {
    for (const char* locale : {"ja_JP.UTF-8", "zh_CN.UTF-8", "ko_KR.UTF-8", "zh_TW.UTF-8"}) {
        SCOPED_TRACE(locale);
        const ScopedDefaultCodePage page(locale);
        const std::string cut = "A\x96", trail = "\x41";
        const QString whole = DecodeDefault(cut + trail);
        ASSERT_EQ(whole.size(), 2); // A and the pair's character
        const QString text = DecodeDefault(cut);
        ASSERT_EQ(text.size(), 2);
        EXPECT_EQ(text[0], u'A');
        EXPECT_NE(text[1], whole[1]);
        EXPECT_EQ(text, DecodeDefault(cut + " ").chopped(1));
        EXPECT_EQ(DecodeDefault(trail), "A");
    }
}

// The character set is LC_CTYPE's category: LC_ALL overrides it, LANG stands in
// for it, and an empty variable counts as unset.
TEST(CodePagesTest, TheLocaleIsReadFromLcAllThenLcCtypeThenLang) {
    struct Case {
        // A null pointer stands for a variable without a value and "" for one that is set but
        // empty. Both must be passed over in the search.
        const char *all, *ctype, *lang, *messages;
        const char* locale;
    } cases[] = {
        {"cs_CZ.UTF-8", "de_DE.UTF-8", "ru_RU.UTF-8", nullptr, "cs_CZ.UTF-8"},
        {"", "de_DE.UTF-8", "ru_RU.UTF-8", nullptr, "de_DE.UTF-8"},
        {nullptr, nullptr, "ru_RU.UTF-8", nullptr, "ru_RU.UTF-8"},
        {nullptr, "", "", "cs_CZ.UTF-8", ""},
    };
    for (const Case& c : cases) {
        // The four objects live for one pass of the loop, so a row's values are gone before the
        // next row sets its own. LC_MESSAGES is set in the last row only to prove that it is not
        // consulted: the answer there stays empty.
        ScopedEnvironment all("LC_ALL", c.all), ctype("LC_CTYPE", c.ctype), lang("LANG", c.lang),
            messages("LC_MESSAGES", c.messages);
        EXPECT_EQ(CharacterLocale(), QString::fromLatin1(c.locale))
            << (c.all ? c.all : "-") << " " << (c.ctype ? c.ctype : "-") << " "
            << (c.lang ? c.lang : "-");
    }
}

} // namespace
