// OpenGL view of a laser job's path: one coloured line strip, cut after a fraction of its vertices.
#include "previewwidget.h"

#include <QImage>
#include <QMouseEvent>
#include <QOpenGLContext>
#include <QOpenGLShaderProgram>
#include <QOpenGLTexture>
#include <QSurfaceFormat>
#include <QVector3D>
#include <QVector4D>
#include <QWheelEvent>
#include <algorithm>
#include <array>
#include <cmath>

#include "lc_previewlog.h"

namespace {
// The bed box the fit always shows, in mm, and the free border around it in logical pixels.
constexpr float kBedWidth = 1000.0f;
constexpr float kBedHeight = 585.0f;
constexpr float kFitMargin = 24.0f;
// One wheel step zooms by this factor; the opposite step by its single-precision reciprocal.
constexpr float kZoomIn = 1.137f;
constexpr float kZoomOut = 0.8795075f;
constexpr int kSamples = 16;
// GL_MULTISAMPLE, which the OpenGL ES headers do not name.
constexpr GLenum kMultisample = 0x809D;

const char* const kVertexShader = "attribute highp vec4 posAttr;\n"
                                  "attribute lowp vec4 colAttr;\n"
                                  "attribute highp float proAttr;\n"
                                  "varying lowp vec4 col;\n"
                                  "uniform highp mat4 matrix;\n"
                                  "void main() {\n"
                                  "   col = colAttr;\n"
                                  "   gl_Position = matrix * posAttr;\n"
                                  "}\n";
const char* const kFragmentShader = "varying lowp vec4 col;\n"
                                    "void main() {\n"
                                    "   gl_FragColor = col;\n"
                                    "}\n";
// A picture tile: its corners in mm, and in the picture's pixels, which the fragments are read and cut by.
const char* const kPictureVertexShader = "attribute highp vec4 posAttr;\n"
                                         "attribute highp vec2 pixelAttr;\n"
                                         "uniform highp mat4 matrix;\n"
                                         "varying highp vec2 pixel;\n"
                                         "void main() {\n"
                                         "   pixel = pixelAttr;\n"
                                         "   gl_Position = matrix * posAttr;\n"
                                         "}\n";
// tile: the tile's first pixel and its size; a pixel is burnt while done.x * column + done.y * row < done.z.
const char* const kPictureFragmentShader = "uniform sampler2D picture;\n"
                                           "uniform highp vec4 tile;\n"
                                           "uniform highp vec3 done;\n"
                                           "varying highp vec2 pixel;\n"
                                           "void main() {\n"
                                           "   if (dot(done.xy, floor(pixel)) >= done.z)\n"
                                           "       discard;\n"
                                           "   lowp float grey = texture2D(picture, (pixel - tile.xy) / tile.zw).r;\n"
                                           "   gl_FragColor = vec4(grey, grey, grey, 1.0);\n"
                                           "}\n";
// A texture's side at most, below what any driver takes, so that a large picture costs tiles, not a refusal.
constexpr int kTileSide = 4096;
// GL_MAX_TEXTURE_SIZE, which the OpenGL ES 2 headers name differently.
constexpr GLenum kMaxTextureSize = 0x0D33;

QSurfaceFormat previewSurfaceFormat()
{
    QSurfaceFormat format;
    format.setSamples(kSamples);
    return format;
}
} // namespace

PreviewWidget::PreviewWidget(QWidget* parent) : OffscreenGLWidget(parent) { setFormat(previewSurfaceFormat()); }

PreviewWidget::~PreviewWidget()
{
    // The textures go in the context they were made in.
    if (isValid()) {
        makeCurrent();
        dropPictureTiles();
        doneCurrent();
    }
}

void PreviewWidget::setPosition(const std::vector<float>* positions, const std::vector<float>* colours,
                                const std::vector<LC_PreviewPicture>* pictures)
{
    m_positions = positions;
    m_colours = colours;
    m_pictures = pictures;
    m_tilesStale = true;
    m_fitted = false;
    update();
}

void PreviewWidget::setCoveredBottom(int pixels)
{
    pixels = std::max(0, pixels);
    if (pixels == m_coveredBottom)
        return;
    m_coveredBottom = pixels;
    m_fitted = false;
    update();
}

void PreviewWidget::setJobShift(QPointF shift)
{
    if (shift == m_shift)
        return;
    m_shift = shift;
    if (!m_viewMoved)
        m_fitted = false;
    update();
}

