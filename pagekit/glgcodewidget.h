// The OpenGL view of a G-code toolpath in 3D: an orbit camera around a look-at point with pan, zoom about the
// cursor and animated view presets, the drawables its owner adds (not owned), and a text overlay with the
// program's extent, the vertex count, the frame rate and the job times. It repaints when something it shows
// changes and while a view preset turns, never on an idle timer; a large drawable is kept as a picture between
// frames, into which only the segments a running job recolours are drawn again.
#pragma once

#include <QBasicTimer>
#include <QElapsedTimer>
#include <QColor>
#include <QList>
#include <QMatrix4x4>
#include <QOpenGLFunctions>
#include <QPoint>
#include <QString>
#include <QTimer>
#include <QVector3D>
#include <map>
#include <memory>

#include "offscreenglwidget.h"

class QOpenGLShaderProgram;
class QOpenGLTextureBlitter;
class ShaderDrawable;
struct DrawableLayer;

class GLGCodeWidget : public OffscreenGLWidget, protected QOpenGLFunctions {
    Q_OBJECT
public:
    explicit GLGCodeWidget(QWidget* parent = nullptr);
    ~GLGCodeWidget() override;

    // Drawn in the order added; the owner keeps and deletes them.
    void addDrawable(ShaderDrawable* drawable);
    QList<ShaderDrawable*> drawables() const { return shapes; }
    // The drawable's extent as the overlay's extremes (NaN taken as 0).
    void updateExtremes(ShaderDrawable* drawable);
    // Frames the drawable; none frames the empty scene. Until the user moves the camera with the mouse, the view
    // frames the same extent again whenever its size changes: what is loaded before the view has its size in the
    // layout would otherwise be framed for a size it never shows at.
    void fitDrawable(ShaderDrawable* drawable = nullptr);

    void setIsometricView();
    void setTopView();
    void setFrontView();
    void setLeftView();
    void beginViewAnimation();
    void stopViewAnimation();
    bool isViewAnimating() const { return animating; }

    void updateProjection();
    void updateView();
    QMatrix4x4 projectionMatrix() const { return projection; }
    QMatrix4x4 viewMatrix() const { return view; }

    // The rate of the view presets' turn; below 1 is ignored.
    void setFps(int fps);
    int fps() const { return targetFps; }
    // Frames painted in the last full second.
    int measuredFps() const { return framesPerSecond; }
    // The repaint timer's interval while a preset turns: 0 with vsync, else 1000 / fps.
    int repaintInterval() const;
    bool isRepaintTimerActive() const { return repaintTimer.isActive(); }
    // Owners enable repaints while the view is shown and disable them while hidden.
    void setUpdatesEnabled(bool enable);
    bool updatesEnabled() const { return repaintsOn; }

    // The overlay and the look; each repaints when it changes.
    // Job times in whole seconds, shown as "hh:mm:ss" with the hours not wrapped at a day.
    void setSpendTime(qint64 seconds);
    qint64 spendTime() const { return spent; }
    void setEstimatedTime(qint64 seconds);
    qint64 estimatedTime() const { return estimated; }
    void setParserStatus(const QString& status);
    QString parserStatus() const { return parserText; }
    void setSpeedState(const QString& state);
    QString speedState() const { return speedText; }
    void setPinState(const QString& state);
    QString pinState() const { return pinText; }
    void setBufferState(const QString& state);
    QString bufferState() const { return bufferText; }
    void setColorBackground(const QColor& color);
    QColor colorBackground() const { return background; }
    void setColorText(const QColor& color);
    QColor colorText() const { return textColor; }
    void setAntialiasing(bool on);
    bool antialiasing() const { return smooth; }
    // Smoothing by multisampling; the view's own picture takes its samples only when this is set before the
    // view first shows.
    void setMsaa(bool on);
    bool msaa() const { return multisample; }
    void setVsync(bool on) { vsync = on; }
    bool isVsync() const { return vsync; }
    void setZBuffer(bool on);
    bool zBuffer() const { return depthTest; }
    // Kept for the owner; the view does not use them.
    void setLineWidth(double width) { lineWidthValue = width; }
    double lineWidth() const { return lineWidthValue; }
    void setPointSize(double size) { pointSizeValue = size; }
    double pointSize() const { return pointSizeValue; }

