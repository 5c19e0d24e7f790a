// The view of a marker preview as numbers.
#include "markercanvas.h"

#include <algorithm>
#include <cmath>

namespace {
// Keeps the photo's place in the widget as an offset and two factors, and its markers in photo
// pixels, so zooming and panning never touch a marker. The button and wheel methods turn input
// into the plain steps (drag, wheel step, place) and report what changed. A drag is open between
// startDrag and endDrag, and moves outside it change nothing.
QPointF rounded(const QPointF& p) { return QPointF(std::round(p.x()), std::round(p.y())); }
} // namespace

// The smaller ratio wins, so the whole photo shows: 1600x1200 in 800x800 gives 0.5 and 0.667,
// hence 0.5, a shown size of 800x600 and the offset (0, 100).
void MarkerCanvas::fit(const QSize& image, const QSize& widget)
{
    imageSize = image;
    const double w = image.width();
    const double h = image.height();
    fitScale =
        static_cast<double>(std::min(static_cast<float>(widget.width() / w), static_cast<float>(widget.height() / h)));
    zoom = 1.0;
    const QSize shown = shownSize();
    imageOffset = QPointF((widget.width() - shown.width()) / 2, (widget.height() - shown.height()) / 2);
}

QSize MarkerCanvas::shownSize() const
{
    const float z = static_cast<float>(fitScale * zoom);
    return QSize(static_cast<int>(z * static_cast<float>(imageSize.width())),
                 static_cast<int>(z * static_cast<float>(imageSize.height())));
}

void MarkerCanvas::wheel(const QPointF& mouse, bool zoomIn)
{
    const double f = zoomIn ? WheelZoomIn : WheelZoomOut;
    zoom *= f;
    // Scales the distance from mouse to photo corner by f: with offset 100, mouse 300 and f 1.137
    // the offset becomes 72.6, and 227.4 is 200 * 1.137.
    imageOffset = imageOffset + (mouse - imageOffset) * (1.0 - f);
}

void MarkerCanvas::startDrag(const QPointF& position)
{
    pressOffset = imageOffset;
    pressPosition = rounded(position);
    lastDragPosition = pressPosition;
    dragging = true;
}

bool MarkerCanvas::dragTo(const QPointF& position)
{
    if (!dragging) {
        return false;
    }
    lastDragPosition = position;
    imageOffset = pressOffset + (position - pressPosition);
    return true;
}

void MarkerCanvas::endDrag(const QPointF& position)
{
    dragTo(position);
    dragging = false;
}

bool MarkerCanvas::place(const QPointF& click)
{
    if (markers.size() >= MarkerCount) {
        return false;
    }
    const double s = static_cast<float>(scale());
    // The inverse of widgetPosition: offset (0, 100), scale 0.5 and a click at (200, 301) give the
    // marker (400, 402).
    markers.append((rounded(click) - imageOffset) / s);
    redoList.clear();
    return true;
}

bool MarkerCanvas::undo()
{
    if (markers.isEmpty()) {
        return false;
    }
    redoList.append(markers.takeLast());
    return true;
}

bool MarkerCanvas::redo()
{
    if (redoList.isEmpty()) {
        return false;
    }
    // No limit check is needed: undo and redo only move markers between the lists, and place
    // empties the redo list.
    markers.append(redoList.takeLast());
    return true;
}

MarkerCanvas::Change MarkerCanvas::mousePress(Qt::MouseButton button, const QPointF& position)
{
    if (button != Qt::RightButton) {
        return Change::Nothing;
    }
    startDrag(position);
    return Change::Pan;
}

MarkerCanvas::Change MarkerCanvas::mouseMove(const QPointF& position)
{
    return dragTo(position) ? Change::Pan : Change::Nothing;
}

MarkerCanvas::Change MarkerCanvas::mouseRelease(Qt::MouseButton button, const QPointF& position)
{
    if (button == Qt::RightButton && dragging) {
        endDrag(position);
        return Change::Pan;
    }
    return button == Qt::LeftButton && place(position) ? Change::Markers : Change::Nothing;
}

MarkerCanvas::Change MarkerCanvas::wheelTurn(const QPointF& position, int angleDelta)
{
    wheel(position, angleDelta > 0);
    return Change::Zoom;
}
