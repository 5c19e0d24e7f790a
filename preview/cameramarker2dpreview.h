// The corrected bed photo of the camera alignment wizard, in which the user pans (right button), zooms (wheel)
// and clicks (left button) the centres of the four target markers; undo and redo step through the clicks.
#pragma once

#include <QImage>
#include <QList>
#include <QPointF>
#include <QWidget>

#include "markercanvas.h"
#include "markerinput.h"

class CameraMarker2DPreview : public QWidget {
    Q_OBJECT
public:
    static constexpr int MarkerCount = MarkerCanvas::MarkerCount;

    explicit CameraMarker2DPreview(QWidget* parent = nullptr);

    // Loads the photo and fits it into the widget at zoom 1; an empty path or a missing file changes nothing.
    // The markers and the redo list keep their values.
    void setOriginImage(const QString& path);
    void undoMarker();
    void redoMarker();
    // The markers in pixels of the photo, in click order.
    QList<QPointF> getMarkerPoints() const { return canvas.markers; }
    const MarkerCanvas& view() const { return canvas; }
    QSize getShownImageSize() const { return shownImage.size(); }

signals:
    void undoEnable(bool enable);
    void redoEnable(bool enable);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void apply(MarkerCanvas::Change change);
    void scaleShownImage();

    QImage originImage;
    QImage shownImage;
    MarkerCanvas canvas;
    MarkerInput input{*this, canvas, [this](MarkerCanvas::Change change) { apply(change); }};
};
