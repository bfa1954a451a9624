#pragma once

#include <QToolButton>

#include <cstdint>

// A jump button: no text, the shared 16x16 jump glyph, and a Tag holding the
// position of the record it leads to. Like the class library's speed button
// it never takes the focus.
class TSpeedButton : public QToolButton {
    Q_OBJECT

public:
    explicit TSpeedButton(QWidget* parent = nullptr);

    std::int32_t Tag = 0;

    // Drawn once: a sheet of text with a red arrow pointing right across its
    // lower part, and its grey form for a disabled button.
    static QIcon JumpGlyph();
};
