// The OpenGL view of a G-code toolpath in 3D.
#include "glgcodewidget.h"

#include <QEasingCurve>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QOpenGLFramebufferObject>
#include <QOpenGLPaintDevice>
#include <QOpenGLShaderProgram>
#include <QOpenGLTextureBlitter>
#include <QPainter>
#include <QSurfaceFormat>
#include <QTimerEvent>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "fludimension.h"
#include "glsupport.h"
#include "jobtimetext.h"
#include "lc_previewlog.h"
#include "rs_constants.h"
#include "rs_math.h"
#include "shaderdrawable.h"

#ifndef GL_PROGRAM_POINT_SIZE
// Some OpenGL headers, those for OpenGL ES among them, do not define these desktop enums; the
// numbers are the standard OpenGL values.
#define GL_PROGRAM_POINT_SIZE 0x8642
#endif
#ifndef GL_MULTISAMPLE
#define GL_MULTISAMPLE 0x809D
#endif

namespace {
// The frustum's near plane; the far plane is twice the eye distance.
constexpr float kViewNearPlane = 2.0f;
// The fit leaves this share of the view around the extent.
constexpr double kFitQuarter = 0.25;
constexpr double kFitGrowth = 1.3;
constexpr double kEmptySceneDistance = 200.0;
// The OpenGL version the view asks for, and what its shaders and buffers need.
constexpr int kRequestedMajor = 4;
constexpr int kRequestedMinor = 0;
constexpr int kNeededMajor = 2;
constexpr int kNeededMinor = 0;
const QColor kFrameColor(232, 232, 232);

// Overlay layout in logical pixels.
constexpr int kOverlayFontPixels = 13;
constexpr double kOverlayLeft = 10.0;
constexpr double kOverlayBottom = 60.0;
constexpr double kOverlayLineStep = 15.0;

QString fixed3(double value) { return QString::number(value, 'f', 3); }

// Smoothed lines blend into a clear picture with their coverage kept as its alpha (colours premultiplied), so
// that laying the picture over the scene gives what drawing them there would.
void blendIntoLayer(QOpenGLFunctions* gl)
{
    gl->glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}
float zeroIfNaN(float value) { return std::isnan(value) ? 0.0f : value; }
} // namespace

// A large drawable as drawn for one camera and look, kept between frames.
struct DrawableLayer {
    // Drawn into; multisampled when the view smooths by multisampling.
    std::unique_ptr<QOpenGLFramebufferObject> target;
    // The target resolved, when it is multisampled.
    std::unique_ptr<QOpenGLFramebufferObject> resolved;
    QSize size;
    // The count asked for, not the one the driver granted: comparing with the granted one would
    // rebuild the target every frame wherever the driver gives fewer.
    int samples = 0;
    // From here to generation: what the picture was drawn with. drawLayered compares these with
    // the current values to decide whether the picture still holds.
    QMatrix4x4 mvp;
    QMatrix4x4 mv;
    bool smooth = false;
    double lineWidth = 0.0;
    quint64 generation = 0;
    // False for a new target, whose pixels are undefined until the first full draw.
    bool drawn = false;

    // A multisampled framebuffer has no texture the blitter could sample, so the resolved copy
    // stands in for it. The target must exist by now.
    GLuint texture() const { return resolved ? resolved->texture() : target->texture(); }
};

GLGCodeWidget::GLGCodeWidget(QWidget* parent) : OffscreenGLWidget(parent)
{
    const double aspect = height() > 0 ? static_cast<double>(width()) / height() : 1.0;
    // A starting frustum; updateProjection replaces it, with a far plane that follows the eye
    // distance.
    projection.frustum(static_cast<float>(-0.5 * aspect), static_cast<float>(0.5 * aspect), -0.5f, 0.5f, kViewNearPlane,
                       200.0f);
    updateView();
    framesTimer.setSingleShot(true);
    connect(&framesTimer, &QTimer::timeout, this, &GLGCodeWidget::onFramesTimer);
    framesTimer.start(FramesTickMs);
    contentRepaint.setSingleShot(true);
    // Fires the repaint that scheduleContentRepaint put off. It goes to scheduleRepaint, so
    // repaints switched off in the meantime stay off.
    connect(&contentRepaint, &QTimer::timeout, this, &GLGCodeWidget::scheduleRepaint);
    // No samples unless multisampling is asked for: a multisampled window picture is cleared and resolved for
    // every frame, which a software renderer does on all of its cores.
    QSurfaceFormat surface = format();
    surface.setVersion(kRequestedMajor, kRequestedMinor);
    surface.setSamples(0);
    setFormat(surface);
    // initializeGL never comes without a context: the reason is known now.
    if (!GLSupport::contextAvailable())
        unsupported = GLSupport::noContextMessage();
}

