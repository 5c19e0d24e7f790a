// Live preview of the image trace: the picture in grey, adjusted, with its potrace outline drawn over it; the wheel
// zooms about the cursor and a dragged rectangle traces only that part.
#pragma once

#include <QImage>
#include <QPainterPath>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QWidget>

#include <memory>

class ImageTraceViewPrivate;

class ImageTraceView : public QWidget {
    Q_OBJECT
public:
    explicit ImageTraceView(QWidget* parent = nullptr);
    ~ImageTraceView() override;

    // Loads the picture and fits it into the view as it is sized now; a file that does not load changes nothing.
    void setOriginalPath(const QString& path);
    // The setters only store: adjustImage() and potraceImage() apply them.
    // Brightness slider: 100 leaves the picture as it is.
    void setBright(int value);
    // Contrast in percent.
    void setContrast(int value);
    // Width of the band next to white that is lightened.
    void setWhiten(int value);
    // Grey levels below it are traced.
    void setThreshold(int value);
    // Speckles of up to this many pixels are not traced.
    void setTurdSize(int value);
    void setAlphaMax(double value);
    // Applies brightness, contrast and whiten to the picture as shown.
    void adjustImage();
    // Traces the adjusted picture within the trace rectangle.
    void potraceImage();

    // The picture laid over white, as 8-bit grey.
    static QImage grayScale(const QImage& image);
    // The largest size of the image's proportions that fits target; invalid for an empty size.
    static QSize calculateResizeToFit(const QSize& image, const QSize& target);

    // What the view shows: where the picture lies in the widget, the traced region and outline, and screen
    // pixels per picture pixel.
    QRectF visibleImageRect() const;
    QRectF traceRect() const;
    QRectF selectionRect() const;
    QPainterPath tracedPath() const;
    QImage adjustedImage() const;
    double scale() const;

    // Each wheel step zooms by this factor.
    static constexpr double ZoomStep = 1.137;
    // Zooming stops when a picture pixel would be wider than this many screen pixels.
    static constexpr double MaxScale = 64.0;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    std::unique_ptr<ImageTraceViewPrivate> d;
};
