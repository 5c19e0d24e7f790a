// OpenGL view of a laser job's path: one coloured line strip, cut after a fraction of its vertices.
#pragma once

#include <QMatrix4x4>
#include <QOpenGLFunctions>
#include <QPoint>
#include <QPointF>
#include <vector>

#include "offscreenglwidget.h"

class QOpenGLShaderProgram;

class PreviewWidget : public OffscreenGLWidget, protected QOpenGLFunctions {
public:
    explicit PreviewWidget(QWidget* parent = nullptr);

    // Positions (x, y, z in mm) and colours (r, g, b in 0..1), three floats per vertex. The caller owns
    // both and keeps them unchanged while the widget may paint; nothing is copied. A new job is fitted again.
    void setPosition(const std::vector<float>* positions, const std::vector<float>* colours);
    // The height in logical pixels that controls over the widget's bottom hide: the fit keeps the job above it.
    void setCoveredBottom(int pixels);
    int coveredBottom() const { return m_coveredBottom; }
    // The fraction of the vertices drawn; callers keep it within 0..1.
    void setProgress(float progress);

    float progress() const { return m_progress; }
    // Vertices the job has: a colour array shorter than the positions caps it, so nothing reads past it.
    int vertexCount() const;
    // Vertices the next paint draws at the current progress.
    int drawnVertexCount() const;
    // Drawing millimetres to clip space.
    QMatrix4x4 transform() const;
    bool isFitted() const { return m_fitted; }
    // Fits the bed and the whole job into the part of the widget that is not covered.
    void fitToJob();
    // Where a point in mm shows, in the widget's logical pixels.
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
    int m_posAttr = 0;
    int m_colAttr = 0;
    int m_matrixUniform = 0;
    QOpenGLShaderProgram* m_program = nullptr;
    const std::vector<float>* m_positions = nullptr;
    const std::vector<float>* m_colours = nullptr;
    bool m_fitted = false;
    int m_coveredBottom = 0;
    double m_sx = 1.0;
    double m_sy = 1.0;
    double m_tx = 0.0;
    double m_ty = 0.0;
    QPoint m_lastMouse;
    float m_progress = 1.0f;
};
