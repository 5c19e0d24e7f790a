// State of the image trace view: its settings, workers, images and rectangles.
#pragma once

#include <QImage>
#include <QPainterPath>
#include <QRectF>

#include "imagepotrace.h"
#include "imagetransform.h"

class ImageTraceView;

class ImageTraceViewPrivate {
public:
    explicit ImageTraceViewPrivate(ImageTraceView* q) : q_ptr(q) {}

    void setupUi();
    void createConnections();
    // Handlers of the workers' notify().
    void onTransformed();
    void onTraced();
    // The adjusted picture within the trace rectangle.
    QImage cropToTraceRect() const;

    ImageTraceView* q_ptr = nullptr;

    int brightness = 100;
    int contrast = 100;
    int whiten = 5;
    int threshold = 128;
    int turdSize = 0;
    double alphaMax = 1.0;
    ImageTransform transform;
    ImagePotrace tracer;
    // The loaded picture at full resolution, and its visible part at screen scale.
    QImage fullGreyImage;
    QImage viewImage;
    QImage adjustedImage;
    QImage traceSourceImage;
    // In pixels of the trace source image.
    QPainterPath tracedPath;
    // Where the whole picture lies at the current scale (may reach past the widget), the part inside the widget,
    // the region traced and the rubber band; all in widget coordinates.
    QRectF zoomedImageRect;
    QRectF visibleImageRect;
    QRectF traceRect;
    QRectF selectionRect;
    // Screen pixels per pixel of the full picture.
    double scale = 1.0;
};