// Framebuffers, blitter and shader program belong to the OpenGL context, so they are released
// while it is current. The drawables are not deleted here.
GLGCodeWidget::~GLGCodeWidget()
{
    makeCurrent();
    layers.clear();
    blitter.reset();
    delete program;
    program = nullptr;
    doneCurrent();
}

// Keeps the pointer without taking ownership. The order of adding is the drawing order, which
// decides what covers what when depth testing is off.
void GLGCodeWidget::addDrawable(ShaderDrawable* drawable)
{
    shapes.append(drawable);
    drawable->addView(this);
    scheduleRepaint();
}

// A request made while repaints are off is dropped, not remembered; setUpdatesEnabled asks for a
// frame itself to make up for it.
void GLGCodeWidget::scheduleRepaint()
{
    if (repaintsOn)
        update();
}

// Limits the frames caused by changing texts to about one per ContentFrameMs. If that were 100, a
// change 30 ms after a frame would start the timer for 70 ms, and further changes until then would
// join that frame.
void GLGCodeWidget::scheduleContentRepaint()
{
    if (!repaintsOn)
        return;
    // Before the first frame there is no time to measure from, so the wait counts as over and the
    // repaint is asked for at once.
    const qint64 since = sinceFrame.isValid() ? sinceFrame.elapsed() : ContentFrameMs;
    if (since >= ContentFrameMs)
        update();
    else if (!contentRepaint.isActive())
        contentRepaint.start(static_cast<int>(ContentFrameMs - since));
}

void GLGCodeWidget::updateExtremes(ShaderDrawable* drawable)
{
    const QVector3D low = drawable->getMinimumExtremes();
    const QVector3D high = drawable->getMaximumExtremes();
    // A single NaN would spread through the eye distance and the look-at point into both matrices,
    // so each NaN component becomes 0.
    extremeMin = QVector3D(zeroIfNaN(low.x()), zeroIfNaN(low.y()), zeroIfNaN(low.z()));
    extremeMax = QVector3D(zeroIfNaN(high.x()), zeroIfNaN(high.y()), zeroIfNaN(high.z()));
    extentSize = extremeMax - extremeMin;
}

// Null frames an empty scene. A turn under way stops where it is: the fit sets distance, look-at
// point, pan and zoom but leaves the angles alone.
void GLGCodeWidget::fitDrawable(ShaderDrawable* drawable)
{
    stopViewAnimation();
    fittedEmpty = drawable == nullptr;
    if (drawable)
        updateExtremes(drawable);
    else
        extremeMin = extremeMax = extentSize = QVector3D();
    // From now on resizeEvent frames the extent again at each new size, for as long as this flag
    // stays set.
    refitOnResize = true;
    frameExtremes();
}

void GLGCodeWidget::frameExtremes()
{
    if (!fittedEmpty) {
        const double aspect = height() > 0 ? static_cast<double>(width()) / height() : 1.0;
        const double h = (static_cast<double>(extremeMax.z()) - extremeMin.z()) / 2.0;
        // Distances at which the y extent fills the height and the x extent the width. For x 0 to
        // 100, y 0 to 50, z -10 to 0 and aspect 1: h is 5, a is 25 / 0.25 * 1.3 + 5 = 135, b is 50
        // / 0.25 * 1.3 + 5 = 265, and the larger one wins. Adding h keeps the upper face framed
        // when seen from above, as it is nearer to the eye by that much.
        const double a = extentSize.y() / 2.0 / kFitQuarter * kFitGrowth + h;
        const double b = extentSize.x() / 2.0 / kFitQuarter * kFitGrowth / aspect + h;
        eyeDistance = std::max(a, b);
        // An extent of a single point gives 0, which would put the eye on the look-at point and
        // leave the frustum without depth.
        if (eyeDistance == 0.0)
            eyeDistance = kEmptySceneDistance;
        // The centre of the extent in the view's axes: updateView turns the program's (x, y, z)
        // into (x, z, -y), so the height goes second and y goes third with its sign changed.
        lookAtPoint = QVector3D(static_cast<float>(extremeMin.x() + (extremeMax.x() - extremeMin.x()) / 2.0),
                                static_cast<float>(extremeMin.z() + h),
                                static_cast<float>(-(extremeMin.y() + (extremeMax.y() - extremeMin.y()) / 2.0)));
    } else {
        eyeDistance = kEmptySceneDistance;
        lookAtPoint = QVector3D();
    }
    panX = panY = 0.0;
    zoomFactor = 1.0;
    // Both matrices depend on eyeDistance, the projection through its far plane, so both are
    // rebuilt after it changes.
    updateProjection();
    updateView();
    scheduleRepaint();
}

