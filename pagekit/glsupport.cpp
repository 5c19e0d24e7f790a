// What the OpenGL views need of their context, and the message they paint when it lacks it.
#include "glsupport.h"

#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QFontMetrics>
#include <QOpenGLContext>
#include <QPaintEvent>
#include <QPainter>
#include <QRect>
#include <QWidget>
#include <chrono>
#include <future>
#include <memory>
#include <sched.h>

#include "fludimension.h"
#include "flulocale.h"
#include "fluthemefollow.h"
#include "fluthemetype.h"
#include "fluscale.h"

namespace {
constexpr int kMessageFontPixels = 14;
constexpr int kMessageMargin = 24;

QString tr(const char* text) { return QCoreApplication::translate("GLSupport", text); }

// The page body's colours in each theme, so that the message stands on the page around it.
const QColor kLightGround(0xFF, 0xFF, 0xFF);
const QColor kLightText(0x00, 0x00, 0x00);
const QColor kDarkGround(0x43, 0x43, 0x43);
const QColor kDarkText(0xFF, 0xFF, 0xFF);

// Stands where an OpenGL view would on a display without OpenGL, and keeps the view, out of every window.
class GLMissingPanel : public QWidget {
public:
    GLMissingPanel(QWidget* view, QWidget* parent) : QWidget(parent), kept(view)
    {
        setObjectName(QStringLiteral("GLMissingPanel"));
        setSizePolicy(view->sizePolicy());
        setMinimumSize(view->minimumSize());
        setMaximumSize(view->maximumSize());
        FluThemeFollow::follow(this, &themeMode, [this] { update(); });
        connect(FluLocale::getInstance(), &FluLocale::localeModeChanged, this, [this] { update(); });
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const bool dark = themeMode == FluThemeType::Dark;
        QPainter painter(this);
        GLSupport::paintMessage(painter, rect(), GLSupport::noContextMessage(), dark ? kDarkGround : kLightGround,
                                dark ? kDarkText : kLightText);
    }

private:
    std::unique_ptr<QWidget> kept;
    FluThemeType::ThemeMode themeMode = FluThemeType::Light;
};

// Puts every thread of the process back on these cores: the driver starts a cache-writer thread that gives itself
// every core, whatever cores the program was started on.
void keepThreadsOn(const cpu_set_t& cores)
{
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const pid_t thread = static_cast<pid_t>(task.toLong());
        cpu_set_t own;
        CPU_ZERO(&own);
        if (thread > 0 && sched_getaffinity(thread, sizeof own, &own) == 0 && !CPU_EQUAL(&own, &cores))
            sched_setaffinity(thread, sizeof cores, &cores);
    }
}

// The software driver sizes the processor up on its first use in a process by moving the thread that uses it to every
// core in turn: on a core another process keeps busy that thread waits, and the window would with it. The first
// context is made on a thread of its own, so the window's thread stays where it was put; the threads the driver
// starts meanwhile are put on the same cores.
bool probeContext()
{
    // A new thread starts on the cores of the one that made it.
    cpu_set_t cores;
    CPU_ZERO(&cores);
    const bool known = sched_getaffinity(0, sizeof cores, &cores) == 0;
    QOpenGLContext context;
    const bool made = context.create();
    if (known)
        keepThreadsOn(cores);
    return made;
}

const std::shared_future<bool>& contextProbe()
{
    static const std::shared_future<bool> answer = std::async(std::launch::async, probeContext).share();
    return answer;
}
} // namespace

void GLSupport::askInBackground() { (void)contextProbe(); }

bool GLSupport::answered() { return contextProbe().wait_for(std::chrono::seconds(0)) == std::future_status::ready; }

bool GLSupport::contextAvailable() { return contextProbe().get(); }

QString GLSupport::noContextMessage()
{
    // One sentence of its own: joined from the version message's parts it reads badly in other languages.
    return QCoreApplication::translate("GLMissingPanel", "This view needs OpenGL, which this display does not offer.");
}

QWidget* GLSupport::placed(QWidget* view)
{
    if (contextAvailable())
        return view;
    QWidget* parent = view->parentWidget();
    view->hide();
    view->setParent(nullptr);
    return new GLMissingPanel(view, parent);
}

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
    const float ratio = FluScale::ratio();
    painter.save();
    painter.fillRect(area, background);
    QFont font = painter.font();
    font.setPixelSize(FluScale::scaled(kMessageFontPixels, ratio));
    painter.setFont(font);
    painter.setPen(text);
    const int margin = FluScale::scaled(kMessageMargin, ratio);
    painter.drawText(area.adjusted(margin, margin, -margin, -margin), Qt::AlignCenter | Qt::TextWordWrap, message);
    painter.restore();
}
