// The CNC page's top view of the machine.
#include "originpreview.h"

#include <QPainter>
#include <QPen>
#include <QVector3D>
#include <algorithm>
#include <cmath>

#include "fludimension.h"
#include "linesegment.h"
#include "previewlegend.h"

namespace {
// Free space the fit leaves across the widget, both sides together, in logical pixels.
constexpr float kFitBorder = 128.0f;
const QColor kWorkArea(203, 203, 203);
const QColor kHead(0, 255, 246);
const QColor kWorkOrigin(79, 127, 255);
// The program's rapids, dashed in the work origin's blue, fainter than its cuts.
const QColor kRapid(79, 127, 255, 150);
// The note's grey, readable on the work area's.
const QColor kNote(70, 70, 70);
// Points of a polyline closer than this to the last one kept, in device pixels, add nothing to the picture.
constexpr double kPathStep = 0.5;

int markerPixel(double value) { return static_cast<int>(value); }
} // namespace

OriginPreview::OriginPreview(QWidget* parent) : QWidget(parent) {}

void OriginPreview::setPositions(const QVector3D& machine, const QVector3D& workOrigin)
{
    machinePosition = QPointF(machine.x(), machine.y());
    workOriginPosition = QPointF(workOrigin.x(), workOrigin.y());
    update();
}

void OriginPreview::setNote(const QString& text)
{
    if (text == noteText)
        return;
    noteText = text;
    update();
}

void OriginPreview::setToolpath(const QList<LineSegment*>& segments)
{
    cutLines.clear();
    rapidLines.clear();
    toolpathCache = QImage();
    for (const LineSegment* segment : segments) {
        const QVector3D a = segment->getStart();
        const QVector3D b = segment->getEnd();
        const QPointF from(a.x(), a.y());
        const QPointF to(b.x(), b.y());
        // A move along Z alone, or from a start the program never set, draws nothing in the plane.
        if (!std::isfinite(from.x()) || !std::isfinite(from.y()) || !std::isfinite(to.x()) || !std::isfinite(to.y())
            || from == to)
            continue;
        std::vector<QPolygonF>& lines = segment->isFastTraverse() ? rapidLines : cutLines;
        if (!lines.empty() && lines.back().constLast() == from)
            lines.back().append(to);
        else
            lines.push_back(QPolygonF{from, to});
    }
    update();
}

QTransform OriginPreview::programToWidget() const
{
    // The mapping of machine points is affine: where the work zero and one step along each axis land.
    const QPointF zero = calculatePreviewPosition(workOriginPosition);
    const QPointF alongX = calculatePreviewPosition(workOriginPosition + QPointF(1.0, 0.0)) - zero;
    const QPointF alongY = calculatePreviewPosition(workOriginPosition + QPointF(0.0, 1.0)) - zero;
    return QTransform(alongX.x(), alongX.y(), alongY.x(), alongY.y(), zero.x(), zero.y());
}

const QImage& OriginPreview::toolpathPicture()
{
    const qreal ratio = devicePixelRatioF();
    const QSize pixels(static_cast<int>(std::lround(width() * ratio)), static_cast<int>(std::lround(height() * ratio)));
    const QTransform toWidget = programToWidget();
    if ((cutLines.empty() && rapidLines.empty()) || pixels.isEmpty()) {
        toolpathCache = QImage();
        return toolpathCache;
    }
    if (!toolpathCache.isNull() && toolpathCache.size() == pixels && cachedFor == toWidget)
        return toolpathCache;
    cachedFor = toWidget;
    toolpathCache = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    toolpathCache.setDevicePixelRatio(ratio);
    toolpathCache.fill(Qt::transparent);
    QPainter painter(&toolpathCache);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setBrush(Qt::NoBrush);
    const double width = FluDimension::getInstance()->getLogicPixelRatio();
    const double step = kPathStep / ratio;
    // A program of a million moves draws as many points as the picture can show, not one line per move.
    const auto drawLines = [&](const std::vector<QPolygonF>& lines, const QPen& pen) {
        painter.setPen(pen);
        QPolygonF shown;
        for (const QPolygonF& line : lines) {
            shown.clear();
            for (const QPointF& point : line) {
                const QPointF at = toWidget.map(point);
                if (shown.isEmpty() || (at - shown.constLast()).manhattanLength() >= step)
                    shown.append(at);
            }
            const QPointF end = toWidget.map(line.constLast());
            if (shown.constLast() != end)
                shown.append(end);
            painter.drawPolyline(shown);
        }
    };
    drawLines(rapidLines, QPen(kRapid, width, Qt::DashLine));
    drawLines(cutLines, QPen(kWorkOrigin, width));
    return toolpathCache;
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
    // The program where it will be cut, under the markers.
    const QImage& toolpath = toolpathPicture();
    if (!toolpath.isNull())
        painter.drawImage(QPointF(0.0, 0.0), toolpath);
    if (!noteText.isEmpty()) {
        painter.setPen(pen);
        PreviewLegend::setPenColor(painter, kNote);
        painter.drawText(preview, Qt::AlignCenter | Qt::TextWordWrap, noteText);
        painter.setPen(Qt::NoPen);
    }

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

    // The program's extent where it will be cut: at the work origin, which is where the head is sent to frame it.
    const QPointF a = calculatePreviewPosition(workOriginPosition + modelMinimum);
    const QPointF b = calculatePreviewPosition(workOriginPosition + modelMaximum);
    PreviewLegend::setPenColor(painter, kWorkOrigin);
    painter.drawRect(
        QRectF(std::min(a.x(), b.x()), std::min(a.y(), b.y()), std::fabs(a.x() - b.x()), std::fabs(a.y() - b.y())));
}