void GLGCodeWidget::beginTurnTo(double xTarget, double yTarget)
{
    xRotTarget = xTarget;
    yRotTarget = yTarget;
    beginViewAnimation();
}

// With yRot at 300 the turn goes on to 360, 60 degrees, instead of back to 0, 300 degrees.
void GLGCodeWidget::setTopView() { beginTurnTo(90.0, yRot > 180.0 ? 360.0 : 0.0); }

void GLGCodeWidget::setFrontView() { beginTurnTo(0.0, yRot > 180.0 ? 360.0 : 0.0); }

// The short way round: past 270 the left side is at 450.
void GLGCodeWidget::setLeftView() { beginTurnTo(0.0, yRot > 270.0 ? 450.0 : 90.0); }

// 405 is 45 plus a full turn. yRot may stay above 360 after a turn; the tests in these setters
// work with such values, and the next drag normalizes the angle.
void GLGCodeWidget::setIsometricView() { beginTurnTo(45.0, yRot > 180.0 ? 405.0 : 45.0); }

// The turn starts from the angles of this moment, so a view chosen in the middle of another turn
// carries on without a jump.
void GLGCodeWidget::beginViewAnimation()
{
    xRotStored = xRot;
    yRotStored = yRot;
    animationFrame = 0;
    animating = true;
    repaintTimer.start(repaintInterval(), Qt::PreciseTimer, this);
}

void GLGCodeWidget::stopViewAnimation()
{
    animating = false;
    repaintTimer.stop();
}

void GLGCodeWidget::viewAnimation()
{
    // The turn lasts AnimationSeconds of ticks at the timer's rate. The measured rate would do only while the
    // view repainted continuously: after an idle second it is 0 and the turn would jump.
    const double t = animationFrame / (targetFps * AnimationSeconds);
    // Counted after use, so the first tick has t = 0. At 30 ticks for a whole turn, the 31st tick
    // reaches t = 1 and ends it.
    ++animationFrame;
    if (t >= 1.0)
        stopViewAnimation();
    // Capping t at 1 makes the curve return 1, so the last tick lands on the target angles
    // themselves.
    const double v = QEasingCurve(QEasingCurve::OutExpo).valueForProgress(std::min(t, 1.0));
    xRot = xRotStored + (xRotTarget - xRotStored) * v;
    yRot = yRotStored + (yRotTarget - yRotStored) * v;
    updateView();
}

void GLGCodeWidget::updateProjection()
{
    const double aspect = height() > 0 ? static_cast<double>(width()) / height() : 1.0;
    projection.setToIdentity();
    // The pan is a share of the window: panX = 0.1 shifts the frustum right by a tenth of its
    // width, so the scene moves left by a tenth. The eye stays where it is, and the whole picture
    // shifts evenly without changing perspective.
    projection.frustum(static_cast<float>((panX - 0.5) * aspect), static_cast<float>((panX + 0.5) * aspect),
                       static_cast<float>(panY - 0.5), static_cast<float>(panY + 0.5), kViewNearPlane,
                       static_cast<float>(2.0 * eyeDistance));
}

