// The boxes of the machine, each kept with the link and the state that raised it.
#include "machineboxes.h"

#include <QDialog>
#include <QStringList>
#include <QWidget>
#include <algorithm>
#include <utility>

#include "controller.h"
#include "dlgalertdialog.h"
#include "lc_device.h"
#include "lc_machinesettings.h"
#include "msgtype.h"

namespace {
struct ReportWords {
    int code;
    const char* text;
};

// The machine's own fault vocabulary, by report kind and code.
const ReportWords kErrorWords[] = {
    {1, QT_TRANSLATE_NOOP("MainWindow", "G-code words consist of a letter and a value. Letter was not found.")},
    {2, QT_TRANSLATE_NOOP("MainWindow", "Numeric value format is not valid or missing an expected value.")},
    {3, QT_TRANSLATE_NOOP("MainWindow", "Grbl '$' system command was not recognized or supported.")},
    {4, QT_TRANSLATE_NOOP("MainWindow", "Negative value received for an expected positive value.")},
    {5, QT_TRANSLATE_NOOP("MainWindow", "Homing cycle is not enabled via settings.")},
    {6, QT_TRANSLATE_NOOP("MainWindow", "Minimum step pulse time must be greater than 3usec.")},
    {7, QT_TRANSLATE_NOOP("MainWindow", "EEPROM read failed. Reset and restored to default values.")},
    {8,
     QT_TRANSLATE_NOOP("MainWindow",
                       "Grbl '$' command cannot be used unless Grbl is IDLE. Ensures smooth operation during a "
                       "job.")},
    {9, QT_TRANSLATE_NOOP("MainWindow", "G-code locked out during alarm or jog state.")},
    {10, QT_TRANSLATE_NOOP("MainWindow", "Soft limits cannot be enabled without homing also enabled.")},
    {11, QT_TRANSLATE_NOOP("MainWindow", "Max characters per line exceeded. Line was not processed and executed.")},
    {12,
     QT_TRANSLATE_NOOP("MainWindow",
                       "(Compile Option) Grbl '$' setting value exceeds the maximum step rate supported.")},
    {13, QT_TRANSLATE_NOOP("MainWindow", "Safety door detected as opened and door state initiated.")},
    {14,
     QT_TRANSLATE_NOOP("MainWindow", "(Grbl-Mega Only) Build info or startup line exceeded EEPROM line length limit.")},
    {15, QT_TRANSLATE_NOOP("MainWindow", "Jog target exceeds machine travel. Command ignored.")},
    {16, QT_TRANSLATE_NOOP("MainWindow", "Jog command with no '=' or contains prohibited g-code.")},
    {17, QT_TRANSLATE_NOOP("MainWindow", "Laser mode requires PWM output.")},
    {20, QT_TRANSLATE_NOOP("MainWindow", "Unsupported or invalid g-code command found in block.")},
    {21, QT_TRANSLATE_NOOP("MainWindow", "More than one g-code command from same modal group found in block.")},
    {22, QT_TRANSLATE_NOOP("MainWindow", "Feed rate has not yet been set or is undefined.")},
    {23, QT_TRANSLATE_NOOP("MainWindow", "G-code command in block requires an integer value.")},
    {24,
     QT_TRANSLATE_NOOP("MainWindow",
                       "Two G-code commands that both require the use of the XYZ axis words were detected in the "
                       "block.")},
    {25, QT_TRANSLATE_NOOP("MainWindow", "A G-code word was repeated in the block.")},
    {26,
     QT_TRANSLATE_NOOP("MainWindow",
                       "A G-code command implicitly or explicitly requires XYZ axis words in the block, but none "
                       "were detected.")},
    {27, QT_TRANSLATE_NOOP("MainWindow", "N line number value is not within the valid range of 1 - 9,999,999.")},
    {28,
     QT_TRANSLATE_NOOP("MainWindow",
                       "A G-code command was sent, but is missing some required P or L value words in the line.")},
    {29,
     QT_TRANSLATE_NOOP("MainWindow",
                       "Grbl supports six work coordinate systems G54-G59. G59.1, G59.2, and G59.3 are not "
                       "supported.")},
    {30,
     QT_TRANSLATE_NOOP("MainWindow",
                       "The G53 G-code command requires either a G0 seek or G1 feed motion mode to be active. A "
                       "different motion was active.")},
    {31,
     QT_TRANSLATE_NOOP("MainWindow", "There are unused axis words in the block and G80 motion mode cancel is active.")},
    {32,
     QT_TRANSLATE_NOOP("MainWindow",
                       "A G2 or G3 arc was commanded but there are no XYZ axis words in the selected plane to "
                       "trace the arc.")},
    {33,
     QT_TRANSLATE_NOOP("MainWindow",
                       "The motion command has an invalid target. G2, G3, and G38.2 generates this error, if the "
                       "arc is impossible to generate or if the probe target is the current position.")},
    {34,
     QT_TRANSLATE_NOOP("MainWindow",
                       "A G2 or G3 arc, traced with the radius definition, had a mathematical error when computing "
                       "the arc geometry. Try either breaking up the arc into semi-circles or quadrants, or "
                       "redefine them with the arc offset definition.")},
    {35,
     QT_TRANSLATE_NOOP("MainWindow",
                       "A G2 or G3 arc, traced with the offset definition, is missing the IJK offset word in the "
                       "selected plane to trace the arc.")},
    {36,
     QT_TRANSLATE_NOOP("MainWindow",
                       "There are unused, leftover G-code words that aren't used by any command in the block.")},
    {37,
     QT_TRANSLATE_NOOP("MainWindow",
                       "The G43.1 dynamic tool length offset command cannot apply an offset to an axis other than "
                       "its configured axis. The Grbl default axis is the Z-axis.")},
    {38, QT_TRANSLATE_NOOP("MainWindow", "An invalid tool number sent to the parser.")},
};

const ReportWords kAlarmWords[] = {
    {1,
     QT_TRANSLATE_NOOP("MainWindow",
                       "Hard limit triggered. Machine position is likely lost due to sudden and immediate halt. "
                       "Re-homing is highly recommended.")},
    {2,
     QT_TRANSLATE_NOOP("MainWindow",
                       "G-code motion target exceeds machine travel. Machine position safely retained. Alarm may "
                       "be unlocked.")},
    {3,
     QT_TRANSLATE_NOOP("MainWindow",
                       "Reset while in motion. Grbl cannot guarantee position. Lost steps are likely. Re-homing is "
                       "highly recommended.")},
    {4,
     QT_TRANSLATE_NOOP("MainWindow",
                       "Probe fail. The probe is not in the expected initial state before starting probe cycle, "
                       "where G38.2 and G38.3 is not triggered and G38.4 and G38.5 is triggered.")},
    {5,
     QT_TRANSLATE_NOOP("MainWindow",
                       "Probe fail. Probe did not contact the workpiece within the programmed travel for G38.2 and "
                       "G38.4.")},
    {6, QT_TRANSLATE_NOOP("MainWindow", "Homing fail. Reset during active homing cycle.")},
    {7, QT_TRANSLATE_NOOP("MainWindow", "Homing fail. Safety door was opened during active homing cycle.")},
    {8,
     QT_TRANSLATE_NOOP("MainWindow",
                       "Homing fail. Cycle failed to clear limit switch when pulling off. Try increasing pull-off "
                       "setting or check wiring.")},
    {9,
     QT_TRANSLATE_NOOP("MainWindow",
                       "Homing fail. Could not find limit switch within search distance. Defined as 1.5 * "
                       "max_travel on search and 5 * pulloff on locate phases.")},
};

const ReportWords kHoldWords[] = {
    {0, QT_TRANSLATE_NOOP("MainWindow", "Hold complete. Ready to resume.")},
    {1, QT_TRANSLATE_NOOP("MainWindow", "Hold in-progress. Reset will throw an alarm.")},
};

const ReportWords kDoorWords[] = {
    {0, QT_TRANSLATE_NOOP("MainWindow", "Door closed. Ready to resume.")},
    {1, QT_TRANSLATE_NOOP("MainWindow", "Machine stopped. Door still ajar. Can't resume until closed.")},
    {2,
     QT_TRANSLATE_NOOP("MainWindow", "Door opened. Hold (or parking retract) in-progress. Reset will throw an alarm.")},
    {3,
     QT_TRANSLATE_NOOP("MainWindow",
                       "Door closed and resuming. Restoring from park, if applicable. Reset will throw an alarm.")},
};


template <size_t N> QString wordsFor(const ReportWords (&table)[N], int code, const char* otherwise)
{
    for (const ReportWords& entry : table) {
        if (entry.code == code)
            return MachineBoxes::tr(entry.text);
    }
    return MachineBoxes::tr(otherwise);
}

// The lock's box stands beside the window; every box of the machine is made alike.
DlgAlertDialog* machineBox(QWidget& window, const QString& windowTitle, int icon, const QString& title,
                           const QString& message)
{
    auto* dialog = new DlgAlertDialog(&window);
    dialog->setWindowTitle(windowTitle);
    dialog->setIcon(icon);
    dialog->setTitle(title);
    dialog->setMessage(message);
    return dialog;
}
} // namespace

