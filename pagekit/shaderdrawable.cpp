// Base of the G-code 3D view's drawables: the buffer, its attribute layout and the draw calls.
#include "shaderdrawable.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLShaderProgram>
#include <QOpenGLTexture>

#include "glgcodewidget.h"

namespace {
// The base's axes are this long.
constexpr float kAxisLength = 10.0f;

// Makes a context current for the scope when it is not (a drawable outliving its view's paint pass still frees
// its GL objects in its own context), and puts back whatever was current before.
class ContextScope {
public:
    explicit ContextScope(QOpenGLContext* context) : previous(QOpenGLContext::currentContext())
    {
        // With no context given, or the right one already current, switched stays false and the
        // destructor changes nothing.
        if (!context || context == previous)
            return;
        previousSurface = previous ? previous->surface() : nullptr;
        surface.setFormat(context->format());
        surface.create();
        switched = context->makeCurrent(&surface);
    }
    ~ContextScope()
    {
        if (!switched)
            return;
        // Without an earlier context and surface there is nothing to go back to, so the current
        // context is only released.
        if (previous && previousSurface)
            previous->makeCurrent(previousSurface);
        else
            QOpenGLContext::currentContext()->doneCurrent();
    }

private:
    QOpenGLContext* previous;
    QSurface* previousSurface = nullptr;
    QOffscreenSurface surface;
    bool switched = false;
};
} // namespace

ShaderDrawable::ShaderDrawable() = default;

ShaderDrawable::~ShaderDrawable()
{
    // glContext is set only between createGLObjects() and releaseGLObjects(), so a drawable
    // without GL objects skips the release.
    if (glContext)
        releaseGLObjects();
}

void ShaderDrawable::update()
{
    stale = true;
    // A destroyed view leaves a null QPointer here, which is skipped now and removed by the next
    // addView().
    for (const QPointer<GLGCodeWidget>& view : views) {
        if (view)
            view->drawableChanged();
    }
}

void ShaderDrawable::addView(GLGCodeWidget* view)
{
    views.removeAll(nullptr);
    // A view added twice is kept once, so one change notifies it once.
    if (!views.contains(view))
        views.append(view);
}

int ShaderDrawable::getVertexCount() const { return static_cast<int>(lines.size() + points.size() + triangles.size()); }

void ShaderDrawable::init()
{
    if (!buffer.isCreated())
        createGLObjects();
}

void ShaderDrawable::createGLObjects()
{
    // Resolves the GL functions for the current context; the gl calls in the draw methods depend
    // on it having run.
    initializeOpenGLFunctions();
    glContext = QOpenGLContext::currentContext();
    // The context takes its objects with it; forget them then, so that a later paint in a new context makes
    // new ones.
    contextGone = QObject::connect(glContext, &QOpenGLContext::aboutToBeDestroyed, [this] { releaseGLObjects(); });
    arrayObject.create();
    buffer.create();
    buffer.setUsagePattern(QOpenGLBuffer::StaticDraw);
}

void ShaderDrawable::releaseGLObjects()
{
    // Declared first so that the context stays current until every deletion below is done.
    const ContextScope scope(glContext);
    deleteTexture();
    if (arrayObject.isCreated())
        arrayObject.destroy();
    if (buffer.isCreated())
        buffer.destroy();
    // The connected lambda captures this and has no receiver object that would end it, so it must
    // be cut by hand, or the context's destruction would call into a drawable already gone.
    QObject::disconnect(contextGone);
    glContext = nullptr;
    // The lists may still be filled, but their GL copy is gone, so they have to be uploaded again.
    stale = true;
}

void ShaderDrawable::deleteTexture() { texture.reset(); }

void ShaderDrawable::setAttributeLayout(QOpenGLShaderProgram* program)
{
    const struct {
        const char* name;
        int offset;
    } attributes[] = {{"a_position", PositionOffset}, {"a_color", ColorOffset}, {"a_start", StartOffset}};
    for (const auto& attribute : attributes) {
        const int location = program->attributeLocation(attribute.name);
        // A program without the attribute draws without it.
        if (location < 0)
            continue;
        program->enableAttributeArray(location);
        // The attribute refers to whichever buffer is bound at this moment, so callers bind the
        // vertex buffer first.
        program->setAttributeBuffer(location, GL_FLOAT, attribute.offset, 3, VertexBytes);
    }
}