void GLGCodeWidget::updateView()
{
    view.setToIdentity();
    const double r = eyeDistance;
    const double x = RS_Math::deg2rad(xRot);
    const double y = RS_Math::deg2rad(yRot);
    // xRot is the elevation, yRot the azimuth. At 0 and 0 the eye sits on the +z side of the
    // look-at point, which is the program's -y side; xRot 90 puts it straight above.
    const QVector3D eye(static_cast<float>(r * std::cos(x) * std::sin(y) + lookAtPoint.x()),
                        static_cast<float>(r * std::sin(x) + lookAtPoint.y()),
                        static_cast<float>(r * std::cos(x) * std::cos(y) + lookAtPoint.z()));
    QVector3D up(0.0f, static_cast<float>(std::cos(x)), 0.0f);
    // Straight above or below, the azimuth decides which way is up.
    if (std::fabs(xRot) == MaxElevation) {
        // Looking straight down with yRot 0, up is (0, 0, -1), the program's +y. From below, the
        // half turn in p reverses it. Without a separate vector here, up would be parallel to the
        // line of sight and lookAt would have no direction to work with.
        const double p = xRot < 0.0 ? RS_Const::Pi : 0.0;
        up = QVector3D(static_cast<float>(-std::sin(y + p)), static_cast<float>(std::cos(x)),
                       static_cast<float>(-std::cos(y + p)));
    }
    view.lookAt(eye, lookAtPoint, up.normalized());
    // Matrix calls reach the vertices in reverse order: first the axis rotation below, then the
    // scaling about the look-at point, then the camera. Zooming therefore leaves that point fixed
    // and does not touch the eye distance or the far plane.
    view.translate(lookAtPoint);
    const float scale = static_cast<float>(zoomFactor);
    view.scale(scale, scale, scale);
    view.translate(-lookAtPoint);
    // The program's z axis up on screen, its y axis into the screen.
    view.rotate(-90.0f, 1.0f, 0.0f, 0.0f);
}

// Values below 1 are ignored because targetFps is a divisor in repaintInterval and in
// viewAnimation. A running timer is restarted to take the new interval.
void GLGCodeWidget::setFps(int value)
{
    if (value < 1)
        return;
    targetFps = value;
    if (repaintTimer.isActive())
        repaintTimer.start(repaintInterval(), Qt::PreciseTimer, this);
}

// An interval of 0 fires on each pass of the event loop. Otherwise the division is in whole
// milliseconds: 60 frames a second gives 16.
int GLGCodeWidget::repaintInterval() const { return vsync ? 0 : 1000 / targetFps; }

// Sets this view's own flag and does not call the QWidget function of the same name. Switching on
// asks for a frame, which shows whatever changed in between; switching off makes that request do
// nothing.
void GLGCodeWidget::setUpdatesEnabled(bool enable)
{
    repaintsOn = enable;
    scheduleRepaint();
}

void GLGCodeWidget::setSpendTime(qint64 seconds)
{
    if (seconds == spent)
        return;
    spent = seconds;
    scheduleContentRepaint();
}

void GLGCodeWidget::setEstimatedTime(qint64 seconds)
{
    if (seconds == estimated)
        return;
    estimated = seconds;
    scheduleContentRepaint();
}

namespace {
// Stores the value and tells whether it differed, so that setting the same value again costs no
// frame.
template <class T> bool changeTo(T& field, const T& value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}
} // namespace

void GLGCodeWidget::setParserStatus(const QString& status)
{
    if (changeTo(parserText, status))
        scheduleContentRepaint();
}

void GLGCodeWidget::setSpeedState(const QString& state)
{
    if (changeTo(speedText, state))
        scheduleContentRepaint();
}

void GLGCodeWidget::setPinState(const QString& state)
{
    if (changeTo(pinText, state))
        scheduleContentRepaint();
}

void GLGCodeWidget::setBufferState(const QString& state)
{
    if (changeTo(bufferText, state))
        scheduleContentRepaint();
}

// Looks go through scheduleRepaint, without the rate limit that the status texts have.
void GLGCodeWidget::setColorBackground(const QColor& color)
{
    if (changeTo(background, color))
        scheduleRepaint();
}

void GLGCodeWidget::setColorText(const QColor& color)
{
    if (changeTo(textColor, color))
        scheduleRepaint();
}

void GLGCodeWidget::setAntialiasing(bool on)
{
    if (changeTo(smooth, on))
        scheduleRepaint();
}

void GLGCodeWidget::setMsaa(bool on)
{
    if (!changeTo(multisample, on))
        return;
    // The window picture takes its samples when the view first shows.
    if (!isValid()) {
        QSurfaceFormat surface = format();
        surface.setSamples(on ? Samples : 0);
        setFormat(surface);
    }
    // Once the window is valid its sample count stays as it was, but the flag still matters: it
    // chooses the smoothing in paintScene and the sample count in drawLayered.
    scheduleRepaint();
}

void GLGCodeWidget::setZBuffer(bool on)
{
    if (changeTo(depthTest, on))
        scheduleRepaint();
}

