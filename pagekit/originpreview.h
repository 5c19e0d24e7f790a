// The CNC page's small top view of the machine: the work area to scale, the head's position, the work origin, and
// the loaded program where it will be cut: its toolpath and its extent, placed at the work origin.
#pragma once

#include <QImage>
#include <QList>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QTransform>
#include <QVector3D>
#include <QWidget>
#include <vector>

#include "laserdef.h"

class LineSegment;

class OriginPreview : public QWidget {
public:
    explicit OriginPreview(QWidget* parent = nullptr);

    // Plain stores: the owner calls calculatePreviewRect() and redraw() after them.
    void setOrigin(LaserDef::LaserOrigin origin) { originCorner = origin; }
    void setXAxisStroke(double stroke) { xStroke = stroke; }
    void setYAxisStroke(double stroke) { yStroke = stroke; }
    void setReverseXAxis(bool reverse) { reverseX = reverse; }
    void setReverseYAxis(bool reverse) { reverseY = reverse; }
    // x and y only; repaints.
    void setPositions(const QVector3D& machine, const QVector3D& workOrigin);
    // The job's extent relative to the work zero, in mm.
    void setModelExtremes(const QPointF& minimum, const QPointF& maximum);
    // The program's moves in the plane, from the work zero in mm: cuts drawn whole, rapids dashed. Kept as
    // polylines of their own; repaints.
    void setToolpath(const QList<LineSegment*>& segments);
    // A line said over the work area (what the owner waits for instead of a toolpath); empty for none. Repaints.
    void setNote(const QString& text);
    QString note() const { return noteText; }
    void redraw() { update(); }

    // Fits the work area into the widget with at least 64·r free on each side; not redone on resizes.
    void calculatePreviewRect();
    // The widget point (logical pixels) of a machine point in mm.
    QPointF calculatePreviewPosition(const QPointF& machine) const;
    // Stores and applies the scale that fits content into box.
    QSizeF calculateResizeToFit(const QSizeF& content, const QSizeF& box);

    double scale() const { return pixelsPerMm; }
    QRectF previewRect() const { return preview; }
    QPointF headPosition() const { return machinePosition; }
    QPointF workOrigin() const { return workOriginPosition; }
    // The work zero's program point to the widget, where the machine will cut it.
    QTransform programToWidget() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    LaserDef::LaserOrigin originCorner = LaserDef::REAR_LEFT;
    double xStroke = 0.0;
    double yStroke = 0.0;
    bool reverseX = false;
    bool reverseY = false;
    // The toolpath at the current fit and work origin, drawn once for the repaints that only move the head.
    const QImage& toolpathPicture();

    double pixelsPerMm = 1.0;
    QPointF machinePosition;
    QPointF workOriginPosition;
    QPointF modelMinimum;
    QPointF modelMaximum;
    QRectF preview;
    std::vector<QPolygonF> cutLines;
    std::vector<QPolygonF> rapidLines;
    QImage toolpathCache;
    QTransform cachedFor;
    QString noteText;
};
