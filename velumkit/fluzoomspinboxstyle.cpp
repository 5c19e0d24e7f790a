// Paints the zoom spin box: a light rounded frame, square step buttons at both ends, plus and minus glyphs.
#include "fluzoomspinboxstyle.h"

#include <QPainter>
#include <QStyleOptionSpinBox>

#include "fluglyph.h"

namespace {
const QColor kZoomOutline(0xE5, 0xE5, 0xE5);
const QColor kZoomFill(0xF7, 0xF7, 0xF7);
const QColor kZoomButton(0xE8, 0xE8, 0xE8);
const QColor kZoomButtonHot(0xCC, 0xCC, 0xCC);
constexpr qreal kZoomFrameRadius = 4;
constexpr qreal kZoomButtonRadius = 2;
// Buttons sit this far inside the frame; their glyphs are drawn at a fixed size.
constexpr int kZoomInset = 4;
constexpr int kZoomGlyphPixelSize = 17;
} // namespace

FluZoomSpinBoxStyle::FluZoomSpinBoxStyle(QStyle* /*style*/) : QProxyStyle(nullptr) {}

// Paints back to front: frame, both buttons, then glyphs. The number is not drawn here, because
// the line edit is a child widget that paints itself on top.
void FluZoomSpinBoxStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                             QPainter* painter, const QWidget* widget) const
{
    const auto* spin = qstyleoption_cast<const QStyleOptionSpinBox*>(option);
    if (control != CC_SpinBox || !spin) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    painter->save();
    painter->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    // This pen stays set for the buttons too, so they get the same outline as the frame.
    painter->setPen(kZoomOutline);
    painter->setBrush(kZoomFill);
    painter->drawRoundedRect(spin->rect, kZoomFrameRadius, kZoomFrameRadius);

    const bool pointerOver = spin->state & State_MouseOver;
    // The rectangles come from the override below, which Qt also asks when it places the line edit
    // and hit-tests the buttons; painted and clickable areas therefore agree.
    const QRect up = subControlRect(CC_SpinBox, spin, SC_SpinBoxUp, widget);
    const QRect down = subControlRect(CC_SpinBox, spin, SC_SpinBoxDown, widget);
    // The darker fill needs both conditions: a button that is active while the pointer is not over
    // the spin box keeps the normal one.
    painter->setBrush((spin->activeSubControls & SC_SpinBoxUp) && pointerOver ? kZoomButtonHot : kZoomButton);
    painter->drawRoundedRect(up, kZoomButtonRadius, kZoomButtonRadius);
    painter->setBrush((spin->activeSubControls & SC_SpinBoxDown) && pointerOver ? kZoomButtonHot : kZoomButton);
    painter->drawRoundedRect(down, kZoomButtonRadius, kZoomButtonRadius);

    painter->setFont(FluGlyph::font(kZoomGlyphPixelSize));
    painter->setPen(Qt::black);
    painter->drawText(up, Qt::AlignCenter, FluGlyph::text(FluIconType::ProjectAdd));
    painter->drawText(down, Qt::AlignCenter, FluGlyph::text(FluIconType::WindowMinimize));
    painter->restore();
}

// Replaces the base style's layout for the two buttons and the edit field; other controls and
// parts keep the base result. A 120 by 30 frame at the origin gives down x 4 to 25, edit field x
// 30 to 89 and up x 94 to 115. Both buttons span y 4 to 25, so they are 22 pixels square.
QRect FluZoomSpinBoxStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                          SubControl subControl, const QWidget* widget) const
{
    const QRect base = QProxyStyle::subControlRect(control, option, subControl, widget);
    if (control != CC_SpinBox
        || (subControl != SC_SpinBoxUp && subControl != SC_SpinBoxDown && subControl != SC_SpinBoxEditField))
        return base;
    const QRect frame = QProxyStyle::subControlRect(CC_SpinBox, option, SC_SpinBoxFrame, widget);
    const int w = frame.width();
    const int h = frame.height();
    const QPoint origin = frame.topLeft();
    // Corners are inclusive pixels: the buttons are squares of side h - 8 at both ends.
    switch (subControl) {
    case SC_SpinBoxUp:
        // The extra -1 turns a width into the last pixel inside: 120 - 4 - 1 = 115.
        return QRect(QPoint(w - h + kZoomInset, kZoomInset), QPoint(w - kZoomInset - 1, h - kZoomInset - 1))
            .translated(origin);
    case SC_SpinBoxDown:
        return QRect(QPoint(kZoomInset, kZoomInset), QPoint(h - kZoomInset - 1, h - kZoomInset - 1)).translated(origin);
    default:
        // Leaves a cell of width h free at each end for the buttons and uses the full height. The
        // origin is subtracted from the bottom because translated adds it back.
        return QRect(QPoint(h, 0), QPoint(w - h - 1, frame.bottom() - origin.y())).translated(origin);
    }
}
