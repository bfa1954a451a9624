/*
 * Gives an icon-only tool button a picture painted in code instead of loaded from a resource. The
 * constructor asks JumpGlyph for the icon, JumpGlyph hands MakeGlyph to SharedIcon, and MakeGlyph
 * runs DrawGlyph twice with different colours, once for the normal and once for the disabled
 * state.
 */
#include "TSpeedButton.h"

#include "SharedIcon.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QPolygon>

namespace {

struct GlyphColours {
    QColor sheet;
    QColor outline;
    QColor text;
    QColor arrow;
    QColor arrowEdge;
};

QPixmap DrawGlyph(const GlyphColours& c) {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    // The sheet, its top right corner folded.
    p.setPen(c.outline);
    p.setBrush(c.sheet);
    p.drawPolygon(
        QPolygon({QPoint(2, 0), QPoint(10, 0), QPoint(13, 3), QPoint(13, 15), QPoint(2, 15)}));
    p.drawLine(10, 0, 10, 3);
    p.drawLine(10, 3, 13, 3);
    // Lines of text.
    p.setPen(c.text);
    // Rows 3, 5 and 7; the first stops at x = 8 to stay clear of the fold, which starts at x = 10.
    for (int y = 3; y <= 8; y += 2)
        p.drawLine(4, y, y == 3 ? 8 : 11, y);
    // The arrow across the lower part, pointing right past the sheet's edge.
    p.setPen(c.arrowEdge);
    // Painted last, because it has to cover the sheet's outline where the two cross.
    p.setBrush(c.arrow);
    p.drawPolygon(QPolygon({QPoint(0, 10), QPoint(8, 10), QPoint(8, 8), QPoint(15, 12),
                            QPoint(8, 15), QPoint(8, 13), QPoint(0, 13)}));
    return pixmap;
}

QIcon MakeGlyph() {
    QIcon icon;
    icon.addPixmap(DrawGlyph({Qt::white, QColor(64, 64, 64), QColor(0, 0, 128), QColor(224, 0, 0),
                              QColor(128, 0, 0)}),
                   QIcon::Normal);
    // With a pixmap of its own, the disabled state is not left to the style's greying.
    icon.addPixmap(DrawGlyph({QColor(212, 208, 200), QColor(128, 128, 128), QColor(160, 160, 160),
                              QColor(176, 176, 176), QColor(128, 128, 128)}),
                   QIcon::Disabled);
    return icon;
}

} // namespace

TSpeedButton::TSpeedButton(QWidget* parent) : QToolButton(parent) {
    setFocusPolicy(Qt::NoFocus);
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    setIconSize(QSize(16, 16));
    setIcon(JumpGlyph());
}

QIcon TSpeedButton::JumpGlyph() {
    return SharedIcon(MakeGlyph);
}
