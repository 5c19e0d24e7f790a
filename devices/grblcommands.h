// The GRBL controller's machine commands as fixed GRBL text: the buttons' lines built in one place (home, unlock, jog,
// moves, zeroing, probing and the touch-off, the spindle, the tool and the laser switch) and written as built (a
// sequence's parts each once the one before is answered), stop, console lines; and the distance mode and units set
// again after a probe's words changed them.
#pragma once

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "grblprotocol.h"
#include "laserdef.h"
#include "machinebutton.h"

class Controller;
class GrblLineWriter;
class GrblQueries;
class GrblRestWait;

class GrblCommands : public GrblProtocol {
    Q_DECLARE_TR_FUNCTIONS(GRBLController)
public:
    struct Needs {
        // Its planned modes and machine state, and whether its link is open.
        const Controller& self;
        GrblLineWriter& writer;
        GrblQueries& queries;
        GrblRestWait& rest;
        // Lines are written in the link's phase.
        std::function<bool()> takesLines;
        // The Z the head rises to before it travels in X or Y (a mill's stock); none for a laser head.
        std::function<std::optional<double>()> travelHeight;
        // The feed hold's byte, its resume and the soft reset, as their buttons write them.
        std::function<void()> hold;
        std::function<void()> resume;
        std::function<void()> reset;
        // A job's lines went out or wait to.
        std::function<bool()> jobRunning;
    };

    explicit GrblCommands(Needs needs);

    // The lines a button writes, as fixed GRBL text from what it was given and what the controller knows now (the
    // head's reported place, the jog and probe values, the spindle's speed and switch, the travel height, the modes the
    // lines given leave): the one place the buttons' lines are built. A sequence's lines (focus, a probe) end with
    // the line that sets the distance mode and units back.
    QStringList buttonLines(const MachineButton& button) const;
    // The ";"-separated parts of a fixed sequence, each once the one before is answered, then the line that sets the
    // modes back.
    QStringList sequenceLines(const QString& text) const;

    // Each writes a button's lines exactly as given (buttonLines), told in the console with the button's name.
    void writeButton(const QStringList& lines, const QString& why, int tableIndex = kPlainLine);
    // Stops a jog: what waits is dropped, the jog cancelled; nothing of a job that runs.
    void stop();
    // A line typed in the console; a real-time character alone is written at once.
    void sendTyped(const QString& line);
    // The lines that set a work offset, then the query that reads the offsets back.
    void zero(const QStringList& lines);
    // The spindle or beam switched on, or off, by its lines; switched off while a jog runs only once the jog has
    // ended.
    void switchSpindleOn(const QStringList& lines);
    void switchSpindleOff(const QStringList& lines);
    // The laser mode as the program meets it, and the laser switch's line, told as the user's click.
    void writeLaserMode(const QStringList& lines, const QString& why);
    void laserSwitch(const QStringList& lines, bool on);
    // To the work origin on these axes ("XY", "X", "Y", "Z"), its lines told with where they go.
    void toOrigin(const QStringList& lines, char axis);
    // A sequence's lines (sequenceLines): each part once the one before is answered "ok", then the machine's distance
    // mode and units set again, however the parts end. A part refused, or an alarm on the way, ends it there.
    void writeSequence(const QStringList& lines, const QString& why);
    void endSequence();
    // An alarm locked the machine: a sequence stops where it caught it, and the modes it owes are set back once the
    // machine is at rest again, never written into the lock.
    void alarmed();
    // A line of the sequence or the modes' restore was answered.
    void takeAnswer(int tableIndex, bool refused);
    // The machine at rest with nothing left: modes a refusal left owed are set back now.
    void takeReport(LaserDef::MachineState state);
    // A reset brings the firmware's own modes back.
    void forgetOwedModes() { owedModes.clear(); }

private:
    // The lines of a jog step, a move to the origin or to a point, a probe step and back, at the feed.
    QStringList jogLines(char axis, bool plus) const;
    QStringList originLines(char axis, double feed) const;
    QStringList pointLines(double x, double y, double feed) const;
    QStringList probeLines(char axis, bool plus) const;
    // Up before a move in X or Y: to the travel height above the stock on a mill, to the machine's Z0 on a laser.
    QString riseLine(double feed) const;
    // The distance mode and units the machine has now, as one line that sets them again.
    QString modalRestoreLine() const;
    // Sends the line that sets them again after a page button's lines, until the machine takes it.
    void restoreModes(const QString& line);
    // A real-time character typed in the console, written at once: a status query counted, a hold, reset or jog
    // cancel as their buttons write them.
    void writeTypedRealtime(char byte);

    Needs needs;
    // The distance mode and units still to be set again, and how often it was tried; empty when none is owed.
    QString owedModes;
    int modesRestoreTries = 0;
};