QPointF PreviewWidget::toWidget(float x, float y) const
{
    const QVector3D clip = jobTransform().map(QVector3D(x, y, 0.0f));
    return QPointF((clip.x() + 1.0) / 2.0 * width(), (1.0 - clip.y()) / 2.0 * height());
}

void PreviewWidget::setProgress(float progress)
{
    m_progress = progress;
    update();
}

int PreviewWidget::vertexCount() const
{
    if (!m_positions || !m_colours)
        return 0;
    return static_cast<int>(std::min(m_positions->size(), m_colours->size()) / 3);
}

int PreviewWidget::drawnVertexCount() const
{
    // A progress outside 0..1 or not a number would read past the arrays.
    const float progress = std::isfinite(m_progress) ? std::clamp(m_progress, 0.0f, 1.0f) : 0.0f;
    return static_cast<int>(static_cast<float>(vertexCount()) * progress);
}

QMatrix4x4 PreviewWidget::transform() const
{
    QMatrix4x4 m; // identity
    m(0, 0) = static_cast<float>(m_sx);
    m(1, 1) = static_cast<float>(m_sy);
    m(0, 3) = static_cast<float>(m_tx);
    m(1, 3) = static_cast<float>(m_ty);
    return m;
}

QMatrix4x4 PreviewWidget::jobTransform() const
{
    QMatrix4x4 m = transform();
    m.translate(static_cast<float>(m_shift.x()), static_cast<float>(m_shift.y()));
    return m;
}

void PreviewWidget::mousePressEvent(QMouseEvent* event) { m_lastMouse = event->position().toPoint(); }

void PreviewWidget::mouseReleaseEvent(QMouseEvent*) {}

void PreviewWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() == Qt::NoButton || width() <= 0 || height() <= 0)
        return;
    const QPoint p = event->position().toPoint();
    m_tx += 2.0f * static_cast<float>(p.x() - m_lastMouse.x()) / static_cast<float>(width());
    m_ty += -2.0f * static_cast<float>(p.y() - m_lastMouse.y()) / static_cast<float>(height());
    m_lastMouse = p;
    m_viewMoved = true;
    update();
}

void PreviewWidget::wheelEvent(QWheelEvent* event)
{
    if (width() <= 0 || height() <= 0)
        return;
    const double k = event->angleDelta().y() > 0 ? kZoomIn : kZoomOut;
    const QPointF pos = event->position();
    const double cx = 2.0 * pos.x() / width() - 1.0;
    const double cy = 1.0 - 2.0 * pos.y() / height();
    m_sx *= k;
    m_sy *= k;
    m_tx = cx - k * (cx - m_tx);
    m_ty = cy - k * (cy - m_ty);
    m_viewMoved = true;
    update();
}

void PreviewWidget::initializeGL()
{
    initializeOpenGLFunctions();
    m_program = new QOpenGLShaderProgram(this);
    if (!m_program->addShaderFromSourceCode(QOpenGLShader::Vertex, kVertexShader))
        qCWarning(lcPreview) << "job preview vertex shader:" << m_program->log();
    if (!m_program->addShaderFromSourceCode(QOpenGLShader::Fragment, kFragmentShader))
        qCWarning(lcPreview) << "job preview fragment shader:" << m_program->log();
    if (!m_program->link())
        qCWarning(lcPreview) << "job preview shader link:" << m_program->log();
    m_posAttr = m_program->attributeLocation("posAttr");
    m_colAttr = m_program->attributeLocation("colAttr");
    m_matrixUniform = m_program->uniformLocation("matrix");
    m_pictureProgram = new QOpenGLShaderProgram(this);
    if (!m_pictureProgram->addShaderFromSourceCode(QOpenGLShader::Vertex, kPictureVertexShader)
        || !m_pictureProgram->addShaderFromSourceCode(QOpenGLShader::Fragment, kPictureFragmentShader)
        || !m_pictureProgram->link())
        qCWarning(lcPreview) << "job preview picture shaders:" << m_pictureProgram->log();
    m_pictureMatrix = m_pictureProgram->uniformLocation("matrix");
    m_pictureDone = m_pictureProgram->uniformLocation("done");
    m_pictureTile = m_pictureProgram->uniformLocation("tile");
    m_pictureSampler = m_pictureProgram->uniformLocation("picture");
}

void PreviewWidget::resizeGL(int w, int h)
{
    const qreal r = devicePixelRatioF();
    glViewport(0, 0, static_cast<int>(w * r), static_cast<int>(h * r));
}

