/*
 * Checks the speed button's fixed properties and then its picture, pixel by pixel, in the normal
 * and the disabled form. Two colour tests sort the pixels, and the counts are compared with loose
 * limits, so small changes in drawing do not fail the test.
 */
#include "TSpeedButton.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

bool IsRed(QRgb p) {
    return qAlpha(p) > 0 && qRed(p) > 100 && qGreen(p) < 80 && qBlue(p) < 80;
}

// Compares neighbouring channels, so a slight tint passes: 100, 90, 80 counts as grey though red
// and blue differ by 20.
bool IsGrey(QRgb p) {
    return qAbs(qRed(p) - qGreen(p)) < 16 && qAbs(qGreen(p) - qBlue(p)) < 16;
}

TEST(SpeedButtonTest, IsAnIconOnlyButtonThatTakesNoFocus) {
    TSpeedButton button;
    EXPECT_EQ(button.Tag, 0);
    EXPECT_TRUE(button.text().isEmpty());
    EXPECT_EQ(button.focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(button.iconSize(), QSize(16, 16));
    button.setAccessibleName(QStringLiteral("Jump to nation"));
    EXPECT_EQ(button.accessibleName(), QStringLiteral("Jump to nation"));
}

TEST(SpeedButtonTest, AllButtonsShareOneGlyph) {
    TSpeedButton first;
    TSpeedButton second;
    // Equal cache keys mean that the icons share the same data, not just the same look.
    EXPECT_EQ(first.icon().cacheKey(), second.icon().cacheKey());
}

TEST(SpeedButtonTest, TheGlyphIsASheetWithARedArrowAndAGreyDisabledForm) {
    const QIcon glyph = TSpeedButton::JumpGlyph();
    // The pixel ratio is fixed at 1.0, so the picture is 16 by 16 on a high density screen too.
    const QImage normal = glyph.pixmap(QSize(16, 16), 1.0, QIcon::Normal).toImage();
    const QImage disabled = glyph.pixmap(QSize(16, 16), 1.0, QIcon::Disabled).toImage();
    ASSERT_EQ(normal.size(), QSize(16, 16));
    ASSERT_EQ(disabled.size(), QSize(16, 16));

    int redTop = 0, redBottom = 0, redPastSheet = 0, white = 0, opaqueGrey = 0, opaque = 0;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const QRgb p = normal.pixel(x, y);
            (y < 8 ? redTop : redBottom) += IsRed(p);
            redPastSheet += x > 13 && IsRed(p);
            white += qAlpha(p) == 255 && p == qRgb(255, 255, 255);
            const QRgb d = disabled.pixel(x, y);
            if (qAlpha(d) > 0) {
                ++opaque;
                opaqueGrey += IsGrey(d);
            }
        }
    }
    EXPECT_EQ(redTop, 0);
    EXPECT_GT(redBottom, 10);
    EXPECT_GT(white, 20);
    EXPECT_GT(redPastSheet, 0) << "the arrow points out past the sheet";
    // Without this check a fully transparent picture would pass the next one as 0 equal to 0.
    EXPECT_GT(opaque, 0);
    EXPECT_EQ(opaqueGrey, opaque);
}

} // namespace