// Brings an angle into 0 to 360 with both ends allowed: -30 becomes 330, 725 becomes 5, and 360
// stays 360.
double GLGCodeWidget::normalizeAngle(double angle)
{
    while (angle < 0.0)
        angle += 360.0;
    while (angle > 360.0)
        angle -= 360.0;
    return angle;
}

// Widening the first factor makes both products double, so large extents do not lose digits in
// float.
double GLGCodeWidget::calculateVolume(const QVector3D& size)
{
    return static_cast<double>(size.x()) * size.y() * size.z();
}

// Takes the frames that paintGL counted since the last tick and starts over; a tick without a
// frame shows 0.
void GLGCodeWidget::onFramesTimer()
{
    framesPerSecond = frames;
    frames = 0;
    framesTimer.start(FramesTickMs);
}

// Ticks of other timers belong to the base class and are passed on.
void GLGCodeWidget::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != repaintTimer.timerId()) {
        OffscreenGLWidget::timerEvent(event);
        return;
    }
    if (animating)
        viewAnimation();
    // Also after the tick that ended the turn: viewAnimation has then stopped the timer, and this
    // request is what shows the final angles.
    scheduleRepaint();
    if (!animating)
        repaintTimer.stop();
}

void GLGCodeWidget::initializeGL()
{
    initializeOpenGLFunctions();
    // Prepared to run more than once: what an earlier run made is dropped first, and the message
    // is cleared so that an old failure does not hide a working view.
    delete program;
    program = nullptr;
    layers.clear();
    blitter.reset();
    unsupported.clear();
    QOpenGLContext* current = context();
    // Shaders in the compatibility dialect and vertex buffers: OpenGL 2.0 or OpenGL ES 2.0.
    const bool enough = current && current->isValid()
        && (current->isOpenGLES() || GLSupport::hasVersion(current, kNeededMajor, kNeededMinor));
    if (!enough) {
        // Returning with program null is enough: paintScene then just clears the picture and
        // paintGL shows this message in place of the overlay.
        unsupported = GLSupport::missingMessage(QStringLiteral("OpenGL 2.0"), current);
        qCWarning(lcPreview) << "G-code view:" << unsupported;
        return;
    }
    // Becomes program only once it is linked, so a program that is not null can be used for
    // drawing.
    auto* built = new QOpenGLShaderProgram();
    const bool linked =
        built->addShaderFromSourceFile(QOpenGLShader::Vertex, QStringLiteral(":/res/shader/vshader.glsl"))
        && built->addShaderFromSourceFile(QOpenGLShader::Fragment, QStringLiteral(":/res/shader/fshader.glsl"))
        && built->link();
    if (!linked) {
        unsupported = GLSupport::shaderMessage(built->log());
        qCWarning(lcPreview) << "G-code view shaders:" << built->log();
        delete built;
        return;
    }
    program = built;
    // Without framebuffer objects or the blitter every frame draws everything.
    if (QOpenGLFramebufferObject::hasOpenGLFramebufferObjects()) {
        blitter = std::make_unique<QOpenGLTextureBlitter>();
        if (!blitter->create())
            blitter.reset();
    }
}

void GLGCodeWidget::resizeEvent(QResizeEvent* event)
{
    // Framed before the base paints at the new size, so that the first frame at it is already the framed one.
    if (refitOnResize)
        frameExtremes();
    OffscreenGLWidget::resizeEvent(event);
}

void GLGCodeWidget::resizeGL(int w, int h)
{
    const qreal ratio = devicePixelRatioF();
    // The viewport is in device pixels: 800 logical pixels at a ratio of 1.5 make 1200.
    glViewport(0, 0, static_cast<int>(w * ratio), static_cast<int>(h * ratio));
    updateProjection();
    emit resized();
}

