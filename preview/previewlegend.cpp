// The CNC preview panels' frame and axis legend.
#include "previewlegend.h"

#include <QPainter>
#include <QWidget>

namespace {
// Paints a grey frame around a preview panel and, in its lower left corner, a grey L with a green
// Y arrow and a red X arrow. Legend lengths are multiplied by the ratio and heights are measured
// up from the widget's bottom edge. Call setUpPainter first: its font and pen width are used by
// the painting, which changes only the pen's colour.
constexpr int kFontPixels = 14;
const QColor kGrey(203, 203, 203);
const QColor kYAxis(0, 224, 60);
const QColor kXAxis(255, 97, 73);
// The L's rounded corners, in pixels whatever the ratio.
constexpr qreal kCornerRadius = 2.0;

// Legend coordinates are computed in single precision and truncated.
int T(float value) { return static_cast<int>(value); }

void setPenColor(QPainter& painter, const QColor& color)
{
    // Edits a copy of the current pen, so the width set from the ratio survives.
    QPen pen = painter.pen();
    pen.setColor(color);
    painter.setPen(pen);
}
} // namespace

void PreviewLegend::setUpPainter(QPainter& painter, const QWidget& widget, float ratio)
{
    QFont font = widget.font();
    font.setPixelSize(T(kFontPixels * ratio));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font);
    painter.setPen(QPen(Qt::black, ratio, Qt::SolidLine));
}

void PreviewLegend::paintFrameAndAxes(QPainter& painter, const QWidget& widget, float r)
{
    const float H = static_cast<float>(widget.height());
    setPenColor(painter, kGrey);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(0, 0, widget.width() - 1, widget.height() - 1);

    const QPen pen = painter.pen();
    painter.setPen(Qt::NoPen);
    painter.setBrush(kGrey);
    // The two bars overlap to form the L: at height 300 and ratio 1 the upright one covers y 184
    // to 280 and the lying one y 260 to 280, both starting at x 20.
    painter.drawRoundedRect(QRect(T(20 * r), T(H - 116 * r), T(20 * r), T(96 * r)), kCornerRadius, kCornerRadius);
    painter.drawRoundedRect(QRect(T(20 * r), T(H - 40 * r), T(96 * r), T(20 * r)), kCornerRadius, kCornerRadius);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);

    setPenColor(painter, kYAxis);
    // Both arrows start at (52, H - 52); each head is two short strokes back from the tip.
    const QPoint yTip(T(52 * r), T(H - 116 * r));
    painter.drawLine(yTip, QPoint(T(52 * r), T(H - 52 * r)));
    painter.drawLine(yTip, QPoint(T(49 * r), T(H - 114 * r)));
    painter.drawLine(yTip, QPoint(T(55 * r), T(H - 114 * r)));
    painter.drawText(QPoint(T(48 * r), T(H - 120 * r)), QStringLiteral("Y"));

    setPenColor(painter, kXAxis);
    const QPoint xTip(T(116 * r), T(H - 52 * r));
    painter.drawLine(QPoint(T(52 * r), T(H - 52 * r)), xTip);
    painter.drawLine(xTip, QPoint(T(114 * r), T(H - 55 * r)));
    painter.drawLine(xTip, QPoint(T(114 * r), T(H - 49 * r)));
    painter.drawText(QPoint(T(120 * r), T(H - 48 * r)), QStringLiteral("X"));
}
