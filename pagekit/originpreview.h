// The CNC page's small top view of the machine: the work area to scale, the head's position, the work origin, and
// the loaded job's extent twice (where it will run, at the work origin; and at the head, frozen while framing).
#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QVector3D>
#include <QWidget>

#include "laserdef.h"

class OriginPreview : public QWidget {
public:
    explicit OriginPreview(QWidget* parent = nullptr);

    // Plain stores: the owner calls calculatePreviewRect() and redraw() after them.
    void setOrigin(LaserDef::LaserOrigin origin) { originCorner = origin; }
    void setXAxisStroke(double stroke) { xStroke = stroke; }
    void setYAxisStroke(double stroke) { yStroke = stroke; }
    void setReverseXAxis(bool reverse) { reverseX = reverse; }
    void setReverseYAxis(bool reverse) { reverseY = reverse; }
    // While framing, the job's extent at the head stays where framing began.
    void setFrame(bool framing) { this->framing = framing; }
    // x and y only; repaints.
    void setPositions(const QVector3D& machine, const QVector3D& workOrigin);
    // The job's extent relative to the work zero, in mm.
    void setModelExtremes(const QPointF& minimum, const QPointF& maximum);
    void redraw() { update(); }

    // Fits the work area into the widget with at least 64·r free on each side; not redone on resizes.
    void calculatePreviewRect();
    // The widget point (logical pixels) of a machine point in mm.
    QPointF calculatePreviewPosition(const QPointF& machine) const;
    // Stores and applies the scale that fits content into box.
    QSizeF calculateResizeToFit(const QSizeF& content, const QSizeF& box);

    double scale() const { return pixelsPerMm; }
    QRectF previewRect() const { return preview; }
    QPointF anchor() const { return anchorPoint; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    LaserDef::LaserOrigin originCorner = LaserDef::REAR_LEFT;
    double xStroke = 0.0;
    double yStroke = 0.0;
    bool reverseX = false;
    bool reverseY = false;
    double pixelsPerMm = 1.0;
    bool framing = false;
    QPointF machinePosition;
    QPointF workOriginPosition;
    QPointF anchorPoint;
    QPointF modelMinimum;
    QPointF modelMaximum;
    QRectF preview;
};