void GLGCodeWidget::paintScene()
{
    const qreal ratio = devicePixelRatioF();
    glViewport(0, 0, static_cast<int>(width() * ratio), static_cast<int>(height() * ratio));
    glClearColor(static_cast<float>(background.redF()), static_cast<float>(background.greenF()),
                 static_cast<float>(background.blueF()), 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    drawnVertices = 0;
    if (!program)
        return;
    // OpenGL ES has no such switches; enabling them there would raise an OpenGL error.
    const bool desktop = !context()->isOpenGLES();
    if (desktop)
        glEnable(GL_PROGRAM_POINT_SIZE);
    if (smooth && desktop) {
        if (multisample) {
            glEnable(GL_MULTISAMPLE);
        } else {
            // Line smoothing puts the coverage of a pixel into its alpha, so it shows only with
            // blending on. Multisampling, the other branch, needs no blending.
            glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
            glHint(GL_POINT_SMOOTH_HINT, GL_NICEST);
            glEnable(GL_LINE_SMOOTH);
            glEnable(GL_POINT_SMOOTH);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glEnable(GL_BLEND);
        }
    }
    if (depthTest)
        glEnable(GL_DEPTH_TEST);
    if (program->bind()) {
        program->setUniformValue("mvp_matrix", projection * view);
        program->setUniformValue("mv_matrix", view);
        // All geometry is brought up to date before anything is drawn, so the vertex counts and
        // generations read in the second pass are current.
        for (ShaderDrawable* drawable : std::as_const(shapes)) {
            if (drawable->needsUpdateGeometry())
                drawable->updateGeometry(program);
        }
        const bool layered = layersUsable();
        for (ShaderDrawable* drawable : std::as_const(shapes)) {
            if (!drawable->visible())
                continue;
            if (layered && drawable->getVertexCount() >= LayerVertices)
                drawLayered(drawable);
            else
                drawable->draw(program);
            drawnVertices += drawable->getVertexCount();
        }
        program->release();
    }
    // The painter draws the overlay in the same context afterwards and must not inherit the
    // scene's switches.
    glDisable(GL_DEPTH_TEST);
    if (desktop) {
        glDisable(GL_MULTISAMPLE);
        glDisable(GL_LINE_SMOOTH);
        glDisable(GL_POINT_SMOOTH);
        glDisable(GL_PROGRAM_POINT_SIZE);
    }
    glDisable(GL_BLEND);
}

// Pictures cannot keep depth across drawables: with depth testing every frame draws everything.
bool GLGCodeWidget::layersUsable() const { return blitter && !depthTest; }

// Draws the drawable into its kept picture if that is out of date, then lays the picture over the
// scene. While camera, look and geometry stay the same, a frame costs a single textured rectangle.
// Expects program bound with its matrices set, and leaves it bound.
void GLGCodeWidget::drawLayered(ShaderDrawable* drawable)
{
    std::unique_ptr<DrawableLayer>& layer = layers[drawable];
    if (!layer)
        layer = std::make_unique<DrawableLayer>();
    const qreal ratio = devicePixelRatioF();
    const QSize pixels(static_cast<int>(width() * ratio), static_cast<int>(height() * ratio));
    // Smoothed by multisampling also without it asked for: smoothing a million lines one at a time takes a
    // software renderer seconds, multisampling spreads them over its cores.
    const int samples = smooth ? (multisample ? Samples : LayerSamples) : 0;
    if (!layer->target || layer->size != pixels || layer->samples != samples) {
        QOpenGLFramebufferObjectFormat targetFormat;
        targetFormat.setSamples(samples);
        layer->target = std::make_unique<QOpenGLFramebufferObject>(pixels, targetFormat);
        layer->resolved.reset();
        // Asks what was granted, not what was requested: a driver without multisampling gives 0,
        // and the target's own texture is then used directly.
        if (layer->target->format().samples() > 0)
            layer->resolved = std::make_unique<QOpenGLFramebufferObject>(pixels);
        layer->size = pixels;
        layer->samples = samples;
        layer->drawn = false;
    }
    const QMatrix4x4 mvp = projection * view;
    const bool sameLook = layer->drawn && layer->mvp == mvp && layer->mv == view && layer->smooth == smooth
        && layer->lineWidth == drawable->lineWidth();
    const quint64 generation = drawable->geometryGeneration();
    // One patch since the picture was drawn: only its vertices are drawn again, over the rest as they were.
    const bool patch = sameLook && generation == layer->generation + 1 && drawable->lastChangeWasPatch();
    // A patch can be drawn alone when it is the single change since the picture. With the picture
    // at generation 7 and the drawable at 8, the patched ranges suffice; at 9 an earlier change
    // would be missed, so everything is drawn again.
    const bool redraw = !sameLook || (generation != layer->generation && !patch);
    if (redraw || patch) {
        layer->target->bind();
        glViewport(0, 0, pixels.width(), pixels.height());
        // Without a multisampled picture (none to be had) the lines are smoothed one by one as in the scene.
        const bool sampled = layer->resolved != nullptr;
        const bool desktop = !context()->isOpenGLES();
        if (smooth && !sampled)
            blendIntoLayer(this);
        if (sampled && desktop) {
            glDisable(GL_LINE_SMOOTH);
            glDisable(GL_POINT_SMOOTH);
            glDisable(GL_BLEND);
            glEnable(GL_MULTISAMPLE);
        }
        if (redraw) {
            // Cleared to transparent, so that the scene beneath shows wherever the drawable has no
            // lines.
            glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
            glClear(GL_COLOR_BUFFER_BIT);
            drawable->draw(program);
        } else {
            drawable->drawRanges(program, drawable->patchedRanges());
        }
        // Puts back the line smoothing that paintScene had on, for the drawables that follow.
        // Blending is settled after the picture is laid down.
        if (sampled && desktop && smooth && !multisample) {
            glDisable(GL_MULTISAMPLE);
            glEnable(GL_LINE_SMOOTH);
            glEnable(GL_POINT_SMOOTH);
        }
        bindTarget();
        if (layer->resolved)
            QOpenGLFramebufferObject::blitFramebuffer(layer->resolved.get(), layer->target.get());
        layer->mvp = mvp;
        layer->mv = view;
        layer->smooth = smooth;
        layer->lineWidth = drawable->lineWidth();
        layer->generation = generation;
        layer->drawn = true;
    }
    glViewport(0, 0, pixels.width(), pixels.height());
    // The picture over what is drawn so far; then the scene's own blending again.
    glEnable(GL_BLEND);
    // The picture's colours already carry their alpha, so they are added as they are. A white line
    // covering half a pixel is stored as 0.5 with alpha 0.5: over black it gives 0.5, over white
    // 0.5 + 0.5 = 1.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    blitter->bind();
    // The identity matrix spreads the texture over the whole viewport; framebuffer textures start
    // with their bottom row.
    blitter->blit(layer->texture(), QMatrix4x4(), QOpenGLTextureBlitter::OriginBottomLeft);
    blitter->release();
    if (smooth && !multisample)
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    else
        glDisable(GL_BLEND);
    // The blitter used a shader of its own. The matrices set in paintScene are kept by the
    // program, so binding it again is enough for the next drawable.
    program->bind();
}

void GLGCodeWidget::paintGL()
{
    // The start of the frame, from which scheduleContentRepaint measures its wait.
    sinceFrame.start();
    QPainter painter(paintTarget());
    // Raw OpenGL calls in the middle of a QPainter session have to stand between
    // beginNativePainting and endNativePainting, or the painter's own state would be out of step.
    painter.beginNativePainting();
    paintScene();
    painter.endNativePainting();
    if (unsupported.isEmpty())
        paintOverlay(painter);
    else
        paintUnsupported(painter);
    painter.setPen(kFrameColor);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRect(QPoint(1, 0), QPoint(width() - 1, height() - 2)));
    ++frames;
}

