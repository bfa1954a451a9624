#include "CodePages.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(CodePagesTest, TheTwoCodePagesAreAvailable) {
    EXPECT_NO_THROW(CheckCodePages());
}

TEST(CodePagesTest, SameBytesDecodeByCodePage) {
    const std::string raw = "Dvo\xF8\xE1k \x8A\x9E";
    EXPECT_EQ(DecodeCentral(raw), QString::fromUtf8("Dvořák Šž"));
    EXPECT_EQ(DecodeDefault(raw), QString::fromUtf8("Dvoøák Šž"));
    EXPECT_EQ(Decode(TCodePage::Default, raw), DecodeDefault(raw));
}

TEST(CodePagesTest, CentralMapsEveryByteBothWays) {
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    const QString text = DecodeCentral(all);
    EXPECT_EQ(text.size(), 256);
    EXPECT_EQ(EncodeCentral(text), all);
}

TEST(CodePagesTest, EncodingKeepsLengthForCharactersOutsideTheCodePage) {
    EXPECT_EQ(EncodeCentral(QString::fromUtf8("Łódź")), "\xA3\xF3\x64\x9F");
    EXPECT_EQ(EncodeCentral(QString::fromUtf8("a中b")).size(), 3u);
}

} // namespace
