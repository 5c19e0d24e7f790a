// An OpenGL view drawn off the screen and shown as an image.
#include "offscreenglwidget.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QOpenGLPaintDevice>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QResizeEvent>
#include <algorithm>
#include <cmath>

#include "glsupport.h"
#include "lc_previewlog.h"

// Keeps a private OpenGL context on an offscreen surface and turns what a subclass's paintGL draws
// into an image the widget then paints. The context is made lazily by the first resize, paint or
// grab that needs it. From then on render() fits the framebuffer, calls paintGL, resolves the
// samples and reads the result into the picture. The stale flag links the two sides: a new
// framebuffer or a resize sets it, and a finished render() clears it.
OffscreenGLWidget::OffscreenGLWidget(QWidget* parent) : QWidget(parent), requested(QSurfaceFormat::defaultFormat())
{
    // Every pixel is the picture's: nothing under the view needs painting first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

OffscreenGLWidget::~OffscreenGLWidget()
{
    // The framebuffers go in the context they were made in.
    if (glContext && glContext->makeCurrent(surface.get())) {
        device.reset();
        resolved.reset();
        target.reset();
        glContext->doneCurrent();
    }
}

void OffscreenGLWidget::setFormat(const QSurfaceFormat& format) { requested = format; }

bool OffscreenGLWidget::isValid() const { return initialized && glContext && glContext->isValid(); }

QOpenGLContext* OffscreenGLWidget::context() const { return initialized ? glContext.get() : nullptr; }

void OffscreenGLWidget::makeCurrent()
{
    if (!initialized || !glContext->makeCurrent(surface.get()))
        return;
    // Making a context current does not choose a framebuffer, so the picture's own is bound here
    // for drawing done outside paintGL.
    bindTarget();
}

void OffscreenGLWidget::doneCurrent()
{
    if (glContext)
        glContext->doneCurrent();
}

void OffscreenGLWidget::bindTarget()
{
    if (target)
        target->bind();
}

QImage OffscreenGLWidget::grabFramebuffer()
{
    if (!render())
        return {};
    return picture;
}

QOpenGLPaintDevice* OffscreenGLWidget::paintTarget()
{
    if (!target)
        return nullptr;
    if (!device)
        device = std::make_unique<QOpenGLPaintDevice>();
    // The size is set again at each call because fitTarget() drops the device whenever it replaces
    // the framebuffer. With the pixel ratio set as well, a painter works in logical coordinates:
    // 300 pixels at ratio 1.5 are 200 units wide.
    device->setSize(target->size());
    device->setDevicePixelRatio(devicePixelRatioF());
    return device.get();
}

bool OffscreenGLWidget::initialize()
{
    if (initialized)
        return true;
    if (failed || !GLSupport::contextAvailable())
        return false;
    // The samples belong to the picture's framebuffer, not to the context's surface.
    QSurfaceFormat format = requested;
    format.setSamples(0);
    surface = std::make_unique<QOffscreenSurface>();
    surface->setFormat(format);
    surface->create();
    glContext = std::make_unique<QOpenGLContext>();
    glContext->setFormat(format);
    if (!glContext->create() || !glContext->makeCurrent(surface.get())) {
        qCWarning(lcPreview) << "an OpenGL view got no context";
        // Remembered so that later paints return at once instead of trying to create a context
        // every time.
        failed = true;
        glContext.reset();
        surface.reset();
        return false;
    }
    // Set before initializeGL runs, because makeCurrent() and context() do nothing useful until it
    // is true and a subclass may call them from there.
    initialized = true;
    fitTarget();
    bindTarget();
    initializeGL();
    const qreal ratio = devicePixelRatioF();
    // The first fitTarget() returns before setting a viewport or calling resizeGL, so both are
    // done here, after initializeGL. resizeGL gets logical units, hence the division by the ratio.
    glContext->functions()->glViewport(0, 0, target->width(), target->height());
    resizeGL(static_cast<int>(std::lround(target->width() / ratio)),
             static_cast<int>(std::lround(target->height() / ratio)));
    return true;
}

void OffscreenGLWidget::fitTarget()
{
    const qreal ratio = devicePixelRatioF();
    // At least one pixel each way, so a widget with no width or height still gets a framebuffer
    // that can be made.
    const QSize pixels(std::max(1, static_cast<int>(std::lround(width() * ratio))),
                       std::max(1, static_cast<int>(std::lround(height() * ratio))));
    if (target && target->size() == pixels)
        return;
    const bool first = !target;
    QOpenGLFramebufferObjectFormat format;
    format.setAttachment(QOpenGLFramebufferObject::CombinedDepthStencil);
    format.setSamples(std::max(0, requested.samples()));
    // The paint device and the resolved copy belong to the old size, so they go before the new
    // framebuffer is made. The context must already be current here, as both callers ensure.
    device.reset();
    resolved.reset();
    target = std::make_unique<QOpenGLFramebufferObject>(pixels, format);
    // Asks the framebuffer what it really got, since the driver may grant fewer samples than
    // requested. Without samples no second framebuffer is needed and the target is read directly.
    if (target->format().samples() > 0)
        resolved = std::make_unique<QOpenGLFramebufferObject>(pixels);
    stale = true;
    // The first size is handed over once initializeGL has run.
    if (first)
        return;
    bindTarget();
    glContext->functions()->glViewport(0, 0, pixels.width(), pixels.height());
    resizeGL(width(), height());
}

bool OffscreenGLWidget::render()
{
    if (!initialize() || !glContext->makeCurrent(surface.get()))
        return false;
    fitTarget();
    bindTarget();
    glContext->functions()->glViewport(0, 0, target->width(), target->height());
    paintGL();
    QOpenGLFramebufferObject* shown = target.get();
    if (resolved) {
        QOpenGLFramebufferObject::blitFramebuffer(resolved.get(), target.get());
        shown = resolved.get();
    }
    // Reads the single-sample copy when there is one. The image has device pixels, and the ratio
    // set next makes drawImage() show it at the widget's logical size.
    picture = shown->toImage();
    picture.setDevicePixelRatio(devicePixelRatioF());
    // Resolving and reading back can change the binding, so the target is bound again for whatever
    // draws next in this context.
    bindTarget();
    stale = false;
    emit frameSwapped();
    return true;
}

void OffscreenGLWidget::paintEvent(QPaintEvent* event)
{
    const qreal ratio = devicePixelRatioF();
    const QSize pixels(static_cast<int>(std::lround(width() * ratio)), static_cast<int>(std::lround(height() * ratio)));
    // QWidget::update() cannot be overridden: a paint of the whole view is the sign of a new picture asked for.
    if (stale || picture.size() != pixels || (QRegion(rect()) - event->region()).isEmpty())
        render();
    QPainter painter(this);
    if (picture.isNull()) {
        // The widget is declared opaque, so nobody else fills the background when no picture could
        // be drawn.
        painter.fillRect(event->rect(), palette().window());
        return;
    }
    painter.drawImage(QPoint(0, 0), picture);
}

void OffscreenGLWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    stale = true;
    // Sized as the screen-composed views are: initialised with their first size, resizeGL at once.
    if (size().isEmpty() || !initialize() || !glContext->makeCurrent(surface.get()))
        return;
    fitTarget();
}
