// The guided tour's mask, painted with an odd-even path so the target stays clear.
#include "tourmaskwidget.h"

#include <QPainter>
#include <QPainterPath>

#include "fluscale.h"

namespace {
// Darkens the widget except for a framed target. setTargetRect stores the rectangle and schedules
// a repaint; paintEvent then draws mask and frame from the stored values.
const QColor kTourFrameColour(40, 190, 68);
constexpr int kTourFrameWidth = 2;
constexpr int kTourFrameRadius = 6;
} // namespace

TourMaskWidget::TourMaskWidget(QWidget* parent) : QWidget(parent) {}

void TourMaskWidget::setMaskAlpha(int alpha) { maskAlpha = alpha; }

void TourMaskWidget::setTargetRect(const QRect& rect)
{
    targetRect = rect;
    update();
}

void TourMaskWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, maskAlpha));
    QPainterPath path;
    // A point inside the target lies in both rectangles, an even count, so it stays unpainted;
    // elsewhere the count is one and the mask is drawn.
    path.setFillRule(Qt::OddEvenFill);
    path.addRect(0, 0, width(), height());
    const bool hole = targetRect.isValid();
    if (hole)
        path.addRect(QRectF(targetRect.left(), targetRect.top(), targetRect.width(), targetRect.height()));
    painter.drawPath(path);
    if (!hole)
        return;
    const float r = FluScale::ratio();
    painter.setPen(QPen(kTourFrameColour, FluScale::scaled(kTourFrameWidth, r)));
    // Without this the rounded rectangle would be filled with the mask's brush, darkening the
    // hole.
    painter.setBrush(Qt::NoBrush);
    const int radius = FluScale::scaled(kTourFrameRadius, r);
    painter.drawRoundedRect(targetRect.left(), targetRect.top(), targetRect.width(), targetRect.height(), radius,
                            radius);
}
