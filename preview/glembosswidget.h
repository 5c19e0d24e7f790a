// A picture shown as a lit relief: the red component of each pixel becomes the height of a mesh over a unit
// square, drawn with a Phong-lit shader; the mouse orbits, pans and dollies the camera.
#pragma once

#include <QGenericMatrix>
#include <QList>
#include <QMatrix4x4>
#include <QOpenGLBuffer>
#include <QOpenGLFunctions>
#include <QOpenGLVertexArrayObject>
#include <QOpenGLWidget>
#include <QString>
#include <QTimer>
#include <QVector3D>
#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

class AmbientLight;
class Camera;
class CameraControl;
class DirectionalLight;
class QImage;
class QOpenGLShaderProgram;

class GLEmbossWidget : public QOpenGLWidget, protected QOpenGLFunctions {
    Q_OBJECT
public:
    explicit GLEmbossWidget(QWidget* parent = nullptr);
    ~GLEmbossWidget() override;

    // The picture shown from the next time the widget is shown.
    void setImage(const QString& path);
    QString image() const { return imagePath; }
    // Stored; the relief repaints on input and on a new mesh, not on a timer.
    void setFps(int fps);
    int fps() const { return targetFps; }
    int measuredFps() const { return framesPerSecond; }
    // Repaints on input only while enabled (the dialog enables them while shown).
    void setUpdatesEnabled(bool enable) { repaintsOn = enable; }
    bool updatesEnabled() const { return repaintsOn; }

    // The mesh of the last show: three floats per vertex each, three indices per triangle.
    const std::vector<float>& positions() const { return meshPositions; }
    const std::vector<float>& normals() const { return meshNormals; }
    const std::vector<float>& colors() const { return meshColors; }
    const std::vector<quint32>& indices() const { return meshIndices; }
    // The grid the picture was sampled to (at most MaxMeshSide cells on its longer side).
    QSize meshSize() const { return gridSize; }
    Camera* camera() const { return sceneCamera.get(); }
    CameraControl* cameraControl() const { return control.get(); }
    DirectionalLight* directionalLight() const { return sun.get(); }
    AmbientLight* ambientLight() const { return ambient.get(); }
    QString unsupportedReason() const { return unsupported; }

    // Builds the mesh of a picture (already mirrored so that row 0 is the lowest y).
    void buildMesh(const QImage& heights);

    static QMatrix4x4 glmMat4x4ToMatrix(const glm::mat4& matrix);
    static QMatrix3x3 glmMat3x3ToMatrix(const glm::mat3& matrix);
    static QVector3D glmVecToVector(const glm::vec3& vector);

    // A photo is sampled down to this many cells on its longer side: a 12-megapixel photo at full size would be
    // 12 million vertices (430 MB with 72 million indices) for a relief that the view shows a few hundred pixels
    // wide; 1024 cells keep the relief's detail when zoomed well in.
    static constexpr int MaxMeshSide = 1024;
    // Height of white: red 255 / 1020.
    static constexpr float HeightDivisor = 1020.0f;
    static constexpr int FramesTickMs = 1000;

protected slots:
    void onFramesTimer();

protected:
    void initializeGL() override;
    void resizeGL(int w, int h) override;
    void paintGL() override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void uploadMesh();
    void repaintOnInput();

    QOpenGLShaderProgram* program = nullptr;
    QOpenGLVertexArrayObject arrayObject;
    QOpenGLBuffer positionBuffer{QOpenGLBuffer::VertexBuffer};
    QOpenGLBuffer colorBuffer{QOpenGLBuffer::VertexBuffer};
    QOpenGLBuffer normalBuffer{QOpenGLBuffer::VertexBuffer};
    QOpenGLBuffer indexBuffer{QOpenGLBuffer::IndexBuffer};
    int modelMatrixLocation = -1;
    int viewMatrixLocation = -1;
    int projectionMatrixLocation = -1;
    int normalMatrixLocation = -1;
    int lightDirectionLocation = -1;
    int lightColorLocation = -1;
    int specularIntensityLocation = -1;
    int shininessLocation = -1;
    int ambientColorLocation = -1;
    int cameraPositionLocation = -1;
    std::vector<float> meshPositions;
    std::vector<float> meshColors;
    std::vector<float> meshNormals;
    std::vector<quint32> meshIndices;
    QSize gridSize;
    bool meshStale = true;
    int frames = 0;
    int framesPerSecond = 0;
    int targetFps = 60;
    QTimer framesTimer;
    bool repaintsOn = false;
    QString imagePath;
    glm::mat4 modelMatrix{1.0f};
    float shininess = 1.0f;
    std::unique_ptr<Camera> sceneCamera;
    std::unique_ptr<CameraControl> control;
    std::unique_ptr<DirectionalLight> sun;
    std::unique_ptr<AmbientLight> ambient;
    QString unsupported;
};