void PreviewWidget::fitToJob()
{
    const float w = static_cast<float>(width());
    const float h = static_cast<float>(height());
    if (w <= 0.0f || h <= 0.0f)
        return;
    // The bed, grown by every vertex of the job that is a number: a job beyond the bed still shows whole.
    float x0 = 0.0f, y0 = 0.0f, x1 = kBedWidth, y1 = kBedHeight;
    const int vertices = vertexCount();
    const auto shiftX = static_cast<float>(m_shift.x());
    const auto shiftY = static_cast<float>(m_shift.y());
    for (int k = 0; k < vertices; ++k) {
        const float x = (*m_positions)[3 * k] + shiftX;
        const float y = (*m_positions)[3 * k + 1] + shiftY;
        if (!std::isfinite(x) || !std::isfinite(y))
            continue;
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
    }
    // The free part is the widget above the covering controls, never less than one border's height.
    const float free = std::max(h - static_cast<float>(m_coveredBottom), 2 * kFitMargin + 1.0f);
    const float s = std::max(std::min((w - 2 * kFitMargin) / (x1 - x0), (free - 2 * kFitMargin) / (y1 - y0)), 1e-6f);
    m_sx = 2.0f * s / w;
    m_sy = 2.0f * s / h;
    // The box's centre at the middle of the free part.
    m_tx = -m_sx * (x0 + x1) / 2.0;
    m_ty = (1.0 - free / h) - m_sy * (y0 + y1) / 2.0;
    m_fitted = true;
    m_viewMoved = false;
}

void PreviewWidget::paintGL()
{
    glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    if (vertexCount() == 0 || width() <= 0 || height() <= 0)
        return;
    if (!m_fitted)
        fitToJob();
    if (m_tilesStale)
        makePictureTiles();
    // In the job's order: the strip up to a picture, the picture instead of its runs, the strip after it.
    const int drawn = drawnVertexCount();
    const auto drawStrip = [this](int from, int to) {
        if (to - from < 2 || !m_program->bind())
            return;
        m_program->setUniformValue(m_matrixUniform, jobTransform());
        glVertexAttribPointer(m_posAttr, 3, GL_FLOAT, GL_FALSE, 0, m_positions->data());
        glVertexAttribPointer(m_colAttr, 3, GL_FLOAT, GL_FALSE, 0, m_colours->data());
        glEnableVertexAttribArray(m_posAttr);
        glEnableVertexAttribArray(m_colAttr);
        // Multisampled one-pixel lines that meet end to end leave the pixel of the join out on some drivers: runs
        // that all end at the same columns would show white stripes. The strip is drawn plain.
        glDisable(kMultisample);
        glDrawArrays(GL_LINE_STRIP, from, to - from);
        glEnable(kMultisample);
        glDisableVertexAttribArray(m_colAttr);
        glDisableVertexAttribArray(m_posAttr);
        m_program->release();
    };
    int from = 0;
    const int pictures = m_pictures ? static_cast<int>(std::min(m_pictures->size(), m_tiles.size())) : 0;
    for (int i = 0; i < pictures; ++i) {
        const LC_PreviewPicture& picture = (*m_pictures)[static_cast<std::size_t>(i)];
        if (picture.firstPoint >= drawn)
            break;
        // A picture the context could not take is shown by its runs.
        if (m_tiles[static_cast<std::size_t>(i)].empty())
            continue;
        drawStrip(from, std::max(from, picture.firstPoint));
        drawPicture(i, drawn);
        from = std::max(from, std::min(picture.endPoint, drawn));
    }
    drawStrip(from, drawn);
}

void PreviewWidget::dropPictureTiles()
{
    // Each texture is destroyed with the context current.
    m_tiles.clear();
}