MachineBoxes::MachineBoxes(Needs needs) : needs(std::move(needs)) {}

MachineBoxes::~MachineBoxes()
{
    withdrawIf([](const Kept&) { return true; });
}

QString MachineBoxes::reportText(const QString& kind, int code)
{
    // Each kind's line is one text of the catalogues, its word translated with the rest: the word as the machine
    // sent it would begin a translated box in English.
    const QString number = QString::number(code);
    if (kind == QLatin1String("error"))
        return tr("Error %1: %2")
            .arg(number, wordsFor(kErrorWords, code, QT_TRANSLATE_NOOP("MainWindow", "Other error.")));
    if (kind == QLatin1String("alarm"))
        return tr("Alarm %1: %2")
            .arg(number, wordsFor(kAlarmWords, code, QT_TRANSLATE_NOOP("MainWindow", "Other alarm.")));
    if (kind == QLatin1String("hold"))
        return tr("Hold %1: %2")
            .arg(number, wordsFor(kHoldWords, code, QT_TRANSLATE_NOOP("MainWindow", "Other hold error.")));
    if (kind == QLatin1String("door"))
        return tr("Door %1: %2")
            .arg(number, wordsFor(kDoorWords, code, QT_TRANSLATE_NOOP("MainWindow", "Other door error.")));
    // A kind this program has no words for is told as the machine named it.
    return kind + QStringLiteral(": ") + number;
}

