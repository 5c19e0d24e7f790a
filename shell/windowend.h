// The window's end: every way the window is asked to close (its title bar's X, the window manager's close and
// Alt+F4, a close of every window, a logout) takes one road: the modified projects asked about in turn, then the work
// on the machine, stopped (held, then reset once it stands) when the user agrees, and only then does the window close.
// Cancel at any step leaves everything as it was.
#pragma once

#include <QCoreApplication>
#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>

#include "devicestation.h"
#include "enteronly.h"

class QSessionManager;
class QWidget;

class WindowEnd : public QObject {
    // Its texts are the main window's, as the users' translations know them.
    Q_DECLARE_TR_FUNCTIONS(MainWindow)
public:
    // What the user answered when asked whether to save a modified project.
    enum class SaveAnswer { Save, DontSave, Cancel };

    struct Needs {
        // The window that ends: every close event it gets passes here first.
        QWidget& window;
        // The projects, tab 1 the first: how many there are, whether one holds changes not saved, showing one.
        std::function<int()> projects;
        std::function<bool(int tab)> modified;
        std::function<void(int tab)> show;
        // The question about the modified project shown, and its save, after which then runs once it is written
        // (a save not written, or whose name was not given, drops then).
        std::function<SaveAnswer()> askSave;
        std::function<void(std::function<void()> then)> save;
        // What is on the machine, its stop (held first), and whether that stop still waits for the machine to stand.
        std::function<DeviceStation::Work()> work;
        std::function<void()> stop;
        std::function<bool()> stopping;
        // Opens a question once no other is open and no mouse button is held.
        std::function<void(std::function<void()>)> askInTurn;
    };

    explicit WindowEnd(Needs needs);
    ~WindowEnd() override;
    WindowEnd(const WindowEnd&) = delete;
    WindowEnd& operator=(const WindowEnd&) = delete;

    // The user asked the window to close (its title bar's X): the road starts now, unless it runs already.
    void request();
    // A logout: the session may end now when nothing is to be asked; otherwise the road starts, and the session is
    // not ended under it.
    bool sessionMayEnd();
    // The window closes from now on (asked and agreed, or nothing was to be asked).
    bool lettingGo() const { return step == Step::LetGo; }

    // The question before the window's end stops the work on the machine (frame: a frame): accepted, it is stopped
    // and the window closes; cancelled (the default answer), everything runs on.
    int askStopWork(bool frame);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Where the road stands: nothing under way; a question of it open; a save it asked for being written; the
    // machine being stopped; the window closing.
    enum class Step { Open, Asking, Saving, Stopping, LetGo };
    // The one place where it changes.
    void enter(Step next);

    // The road from its start: now, or once the event that asked for it has returned (a close asked inside a close
    // event is taken by the close in progress: the window would go without a question).
    void begin(bool inTurn);
    // Nothing would be asked: no project holds changes, and nothing is on the machine.
    bool nothingToAsk() const;
    // Asks about the first modified project from that tab on; with none left, about the machine.
    void askProjectsFrom(int tab);
    void askMachine();
    // The machine stands after its stop: the window closes.
    void watchStop();
    void letGo();

    Needs needs;
    struct StepKey {
    private:
        StepKey() {}
        friend void WindowEnd::enter(Step);
    };
    EnterOnly<Step, StepKey> step{Step::Open};
    // Held by the continuation of the save the road asked for: gone, that save was dropped.
    std::weak_ptr<void> saveUnderWay;
    // Looks whether the machine's stop has been written, while the road stops it.
    QTimer stopWatch;
};