void GLGCodeWidget::paintUnsupported(QPainter& painter)
{
    // The cleared colour under a text that stays readable when the owner set none.
    const QColor ground = background.isValid() ? background : QColor(Qt::black);
    // Without a text colour, the ground's grey level decides: below 128 gives white text,
    // otherwise black.
    const QColor text = textColor.isValid() ? textColor : (qGray(ground.rgb()) < 128 ? Qt::white : Qt::black);
    GLSupport::paintMessage(painter, rect(), unsupported, ground, text);
}

void GLGCodeWidget::paintOverlay(QPainter& painter)
{
    const double r = FluDimension::getInstance()->getLogicPixelRatio();
    QFont font;
    font.setPixelSize(static_cast<int>(kOverlayFontPixels * r));
    painter.setFont(font);
    painter.setPen(textColor);
    const int x = static_cast<int>(kOverlayLeft * r);
    const double y0 = height() - kOverlayBottom * r;
    const double step = kOverlayLineStep * r;
    // Baselines counted down from kOverlayBottom above the lower edge: at height 600 and ratio 1
    // they are 540, 555, 570 and 585.
    auto line = [&](int i) { return static_cast<int>(y0 + i * step); };
    painter.drawText(x, line(0), QStringLiteral("X: %1 ... %2").arg(fixed3(extremeMin.x()), fixed3(extremeMax.x())));
    painter.drawText(x, line(1), QStringLiteral("Y: %1 ... %2").arg(fixed3(extremeMin.y()), fixed3(extremeMax.y())));
    painter.drawText(x, line(2), QStringLiteral("Z: %1 ... %2").arg(fixed3(extremeMin.z()), fixed3(extremeMax.z())));
    painter.drawText(
        x, line(3),
        QStringLiteral("%1 / %2 / %3").arg(fixed3(extentSize.x()), fixed3(extentSize.y()), fixed3(extentSize.z())));

    const QFontMetrics metrics(font);
    const int lineHeight = metrics.height();
    const int top = static_cast<int>(kOverlayLeft * r);
    painter.drawText(x, lineHeight + top, parserText);
    painter.drawText(x, 2 * lineHeight + top, speedText);
    painter.drawText(x, 3 * lineHeight + top, pinText);

    const int right = static_cast<int>(kOverlayLeft * r);
    auto rightAligned = [&](int y, const QString& text) {
        painter.drawText(static_cast<int>(width() - metrics.horizontalAdvance(text) - right), y, text);
    };
    rightAligned(line(0),
                 JobTimeText::fromSeconds(spent) + QStringLiteral(" / ") + JobTimeText::fromSeconds(estimated));
    rightAligned(line(1), bufferText);
    rightAligned(line(2), tr("Vertices: %1").arg(drawnVertices));
    rightAligned(line(3), QStringLiteral("FPS: %1").arg(framesPerSecond));
}