QString MachineBoxes::reportKindText(const QString& kind)
{
    if (kind == QLatin1String("error"))
        return tr("Error");
    if (kind == QLatin1String("alarm"))
        return tr("Alarm");
    if (kind == QLatin1String("hold"))
        return tr("Hold");
    if (kind == QLatin1String("door"))
        return tr("Door");
    return kind.toUpper();
}

// --- Keeping ---

void MachineBoxes::keep(DlgAlertDialog* box, Kind kind, Controller* controller, int question)
{
    if (!box)
        return;
    kept.erase(std::remove_if(kept.begin(), kept.end(), [](const Kept& k) { return k.box.isNull(); }), kept.end());
    // A notice whose words stand already is that one, brought forward: kept once.
    if (std::any_of(kept.cbegin(), kept.cend(), [box](const Kept& k) { return k.box == box; }))
        return;
    if (!controller)
        controller = needs.controller();
    kept.push_back({box, controller, kind, question});
    // A controller that goes (its device connected anew, switched or removed) takes its boxes with it.
    if (controller)
        connect(controller, &QObject::destroyed, box, [box] { box->withdraw(); });
}

void MachineBoxes::withdrawIf(const std::function<bool(const Kept&)>& goes)
{
    // Taken out first: a box withdrawn may run what opens the next.
    std::vector<Kept> going;
    for (auto it = kept.begin(); it != kept.end();) {
        if (it->box.isNull() || goes(*it)) {
            going.push_back(*it);
            it = kept.erase(it);
        } else {
            ++it;
        }
    }
    for (const Kept& k : going) {
        if (k.box)
            k.box->withdraw();
    }
}

void MachineBoxes::followMachine()
{
    Controller* controller = needs.controller();
    const int state = controller ? controller->getMachineState() : LaserDef::UNKNOWN;
    // The lock is over once its machine reports another state than its alarm, or another link took its place.
    if (told && (told->controller != controller || (state != LaserDef::ALARM && state != LaserDef::UNKNOWN))) {
        told.reset();
        withdrawIf([](const Kept& k) { return k.kind == Kind::Lock; });
    }
    // What the machine's reports told is over once it stands idle and unlocked.
    if (state == LaserDef::IDLE)
        withdrawIf([](const Kept& k) { return k.kind == Kind::Report || k.kind == Kind::Lock; });
}

