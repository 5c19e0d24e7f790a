// A picture shown as a lit relief.
#include "glembosswidget.h"

#include <QImage>
#include <QImageReader>
#include <QMouseEvent>
#include <QOpenGLShaderProgram>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <glm/gtc/type_ptr.hpp>

#include "ambientlight.h"
#include "camera.h"
#include "cameracontrol.h"
#include "directionallight.h"
#include "glsupport.h"
#include "lc_previewlog.h"

namespace {
// Turns a picture file into a height mesh and draws it lit with OpenGL. showEvent reads the stored
// path, builds the mesh in memory and makes a new camera, control and lights; the upload waits for
// paintGL, which does it only while meshStale is set. Mouse and wheel events go to the camera
// control, and moves and wheel turns then ask for a repaint if repaints on input are on. If the
// OpenGL set-up fails, the reason is kept in unsupported and paintGL shows that text instead of
// the relief.
const QColor kClearColor(27, 27, 27);
constexpr float kReliefGrey = 231.0f / 255.0f;
constexpr float kFieldOfView = 60.0f;
constexpr float kReliefNearPlane = 0.1f;
constexpr float kFarPlane = 1000.0f;
constexpr float kSensitivity = 0.4f;
constexpr float kAmbient = 0.1f;

// The picture sampled down so that its longer side has at most MaxMeshSide cells.
QImage readHeights(const QString& path)
{
    if (path.isEmpty())
        return QImage();
    QImageReader reader(path);
    // If the reader cannot tell the size, it gives -1 by -1; longest is then -1 and no scaled size
    // is set.
    const QSize full = reader.size();
    const int longest = std::max(full.width(), full.height());
    if (longest > GLEmbossWidget::MaxMeshSide) {
        // A picture of 2048 by 1000 gets scale 0.5 and is read as 1024 by 500. The lower bound of
        // 1 keeps very thin pictures alive: 4096 by 3 would otherwise become 1024 by 0.
        const double scale = static_cast<double>(GLEmbossWidget::MaxMeshSide) / longest;
        // Decoders that can shrink while they read (JPEG) do so; the others read whole and scale smoothly.
        reader.setScaledSize(QSize(std::max(1, static_cast<int>(full.width() * scale)),
                                   std::max(1, static_cast<int>(full.height() * scale))));
    }
    // Image rows run from the top down while the mesh's y grows upwards, hence the vertical flip.
    // A failed read gives a null image, which buildMesh accepts.
    return reader.read().mirrored(false, true);
}
} // namespace

GLEmbossWidget::GLEmbossWidget(QWidget* parent) : QOpenGLWidget(parent)
{
    // Single shot: onFramesTimer starts it again after taking the count.
    framesTimer.setSingleShot(true);
    connect(&framesTimer, &QTimer::timeout, this, &GLEmbossWidget::onFramesTimer);
    framesTimer.start(FramesTickMs);
}

GLEmbossWidget::~GLEmbossWidget()
{
    // The OpenGL objects below can only be freed while this widget's context is current.
    makeCurrent();
    delete program;
    program = nullptr;
    if (arrayObject.isCreated())
        arrayObject.destroy();
    for (QOpenGLBuffer* buffer : {&positionBuffer, &colorBuffer, &normalBuffer, &indexBuffer})
        buffer->destroy();
    doneCurrent();
}

void GLEmbossWidget::setImage(const QString& path) { imagePath = path; }

void GLEmbossWidget::setFps(int value)
{
    // Zero and negative rates are ignored and the earlier value stays.
    if (value >= 1)
        targetFps = value;
}

void GLEmbossWidget::onFramesTimer()
{
    // The tick is 1000 ms, so the frames painted since the last one already are the rate per
    // second.
    framesPerSecond = frames;
    frames = 0;
    framesTimer.start(FramesTickMs);
}

QMatrix4x4 GLEmbossWidget::glmMat4x4ToMatrix(const glm::mat4& matrix)
{
    // Both keep columns first; Qt's constructor reads rows first.
    return QMatrix4x4(glm::value_ptr(matrix)).transposed();
}

QMatrix3x3 GLEmbossWidget::glmMat3x3ToMatrix(const glm::mat3& matrix)
{
    // Same change of order as for the 4x4 matrix: glm's nine floats come column by column,
    // QMatrix3x3 reads them row by row.
    return QMatrix3x3(glm::value_ptr(matrix)).transposed();
}

