// The painted marker preview of the camera alignment wizard.
#include "cameramarker2dpreview.h"

#include <QPainter>
#include <algorithm>

#include "fluscale.h"

namespace {
const QColor BackgroundColour(0xF7, 0xF7, 0xF7);
const QColor MarkerColour(255, 0, 245);
// Half the length of a marker's cross, in logical pixels.
constexpr int CrossHalf = 24;
} // namespace

CameraMarker2DPreview::CameraMarker2DPreview(QWidget* parent) : QWidget(parent) {}

void CameraMarker2DPreview::setOriginImage(const QString& path)
{
    // On failure the scaled picture from an earlier load stays on screen and no repaint is
    // requested.
    if (!input.loadPhoto(path, originImage)) {
        return;
    }
    scaleShownImage();
}

void CameraMarker2DPreview::scaleShownImage()
{
    if (!originImage.isNull()) {
        const QSize shown = canvas.shownSize();
        // Scales from the original each time and not from the last scaled copy, so repeated
        // zooming does not add up losses. The canvas supplies both sides, hence no aspect ratio
        // handling here.
        shownImage = originImage.scaled(shown.width(), shown.height(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    }
    update();
}

void CameraMarker2DPreview::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(Qt::NoPen);
    painter.fillRect(rect(), BackgroundColour);
    if (!shownImage.isNull()) {
        painter.drawImage(canvas.imageOffset, shownImage);
    }
    const QList<QPointF>& markers = canvas.markers;
    // The outline appears only with the full set of four. It joins the markers in click order and
    // is closed by drawPolygon(), so corners clicked out of order show up as crossing lines.
    if (markers.size() == MarkerCount) {
        painter.setPen(QPen(MarkerColour, 1, Qt::DashLine, Qt::SquareCap, Qt::BevelJoin));
        painter.setBrush(Qt::NoBrush);
        QPolygonF outline;
        for (const QPointF& m : markers) {
            outline << canvas.widgetPosition(m);
        }
        painter.drawPolygon(outline);
    }
    const int half = FluScale::scaled(CrossHalf);
    painter.setPen(QPen(MarkerColour, 2, Qt::SolidLine));
    for (int i = 0; i < std::min(static_cast<int>(markers.size()), MarkerCount); ++i) {
        const QPointF p = canvas.widgetPosition(markers[i]);
        // Drops only the cross of a marker whose centre lies outside the widget, for instance
        // after panning; the outline above still runs to that point.
        if (p.x() < 0 || p.x() > width() || p.y() < 0 || p.y() > height()) {
            continue;
        }
        const int x = static_cast<int>(p.x());
        const int y = static_cast<int>(p.y());
        painter.drawLine(x - half, y, x + half, y);
        painter.drawLine(x, y - half, x, y + half);
    }
}

// Turns what the canvas reports into the least work needed: a pan reuses the scaled image at a new
// offset, a zoom has to rescale it, and a marker change repaints and informs the listeners.
void CameraMarker2DPreview::apply(MarkerCanvas::Change change)
{
    switch (change) {
    case MarkerCanvas::Change::Nothing:
        return;
    case MarkerCanvas::Change::Pan:
        update();
        return;
    case MarkerCanvas::Change::Zoom:
        scaleShownImage();
        return;
    case MarkerCanvas::Change::Markers:
        update();
        emit undoEnable(!canvas.markers.isEmpty());
        // Stays the last signal: the marker page reads the new count when it arrives, so the
        // canvas must be fully changed by then.
        emit redoEnable(!canvas.redoList.isEmpty());
        return;
    }
}

// The canvas changes its lists first and returns the kind of change; apply() then reads the new
// lists to set the signals' flags.
void CameraMarker2DPreview::undoMarker() { apply(canvas.undoMarker()); }

void CameraMarker2DPreview::redoMarker() { apply(canvas.redoMarker()); }
