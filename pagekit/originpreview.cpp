// The CNC page's top view of the machine.
#include "originpreview.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "fludimension.h"
#include "previewlegend.h"

namespace {
// Free space the fit leaves across the widget, both sides together, in logical pixels.
constexpr float kFitBorder = 128.0f;
const QColor kWorkArea(203, 203, 203);
const QColor kHead(0, 255, 246);
const QColor kWorkOrigin(79, 127, 255);

int markerPixel(double value) { return static_cast<int>(value); }
} // namespace

OriginPreview::OriginPreview(QWidget* parent) : QWidget(parent) {}

void OriginPreview::setPositions(const QVector3D& machine, const QVector3D& workOrigin)
{
    machinePosition = QPointF(machine.x(), machine.y());
    workOriginPosition = QPointF(workOrigin.x(), workOrigin.y());
    if (!framing)
        anchorPoint = machinePosition;
    update();
}

void OriginPreview::setModelExtremes(const QPointF& minimum, const QPointF& maximum)
{
    modelMinimum = minimum;
    modelMaximum = maximum;
}

void OriginPreview::calculatePreviewRect()
{
    // Without a work area there is nothing to fit; the paint shows the legend alone.
    if (!(xStroke > 0.0 && yStroke > 0.0))
        return;
    const float r = FluDimension::getInstance()->getLogicPixelRatio();
    const double w = width();
    const double h = height();
    const double sx = static_cast<float>(width() - kFitBorder * r) / xStroke;
    const double sy = static_cast<float>(height() - kFitBorder * r) / yStroke;
    pixelsPerMm = std::min(sx, sy);
    const double previewWidth = xStroke * pixelsPerMm;
    const double previewHeight = yStroke * pixelsPerMm;
    preview = QRectF((w - previewWidth) / 2.0, (h - previewHeight) / 2.0, previewWidth, previewHeight);
}

QPointF OriginPreview::calculatePreviewPosition(const QPointF& machine) const
{
    const double x = reverseX ? -machine.x() : machine.x();
    const double y = reverseY ? machine.y() : -machine.y();
    double offsetX = 0.0;
    double offsetY = 0.0;
    switch (originCorner) {
    case LaserDef::REAR_LEFT:
        offsetX = x;
        offsetY = y;
        break;
    case LaserDef::REAR_RIGHT:
        offsetX = xStroke + x;
        offsetY = y;
        break;
    case LaserDef::FRONT_LEFT:
        offsetX = x;
        offsetY = yStroke + y;
        break;
    case LaserDef::FRONT_RIGHT:
        offsetX = xStroke + x;
        offsetY = yStroke + y;
        break;
    default:
        break;
    }
    return {preview.x() + offsetX * pixelsPerMm, preview.y() + offsetY * pixelsPerMm};
}

QSizeF OriginPreview::calculateResizeToFit(const QSizeF& content, const QSizeF& box)
{
    pixelsPerMm = std::min(box.width() / content.width(), box.height() / content.height());
    return content * pixelsPerMm;
}

void OriginPreview::paintEvent(QPaintEvent*)
{
    const float ratio = FluDimension::getInstance()->getLogicPixelRatio();
    QPainter painter(this);
    PreviewLegend::setUpPainter(painter, *this, ratio);
    PreviewLegend::paintFrameAndAxes(painter, *this, ratio);
    if (!(xStroke > 0.0 && yStroke > 0.0))
        return;

    const QPen pen = painter.pen();
    painter.setPen(Qt::NoPen);
    painter.setBrush(kWorkArea);
    painter.drawRect(preview);

    const QPointF head = calculatePreviewPosition(machinePosition);
    painter.setBrush(kHead);
    painter.drawEllipse(QRect(markerPixel(head.x() - 3), markerPixel(head.y() - 3), 6, 6));
    painter.setPen(pen);
    PreviewLegend::setPenColor(painter, kHead);
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QRect(markerPixel(head.x() - 5), markerPixel(head.y() - 5), 10, 10));
    const int hx = markerPixel(head.x());
    const int hy = markerPixel(head.y());
    painter.drawLine(markerPixel(head.x() - 5), hy, markerPixel(head.x() - 8), hy);
    painter.drawLine(markerPixel(head.x() + 5), hy, markerPixel(head.x() + 8), hy);
    painter.drawLine(hx, markerPixel(head.y() - 5), hx, markerPixel(head.y() - 8));
    painter.drawLine(hx, markerPixel(head.y() + 5), hx, markerPixel(head.y() + 8));

    const QPointF origin = calculatePreviewPosition(workOriginPosition);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kWorkOrigin);
    painter.drawEllipse(QRect(markerPixel(origin.x() - 4), markerPixel(origin.y() - 4), 8, 8));
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);

    auto jobRect = [&](const QPointF& at, const QColor& color) {
        const QPointF a = calculatePreviewPosition(at + modelMinimum);
        const QPointF b = calculatePreviewPosition(at + modelMaximum);
        PreviewLegend::setPenColor(painter, color);
        painter.drawRect(
            QRectF(std::min(a.x(), b.x()), std::min(a.y(), b.y()), std::fabs(a.x() - b.x()), std::fabs(a.y() - b.y())));
    };
    jobRect(anchorPoint, kHead);
    jobRect(workOriginPosition, kWorkOrigin);
}
