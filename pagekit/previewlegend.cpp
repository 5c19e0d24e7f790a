// The CNC preview panels' frame and axis legend.
#include "previewlegend.h"

#include <QPainter>
#include <QWidget>

namespace {
// Draws the decoration the preview panels share: a grey frame, an L-shaped grey block in the
// bottom left corner and the coloured X and Y arrows beside it. The caller first runs
// setUpPainter(), which fixes the font and the pen width, then paintFrameAndAxes(), which changes
// only the pen's colour between strokes. Sizes are multiplied by the ratio, except the frame and
// the corner radius.
constexpr int kFontPixels = 14;
const QColor kGrey(203, 203, 203);
const QColor kYAxis(0, 224, 60);
const QColor kXAxis(255, 97, 73);
// The L's rounded corners, in pixels whatever the ratio.
constexpr qreal kCornerRadius = 2.0;

// Legend coordinates are computed in single precision and truncated.
int legendPixel(float value) { return static_cast<int>(value); }
} // namespace

// Changes a copy of the current pen and sets it back, so width and style survive the change of
// colour.
void PreviewLegend::setPenColor(QPainter& painter, const QColor& color)
{
    QPen pen = painter.pen();
    pen.setColor(color);
    painter.setPen(pen);
}

void PreviewLegend::setUpPainter(QPainter& painter, const QWidget& widget, float ratio)
{
    QFont font = widget.font();
    // Truncated, not rounded: at ratio 1.25 the 14 pixels become 17.5 and then 17.
    font.setPixelSize(legendPixel(kFontPixels * ratio));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font);
    painter.setPen(QPen(Qt::black, ratio, Qt::SolidLine));
}

void PreviewLegend::paintFrameAndAxes(QPainter& painter, const QWidget& widget, float r)
{
    // Painter coordinates grow downwards, so subtracting from the height anchors the legend to the
    // bottom edge.
    const float H = static_cast<float>(widget.height());
    PreviewLegend::setPenColor(painter, kGrey);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(0, 0, widget.width() - 1, widget.height() - 1);

    // Kept to be put back after the filled bars: setPenColor() leaves the style alone, so with
    // NoPen still set the axes would not show.
    const QPen pen = painter.pen();
    painter.setPen(Qt::NoPen);
    painter.setBrush(kGrey);
    // At ratio 1 and height 200 this bar covers x 20 to 40 and y 84 to 180, and the next one x 20
    // to 116 and y 160 to 180. They overlap in the corner, which makes the L.
    painter.drawRoundedRect(
        QRect(legendPixel(20 * r), legendPixel(H - 116 * r), legendPixel(20 * r), legendPixel(96 * r)), kCornerRadius,
        kCornerRadius);
    painter.drawRoundedRect(
        QRect(legendPixel(20 * r), legendPixel(H - 40 * r), legendPixel(96 * r), legendPixel(20 * r)), kCornerRadius,
        kCornerRadius);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);

    PreviewLegend::setPenColor(painter, kYAxis);
    const QPoint yTip(legendPixel(52 * r), legendPixel(H - 116 * r));
    painter.drawLine(yTip, QPoint(legendPixel(52 * r), legendPixel(H - 52 * r)));
    painter.drawLine(yTip, QPoint(legendPixel(49 * r), legendPixel(H - 114 * r)));
    painter.drawLine(yTip, QPoint(legendPixel(55 * r), legendPixel(H - 114 * r)));
    painter.drawText(QPoint(legendPixel(48 * r), legendPixel(H - 120 * r)), QStringLiteral("Y"));

    PreviewLegend::setPenColor(painter, kXAxis);
    // Both arrows start at the same point, 52 units from the left and the bottom, and run 64
    // units.
    const QPoint xTip(legendPixel(116 * r), legendPixel(H - 52 * r));
    painter.drawLine(QPoint(legendPixel(52 * r), legendPixel(H - 52 * r)), xTip);
    painter.drawLine(xTip, QPoint(legendPixel(114 * r), legendPixel(H - 55 * r)));
    painter.drawLine(xTip, QPoint(legendPixel(114 * r), legendPixel(H - 49 * r)));
    painter.drawText(QPoint(legendPixel(120 * r), legendPixel(H - 48 * r)), QStringLiteral("X"));
}
