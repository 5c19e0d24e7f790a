// Live preview of the image trace: the picture in grey, adjusted, with its potrace outline drawn over it; the wheel
// zooms about the cursor and a dragged rectangle traces only that part.
#include "imagetraceview.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

#include "imagetraceviewprivate.h"

namespace {

// The picture underneath is grey, so a saturated magenta stays distinct from it at every grey
// level.
const QColor OutlineColour(255, 0, 255);
const QColor SelectionColour(248, 120, 120);
const QColor HandleColour(120, 120, 120);
// Corner handles of the selection: 6 pixels square about the corner.
constexpr int HandleOffset = 3;
// Twice HandleOffset, which centres the square on its corner; change the two together.
constexpr int HandleSize = 6;

// Mouse positions can be fractional. Rounding them lets mouseReleaseEvent() compare press and
// release with ==, and puts the rubber band on pixel edges.
QPointF wholePixels(const QPointF& p) { return QPointF(qRound(p.x()), qRound(p.y())); }

} // namespace

// With tracking off, Qt sends move events only while a button is held, so mouseMoveEvent() can
// stretch the rubber band without testing for a button.
void ImageTraceViewPrivate::setupUi() { q_ptr->setMouseTracking(false); }

// The workers' results come back through these two connections; nothing else writes tracedPath
// from the tracer or adjustedImage from the transform. They must exist before the first
// adjustImage() or potraceImage().
void ImageTraceViewPrivate::createConnections()
{
    QObject::connect(&transform, &ImageTransform::notify, q_ptr, [this] { onTransformed(); });
    QObject::connect(&tracer, &ImagePotrace::notify, q_ptr, [this] { onTraced(); });
}

// Both rectangles are in widget coordinates and the adjusted picture is drawn unscaled at
// visibleImageRect's corner, so the difference of the corners is a pixel position in it. With the
// picture's left at 40 and the trace rectangle's left at 100, the crop starts at column 60.
QImage ImageTraceViewPrivate::cropToTraceRect() const
{
    const QRect crop(static_cast<int>(traceRect.left() - visibleImageRect.left()),
                     static_cast<int>(traceRect.top() - visibleImageRect.top()), static_cast<int>(traceRect.width()),
                     static_cast<int>(traceRect.height()));
    // QImage::copy() of an empty rectangle would hand back the whole picture, traced then at the wrong place.
    return crop.isEmpty() ? QImage() : adjustedImage.copy(crop);
}

// The crop has to be taken anew, since the old trace source still shows the previous settings. No
// trace is started here; callers follow up with potraceImage().
void ImageTraceViewPrivate::onTransformed()
{
    adjustedImage = transform.getImage();
    traceSourceImage = cropToTraceRect();
    q_ptr->update();
}

// The path counts from the corner of the traced crop, not from the widget's; paintEvent() moves it
// into place.
void ImageTraceViewPrivate::onTraced()
{
    tracedPath = tracer.getPath();
    q_ptr->update();
}

ImageTraceView::ImageTraceView(QWidget* parent) : QWidget(parent), d(std::make_unique<ImageTraceViewPrivate>(this))
{
    d->setupUi();
    d->createConnections();
}

ImageTraceView::~ImageTraceView() = default;

// Each pixel is weighted 0.299, 0.587 and 0.114 for red, green and blue. Opaque pure red gives
// 0.299 * 255 = 76.245, stored as 76. A null image has no rows and yields a null result.
QImage ImageTraceView::grayScale(const QImage& image)
{
    // Non-premultiplied ARGB reads as QImage::pixel() does, for any source format.
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    QImage grey(image.size(), QImage::Format_Grayscale8);
    for (int y = 0; y < argb.height(); ++y) {
        // Rows are fetched one at a time because an 8-bit image pads its rows to four bytes, so
        // the pixels are not contiguous across rows.
        const auto* in = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        uchar* out = grey.scanLine(y);
        for (int x = 0; x < argb.width(); ++x) {
            // Laid over white.
            const double a = qAlpha(in[x]) / 255.0;
            // Fractions are cut off here for the channel and again for the weighted sum. Rounding
            // instead would raise some levels by one and move pixels across the trace threshold.
            auto overWhite = [a](int c) { return std::trunc(c * a + (1.0 - a) * 255.0); };
            const double level = std::trunc(0.299 * overWhite(qRed(in[x])) + 0.587 * overWhite(qGreen(in[x]))
                                            + 0.114 * overWhite(qBlue(in[x])));
            out[x] = static_cast<uchar>(std::clamp(level, 0.0, 255.0));
        }
    }
    return grey;
}

// The smaller of the two side ratios is used so that neither side overflows. 2000 x 1000 into 500
// x 400 gives ratios 0.25 and 0.4, hence 500 x 250. Small pictures are enlarged by the same rule.
QSize ImageTraceView::calculateResizeToFit(const QSize& image, const QSize& target)
{
    // Also keeps the divisions below from dividing by zero.
    if (image.isEmpty() || target.isEmpty()) {
        return QSize();
    }
    const double k = std::min(double(target.width()) / image.width(), double(target.height()) / image.height());
    return QSize(qRound(k * image.width()), qRound(k * image.height()));
}

