// Page 3 of the camera alignment wizard: the corrected photo of the bed, in which the user clicks the centres of
// the target's four markers in their numbered order, with undo and redo.
#pragma once

#include <QList>
#include <QPointF>
#include <QWidget>
#include <memory>

#include "cameramarker2dpreview.h"

class CameraAlignMarkerPrivate;

class CameraAlignMarker : public QWidget {
    Q_OBJECT
public:
    explicit CameraAlignMarker(QWidget* parent = nullptr);
    ~CameraAlignMarker() override;

    // The markers in pixels of the corrected photo, in click order.
    QList<QPointF> getMarkerPoints() const;
    CameraMarker2DPreview* preview() const;

signals:
    // A marker was placed, undone or redone.
    void markersChanged(int count);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void createConnections();
    std::unique_ptr<CameraAlignMarkerPrivate> d;
};