void PreviewWidget::makePictureTiles()
{
    dropPictureTiles();
    m_tilesStale = false;
    if (!m_pictures || !m_pictureProgram || !m_pictureProgram->isLinked())
        return;
    GLint largest = 0;
    glGetIntegerv(kMaxTextureSize, &largest);
    const int side = std::clamp(static_cast<int>(largest), 64, kTileSide);
    // One channel where the context has it, else luminance: both read back as the red component.
    const QOpenGLContext* gl = context();
    const bool red = gl && gl->format().majorVersion() >= 3;
    const auto format = red ? QOpenGLTexture::R8_UNorm : QOpenGLTexture::LuminanceFormat;
    const auto pixels = red ? QOpenGLTexture::Red : QOpenGLTexture::Luminance;
    // A picture's tiles, none when the context cannot hold one of them.
    const auto tilesOf = [&](const QImage& grey) {
        std::vector<PictureTile> tiles;
        if (grey.isNull() || grey.format() != QImage::Format_Grayscale8)
            return tiles;
        for (int y = 0; y < grey.height(); y += side) {
            for (int x = 0; x < grey.width(); x += side) {
                const QRect part(x, y, std::min(side, grey.width() - x), std::min(side, grey.height() - y));
                const QImage piece = grey.copy(part);
                auto texture = std::make_unique<QOpenGLTexture>(QOpenGLTexture::Target2D);
                texture->setFormat(format);
                texture->setSize(part.width(), part.height());
                texture->setMipLevels(texture->maximumMipLevels());
                texture->allocateStorage(pixels, QOpenGLTexture::UInt8);
                if (!texture->isStorageAllocated()) {
                    qCWarning(lcPreview) << "a picture of" << grey.size() << "pixels is shown by its runs";
                    return std::vector<PictureTile>();
                }
                // Rows of an 8-bit picture start on 32-bit boundaries, as the transfer expects by default.
                texture->setData(0, pixels, QOpenGLTexture::UInt8, piece.constBits());
                // Averaged down when zoomed out, blended between pixels when zoomed in: the picture reads as its
                // greys at every zoom.
                texture->generateMipMaps();
                texture->setMinificationFilter(QOpenGLTexture::LinearMipMapLinear);
                texture->setMagnificationFilter(QOpenGLTexture::Linear);
                texture->setWrapMode(QOpenGLTexture::ClampToEdge);
                tiles.push_back({std::move(texture), part});
            }
        }
        return tiles;
    };
    for (const LC_PreviewPicture& picture : *m_pictures)
        m_tiles.push_back(picture.pixelsPerMm > 0.0 ? tilesOf(picture.grey) : std::vector<PictureTile>());
}

void PreviewWidget::drawPicture(int index, int drawn)
{
    const LC_PreviewPicture& picture = (*m_pictures)[static_cast<std::size_t>(index)];
    const std::vector<PictureTile>& tiles = m_tiles[static_cast<std::size_t>(index)];
    if (tiles.empty() || !m_pictureProgram->bind())
        return;
    // The lines burnt so far: all of them once the strip is past the picture.
    QVector3D done(0.0f, 0.0f, 1.0f);
    if (drawn < picture.endPoint) {
        const auto lines = static_cast<float>(picture.linesWithin(drawn));
        done = picture.lines == LC_PreviewPicture::Rows   ? QVector3D(0.0f, 1.0f, lines)
            : picture.lines == LC_PreviewPicture::Columns ? QVector3D(1.0f, 0.0f, lines)
                                                          : QVector3D(1.0f, 1.0f, lines);
    }
    m_pictureProgram->setUniformValue(m_pictureMatrix, jobTransform());
    m_pictureProgram->setUniformValue(m_pictureDone, done);
    m_pictureProgram->setUniformValue(m_pictureSampler, 0);
    const int posAttr = m_pictureProgram->attributeLocation("posAttr");
    const int pixelAttr = m_pictureProgram->attributeLocation("pixelAttr");
    glEnableVertexAttribArray(posAttr);
    glEnableVertexAttribArray(pixelAttr);
    const double mmPerPixel = 1.0 / picture.pixelsPerMm;
    for (const PictureTile& tile : tiles) {
        const QRect& part = tile.pixels;
        const std::array<float, 2> columns{float(part.left()), float(part.left() + part.width())};
        const std::array<float, 2> rows{float(part.top()), float(part.top() + part.height())};
        std::array<float, 12> corners{};
        std::array<float, 8> pixels{};
        for (int k = 0; k < 4; ++k) {
            const float column = columns[static_cast<std::size_t>(k % 2)];
            const float row = rows[static_cast<std::size_t>(k / 2)];
            corners[3 * k] = static_cast<float>(picture.left + column * mmPerPixel);
            corners[3 * k + 1] = static_cast<float>(picture.bottom + row * mmPerPixel);
            pixels[2 * k] = column;
            pixels[2 * k + 1] = row;
        }
        m_pictureProgram->setUniformValue(
            m_pictureTile, QVector4D(float(part.left()), float(part.top()), float(part.width()), float(part.height())));
        tile.texture->bind(0);
        glVertexAttribPointer(posAttr, 3, GL_FLOAT, GL_FALSE, 0, corners.data());
        glVertexAttribPointer(pixelAttr, 2, GL_FLOAT, GL_FALSE, 0, pixels.data());
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        tile.texture->release(0);
    }
    glDisableVertexAttribArray(pixelAttr);
    glDisableVertexAttribArray(posAttr);
    m_pictureProgram->release();
}
