// The first entry of a job page prepared while the program is idle after its main window shows.
#include "jobpageprepare.h"

#include <QEvent>
#include <QLayout>
#include <QList>
#include <QPointer>
#include <QStackedWidget>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <memory>

#include "glsupport.h"
#include "mainwindow.h"
#include "offscreenglwidget.h"

namespace {
// A step returns false when what it waits for is not there yet: it is tried again a little later.
using Step = std::function<bool()>;
constexpr int kRetryMs = 20;

// Runs the steps in turn, each in a turn of the event loop of its own, while the window lives.
void runSteps(const QPointer<MainWindow>& window, std::shared_ptr<QList<Step>> steps)
{
    if (!window || steps->isEmpty())
        return;
    const Step step = steps->takeFirst();
    const bool done = step();
    if (!done)
        steps->prepend(step);
    QTimer::singleShot(done ? 0 : kRetryMs, window.data(), [window, steps] { runSteps(window, steps); });
}

// A page not shown yet has no layout: its widgets are given the sizes they will show at, so that the views' first
// pictures are made at those sizes. A widget is listed before its children.
void layOutHidden(QWidget* page, QSize size)
{
    page->ensurePolished();
    page->resize(size);
    if (page->layout())
        page->layout()->activate();
    for (QWidget* child : page->findChildren<QWidget*>()) {
        if (child->layout())
            child->layout()->activate();
    }
}

void prepare(const QPointer<MainWindow>& window)
{
    auto steps = std::make_shared<QList<Step>>();
    auto page = std::make_shared<QPointer<QWidget>>();
    // The driver is loaded on a thread of its own meanwhile; the page asks for its answer when it is made.
    GLSupport::askInBackground();
    steps->append([] { return GLSupport::answered(); });
    steps->append([window, page] {
        *page = window->makeJobPage();
        return true;
    });
    steps->append([page, later = std::weak_ptr<QList<Step>>(steps)] {
        const std::shared_ptr<QList<Step>> steps = later.lock();
        auto* stack = *page ? qobject_cast<QStackedWidget*>((*page)->parentWidget()) : nullptr;
        if (!*page || !stack || !steps)
            return true;
        if (stack->currentWidget() != *page)
            layOutHidden(*page, stack->contentsRect().size());
        // A view a step each: its context, shaders and first picture.
        for (OffscreenGLWidget* view : (*page)->findChildren<OffscreenGLWidget*>()) {
            const QPointer<OffscreenGLWidget> kept(view);
            steps->append([kept] {
                if (kept && !kept->isValid() && !kept->size().isEmpty())
                    (void)kept->grabFramebuffer();
                return true;
            });
        }
        return true;
    });
    runSteps(window, steps);
}

// Starts the steps once the window shows on the screen (its first exposure paints it), so that it shows first.
class FirstExposureWatch : public QObject {
public:
    explicit FirstExposureWatch(MainWindow* window) : QObject(window), window(window)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == window && event->type() == QEvent::Show && window->windowHandle()) {
            window->removeEventFilter(this);
            window->windowHandle()->installEventFilter(this);
        } else if (watched == window->windowHandle() && event->type() == QEvent::Expose
                   && window->windowHandle()->isExposed()) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, window, [kept = QPointer<MainWindow>(window)] { prepare(kept); });
            deleteLater();
        }
        return false;
    }

private:
    MainWindow* window;
};
} // namespace

void prepareJobPageWhenShown(MainWindow* window) { new FirstExposureWatch(window); }
