// What the OpenGL views need of their context, and the message they paint when it lacks it.
#include "glsupport.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QOpenGLContext>
#include <QPainter>
#include <QRect>

#include "fludimension.h"

namespace {
constexpr int kMessageFontPixels = 14;
constexpr int kMessageMargin = 24;

QString tr(const char* text) { return QCoreApplication::translate("GLSupport", text); }
} // namespace

bool GLSupport::hasVersion(const QOpenGLContext* context, int major, int minor)
{
    if (!context || !context->isValid() || context->isOpenGLES())
        return false;
    const QSurfaceFormat format = context->format();
    return qMakePair(format.majorVersion(), format.minorVersion()) >= qMakePair(major, minor);
}

QString GLSupport::describe(const QOpenGLContext* context)
{
    if (!context || !context->isValid())
        return tr("no OpenGL");
    const QSurfaceFormat format = context->format();
    const QString version = QStringLiteral("%1.%2").arg(format.majorVersion()).arg(format.minorVersion());
    if (context->isOpenGLES())
        return QStringLiteral("OpenGL ES ") + version;
    if (format.profile() == QSurfaceFormat::CoreProfile)
        return QStringLiteral("OpenGL %1 (core)").arg(version);
    return QStringLiteral("OpenGL ") + version;
}

QString GLSupport::missingMessage(const QString& needed, const QOpenGLContext* context)
{
    return tr("This view needs %1; this display offers %2.").arg(needed, describe(context));
}

QString GLSupport::shaderMessage(const QString& log)
{
    const QString reason = log.trimmed().section(QLatin1Char('\n'), 0, 0);
    return tr("This view cannot draw on this display: its shaders did not build (%1).").arg(reason);
}

void GLSupport::paintMessage(QPainter& painter, const QRect& area, const QString& message, const QColor& background,
                             const QColor& text)
{
    const float ratio = FluDimension::getInstance()->getLogicPixelRatio();
    painter.save();
    painter.fillRect(area, background);
    QFont font = painter.font();
    font.setPixelSize(static_cast<int>(kMessageFontPixels * ratio));
    painter.setFont(font);
    painter.setPen(text);
    const int margin = static_cast<int>(kMessageMargin * ratio);
    painter.drawText(area.adjusted(margin, margin, -margin, -margin), Qt::AlignCenter | Qt::TextWordWrap, message);
    painter.restore();
}
