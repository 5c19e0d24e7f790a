// The 3D preview dialog's triangle.
#include "preview3dwidget.h"

#include <QOpenGLShaderProgram>
#include <QPainter>

#include "glsupport.h"
#include "lc_previewlog.h"

namespace {
// Clip coordinates: the triangle spans the middle half of the view whatever its size.
const float kTrianglePositions[9] = {-0.5f, -0.5f, 0.0f, 0.5f, -0.5f, 0.0f, 0.0f, 0.5f, 0.0f};
// One colour per corner in the order of the positions: red lower left, green lower right, blue at
// the top.
const float kTriangleColors[9] = {1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f};

// Locations 0 and 1 must match the attribute numbers initializeGL enables. No matrix is applied,
// so positions have to be clip coordinates already.
const char* const kTriangleVertexShader = "#version 450 core\n"
                                          "layout(location = 0) in vec3 aPos;\n"
                                          "layout(location = 1) in vec3 aColor;\n"
                                          "out vec3 color;\n"
                                          "void main()\n"
                                          "{\n"
                                          "    gl_Position = vec4(aPos, 1.0);\n"
                                          "    color = aColor;\n"
                                          "}\n";
const char* const kTriangleFragmentShader = "#version 450 core\n"
                                            "in vec3 color;\n"
                                            "out vec4 FragColor;\n"
                                            "void main()\n"
                                            "{\n"
                                            "    FragColor = vec4(color, 1.0);\n"
                                            "}\n";
} // namespace

Preview3DWidget::Preview3DWidget(QWidget* parent) : QOpenGLWidget(parent) {}

Preview3DWidget::~Preview3DWidget()
{
    // The OpenGL objects belong to this widget's context, which must be current while they are
    // deleted. The program is a child object too, but left to QObject it would go after
    // doneCurrent.
    makeCurrent();
    delete program;
    // Without the 4.5 functions the glDelete calls may not be made, and the vertex array is still
    // 0 if initializeGL never ran.
    if (unsupported.isEmpty() && vertexArray != 0) {
        glDeleteVertexArrays(1, &vertexArray);
        glDeleteBuffers(2, buffers);
    }
    doneCurrent();
}

void Preview3DWidget::initializeGL()
{
    // The 4.5 functions resolve only on a context that has them; without them nothing below may be called.
    if (!initializeOpenGLFunctions()) {
        unsupported = GLSupport::missingMessage(QStringLiteral("OpenGL 4.5"), context());
        qCWarning(lcPreview) << "3D preview:" << unsupported;
        return;
    }
    program = new QOpenGLShaderProgram(this);
    if (!program->addShaderFromSourceCode(QOpenGLShader::Vertex, kTriangleVertexShader)
        || !program->addShaderFromSourceCode(QOpenGLShader::Fragment, kTriangleFragmentShader) || !program->link()) {
        // The log has to be taken before the program is deleted. A text in unsupported also
        // switches paintGL to the message, so the null program is never bound.
        unsupported = GLSupport::shaderMessage(program->log());
        qCWarning(lcPreview) << "3D preview shaders:" << program->log();
        delete program;
        program = nullptr;
        return;
    }
    glGenBuffers(2, buffers);
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    glBufferData(GL_ARRAY_BUFFER, sizeof(kTrianglePositions), kTrianglePositions, GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, buffers[1]);
    glBufferData(GL_ARRAY_BUFFER, sizeof(kTriangleColors), kTriangleColors, GL_STATIC_DRAW);
    glGenVertexArrays(1, &vertexArray);
    glBindVertexArray(vertexArray);
    // The attribute number doubles as the buffer index. glVertexAttribPointer records the buffer
    // bound at that moment in the vertex array, so each buffer is bound first; the stride of three
    // floats means tightly packed triples.
    for (GLuint attribute : {0u, 1u}) {
        glBindBuffer(GL_ARRAY_BUFFER, buffers[attribute]);
        glEnableVertexAttribArray(attribute);
        glVertexAttribPointer(attribute, 3, GL_FLOAT, GL_FALSE, 3 * sizeof(float), nullptr);
    }
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void Preview3DWidget::paintGL()
{
    // Must come before the first OpenGL call: with a reason set, the functions may be unresolved
    // and there is no program.
    if (!unsupported.isEmpty()) {
        QPainter painter(this);
        GLSupport::paintMessage(painter, rect(), unsupported, Qt::black, Qt::white);
        return;
    }
    glClear(GL_COLOR_BUFFER_BIT);
    program->bind();
    glBindVertexArray(vertexArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    program->release();
}