    double xRotation() const { return xRot; }
    double yRotation() const { return yRot; }
    double xPan() const { return panX; }
    double yPan() const { return panY; }
    double zoom() const { return zoomFactor; }
    double distance() const { return eyeDistance; }
    QVector3D lookAt() const { return lookAtPoint; }
    QVector3D minimumExtremes() const { return extremeMin; }
    QVector3D maximumExtremes() const { return extremeMax; }
    QVector3D sizes() const { return extentSize; }
    // Vertices drawn by the last frame.
    int vertexCount() const { return drawnVertices; }
    // Why the view paints a message instead of the toolpath; empty while it can draw.
    QString unsupportedReason() const { return unsupported; }

    // Brought into 0..360.
    static double normalizeAngle(double angle);
    static double calculateVolume(const QVector3D& size);

    // The eye is this many degrees above the look-at point, at most.
    static constexpr double MaxElevation = 90.0;
    // Degrees of turn per pixel of drag.
    static constexpr double DragDegreesPerPixel = 0.5;
    // One wheel step zooms by this factor, within MinZoom..MaxZoom.
    static constexpr double WheelZoom = 1.1;
    static constexpr double MinZoom = 0.1;
    static constexpr double MaxZoom = 10.0;
    // A preset turn lasts this share of a second.
    static constexpr double AnimationSeconds = 0.2;
    static constexpr int FramesTickMs = 1000;
    static constexpr int Samples = 16;
    // A drawable of at least this many vertices is kept as a picture of its own while the camera stays: drawing
    // a million segments again for every recolour tick would hold the event loop for a large part of a second
    // on a software renderer.
    static constexpr int LayerVertices = 50000;
    // The samples of a smoothed large drawable's picture when the view does not multisample.
    static constexpr int LayerSamples = 4;
    static constexpr int ContentFrameMs = 50;

signals:
    void rotationChanged();
    void resized();

protected slots:
    void onFramesTimer();
    void viewAnimation();

protected:
    void initializeGL() override;
    void resizeGL(int w, int h) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintGL() override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    friend class ShaderDrawable;
    void drawableChanged() { scheduleContentRepaint(); }
    // Now: what the user does with the camera shows at once.
    void scheduleRepaint();
    // What a running job changes (the tool turning, machined segments, times and states) at most once per
    // ContentFrameMs: each frame costs a software renderer a full picture of the window on all of its cores.
    void scheduleContentRepaint();
    void beginTurnTo(double xTarget, double yTarget);
    // The camera set to show the extent held in extremeMin and extremeMax at the view's size.
    void frameExtremes();
    // The user moved the camera: a fit no longer follows the view's size.
    void cameraMovedByUser() { refitOnResize = false; }
    void paintScene();
    // Draws a large drawable through its picture, bringing the picture up to date first.
    void drawLayered(ShaderDrawable* drawable);
    bool layersUsable() const;
    void paintOverlay(QPainter& painter);
    void paintUnsupported(QPainter& painter);

    // Camera and view
    double xRot = 90.0;
    double yRot = 0.0;
    double xLastRot = 90.0;
    double yLastRot = 0.0;
    double panX = 0.0;
    double panY = 0.0;
    double xLastPan = 0.0;
    double yLastPan = 0.0;
    QVector3D lookAtPoint;
    QPoint lastPosition;
    double zoomFactor = 1.0;
    double eyeDistance = 100.0;
    bool refitOnResize = false;
    // The last fit framed no drawable.
    bool fittedEmpty = true;
    QVector3D extremeMin;
    QVector3D extremeMax;
    QVector3D extentSize;
    double xRotTarget = 90.0;
    double yRotTarget = 0.0;
    double xRotStored = 90.0;
    double yRotStored = 0.0;
    bool animating = false;
    int animationFrame = 0;
    QMatrix4x4 projection;
    QMatrix4x4 view;

    // Rendering and overlay
    double lineWidthValue = 1.0;
    double pointSizeValue = 1.0;
    bool smooth = false;
    bool multisample = false;
    bool vsync = false;
    bool depthTest = false;
    int frames = 0;
    int framesPerSecond = 0;
    int targetFps = 60;
    QBasicTimer repaintTimer;
    QTimer framesTimer;
    QTimer contentRepaint;
    QElapsedTimer sinceFrame;
    bool repaintsOn = false;
    qint64 spent = 0;
    qint64 estimated = 0;
    QString parserText;
    QString speedText;
    QString pinText;
    QString bufferText;
    QColor background;
    QColor textColor;
    QList<ShaderDrawable*> shapes;
    QOpenGLShaderProgram* program = nullptr;
    std::unique_ptr<QOpenGLTextureBlitter> blitter;
    std::map<const ShaderDrawable*, std::unique_ptr<DrawableLayer>> layers;
    int drawnVertices = 0;
    QString unsupported;
};
