/*
 * Checks how raw bytes turn into text and back under the program's two code pages, and how the
 * default code page is chosen from the environment. CharacterLocale picks a locale name from
 * environment variables, and LocaleCodePage maps such a name to a Windows code page. The decoding
 * tests need no window and compare against literal bytes. Only the last test changes the process
 * environment, through scoped objects.
 */
#include "CodePages.h"
#include "LocaleCodePage.h"
#include "ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <string>

namespace {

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
    // The language decides, except where a script is named: sr_RS is Cyrillic (1251) but turns to
    // 1250 with @latin or Latn, while uz_UZ is Latin (1254) but turns to 1251 with @cyrillic.
    // Unknown, empty and C locales fall back to 1252, and so does Japanese.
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
        {"de_DE.UTF-8", "windows-1252"},
        {"de-AT", "windows-1252"},
        {"en_US", "windows-1252"},
        {"fr_FR@euro", "windows-1252"},
        {"ja_JP.UTF-8", "windows-1252"},
        {"C", "windows-1252"},
        {"C.UTF-8", "windows-1252"},
        {"POSIX", "windows-1252"},
        {"", "windows-1252"},
        {"xx_YY", "windows-1252"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(LocaleCodePage(QString::fromLatin1(c.locale)), c.codePage) << c.locale;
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