QVector3D GLEmbossWidget::glmVecToVector(const glm::vec3& vector) { return {vector.x, vector.y, vector.z}; }

void GLEmbossWidget::initializeGL()
{
    initializeOpenGLFunctions();
    // Qt calls initializeGL again when the widget gets a new context, so the reason and the
    // program of an earlier run are replaced.
    unsupported.clear();
    QOpenGLContext* current = context();
    if (!GLSupport::hasVersion(current, 2, 0)) {
        unsupported = GLSupport::missingMessage(QStringLiteral("OpenGL 2.0"), current);
        qCWarning(lcPreview) << "relief view:" << unsupported;
        return;
    }
    delete program;
    program = new QOpenGLShaderProgram();
    // The chain stops at the first failing step, so the log below belongs to that step.
    const bool linked =
        program->addShaderFromSourceFile(QOpenGLShader::Vertex, QStringLiteral(":/res/shader/emboss_preview.vert"))
        && program->addShaderFromSourceFile(QOpenGLShader::Fragment, QStringLiteral(":/res/shader/emboss_preview.frag"))
        && program->link();
    if (!linked) {
        unsupported = GLSupport::shaderMessage(program->log());
        qCWarning(lcPreview) << "relief view shaders:" << program->log();
        delete program;
        program = nullptr;
        return;
    }
    // The check above asks only for 2.0, where vertex array objects may be missing; that case is
    // caught here.
    if (!arrayObject.create()) {
        unsupported = GLSupport::missingMessage(QStringLiteral("OpenGL 3.0"), current);
        qCWarning(lcPreview) << "relief view:" << unsupported;
        delete program;
        program = nullptr;
        return;
    }
    // A name the linked program does not use gives -1, and Qt skips setting a uniform at that
    // location.
    modelMatrixLocation = program->uniformLocation("modelMatrix");
    viewMatrixLocation = program->uniformLocation("viewMatrix");
    projectionMatrixLocation = program->uniformLocation("projectionMatrix");
    normalMatrixLocation = program->uniformLocation("normalMatrix");
    lightDirectionLocation = program->uniformLocation("lightDirection");
    lightColorLocation = program->uniformLocation("lightColor");
    specularIntensityLocation = program->uniformLocation("specularIntensity");
    shininessLocation = program->uniformLocation("shiness");
    ambientColorLocation = program->uniformLocation("ambientColor");
    cameraPositionLocation = program->uniformLocation("cameraPosition");

    // Until a picture is shown: a square in four colours.
    if (!gridSize.isValid()) {
        meshPositions = {-0.5f, -0.5f, 0, 0.5f, -0.5f, 0, 0.5f, 0.5f, 0, -0.5f, 0.5f, 0};
        meshColors = {1, 0, 0, 0, 1, 0, 0, 0, 1, 1, 1, 0};
        meshNormals = {0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1};
        meshIndices = {0, 1, 2, 2, 3, 0};
    }
    program->bind();
    // While bound, the array object records the attribute layout and the index buffer, so paintGL
    // has to bind nothing else to draw.
    arrayObject.bind();
    const struct {
        QOpenGLBuffer* buffer;
        const char* attribute;
    } attributes[] = {{&positionBuffer, "aPos"}, {&colorBuffer, "aColor"}, {&normalBuffer, "aNormal"}};
    for (const auto& attribute : attributes) {
        attribute.buffer->create();
        attribute.buffer->bind();
        attribute.buffer->setUsagePattern(QOpenGLBuffer::DynamicDraw);
        const int location = program->attributeLocation(attribute.attribute);
        // An attribute that the linked program does not use has location -1 and gets no layout.
        if (location >= 0) {
            program->enableAttributeArray(location);
            program->setAttributeBuffer(location, GL_FLOAT, 0, 3, 0);
        }
    }
    indexBuffer.create();
    indexBuffer.bind();
    indexBuffer.setUsagePattern(QOpenGLBuffer::DynamicDraw);
    // The array object is released before the buffers: releasing the index buffer while it is
    // bound would remove it from the recorded state.
    arrayObject.release();
    for (QOpenGLBuffer* buffer : {&positionBuffer, &colorBuffer, &normalBuffer, &indexBuffer})
        buffer->release();
    program->release();
    // The buffers just created are empty, so the mesh must be uploaded even if it has not changed.
    meshStale = true;
}

