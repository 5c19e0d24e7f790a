// The OpenGL marker preview.
#include "cameramarker3dpreview.h"

#include <QOpenGLContext>
#include <QOpenGLShaderProgram>
#include <QOpenGLTexture>
#include <QPainter>

#include "glsupport.h"
#include "graphicitem.h"
#include "lc_previewlog.h"

namespace {
// Draws the bed photo, the four-marker outline and the marker crosses as OpenGL items that mirror
// the state held in canvas. A photo load, an undo or redo, or a change passed to apply() alters
// canvas first; the update and sync methods then copy positions into the items, and update()
// schedules paintGL(). Item work goes through withContext(), which does nothing until
// initializeGL() has set glReady. Photo and markers set before that stay in originImage and
// canvas, and initializeGL() builds their items from there.
constexpr int Samples = 16;
// The functions the view calls.
constexpr int GLMajor = 4;
constexpr int GLMinor = 0;
const QColor Background(0xF7, 0xF7, 0xF7);
const QColor MessageColour(0x33, 0x33, 0x33);

// The core profile has no default vertex array, which is why each draw in paintGL() binds the
// item's own.
QSurfaceFormat markerFormat()
{
    QSurfaceFormat format;
    format.setSamples(Samples);
    format.setVersion(GLMajor, GLMinor);
    format.setProfile(QSurfaceFormat::CoreProfile);
    return format;
}

// A program from two shader resources; its log when it does not link.
QOpenGLShaderProgram* buildProgram(QObject* parent, const char* vertex, const char* fragment, QString& problem)
{
    // The program is returned even when linking fails, so callers may ask it for uniform locations
    // but must test isLinked() before drawing. problem is written only on failure; if both
    // programs fail, the second message replaces the first.
    auto* program = new QOpenGLShaderProgram(parent);
    program->addShaderFromSourceFile(QOpenGLShader::Vertex, QString::fromLatin1(vertex));
    program->addShaderFromSourceFile(QOpenGLShader::Fragment, QString::fromLatin1(fragment));
    if (!program->link()) {
        problem = GLSupport::shaderMessage(program->log());
        qCWarning(lcPreview).noquote() << "Marker view shaders:" << program->log();
    }
    return program;
}
} // namespace

// The format has to be set before the widget creates its context, which happens when it is first
// shown; set later it would have no effect.
CameraMarker3DPreview::CameraMarker3DPreview(QWidget* parent) : QOpenGLWidget(parent) { setFormat(markerFormat()); }

CameraMarker3DPreview::~CameraMarker3DPreview()
{
    // Items and programs own OpenGL objects, which can only be freed while the context is current.
    // The programs are also children of this widget, but leaving them to QObject would delete them
    // after this body, with the context released; deleting them here takes them off the child
    // list, so they are not deleted twice.
    makeCurrent();
    if (texturedProgram != nullptr) {
        texturedProgram->removeAllShaders();
    }
    delete texturedProgram;
    delete fillProgram;
    delete imageItem;
    delete outlineItem;
    qDeleteAll(crossItems);
    doneCurrent();
}

// Must not be nested: the inner call ends with doneCurrent() and would leave the rest of the outer
// change without a context. A change that arrives before glReady is dropped, not queued, so its
// data must also live in originImage or canvas.
template <class Change> void CameraMarker3DPreview::withContext(Change change)
{
    if (!glReady) {
        return;
    }
    makeCurrent();
    change();
    doneCurrent();
}

void CameraMarker3DPreview::initializeGL()
{
    // Stays false on the early return below, which keeps every other method away from OpenGL
    // functions that were not resolved; glProblem then holds the text paintGL() shows.
    glReady = false;
    if (!GLSupport::hasVersion(context(), GLMajor, GLMinor) || !initializeOpenGLFunctions()) {
        glProblem = GLSupport::missingMessage(QStringLiteral("OpenGL %1.%2").arg(GLMajor).arg(GLMinor), context());
        return;
    }
    texturedProgram =
        buildProgram(this, ":/res/shader/marker_preview.vert", ":/res/shader/marker_preview.frag", glProblem);
    texturedViewMatrix = texturedProgram->uniformLocation("viewMatrix");
    texturedSampler = texturedProgram->uniformLocation("sampler");
    fillProgram =
        buildProgram(this, ":/res/shader/marker_preview_fill.vert", ":/res/shader/marker_preview_fill.frag", glProblem);
    fillViewMatrix = fillProgram->uniformLocation("viewMatrix");
    // Has to be set before the items are made, because updateImagePositions() and
    // syncMarkerItems() work through withContext(), which skips everything while this is false.
    glReady = texturedProgram->isLinked() && fillProgram->isLinked();
    if (glReady) {
        // A photo loaded before the first show gets its item now; markers placed meanwhile get theirs.
        if (!originImage.isNull()) {
            imageItem = new MarkerImageItem();
            imageItem->setTextureImage(originImage);
            updateImagePositions();
        }
        syncMarkerItems();
    }
}

void CameraMarker3DPreview::showEvent(QShowEvent* event)
{
    QOpenGLWidget::showEvent(event);
    // Maps widget pixels, origin top left and y down, to clip space, so items can use the same
    // coordinates as the mouse. The scale acts on a point first, then the translation: in an 800
    // by 600 widget, pixel (400, 150) scales to (1, -0.5) and moves to (0, 0.5).
    viewMatrix.setToIdentity();
    viewMatrix.translate(-1.0f, 1.0f, 0.0f);
    viewMatrix.scale(2.0f / static_cast<float>(width()), -2.0f / static_cast<float>(height()), 1.0f);
}

