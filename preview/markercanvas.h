// The view of a marker preview as numbers: how the photo is fitted, zoomed and panned in the widget, and the
// markers the user placed on it, with their redo list. The painted and the OpenGL previews share it, so a click
// lands on the same photo pixel in both.
#pragma once

#include <QList>
#include <QPointF>
#include <QSize>
#include <Qt>

class MarkerCanvas {
public:
    // What an input changed: nothing, where the photo lies, its zoom, or the markers.
    enum class Change { Nothing, Pan, Zoom, Markers };

    // The most markers a user places: the four corners of the target.
    static constexpr int MarkerCount = 4;
    // One wheel step zooms by this factor, and back by its inverse.
    static constexpr double WheelZoomIn = 1.137;
    static constexpr double WheelZoomOut = 0.8795074758135444;

    // The views' input: the right button pans, the wheel zooms, a left click places a marker.
    Change mousePress(Qt::MouseButton button, const QPointF& position);
    Change mouseMove(const QPointF& position);
    Change mouseRelease(Qt::MouseButton button, const QPointF& position);
    Change wheelTurn(const QPointF& position, int angleDelta);
    Change undoMarker() { return undo() ? Change::Markers : Change::Nothing; }
    Change redoMarker() { return redo() ? Change::Markers : Change::Nothing; }

    // Fits a photo of imageSize into a widget of widgetSize and centres it at zoom 1 (the markers, in photo
    // pixels, stay where they are on the photo).
    void fit(const QSize& imageSize, const QSize& widgetSize);
    // One wheel step at the mouse: the photo point under it stays put.
    void wheel(const QPointF& mouse, bool zoomIn);
    void startDrag(const QPointF& position);
    // True while a drag runs (and the offset followed).
    bool dragTo(const QPointF& position);
    void endDrag(const QPointF& position);
    // Places a marker at a click; false when four are placed already. Placing clears the redo list.
    bool place(const QPointF& click);
    bool undo();
    bool redo();

    // The shown photo's size for the current zoom.
    QSize shownSize() const;
    // Where a marker lies in the widget.
    QPointF widgetPosition(const QPointF& marker) const { return imageOffset + marker * scale(); }
    double scale() const { return fitScale * zoom; }

    QSize imageSize;
    QPointF imageOffset;
    bool dragging = false;
    QPointF pressOffset;
    QPointF pressPosition;
    QPointF lastDragPosition;
    double fitScale = 1.0;
    double zoom = 1.0;
    QList<QPointF> markers;
    QList<QPointF> redoList;
};
