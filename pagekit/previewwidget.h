// OpenGL view of a laser job's path: one coloured line strip, cut after a fraction of its vertices, and the job's
// pictures as they burn.
#pragma once

#include <QMatrix4x4>
#include <QOpenGLFunctions>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <memory>
#include <vector>

#include "lc_previewpicture.h"
#include "offscreenglwidget.h"

class QOpenGLShaderProgram;
class QOpenGLTexture;

class PreviewWidget : public OffscreenGLWidget, protected QOpenGLFunctions {
public:
    explicit PreviewWidget(QWidget* parent = nullptr);
    ~PreviewWidget() override;

    // Positions (x, y, z in mm) and colours (r, g, b in 0..1), three floats per vertex, and the pictures the
    // strip's runs burn. The caller owns all three and keeps them unchanged while the widget may paint; nothing is
    // copied. A new job is fitted again. A picture shows as its grey pixels, smoothed at every zoom: its runs,
    // thinner than a pixel at most zooms, would show whichever run was drawn last.
    void setPosition(const std::vector<float>* positions, const std::vector<float>* colours,
                     const std::vector<LC_PreviewPicture>* pictures = nullptr);
    // The height in logical pixels that controls over the widget's bottom hide: the fit keeps the job above it.
    void setCoveredBottom(int pixels);
    int coveredBottom() const { return m_coveredBottom; }
    // The fraction of the vertices drawn; callers keep it within 0..1.
    void setProgress(float progress);
    // How far (mm) the job is drawn from its vertices: the job's vertices lie where the drawing does, and the job
    // is shown where the machine will run it. A view the user has not moved is fitted again.
    void setJobShift(QPointF shift);
    QPointF jobShift() const { return m_shift; }

    float progress() const { return m_progress; }
    // Vertices the job has: a colour array shorter than the positions caps it, so nothing reads past it.
    int vertexCount() const;
    // Vertices the next paint draws at the current progress.
    int drawnVertexCount() const;
    // Drawing millimetres to clip space.
    QMatrix4x4 transform() const;
    // The job's vertices to clip space: moved by the job's shift first.
    QMatrix4x4 jobTransform() const;
    bool isFitted() const { return m_fitted; }
    // Fits the bed and the whole job into the part of the widget that is not covered.
    void fitToJob();
    // Where a vertex of the job (mm) shows, in the widget's logical pixels.
    QPointF toWidget(float x, float y) const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void initializeGL() override;
    void resizeGL(int w, int h) override;
    void paintGL() override;

private:
    // A piece of a picture small enough for one texture, its pixels from corner on.
    struct PictureTile {
        std::unique_ptr<QOpenGLTexture> texture;
        QRect pixels;
    };
    // The pictures' textures, made once per job in the view's context.
    void makePictureTiles();
    void dropPictureTiles();
    // The first drawn points of the picture, as the burnt part of its pixels.
    void drawPicture(int index, int drawn);

    int m_posAttr = 0;
    int m_colAttr = 0;
    int m_matrixUniform = 0;
    QOpenGLShaderProgram* m_program = nullptr;
    const std::vector<float>* m_positions = nullptr;
    const std::vector<float>* m_colours = nullptr;
    const std::vector<LC_PreviewPicture>* m_pictures = nullptr;
    QOpenGLShaderProgram* m_pictureProgram = nullptr;
    int m_pictureMatrix = 0;
    int m_pictureDone = 0;
    int m_pictureTile = 0;
    int m_pictureSampler = 0;
    // One list of tiles per picture; made again when the job changes.
    std::vector<std::vector<PictureTile>> m_tiles;
    bool m_tilesStale = true;
    bool m_fitted = false;
    // The user panned or zoomed since the last fit.
    bool m_viewMoved = false;
    QPointF m_shift;
    int m_coveredBottom = 0;
    double m_sx = 1.0;
    double m_sy = 1.0;
    double m_tx = 0.0;
    double m_ty = 0.0;
    QPoint m_lastMouse;
    float m_progress = 1.0f;
};