void MachineBoxes::linkClosed()
{
    told.reset();
    // A problem met stays until its controller goes (a new connection): the link's own end is told as one. What
    // was raised while no link stood stays too: it told of that.
    withdrawIf([](const Kept& k) { return k.kind != Kind::Problem && !k.controller.isNull(); });
}

// --- What the link tells ---

void MachineBoxes::tellReport(const QString& kind, int code)
{
    keep(DlgAlertDialog::tellBeside(
             &needs.window, {tr("Device Error"), MsgWarningYellow, reportKindText(kind), reportText(kind, code)}),
         Kind::Report);
}

void MachineBoxes::tellProblem(const QString& text)
{
    // The reason names what was not done: the box needs no heading of its own.
    keep(DlgAlertDialog::tellBeside(&needs.window, {tr("Device"), MsgWarningYellow, QString(), text}), Kind::Problem);
}

void MachineBoxes::tellJobEnded(LaserDef::JobEnding ending, const QList<RefusedJobLine>& refusedLines)
{
    // The machine's lock tells the alarm that ended the job, with its way out.
    if (ending == LaserDef::JobEnding::Alarm)
        return;
    if (!refusedLines.isEmpty()) {
        // Each refused line by its number in the job file, or as one of the mode's end lines, which it does not hold.
        QStringList which;
        for (const RefusedJobLine& refused : refusedLines) {
            which.append(refused.fileLine > 0
                             ? tr("line %1 (%2): error %3").arg(refused.fileLine).arg(refused.line).arg(refused.error)
                             : tr("the end line %1: error %2").arg(refused.line).arg(refused.error));
        }
        // What a job that is over did: it stays once the link has gone.
        DlgAlertDialog::tellBeside(&needs.window,
                                   {tr("Job Ended"), MsgWarningYellow, QString(),
                                    tr("The job ended, but the machine refused lines of it:") + QStringLiteral("\n")
                                        + which.join(QStringLiteral("\n"))});
        return;
    }
    if (ending == LaserDef::JobEnding::Finished)
        needs.note(MsgAgree, tr("The job is finished."));
    else
        needs.note(MsgWarningYellow, tr("The job was stopped."));
}

namespace {
// The user's answer to the question a job standing still asked: it goes on, or it stops. The controller takes it
// only while it still asks that question; nothing when the controller has gone.
std::function<void(bool)> goOnOrStop(Controller* controller, int question)
{
    return [c = QPointer<Controller>(controller), question](bool goOn) {
        if (c)
            c->answerJobQuestion(question, goOn);
    };
}
} // namespace

DlgAlertDialog* MachineBoxes::askJobHeld(Controller* controller, int question, const QString& kind, int code)
{
    DlgAlertDialog* box = standJobHeld(kind, code, goOnOrStop(controller, question));
    keep(box, Kind::Question, controller, question);
    return box;
}

DlgAlertDialog* MachineBoxes::askToolChange(Controller* controller, int question, int tool)
{
    DlgAlertDialog* box = standToolChange(tool, goOnOrStop(controller, question));
    keep(box, Kind::Question, controller, question);
    return box;
}

DlgAlertDialog* MachineBoxes::standJobHeld(const QString& kind, int code, const std::function<void(bool)>& answer)
{
    DlgAlertDialog* box =
        machineBox(needs.window, tr("Device Error"), MsgWarningRed, tr("The job is held"),
                   reportText(kind, code) + QStringLiteral("\n") + tr("Go on with the job, or stop it?"));
    box->setPositiveButton(tr("Go on"), [answer] { answer(true); });
    box->setNegativeButton(tr("Stop"), [answer] { answer(false); });
    box->stand();
    return box;
}

DlgAlertDialog* MachineBoxes::standToolChange(int tool, const std::function<void(bool)>& answer)
{
    DlgAlertDialog* box = machineBox(
        needs.window, tr("Change Tool"), MsgWarningBlue,
        tool >= 0 ? tr("Put in tool %1").arg(tool) : tr("Change the tool"),
        tr("The job stands at its tool change: the machine is idle and the spindle stopped. Change the tool, "
           "then go on: the spindle starts again at the job's speed before the next cut. Closing this box "
           "stops the job."));
    box->setPositiveButton(tr("Go on"), [answer] { answer(true); });
    box->setNegativeButton(tr("Stop"), [answer] { answer(false); });
    box->standAsking();
    return box;
}