void GLEmbossWidget::uploadMesh()
{
    arrayObject.bind();
    const struct {
        QOpenGLBuffer* buffer;
        const void* data;
        std::size_t bytes;
    } uploads[] = {{&positionBuffer, meshPositions.data(), meshPositions.size() * sizeof(float)},
                   {&colorBuffer, meshColors.data(), meshColors.size() * sizeof(float)},
                   {&normalBuffer, meshNormals.data(), meshNormals.size() * sizeof(float)},
                   {&indexBuffer, meshIndices.data(), meshIndices.size() * sizeof(quint32)}};
    for (const auto& upload : uploads) {
        upload.buffer->bind();
        // At 1024 by 1024 cells the largest array, the indices, takes 25,165,824 bytes, well
        // within the int that allocate expects.
        upload.buffer->allocate(upload.data, static_cast<int>(upload.bytes));
    }
    // Array object first, as in initializeGL, so that it keeps its index buffer.
    arrayObject.release();
    for (QOpenGLBuffer* buffer : {&positionBuffer, &colorBuffer, &normalBuffer, &indexBuffer})
        buffer->release();
    meshStale = false;
}

void GLEmbossWidget::buildMesh(const QImage& heights)
{
    meshPositions.clear();
    meshColors.clear();
    meshNormals.clear();
    meshIndices.clear();
    // A null picture has the size 0 by 0, which counts as valid, so initializeGL does not bring
    // back the coloured square after one.
    gridSize = heights.size();
    meshStale = true;
    // An unreadable picture draws nothing.
    if (heights.isNull())
        return;
    const int w = heights.width();
    const int h = heights.height();
    // Each cell needs corners on both sides: a picture of 2 by 1 pixels has 3 * 2 = 6 vertices and
    // 2 * 1 * 6 = 12 indices.
    const std::size_t vertices = static_cast<std::size_t>(w + 1) * (h + 1);
    meshPositions.reserve(vertices * 3);
    meshColors.reserve(vertices * 3);
    meshNormals.assign(vertices * 3, 0.0f);
    meshIndices.reserve(static_cast<std::size_t>(w) * h * 6);
    // This format stores each pixel as one QRgb, which the cast of the scan line below relies on.
    const QImage rgb = heights.convertToFormat(QImage::Format_RGB32);
    const float stepX = 1.0f / static_cast<float>(w);
    const float stepY = 1.0f / static_cast<float>(h);
    for (int y = 0; y <= h; ++y) {
        // There is one more row and column of vertices than of pixels, so the last pixel is used
        // twice. With w = 2, the columns 0, 1, 2 lie at x = -0.5, 0, 0.5 and read the pixels 0, 1,
        // 1.
        const QRgb* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(std::min(y, h - 1)));
        for (int x = 0; x <= w; ++x) {
            const float height = static_cast<float>(qRed(row[std::min(x, w - 1)])) / HeightDivisor;
            meshPositions.insert(meshPositions.end(), {x * stepX - 0.5f, y * stepY - 0.5f, height});
            meshColors.insert(meshColors.end(), {kReliefGrey, kReliefGrey, kReliefGrey});
        }
    }
    const quint32 stride = static_cast<quint32>(w + 1);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // a is the cell's corner at the lower x and y, b the one a row above. With w = 2, the
            // cell x = 1, y = 0 has a = 1 and b = 4 and gives the triangles 1, 2, 5 and 1, 5, 4.
            // Both run anticlockwise seen from +z, so their normals point towards +z.
            const quint32 a = static_cast<quint32>(y) * stride + static_cast<quint32>(x);
            const quint32 b = a + stride;
            meshIndices.insert(meshIndices.end(), {a, a + 1, b + 1, a, b + 1, b});
        }
    }
    // Face normals summed at their corners; the shader normalises.
    auto at = [this](quint32 i) {
        return glm::vec3(meshPositions[i * 3], meshPositions[i * 3 + 1], meshPositions[i * 3 + 2]);
    };
    for (std::size_t t = 0; t + 2 < meshIndices.size(); t += 3) {
        const quint32 i0 = meshIndices[t];
        const quint32 i1 = meshIndices[t + 1];
        const quint32 i2 = meshIndices[t + 2];
        const glm::vec3 p0 = at(i0);
        // Left unnormalised on purpose of the sum: its length is twice the triangle's area, so
        // larger faces count for more at a shared corner.
        const glm::vec3 n = glm::cross(at(i1) - p0, at(i2) - p0);
        for (const quint32 i : {i0, i1, i2}) {
            meshNormals[i * 3] += n.x;
            meshNormals[i * 3 + 1] += n.y;
            meshNormals[i * 3 + 2] += n.z;
        }
    }
}