// Resets the images, rectangles and scale together, since they describe one another. It neither
// adjusts nor traces: call adjustImage() and then potraceImage() afterwards to apply the settings.
void ImageTraceView::setOriginalPath(const QString& path)
{
    const QImage loaded(path);
    if (loaded.isNull()) {
        return;
    }
    d->fullGreyImage = grayScale(loaded.convertToFormat(QImage::Format_RGBA8888));
    const QSize fitted = calculateResizeToFit(d->fullGreyImage.size(), size());
    d->viewImage =
        fitted.isValid() ? d->fullGreyImage.scaled(fitted, Qt::IgnoreAspectRatio, Qt::FastTransformation) : QImage();
    // Until the transform reports back, the unadjusted picture serves both for painting and as the
    // trace source.
    d->adjustedImage = d->viewImage;
    d->traceSourceImage = d->viewImage;
    // Integer halves put the picture on a whole pixel: a 500 wide picture in an 801 wide view
    // starts at 150.
    const int left = (width() - d->viewImage.width()) / 2;
    const int top = (height() - d->viewImage.height()) / 2;
    d->zoomedImageRect = QRectF(left, top, d->viewImage.width(), d->viewImage.height());
    d->visibleImageRect = d->zoomedImageRect;
    d->traceRect = d->zoomedImageRect;
    // Taken from the rounded width actually shown. It becomes 0 when the view has no size yet,
    // which wheelEvent() tests for.
    d->scale = double(d->viewImage.width()) / d->fullGreyImage.width();
}

void ImageTraceView::setBright(int value) { d->brightness = value; }

void ImageTraceView::setContrast(int value) { d->contrast = value; }

void ImageTraceView::setWhiten(int value) { d->whiten = value; }

void ImageTraceView::setThreshold(int value) { d->threshold = value; }

void ImageTraceView::setTurdSize(int value) { d->turdSize = value; }

void ImageTraceView::setAlphaMax(double value) { d->alphaMax = value; }

// Starts from viewImage and not from the last adjusted picture, so repeated calls do not pile one
// adjustment on another.
void ImageTraceView::adjustImage()
{
    d->transform.setImage(d->viewImage);
    // The slider's neutral 100 becomes 0 and 130 becomes +30, while for contrast 100 percent
    // becomes a factor of 1.0.
    d->transform.setBright(static_cast<float>(d->brightness - 100));
    d->transform.setContrast(static_cast<float>(d->contrast / 100.0));
    d->transform.setWhiten(static_cast<float>(d->whiten));
    d->transform.run();
}

void ImageTraceView::potraceImage()
{
    // The tracer is handed a pointer to the member, not to a temporary, so the image it points at
    // lives as long as the view.
    d->tracer.setImage(&d->traceSourceImage);
    d->tracer.setThreshold(d->threshold);
    d->tracer.setTurdSize(d->turdSize);
    d->tracer.setAlphaMax(d->alphaMax);
    d->tracer.run();
}

QRectF ImageTraceView::visibleImageRect() const { return d->visibleImageRect; }

QRectF ImageTraceView::traceRect() const { return d->traceRect; }

QRectF ImageTraceView::selectionRect() const { return d->selectionRect; }

QPainterPath ImageTraceView::tracedPath() const { return d->tracedPath; }

QImage ImageTraceView::adjustedImage() const { return d->adjustedImage; }

double ImageTraceView::scale() const { return d->scale; }

// Moves only the top left corner; the opposite one keeps its old place until a move or the release
// sets it. No repaint is asked for, so a plain press leaves the display alone.
void ImageTraceView::mousePressEvent(QMouseEvent* event)
{
    d->selectionRect.setTopLeft(wholePixels(event->position()));
}

void ImageTraceView::mouseMoveEvent(QMouseEvent* event)
{
    // Dragging up or left makes the width or height negative here; the release puts that right.
    d->selectionRect.setBottomRight(wholePixels(event->position()));
    update();
}

void ImageTraceView::mouseReleaseEvent(QMouseEvent* event)
{
    const QPointF release = wholePixels(event->position());
    // A release in the column or row of the press also counts as a click, because a rectangle
    // without width or height holds nothing to trace.
    if (release.x() == d->selectionRect.left() || release.y() == d->selectionRect.top()) {
        // A click: back to the whole visible picture.
        d->selectionRect = QRectF();
        update();
        // Tracing is repeated only if a smaller region, or none, was traced before.
        if (d->traceRect != d->visibleImageRect) {
            d->traceSourceImage = d->adjustedImage.copy();
            d->traceRect = d->visibleImageRect;
            potraceImage();
        }
        return;
    }
    // The release ends the drag even when no move reached the view before it.
    d->selectionRect.setBottomRight(release);
    // A press at (200, 150) released at (120, 90) becomes a rectangle from (120, 90), 80 wide and
    // 60 high. The comparisons below need its edges in this order.
    d->selectionRect = d->selectionRect.normalized();
    const QRectF& s = d->selectionRect;
    const QRectF& v = d->visibleImageRect;
    // The drag missed the picture, so the outline goes and the trace rectangle becomes empty, from
    // which cropToTraceRect() makes a null image. The rubber band itself stays visible.
    if (s.left() > v.right() || s.right() < v.left() || s.top() > v.bottom() || s.bottom() < v.top()) {
        d->tracedPath = QPainterPath();
        d->traceRect = QRectF();
        update();
        return;
    }
    // traceRect is set first, as cropToTraceRect() reads it. Whatever part of the drag lies beyond
    // the picture is cut off.
    d->traceRect = s.intersected(v);
    d->traceSourceImage = d->cropToTraceRect();
    potraceImage();
}

