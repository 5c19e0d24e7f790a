// The OpenGL twin of the painted marker preview: the same photo, input, markers and signals, drawn as textured
// and flat-coloured triangles. On a context without OpenGL 4.0 it draws nothing with OpenGL and paints a message
// instead; the markers still work.
#pragma once

#include <QImage>
#include <QList>
#include <QMatrix4x4>
#include <QOpenGLFunctions_4_0_Core>
#include <QOpenGLWidget>
#include <QPointF>

#include "markercanvas.h"
#include "markerinput.h"

class MarkerCrossItem;
class MarkerImageItem;
class MarkerRectangleItem;
class QOpenGLShaderProgram;

class CameraMarker3DPreview : public QOpenGLWidget, protected QOpenGLFunctions_4_0_Core {
    Q_OBJECT
public:
    explicit CameraMarker3DPreview(QWidget* parent = nullptr);
    ~CameraMarker3DPreview() override;

    void setOriginImage(const QString& path);
    void undoMarker();
    void redoMarker();
    QList<QPointF> getMarkerPoints() const { return canvas.markers; }
    const MarkerCanvas& view() const { return canvas; }
    // False when the context lacks what the view needs; it then shows why instead of the photo.
    bool canDraw() const { return glReady; }
    // How many cross items exist, and whether the outline does.
    int crossItemCount() const { return static_cast<int>(crossItems.size()); }
    bool hasOutlineItem() const { return outlineItem != nullptr; }

    void updateImagePositions();
    void updateRectanglePositions();
    void updateCrossPositions();

signals:
    void undoEnable(bool enable);
    void redoEnable(bool enable);

protected:
    void initializeGL() override;
    void paintGL() override;
    void resizeGL(int w, int h) override;
    void showEvent(QShowEvent* event) override;

private:
    // Runs an item change with the context current, when there is one that can draw.
    template <class Change> void withContext(Change change);
    // One cross item per marker, and the outline while there are four, all at the markers' places.
    void syncMarkerItems();
    void apply(MarkerCanvas::Change change);

    QOpenGLShaderProgram* texturedProgram = nullptr;
    QOpenGLShaderProgram* fillProgram = nullptr;
    int texturedViewMatrix = -1;
    int fillViewMatrix = -1;
    int texturedSampler = -1;
    QImage originImage;
    MarkerCanvas canvas;
    MarkerInput input{*this, canvas, [this](MarkerCanvas::Change change) { apply(change); }};
    MarkerImageItem* imageItem = nullptr;
    MarkerRectangleItem* outlineItem = nullptr;
    QList<MarkerCrossItem*> crossItems;
    QMatrix4x4 viewMatrix;
    bool glReady = false;
    QString glProblem;
};
