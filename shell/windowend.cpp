// The window's end: the projects asked about, then the work on the machine, then the window closes.
#include "windowend.h"

#include <QCloseEvent>
#include <QDialog>
#include <QGuiApplication>
#include <QSessionManager>
#include <QWidget>
#include <utility>

#include "dlgalertdialog.h"
#include "msgtype.h"

namespace {
// How often the window's end looks whether the machine's stop has been written.
constexpr int kStopWatchMs = 50;
} // namespace

WindowEnd::WindowEnd(Needs needs) : needs(std::move(needs))
{
    // Installed after the app bar's: it sees every close event first, the window manager's among them.
    this->needs.window.installEventFilter(this);
    stopWatch.setInterval(kStopWatchMs);
    connect(&stopWatch, &QTimer::timeout, this, [this] { watchStop(); });
#ifndef QT_NO_SESSIONMANAGER
    connect(qGuiApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& manager) {
        if (!sessionMayEnd())
            manager.cancel();
    });
#endif
}

WindowEnd::~WindowEnd() { needs.window.removeEventFilter(this); }

void WindowEnd::enter(Step next) { step.enter(next, {}); }

bool WindowEnd::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != &needs.window || event->type() != QEvent::Close)
        return QObject::eventFilter(watched, event);
    // Taken here, whoever sent it: the app bar would hand the window system's close to the title bar's road inside
    // this event, where the window's own close is swallowed by the one in progress.
    if (lettingGo() || (step == Step::Open && nothingToAsk())) {
        event->accept();
        return true;
    }
    event->ignore();
    begin(true);
    return true;
}

void WindowEnd::request() { begin(false); }

bool WindowEnd::sessionMayEnd()
{
    if (lettingGo() || (step == Step::Open && nothingToAsk()))
        return true;
    // Not ended under the work or the changes: the user is asked, and logs out again once the window has closed.
    begin(true);
    return false;
}

void WindowEnd::begin(bool inTurn)
{
    switch (step) {
    case Step::Open:
        break;
    case Step::Saving:
        // The save the road asked for goes on with it once written; one dropped left the road to start again.
        if (!saveUnderWay.expired())
            return;
        break;
    default:
        // A question of it is open, or the machine is being stopped as agreed: the answer given stands.
        return;
    }
    // Asked over the window: one closed while minimized (from its task bar entry) is brought back first.
    if (needs.window.isMinimized())
        needs.window.setWindowState((needs.window.windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    enter(Step::Asking);
    if (inTurn)
        needs.askInTurn([this] { askProjectsFrom(1); });
    else
        askProjectsFrom(1);
}

bool WindowEnd::nothingToAsk() const
{
    for (int tab = 1; tab <= needs.projects(); ++tab) {
        if (needs.modified(tab))
            return false;
    }
    return needs.work() == DeviceStation::Work::None;
}

void WindowEnd::askProjectsFrom(int tab)
{
    int modified = -1;
    for (int t = tab; t <= needs.projects() && modified < 0; ++t) {
        if (needs.modified(t))
            modified = t;
    }
    if (modified < 0) {
        askMachine();
        return;
    }
    // Every project is asked about in turn, each shown while it is asked about.
    needs.show(modified);
    switch (needs.askSave()) {
    case SaveAnswer::Save: {
        // Held by the continuation alone: a save dropped drops it, and the road knows it did not go on.
        auto underWay = std::make_shared<int>(0);
        saveUnderWay = underWay;
        enter(Step::Saving);
        needs.save([this, modified, held = std::move(underWay)] {
            enter(Step::Asking);
            askProjectsFrom(modified + 1);
        });
        // No name given: nothing was saved, and nothing changes.
        if (saveUnderWay.expired())
            enter(Step::Open);
        break;
    }
    case SaveAnswer::DontSave:
        askProjectsFrom(modified + 1);
        break;
    case SaveAnswer::Cancel:
        enter(Step::Open);
        break;
    }
}

void WindowEnd::askMachine()
{
    const DeviceStation::Work work = needs.work();
    if (work == DeviceStation::Work::None) {
        letGo();
        return;
    }
    // The link would close under the work: the machine would run out what it holds and stand, a mill with its
    // spindle turning in the work, a laser burning on.
    if (askStopWork(work == DeviceStation::Work::Frame) != QDialog::Accepted) {
        enter(Step::Open);
        return;
    }
    // The answer acts on what is on the machine now: work that ended while the box stood needs no stop.
    if (needs.work() != DeviceStation::Work::None)
        needs.stop();
    enter(Step::Stopping);
    // Nothing else reaches the machine while it stops; the window closes once the reset is written.
    needs.window.setEnabled(false);
    stopWatch.start();
}

void WindowEnd::watchStop()
{
    if (needs.stopping())
        return;
    stopWatch.stop();
    letGo();
}

void WindowEnd::letGo()
{
    enter(Step::LetGo);
    needs.window.close();
}

int WindowEnd::askStopWork(bool frame)
{
    DlgAlertDialog dialog(&needs.window);
    dialog.setWindowTitle(tr("Close"));
    dialog.setIcon(MsgWarningYellow);
    dialog.setTitle(frame ? tr("A frame is being traced") : tr("A job is on the machine"));
    dialog.setMessage(frame ? tr("Closing the window stops the frame: the machine is held, then reset, and its spindle "
                                 "and laser go off. The frame is not traced whole.")
                            : tr("Closing the window stops the job: the machine is held, then reset, and its spindle "
                                 "and laser go off. The job is not finished."));
    dialog.setPositiveButton(tr("Stop and Close"), {});
    // Return must not stop the work: it keeps everything running.
    dialog.setDefault(DlgAlertDialog::Default::Negative);
    dialog.moveToCenter();
    return dialog.exec();
}
