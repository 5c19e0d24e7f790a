// OpenGL view of a laser job's path: one coloured line strip, cut after a fraction of its vertices.
#include "previewwidget.h"

#include <QMouseEvent>
#include <QOpenGLShaderProgram>
#include <QSurfaceFormat>
#include <QVector3D>
#include <QWheelEvent>
#include <algorithm>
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

QSurfaceFormat previewSurfaceFormat()
{
    QSurfaceFormat format;
    format.setSamples(kSamples);
    return format;
}
} // namespace

PreviewWidget::PreviewWidget(QWidget* parent) : OffscreenGLWidget(parent) { setFormat(previewSurfaceFormat()); }

void PreviewWidget::setPosition(const std::vector<float>* positions, const std::vector<float>* colours)
{
    m_positions = positions;
    m_colours = colours;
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

QPointF PreviewWidget::toWidget(float x, float y) const
{
    const QVector3D clip = transform().map(QVector3D(x, y, 0.0f));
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
    for (int k = 0; k < vertices; ++k) {
        const float x = (*m_positions)[3 * k];
        const float y = (*m_positions)[3 * k + 1];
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
}

void PreviewWidget::paintGL()
{
    glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    if (vertexCount() == 0 || width() <= 0 || height() <= 0)
        return;
    if (!m_fitted)
        fitToJob();
    if (!m_program->bind())
        return;
    m_program->setUniformValue(m_matrixUniform, transform());
    glVertexAttribPointer(m_posAttr, 3, GL_FLOAT, GL_FALSE, 0, m_positions->data());
    glVertexAttribPointer(m_colAttr, 3, GL_FLOAT, GL_FALSE, 0, m_colours->data());
    glEnableVertexAttribArray(m_posAttr);
    glEnableVertexAttribArray(m_colAttr);
    // Multisampled one-pixel lines that meet end to end leave the pixel of the join out on some drivers: a
    // picture's runs, which all end at the same columns, would show white stripes. The strip is drawn plain.
    glDisable(kMultisample);
    glDrawArrays(GL_LINE_STRIP, 0, drawnVertexCount());
    glEnable(kMultisample);
    glDisableVertexAttribArray(m_colAttr);
    glDisableVertexAttribArray(m_posAttr);
    m_program->release();
}