// Remembers where the drag began. Each move is worked out from these values and the whole distance
// since, so rounding does not add up from event to event.
void GLGCodeWidget::mousePressEvent(QMouseEvent* event)
{
    lastPosition = event->position().toPoint();
    xLastRot = xRot;
    yLastRot = yRot;
    xLastPan = panX;
    yLastPan = panY;
}

void GLGCodeWidget::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    const double dx = at.x() - lastPosition.x();
    const double dy = at.y() - lastPosition.y();
    const Qt::MouseButtons buttons = event->buttons();
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    bool changed = false;
    if ((buttons & Qt::LeftButton) || ((buttons & Qt::MiddleButton) && !shift)) {
        stopViewAnimation();
        // With yLastRot at 10, a drag of 40 pixels to the right at half a degree per pixel gives
        // -10, which becomes 350. The elevation is clamped instead, so the view cannot tip over
        // the top.
        yRot = normalizeAngle(yLastRot - dx * DragDegreesPerPixel);
        xRot = std::clamp(xLastRot + dy * DragDegreesPerPixel, -MaxElevation, MaxElevation);
        updateView();
        emit rotationChanged();
        changed = true;
    }
    if ((buttons & Qt::RightButton) || ((buttons & Qt::MiddleButton) && shift)) {
        // Dragging across the full width changes panX by 1, one frustum width, so the scene keeps
        // up with the pointer. The signs differ because widget y grows downwards.
        panX = xLastPan - dx / width();
        panY = yLastPan + dy / height();
        updateProjection();
        changed = true;
    }
    if (changed) {
        cameraMovedByUser();
        scheduleRepaint();
    }
}

void GLGCodeWidget::wheelEvent(QWheelEvent* event)
{
    const int delta = event->angleDelta().y();
    if (delta != 0)
        cameraMovedByUser();
    const double x = event->position().x();
    const double y = event->position().y();
    const double w = width();
    const double h = height();
    // Shifts the pan so that the point under the pointer stays there, exactly so at the depth of
    // the look-at point. Zooming in by 1.1 with the pointer at three quarters of the width and
    // panX 0 gives k = -0.1 and panX = 0.025; the point moves out to 0.275, and less 0.025 it is
    // at 0.25 again.
    auto zoomAbout = [&](double k) {
        panX -= (x / w - 0.5 + panX) * k;
        panY += (y / h - 0.5 - panY) * k;
    };
    // The limit is checked before the step, so the factor may end up past it by less than one
    // step. At the limit neither pan nor zoom changes.
    if (delta < 0 && zoomFactor > MinZoom) {
        zoomAbout(1.0 - 1.0 / WheelZoom);
        zoomFactor /= WheelZoom;
    } else if (delta > 0 && zoomFactor < MaxZoom) {
        zoomAbout(1.0 - WheelZoom);
        zoomFactor *= WheelZoom;
    }
    updateProjection();
    updateView();
    scheduleRepaint();
}
