// The 3D preview dialog's view: a fixed triangle with a red, a green and a blue corner drawn through a minimal
// OpenGL 4.5 core pipeline; on a context without OpenGL 4.5 it paints why instead.
#pragma once

#include <QOpenGLFunctions_4_5_Core>
#include <QOpenGLWidget>
#include <QString>

class QOpenGLShaderProgram;

class Preview3DWidget : public QOpenGLWidget, protected QOpenGLFunctions_4_5_Core {
    Q_OBJECT
public:
    explicit Preview3DWidget(QWidget* parent = nullptr);
    ~Preview3DWidget() override;

    // Why the triangle is not drawn; empty while it is.
    QString unsupportedReason() const { return unsupported; }

protected:
    void initializeGL() override;
    void resizeGL(int w, int h) override {}
    void paintGL() override;

private:
    QOpenGLShaderProgram* program = nullptr;
    unsigned vertexArray = 0;
    unsigned buffers[2] = {0, 0};
    QString unsupported;
};