// Works in a fixed order: new scale, where the whole picture then lies, the part of it inside the
// widget, the pixels for that part, and finally a new adjustment and trace.
void ImageTraceView::wheelEvent(QWheelEvent* event)
{
    if (d->fullGreyImage.isNull() || !(d->scale > 0.0)) {
        return;
    }
    // Only the sign of the turn counts; its size does not change the step.
    const double f = event->angleDelta().y() > 0 ? ZoomStep : 1.0 / ZoomStep;
    const double newScale = d->scale * f;
    // Neither smaller than one screen pixel nor pixels blown up without end.
    const double smallestSide = std::min(d->fullGreyImage.width(), d->fullGreyImage.height());
    // Each limit is tested only in its own direction, so a scale already past one can still come
    // back. A 100 pixel side at scale 0.0105 would shrink to about 0.92 pixels, so that step is
    // ignored.
    if ((f > 1.0 && newScale > MaxScale) || (f < 1.0 && newScale * smallestSide < 1.0)) {
        return;
    }
    d->scale = newScale;
    const QPointF p = event->position();
    // Scaling the distance from cursor to corner keeps the picture point under the cursor in
    // place. Cursor at 300, left edge at 100, factor 1.137: the new left edge is 300 - 227.4 =
    // 72.6.
    d->zoomedImageRect = QRectF(p - (p - d->zoomedImageRect.topLeft()) * f, d->zoomedImageRect.size() * f);

    const QRectF& z = d->zoomedImageRect;
    const double w = width();
    const double h = height();
    // When the picture lies wholly outside, both edges clamp to the same border and the rectangle
    // is empty.
    d->visibleImageRect = QRectF(QPointF(std::clamp(z.left(), 0.0, w), std::clamp(z.top(), 0.0, h)),
                                 QPointF(std::clamp(z.right(), 0.0, w), std::clamp(z.bottom(), 0.0, h)));

    // The region of the full picture now visible, sampled afresh at the new scale.
    const QRectF& v = d->visibleImageRect;
    // Widget distances divided by the scale are pixels of the full picture: a left edge at -200
    // with scale 2 skips 100 columns.
    const double fx = (v.left() - z.left()) / d->scale;
    const double fy = (v.top() - z.top()) / d->scale;
    const int x = qRound(fx);
    const int y = qRound(fy);
    // Half of what rounding the start cut off is added to the size. A start of 10.4 becomes 10, so
    // a width of 300.4 counts as 300.6 and 301 columns are taken instead of 300.
    const int sourceWidth = qRound(v.width() / d->scale + (fx - x) * 0.5);
    const int sourceHeight = qRound(v.height() / d->scale + (fy - y) * 0.5);
    // Cutting out before scaling keeps the image near the widget's size even at a high zoom, where
    // scaling the whole picture first would need far more memory.
    d->viewImage = d->fullGreyImage.copy(x, y, sourceWidth, sourceHeight)
                       .scaled(static_cast<int>(d->scale * sourceWidth), static_cast<int>(d->scale * sourceHeight),
                               Qt::IgnoreAspectRatio, Qt::FastTransformation);

    d->traceRect = d->visibleImageRect;
    d->selectionRect = QRectF();
    // The adjustment goes first because the trace source is cut from the picture it delivers.
    adjustImage();
    potraceImage();
}

void ImageTraceView::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    if (!d->adjustedImage.isNull()) {
        painter.drawImage(d->visibleImageRect.topLeft(), d->adjustedImage);
    }
    if (!d->tracedPath.isEmpty()) {
        // The shift and the antialiasing are for the outline alone; without save and restore the
        // rubber band below would be displaced as well.
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.translate(d->traceRect.topLeft());
        painter.setPen(QPen(OutlineColour, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(d->tracedPath);
        painter.restore();
    }
    const QRectF& s = d->selectionRect;
    // isEmpty() would be true for the negative sizes of a drag up or left, hiding the rubber band
    // until the release.
    if (s.width() != 0 || s.height() != 0) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(SelectionColour);
        painter.drawRect(s);
        painter.setPen(HandleColour);
        for (const QPointF& corner : {s.topLeft(), s.topRight(), s.bottomLeft(), s.bottomRight()}) {
            painter.drawRect(QRect(static_cast<int>(corner.x() - HandleOffset),
                                   static_cast<int>(corner.y() - HandleOffset), HandleSize, HandleSize));
        }
    }
}
