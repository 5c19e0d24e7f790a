// OpenGL view of a laser job's path: one coloured line strip, cut after a fraction of its vertices.
#pragma once

#include <QMatrix4x4>
#include <QOpenGLFunctions>
#include <QOpenGLWidget>
#include <QPoint>
#include <vector>

class QOpenGLShaderProgram;

class PreviewWidget : public QOpenGLWidget, protected QOpenGLFunctions {
public:
    explicit PreviewWidget(QWidget* parent = nullptr);

    // Positions (x, y, z in mm) and colours (r, g, b in 0..1), three floats per vertex. The caller owns
    // both and keeps them unchanged while the widget may paint; nothing is copied.
    void setPosition(const std::vector<float>* positions, const std::vector<float>* colours);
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

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void initializeGL() override;
    void resizeGL(int w, int h) override;
    void paintGL() override;

private:
    void fitToBed();

    int m_posAttr = 0;
    int m_colAttr = 0;
    int m_matrixUniform = 0;
    QOpenGLShaderProgram* m_program = nullptr;
    const std::vector<float>* m_positions = nullptr;
    const std::vector<float>* m_colours = nullptr;
    bool m_fitted = false;
    double m_sx = 1.0;
    double m_sy = 1.0;
    double m_tx = 0.0;
    double m_ty = 0.0;
    QPoint m_lastMouse;
    float m_progress = 1.0f;
};