void CameraMarker3DPreview::resizeGL(int w, int h)
{
    // glViewport is resolved by initializeOpenGLFunctions(), so it may not be called before that
    // has succeeded.
    if (glReady) {
        glViewport(0, 0, w, h);
    }
}

void CameraMarker3DPreview::paintGL()
{
    if (!glReady) {
        // Nothing of OpenGL 4 is called on a context that lacks it: the reason, painted.
        QPainter painter(this);
        GLSupport::paintMessage(painter, rect(), glProblem, Background, MessageColour);
        return;
    }
    // 0.968627 is 247/255, the 0xF7 of Background, so the view and the message share one ground
    // colour.
    glClearColor(0.968627f, 0.968627f, 0.968627f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    const auto draw = [this](QOpenGLShaderProgram* program, int matrixLocation, GraphicItem* item) {
        program->bind();
        if (item->getTexture() != nullptr) {
            item->getTexture()->bind(0);
        }
        // The vertex array also records the element buffer, so the null pointer given to
        // glDrawElements below is an offset of zero into that buffer, not a missing index list.
        glBindVertexArray(item->getVao());
        program->setUniformValue(matrixLocation, viewMatrix);
        if (program == texturedProgram) {
            // Unit 0 is the one the texture was bound to above; the two numbers must agree.
            program->setUniformValue(texturedSampler, 0);
        }
        glDrawElements(GL_TRIANGLES, item->getIndicesCount(), GL_UNSIGNED_INT, nullptr);
        program->release();
        if (item->getTexture() != nullptr) {
            item->getTexture()->release();
        }
        glBindVertexArray(0);
    };
    // The order is the stacking: the photo first, then the outline, then the crosses on top.
    if (imageItem != nullptr) {
        draw(texturedProgram, texturedViewMatrix, imageItem);
    }
    if (outlineItem != nullptr) {
        draw(fillProgram, fillViewMatrix, outlineItem);
    }
    for (MarkerCrossItem* cross : crossItems) {
        draw(fillProgram, fillViewMatrix, cross);
    }
}

void CameraMarker3DPreview::setOriginImage(const QString& path)
{
    if (!input.loadPhoto(path, originImage)) {
        return;
    }
    withContext([this] {
        if (imageItem == nullptr) {
            imageItem = new MarkerImageItem();
        }
        imageItem->setTextureImage(originImage);
    });
    // Markers are kept in photo pixels, so when the new photo changes offset or zoom, outline and
    // crosses need new widget positions as well.
    updateImagePositions();
    updateRectanglePositions();
    updateCrossPositions();
    update();
}

void CameraMarker3DPreview::updateImagePositions()
{
    withContext([this] {
        if (imageItem != nullptr) {
            const QSize shown = canvas.shownSize();
            // The casts cut towards zero, so an offset of 10.7 becomes 10 and one of -10.7 becomes
            // -10.
            imageItem->setData({static_cast<int>(canvas.imageOffset.x()), static_cast<int>(canvas.imageOffset.y()),
                                shown.width(), shown.height()});
            imageItem->upate();
        }
    });
}

void CameraMarker3DPreview::updateRectanglePositions()
{
    withContext([this] {
        if (outlineItem != nullptr && canvas.markers.size() == MarkerCanvas::MarkerCount) {
            MarkerRectangleData data;
            for (int k = 0; k < MarkerCanvas::MarkerCount; ++k) {
                data.corners[k] = canvas.widgetPosition(canvas.markers[k]);
            }
            outlineItem->setData(data);
            outlineItem->upate();
        }
    });
}

void CameraMarker3DPreview::updateCrossPositions()
{
    withContext([this] {
        // Bounded by both lists, since this can be called while the item count does not match the
        // marker count, for instance before the first show, when markers exist without items.
        for (int k = 0; k < crossItems.size() && k < canvas.markers.size(); ++k) {
            crossItems[k]->setData({canvas.widgetPosition(canvas.markers[k])});
            crossItems[k]->update();
        }
    });
}

void CameraMarker3DPreview::syncMarkerItems()
{
    withContext([this] {
        // Which cross is deleted does not matter, as all that remain are placed anew below. Going
        // from four markers to three drops one cross and the outline; a fourth click brings both
        // back.
        while (crossItems.size() > canvas.markers.size()) {
            delete crossItems.takeLast();
        }
        while (crossItems.size() < canvas.markers.size()) {
            crossItems.append(new MarkerCrossItem());
        }
        const bool outline = canvas.markers.size() == MarkerCanvas::MarkerCount;
        if (outline && outlineItem == nullptr) {
            outlineItem = new MarkerRectangleItem();
        } else if (!outline && outlineItem != nullptr) {
            delete outlineItem;
            outlineItem = nullptr;
        }
    });
    // Called after the block above has ended, because both enter withContext() themselves.
    updateCrossPositions();
    updateRectanglePositions();
}

void CameraMarker3DPreview::apply(MarkerCanvas::Change change)
{
    switch (change) {
    case MarkerCanvas::Change::Nothing:
        return;
    case MarkerCanvas::Change::Pan:
    case MarkerCanvas::Change::Zoom:
        // Panning and zooming leave the number of markers alone, so the items only move and no
        // undo or redo signal is due.
        updateImagePositions();
        updateRectanglePositions();
        updateCrossPositions();
        update();
        return;
    case MarkerCanvas::Change::Markers:
        syncMarkerItems();
        update();
        // Sent after the items match the markers, so a receiver that asks for the item counts sees
        // the new state.
        emit undoEnable(!canvas.markers.isEmpty());
        emit redoEnable(!canvas.redoList.isEmpty());
        return;
    }
}

void CameraMarker3DPreview::undoMarker() { apply(canvas.undoMarker()); }

void CameraMarker3DPreview::redoMarker() { apply(canvas.redoMarker()); }