void MachineBoxes::questionPassed(Controller* controller, int question)
{
    withdrawIf([controller, question](const Kept& k) {
        return k.kind == Kind::Question && k.controller == controller && k.question == question;
    });
}

void MachineBoxes::askHome()
{
    const QPointer<Controller> asked = needs.controller();
    needs.askInTurn([this, asked] {
        // Asked only while the link that asked stands: another link asks of its own.
        if (!asked || asked != needs.controller() || !needs.linkOpen())
            return;
        DlgAlertDialog dialog(&needs.window);
        dialog.setWindowTitle(tr("Device Home"));
        dialog.setIcon(MsgWarningBlue);
        dialog.setTitle(tr("Device Home"));
        dialog.setMessage(tr("Is it need to home?"));
        dialog.setPositiveButton(tr("Home"), {});
        // Homing moves the machine: Return leaves it where it stands.
        dialog.setDefault(DlgAlertDialog::Default::Negative);
        dialog.moveToCenter();
        keep(&dialog, Kind::Home, asked);
        if (dialog.exec() == QDialog::Accepted && asked && asked == needs.controller() && needs.linkOpen())
            needs.home();
    });
}

// --- The lock ---

bool MachineBoxes::lockStands(const Controller* controller) const
{
    return controller && controller == needs.controller() && needs.linkOpen()
        && controller->getMachineState() == LaserDef::ALARM;
}

bool MachineBoxes::unlockNeedsCaution(const Controller* controller) const
{
    if (LC_Device::machine().homing == LC_MachineSettings::Homing::On)
        return true;
    // The lock as it was told and as the controller holds it now: either that says so asks.
    const std::optional<MachineLock> now = needs.lock();
    if (now && (now->homes || now->positionLost))
        return true;
    return told && told->controller == controller && (told->lock.homes || told->lock.positionLost);
}

void MachineBoxes::tellLock(Controller* controller, const MachineLock& lock)
{
    told = ToldLock{controller, lock};
    standLock();
}

void MachineBoxes::standLock()
{
    // One box per lock: the one told again takes the place of the box before.
    withdrawIf([](const Kept& k) { return k.kind == Kind::Lock; });
    if (!told)
        return;
    const MachineLock lock = told->lock;
    const QPointer<Controller> link = told->controller;
    // The firmware runs nothing of a job after its alarm: it has ended, and nothing goes on with it.
    const QString ended = lock.endedJob
        ? tr("The alarm ended the job: the machine runs none of its lines after it.") + QStringLiteral("\n")
        : QString();
    const QString meaning =
        lock.alarm > 0 ? reportText(QStringLiteral("alarm"), lock.alarm) + QStringLiteral("\n") : QString();
    const QString how = lock.resetFirst
        ? tr("It takes nothing until it is reset: reset it first, then unlock it or home it.")
        : lock.homes ? tr("It moves again once it is homed; homing is on in its settings ($22=1).")
        : lock.positionLost
        ? tr("It moves again once it is unlocked, but it does not know where its head stands: set its position "
             "again before the next job.")
        : tr("It moves again once it is unlocked. If it stopped while moving, set its position again before the next "
             "job.");
    DlgAlertDialog* box = machineBox(needs.window, tr("Alarm"), MsgWarningYellow, tr("The machine is locked (alarm)"),
                                     ended + meaning + how);
    if (lock.resetFirst) {
        // Unlock and Home are refused until the reset: they come with the lock the machine reports after it.
        box->setPositiveButton(tr("Reset"), [this, link] {
            if (lockStands(link))
                needs.reset();
        });
    } else {
        const auto unlock = [this, link] {
            if (!lockStands(link))
                return;
            // Its caution is a box of its own, once this one has closed.
            if (unlockNeedsCaution(link))
                needs.askInTurn([this, link] { askUnlockCaution(link, true); });
            else
                needs.unlock();
        };
        if (lock.homes) {
            box->setPositiveButton(tr("Home"), [this, link] {
                if (lockStands(link))
                    needs.home();
            });
            // A homing that failed at a limit switch leaves Unlock the only way to move it clear.
            box->setExtraButton(tr("Unlock"), unlock);
        } else {
            box->setPositiveButton(tr("Unlock"), unlock);
        }
    }
    box->setNegativeButton(tr("Close"), {});
    box->setDefault(DlgAlertDialog::Default::Negative);
    box->stand();
    keep(box, Kind::Lock, link);
}

