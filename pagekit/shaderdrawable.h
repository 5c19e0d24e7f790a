// Base of everything the G-code 3D view draws: three vertex lists (triangles, lines, points) uploaded into one
// buffer when stale and drawn with the view's shader program. Subclasses fill the lists in updateData().
#pragma once

#include <QList>
#include <QMetaObject>
#include <QOpenGLBuffer>
#include <QOpenGLFunctions>
#include <QOpenGLVertexArrayObject>
#include <QPointer>
#include <QVector3D>
#include <memory>

#include "drawablevertex.h"

class GLGCodeWidget;
class QOpenGLContext;
class QOpenGLShaderProgram;
class QOpenGLTexture;

class ShaderDrawable : protected QOpenGLFunctions {
public:
    ShaderDrawable();
    ShaderDrawable(const ShaderDrawable&) = delete;
    ShaderDrawable& operator=(const ShaderDrawable&) = delete;
    virtual ~ShaderDrawable();

    // Marks the geometry stale: the next paint pass of each view showing it uploads the lists again.
    void update();
    bool needsUpdateGeometry() const { return stale; }
    // In the view's paint pass, with its context current and the program bound.
    void updateGeometry(QOpenGLShaderProgram* program);
    void draw(QOpenGLShaderProgram* program);
    // Creates the buffer objects now instead of at the first upload; needs a current context.
    void init();

    virtual QVector3D getSize() const { return QVector3D(); }
    virtual QVector3D getMinimumExtremes() const { return QVector3D(); }
    virtual QVector3D getMaximumExtremes() const { return QVector3D(); }
    virtual int getVertexCount() const;

    double lineWidth() const { return widthOfLines; }
    void setLineWidth(double width) { widthOfLines = width; }
    // For subclasses that write point sizes into start z; drawing does not read it.
    double pointSize() const { return sizeOfPoints; }
    void setPointSize(double size) { sizeOfPoints = size; }
    bool visible() const { return shown; }
    void setVisible(bool visible) { shown = visible; }

    // The buffer as uploaded: triangles, then lines, then points.
    QOpenGLBuffer& vertexBuffer() { return buffer; }
    // Counts the uploads that changed what the drawable shows, so that a view keeping a picture of it knows
    // whether the picture is current.
    quint64 geometryGeneration() const { return generation; }
    // Whether the last change was a patch of the vertices in patchedRanges() (first vertex, count), all else
    // as before.
    bool lastChangeWasPatch() const { return patchedOnly; }
    const QList<QPair<int, int>>& patchedRanges() const { return patches; }

    // Offsets of the vertex fields in the buffer, which the shaders' attributes point at.
    static constexpr int PositionOffset = 0;
    static constexpr int ColorOffset = 12;
    static constexpr int StartOffset = 24;
    static constexpr int VertexBytes = static_cast<int>(sizeof(DrawableVertex));

protected:
    // Fills the lists; true when they were rebuilt and must be uploaded, false when the subclass patched the
    // uploaded buffer itself (it is bound then; it names the vertices it changed with addPatchedRange) or has
    // nothing new. The base draws three 10-unit axes.
    virtual bool updateData();
    // Vertices (buffer positions) a patch in updateData changed.
    void addPatchedRange(int first, int count);
    // Drops the texture; needs the context current.
    void deleteTexture();

    QList<DrawableVertex> lines;
    QList<DrawableVertex> points;
    QList<DrawableVertex> triangles;
    // Bound while the triangles are drawn; made by the subclass that uses it, deleted with the GL objects.
    std::unique_ptr<QOpenGLTexture> texture;

private:
    friend class GLGCodeWidget;
    // The view repaints when the drawable changes; a drawable may be shown by several views.
    void addView(GLGCodeWidget* view);
    void createGLObjects();
    // With the context that made them current (its destruction, or ours).
    void releaseGLObjects();
    void setAttributeLayout(QOpenGLShaderProgram* program);
    // Draws only these vertices of the lines list's range, for a view that keeps the rest as drawn.
    void drawRanges(QOpenGLShaderProgram* program, const QList<QPair<int, int>>& ranges);

    double widthOfLines = 1.0;
    double sizeOfPoints = 1.0;
    bool shown = true;
    bool stale = true;
    quint64 generation = 0;
    bool patchedOnly = false;
    QList<QPair<int, int>> patches;
    QOpenGLBuffer buffer{QOpenGLBuffer::VertexBuffer};
    QOpenGLVertexArrayObject arrayObject;
    QOpenGLContext* glContext = nullptr;
    QMetaObject::Connection contextGone;
    QList<QPointer<GLGCodeWidget>> views;
};
