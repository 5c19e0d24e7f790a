// What the OpenGL views need of their context, and the message a view paints in place of its picture when the
// context lacks it (an old driver, a remote display), so that it never calls functions the context does not have.
#pragma once

#include <QColor>
#include <QString>

class QOpenGLContext;
class QPainter;
class QRect;
class QWidget;

namespace GLSupport {
// Desktop OpenGL of at least this version (an OpenGL ES context counts as lacking it).
bool hasVersion(const QOpenGLContext* context, int major, int minor);
// "OpenGL 4.5 (core)", "OpenGL 3.0", "OpenGL ES 3.2", or the text for no context at all.
QString describe(const QOpenGLContext* context);
// The view needs what `needed` names and the context is what it is.
QString missingMessage(const QString& needed, const QOpenGLContext* context);
// The shaders did not build; the driver's first line of the log says why.
QString shaderMessage(const QString& log);
// Whether this display gives OpenGL contexts at all (asked once, before any view makes its context). Without them a
// window holding an OpenGL view cannot even be shown: composing it fails.
bool contextAvailable();
// Starts asking without waiting for the answer, for a caller that keeps its thread free meanwhile.
void askInBackground();
// Whether the answer is there, so that contextAvailable() returns at once.
bool answered();
// The reason a view gives when the display has no OpenGL at all.
QString noContextMessage();
// What an owner puts in its layout for an OpenGL view: the view itself, or, on a display without OpenGL, a plain
// widget named "GLMissingPanel" showing noContextMessage() in the theme's page colours, which takes the view out of
// its window and deletes it with itself.
QWidget* placed(QWidget* view);
// The message centred and wrapped in the area over the background.
void paintMessage(QPainter& painter, const QRect& area, const QString& message, const QColor& background,
                  const QColor& text);
} // namespace GLSupport