int MachineBoxes::askCaution(bool homes)
{
    DlgAlertDialog dialog(&needs.window);
    dialog.setWindowTitle(tr("Unlock"));
    dialog.setIcon(MsgWarningYellow);
    if (homes) {
        dialog.setTitle(tr("Unlock without homing?"));
        dialog.setMessage(tr("Homing is on ($22=1): until the machine is homed it does not know where its head stands. "
                             "Unlocked, it moves where it is told, and its limits and the jobs count from a position "
                             "that may be wrong. Move it clear with care, and home it before the next job."));
    } else {
        dialog.setTitle(tr("Unlock without its position?"));
        dialog.setMessage(tr("The machine stopped without keeping its position: it does not know where its head "
                             "stands. Unlocked, it moves where it is told, and the jobs count from a position that may "
                             "be wrong. Move it clear with care, and set its position again before the next job."));
    }
    dialog.setPositiveButton(tr("Unlock"), {});
    dialog.setDefault(DlgAlertDialog::Default::Negative);
    dialog.moveToCenter();
    // It goes with the lock it asks about.
    keep(&dialog, Kind::Lock, told ? told->controller.data() : nullptr);
    return dialog.exec();
}

void MachineBoxes::askUnlockCaution(Controller* controller, bool choiceBack)
{
    const QPointer<Controller> link = controller;
    if (!lockStands(link))
        return;
    const std::optional<MachineLock> now = needs.lock();
    const int answer = askCaution(LC_Device::machine().homing == LC_MachineSettings::Homing::On || (now && now->homes)
                                  || (told && told->lock.homes));
    // Acts only while the lock it was asked about stands: one gone, or another link's, is not unlocked by it.
    if (!lockStands(link))
        return;
    if (answer == QDialog::Accepted)
        needs.unlock();
    else if (choiceBack)
        standLock();
}

void MachineBoxes::unlockAsked()
{
    Controller* controller = needs.controller();
    // Until its reset the machine takes no Unlock: the refusal offers the reset, and the caution comes with the Unlock
    // after it.
    const std::optional<MachineLock> now = needs.lock();
    if (lockStands(controller) && !(now && now->resetFirst) && unlockNeedsCaution(controller)) {
        askUnlockCaution(controller, false);
        return;
    }
    needs.unlock();
}

int MachineBoxes::offerUnlock(const QString& refusal)
{
    const QPointer<Controller> link = needs.controller();
    // Where the firmware takes nothing until it is reset, Reset is the way out at hand: an Unlock is refused the same.
    const std::optional<MachineLock> lock = needs.lock();
    const bool resetFirst = lock && lock->resetFirst;
    DlgAlertDialog dialog(&needs.window);
    dialog.setWindowTitle(tr("Alarm"));
    dialog.setIcon(MsgWarningYellow);
    dialog.setTitle(tr("The machine is locked (alarm)"));
    dialog.setMessage(refusal);
    dialog.setPositiveButton(resetFirst ? tr("Reset") : tr("Unlock"), {});
    dialog.setDefault(DlgAlertDialog::Default::Negative);
    dialog.moveToCenter();
    keep(&dialog, Kind::Lock, link);
    const int answer = dialog.exec();
    // Acts after this box has closed, and only into the link it was asked of, still open then: an Unlock's caution is
    // a box of its own.
    if (answer == QDialog::Accepted && link && link == needs.controller())
        needs.askInTurn([this, link, resetFirst] {
            if (!link || link != needs.controller() || !needs.linkOpen())
                return;
            // Reset only while the lock still waits for it: one reset since has answered this box's question.
            const std::optional<MachineLock> now = needs.lock();
            if (!resetFirst)
                unlockAsked();
            else if (lockStands(link) && now && now->resetFirst)
                needs.reset();
        });
    return answer;
}