void ShaderDrawable::updateGeometry(QOpenGLShaderProgram* program)
{
    if (!buffer.isCreated())
        createGLObjects();
    if (arrayObject.isCreated())
        arrayObject.bind();
    // Bound before updateData() because a subclass may write its patch straight into the buffer.
    buffer.bind();
    patches.clear();
    const bool rebuilt = updateData();
    // A patch that changed nothing leaves what views keep of the drawable as it is.
    if (rebuilt || !patches.isEmpty())
        ++generation;
    // Also true when nothing changed at all; the patch list is then empty and the generation has
    // not moved.
    patchedOnly = !rebuilt;
    if (rebuilt) {
        // Written list by list into one allocation: no contiguous copy of a large program's vertices.
        const qsizetype count = triangles.size() + lines.size() + points.size();
        buffer.allocate(static_cast<int>(count * VertexBytes));
        int offset = 0;
        for (const QList<DrawableVertex>* list : {&triangles, &lines, &points}) {
            const int bytes = static_cast<int>(list->size() * VertexBytes);
            if (bytes > 0)
                buffer.write(offset, list->constData(), bytes);
            // Keeps the order the draw calls index by: after 3 triangle and 6 line vertices, the
            // points start at vertex 9.
            offset += bytes;
        }
        if (arrayObject.isCreated()) {
            // The array object records the layout, so drawing only has to bind it; without one,
            // each draw sets the layout itself.
            setAttributeLayout(program);
            arrayObject.release();
        }
        buffer.release();
    } else {
        buffer.release();
        if (arrayObject.isCreated())
            arrayObject.release();
    }
    stale = false;
}

// Merges only a range starting exactly where the last one ended: (10, 2) then (12, 2) becomes (10,
// 4), while a gap, an overlap or an earlier start adds an entry.
void ShaderDrawable::addPatchedRange(int first, int count)
{
    // Neighbouring segments make one draw call.
    if (!patches.isEmpty() && patches.last().first + patches.last().second == first)
        patches.last().second += count;
    else
        patches.append({first, count});
}

void ShaderDrawable::drawRanges(QOpenGLShaderProgram* program, const QList<QPair<int, int>>& ranges)
{
    if (!shown || !buffer.isCreated() || ranges.isEmpty())
        return;
    if (arrayObject.isCreated()) {
        arrayObject.bind();
    } else {
        buffer.bind();
        setAttributeLayout(program);
    }
    glLineWidth(static_cast<float>(widthOfLines));
    // The first vertex counts from the start of the buffer, not of the lines list: behind 3
    // triangle vertices, the first line starts at 3.
    for (const QPair<int, int>& range : ranges)
        glDrawArrays(GL_LINES, range.first, range.second);
    if (arrayObject.isCreated())
        arrayObject.release();
    else
        buffer.release();
}

void ShaderDrawable::draw(QOpenGLShaderProgram* program)
{
    if (!shown || !buffer.isCreated())
        return;
    if (arrayObject.isCreated()) {
        arrayObject.bind();
    } else {
        buffer.bind();
        setAttributeLayout(program);
    }
    const int triangleCount = static_cast<int>(triangles.size());
    const int lineCount = static_cast<int>(lines.size());
    if (triangleCount > 0) {
        if (texture) {
            texture->bind(0);
            program->setUniformValue("texture", 0);
        }
        program->setUniformValue("textured", texture ? 1.0f : 0.0f);
        glDrawArrays(GL_TRIANGLES, 0, triangleCount);
        // A uniform keeps its value between draw calls, so it is put back before the lines and
        // points use the same program.
        program->setUniformValue("textured", 0.0f);
        if (texture)
            texture->release(0);
    }
    if (lineCount > 0) {
        glLineWidth(static_cast<float>(widthOfLines));
        glDrawArrays(GL_LINES, triangleCount, lineCount);
    }
    if (!points.isEmpty())
        glDrawArrays(GL_POINTS, triangleCount + lineCount, static_cast<int>(points.size()));
    if (arrayObject.isCreated())
        arrayObject.release();
    else
        buffer.release();
}

bool ShaderDrawable::updateData()
{
    const QVector3D axisStart(DrawableVertex::None, 0.0f, 0.0f);
    const QVector3D origin;
    // Each pair of vertices is one segment: X red, Y green, Z blue. The list is assigned whole, so
    // repeated calls do not pile up axes.
    lines = {{origin, {1, 0, 0}, axisStart}, {{kAxisLength, 0, 0}, {1, 0, 0}, axisStart},
             {origin, {0, 1, 0}, axisStart}, {{0, kAxisLength, 0}, {0, 1, 0}, axisStart},
             {origin, {0, 0, 1}, axisStart}, {{0, 0, kAxisLength}, {0, 0, 1}, axisStart}};
    return true;
}
