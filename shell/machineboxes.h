// The boxes of the machine: what its link reports on its own (errors, alarms, holds and doors outside a job), its lock
// with the ways out (a reset first where the firmware takes nothing until then, then Unlock with its caution where the
// position cannot be trusted, or Home), the questions a job asks, the problems the program met on the machine's news,
// the question to home it after connecting, and a job's end. Each belongs to the link (its controller) and the state
// that raised it: it goes when they go (the link closed, the controller replaced, the machine out of its alarm or
// standing idle), an answer from a box whose link or state has gone does nothing, and the same words stand once.
#pragma once

#include <QCoreApplication>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "controllerhost.h"
#include "laserdef.h"

class Controller;
class DlgAlertDialog;
class QWidget;

class MachineBoxes : public QObject {
    // Its texts are the main window's, as the users' translations know them.
    Q_DECLARE_TR_FUNCTIONS(MainWindow)
public:
    struct Needs {
        // The boxes stand beside it, and open over it.
        QWidget& window;
        // The current device's controller (its link open or not), and whether that link is open.
        std::function<Controller*()> controller;
        std::function<bool()> linkOpen;
        // The current machine's lock as its controller holds it now; none while it is not locked.
        std::function<std::optional<MachineLock>()> lock;
        // The station's roads, through the rules as the pages' buttons take them.
        std::function<void()> home;
        std::function<void()> unlock;
        std::function<void()> reset;
        // Opens a question once no other is open and no mouse button is held.
        std::function<void(std::function<void()>)> askInTurn;
        // A short note beside the window.
        std::function<void(int icon, const QString& text)> note;
    };

    explicit MachineBoxes(Needs needs);
    ~MachineBoxes() override;
    MachineBoxes(const MachineBoxes&) = delete;
    MachineBoxes& operator=(const MachineBoxes&) = delete;

    // --- What the link tells ---
    // A machine report (error, alarm, hold or door) outside a job: it goes once the machine stands idle.
    void tellReport(const QString& kind, int code);
    // Something the program did on the machine's news went wrong or was refused.
    void tellProblem(const QString& text);
    // The machine is locked (alarm): its meaning, that it ended the job that ran, and its ways out. One lock box per
    // link: told again, the box before goes. It goes once the machine is out of its alarm.
    void tellLock(Controller* controller, const MachineLock& lock);
    // A job's end, once, whichever page is shown: finished or stopped in a note, lines the machine refused in a box;
    // one an alarm ended is told by the machine's lock.
    void tellJobEnded(LaserDef::JobEnding ending, const QList<RefusedJobLine>& refusedLines);
    // The questions a job asks, answered true to go on, false to stop; each stands until it is answered, or its
    // question has passed (questionPassed) or its controller gone. Return the box.
    DlgAlertDialog* askJobHeld(Controller* controller, int question, const QString& kind, int code);
    DlgAlertDialog* askToolChange(Controller* controller, int question, int tool);
    void questionPassed(Controller* controller, int question);
    // The same boxes, answered to answer (true: go on); kept by no link.
    DlgAlertDialog* standJobHeld(const QString& kind, int code, const std::function<void(bool)>& answer);
    DlgAlertDialog* standToolChange(int tool, const std::function<void(bool)>& answer);
    // The question to home the machine just connected, once no other is open: asked and answered only while its
    // link stands.
    void askHome();

    // --- What the window tells it ---
    // The machine's state changed (read from its controller).
    void followMachine();
    // The link closed: every box it raised goes, but the problems met, which go with its controller.
    void linkClosed();

    // --- The user's unlock ---
    // The page's Unlock: where the machine is locked and its position cannot be trusted (it homes, or its lock lost
    // the position), its caution first, unless the lock takes nothing until a reset; otherwise unlocked at once.
    void unlockAsked();
    // A command refused for the machine's lock, with its way out at hand: Reset where the firmware takes nothing until
    // then, else Unlock (asked as the page's Unlock asks).
    int offerUnlock(const QString& refusal);
    // The caution before an unlock where the position cannot be trusted: the machine homes (homes), or it lost its
    // position. Returns the answer (1: Unlock).
    int askCaution(bool homes);

    // The message of a machine's report (error, alarm, hold, door): its kind's word, the code and the code's meaning,
    // in the interface language.
    static QString reportText(const QString& kind, int code);
    // The word of a machine report's kind, the heading of its box.
    static QString reportKindText(const QString& kind);

private:
    // What a box tells, for its going: a report, a problem met, the lock, a job's question, the home question.
    enum class Kind { Report, Problem, Lock, Question, Home };
    struct Kept {
        QPointer<DlgAlertDialog> box;
        // The controller of the link that raised it; null when no link was open then (then no link takes it away).
        QPointer<Controller> controller;
        Kind kind = Kind::Report;
        int question = 0;
    };
    // Keeps the box of the link open now (or of controller), to go with it.
    void keep(DlgAlertDialog* box, Kind kind, Controller* controller = nullptr, int question = 0);
    // Withdraws the kept boxes the test picks; the rest stay.
    void withdrawIf(const std::function<bool(const Kept&)>& goes);
    // The lock told stands: its controller is the current one, its link open, its machine in alarm.
    bool lockStands(const Controller* controller) const;
    // Unlock where the lock told loses the position or the machine homes asks its caution first.
    bool unlockNeedsCaution(const Controller* controller) const;
    // The lock's box, as told.
    void standLock();
    // The caution before Unlock; accepted while the lock stands, it unlocks; cancelled from the lock's box
    // (choiceBack) while it stands, the box comes back.
    void askUnlockCaution(Controller* controller, bool choiceBack);

    Needs needs;
    std::vector<Kept> kept;
    // The lock last told and its link, until the machine leaves it or the link goes.
    struct ToldLock {
        QPointer<Controller> controller;
        MachineLock lock;
    };
    std::optional<ToldLock> told;
};