void GLEmbossWidget::showEvent(QShowEvent* event)
{
    QOpenGLWidget::showEvent(event);
    // The file is read again on each show, so a new path or a changed file is picked up here.
    buildMesh(readHeights(imagePath));
    const float aspect = height() > 0 ? static_cast<float>(width()) / static_cast<float>(height()) : 1.0f;
    // A new camera on each show drops the earlier orbit and zoom. A height of 0 falls back to
    // aspect 1 instead of dividing by zero.
    sceneCamera = std::make_unique<Camera>(kFieldOfView, aspect, kReliefNearPlane, kFarPlane);
    control = std::make_unique<CameraControl>();
    control->setCamera(sceneCamera.get());
    control->setSensitivity(kSensitivity);
    sun = std::make_unique<DirectionalLight>();
    ambient = std::make_unique<AmbientLight>();
    ambient->setColor(glm::vec3(kAmbient));
    update();
}

void GLEmbossWidget::resizeGL(int w, int h)
{
    // The size arrives in logical pixels but the viewport is in device pixels: a width of 400 at
    // ratio 1.5 gives 600.
    const qreal ratio = devicePixelRatioF();
    glViewport(0, 0, static_cast<int>(w * ratio), static_cast<int>(h * ratio));
}

void GLEmbossWidget::paintGL()
{
    if (!unsupported.isEmpty()) {
        QPainter painter(this);
        GLSupport::paintMessage(painter, rect(), unsupported, kClearColor, Qt::white);
        return;
    }
    glClearColor(kClearColor.redF(), kClearColor.greenF(), kClearColor.blueF(), 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Checked after the clear, so the background is painted even when there is nothing to draw.
    if (!sceneCamera || !program)
        return;
    if (meshStale)
        uploadMesh();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    program->bind();
    program->setUniformValue(modelMatrixLocation, glmMat4x4ToMatrix(modelMatrix));
    program->setUniformValue(viewMatrixLocation, glmMat4x4ToMatrix(sceneCamera->getViewMatrix()));
    program->setUniformValue(projectionMatrixLocation, glmMat4x4ToMatrix(sceneCamera->getProjectionMatrix()));
    program->setUniformValue(normalMatrixLocation, glmMat3x3ToMatrix(glm::mat3(1.0f)));
    program->setUniformValue(lightDirectionLocation, glmVecToVector(sun->direction()));
    program->setUniformValue(lightColorLocation, glmVecToVector(sun->color()));
    program->setUniformValue(specularIntensityLocation, sun->specularIntensity());
    program->setUniformValue(shininessLocation, shininess);
    program->setUniformValue(ambientColorLocation, glmVecToVector(ambient->color()));
    program->setUniformValue(cameraPositionLocation, glmVecToVector(sceneCamera->position()));
    arrayObject.bind();
    // The null pointer means offset 0 in the index buffer held by the array object. An empty mesh
    // draws zero indices.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(meshIndices.size()), GL_UNSIGNED_INT, nullptr);
    arrayObject.release();
    program->release();
    glDisable(GL_DEPTH_TEST);
    // Frames that returned early above are not counted.
    ++frames;
}

void GLEmbossWidget::repaintOnInput()
{
    if (repaintsOn)
        update();
}

void GLEmbossWidget::mousePressEvent(QMouseEvent* event)
{
    // There is no control before the first show, so earlier input is dropped. A press alone asks
    // for no repaint.
    if (control)
        control->mousePressEvent(event);
}

void GLEmbossWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (!control)
        return;
    control->mouseMoveEvent(event);
    repaintOnInput();
}

void GLEmbossWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (control)
        control->mouseReleaseEvent(event);
}

void GLEmbossWidget::wheelEvent(QWheelEvent* event)
{
    if (!control)
        return;
    control->wheelEvent(event);
    repaintOnInput();
}
