// An OpenGL view drawn off the screen: it draws into a framebuffer of a context of its own and shows the picture as
// any widget shows an image, so that its window goes on composing without OpenGL.
#pragma once

#include <QImage>
#include <QSurfaceFormat>
#include <QWidget>
#include <memory>

class QOffscreenSurface;
class QOpenGLContext;
class QOpenGLFramebufferObject;
class QOpenGLPaintDevice;

// A window that holds a view composed through OpenGL changes its surface when the first one shows (the window system
// shows it black until it is drawn again), and then draws every repaint of any of its widgets through OpenGL, the
// whole window at a time: on a software renderer that costs a core while a job's read-outs tick. This view keeps its
// window a plain one. Its picture is drawn again when the whole view is to be painted (update(), through any pointer,
// a show, a new size) or by grabFramebuffer(); a repaint of a part of it, under a widget over it, reuses the picture.
class OffscreenGLWidget : public QWidget {
    Q_OBJECT
public:
    explicit OffscreenGLWidget(QWidget* parent = nullptr);
    ~OffscreenGLWidget() override;

    // The context's format; its samples are the picture's. Taken when the view first draws.
    void setFormat(const QSurfaceFormat& format);
    QSurfaceFormat format() const { return requested; }
    // Whether the context was made (after the first drawing).
    bool isValid() const;
    QOpenGLContext* context() const;
    // The view's context current, drawing into its picture.
    void makeCurrent();
    void doneCurrent();
    // Binds the picture's framebuffer, where paintGL draws; a drawing that bound one of its own comes back here
    // (QOpenGLFramebufferObject::bindDefault reaches the context's surface, not the picture).
    void bindTarget();
    // Draws now and returns the picture (null when no context can be made).
    QImage grabFramebuffer();

signals:
    // A new picture was drawn.
    void frameSwapped();

protected:
    virtual void initializeGL() {}
    virtual void resizeGL(int, int) {}
    virtual void paintGL() {}
    // A paint device over the picture, for a painter in paintGL.
    QOpenGLPaintDevice* paintTarget();
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Makes the context and calls initializeGL once; false when no context can be made.
    bool initialize();
    // The framebuffers at the widget's size in device pixels; resizeGL when they change.
    void fitTarget();
    bool render();

    QSurfaceFormat requested;
    std::unique_ptr<QOffscreenSurface> surface;
    std::unique_ptr<QOpenGLContext> glContext;
    std::unique_ptr<QOpenGLFramebufferObject> target;
    std::unique_ptr<QOpenGLFramebufferObject> resolved;
    std::unique_ptr<QOpenGLPaintDevice> device;
    QImage picture;
    bool initialized = false;
    bool failed = false;
    bool stale = true;
};
