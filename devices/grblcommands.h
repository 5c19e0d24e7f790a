// The GRBL controller's machine commands as fixed GRBL text: home, unlock, jog, stop, moves, zeroing, probing and the
// touch-off (each part once the one before is answered), the spindle, the tool and the laser switch, console lines;
// and the distance mode and units set again after a probe's words changed them.
#pragma once

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "grblprotocol.h"
#include "laserdef.h"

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
        // The feed hold's byte, and the soft reset, as their buttons write them.
        std::function<void()> hold;
        std::function<void()> reset;
        // A job's lines went out or wait to.
        std::function<bool()> jobRunning;
        // A stop holds the machine until it resets it: nothing resumes it meanwhile.
        std::function<bool()> stopping;
    };

    explicit GrblCommands(Needs needs);

    void home();
    void unlock();
    // Stops a jog: what waits is dropped, the jog cancelled; nothing of a job that runs.
    void stop();
    // A line typed in the console; a real-time character alone is written at once.
    void sendTyped(const QString& line);
    // A line that sets a work offset, then the query that reads the offsets back.
    void zero(const QString& offsetLine);
    // The tool put in by hand, told to the machine by its number.
    void changeTool(int tool);
    // The spindle or beam switched on (at speed) or off; with the low beam for moves, M4 S0 first. Stopped while a
    // jog runs, it waits for the jog to end.
    void switchSpindle(bool on, int speed, bool lowBeam);
    void spindleSpeed(int speed);
    // The laser mode as the program meets it, and the laser switch's line, told as the user's click.
    void writeLaserMode(bool on, const QString& why);
    void laserSwitch(const QString& line, bool on);
    // One jog step in a direction ("X+", "Z-"), at the feed.
    void jogStep(const QString& direction, double step, double feed);
    // Up before a move in X or Y: to the travel height above the stock on a mill, to the machine's Z0 on a laser.
    void riseBeforeTravel(const QString& why, double feed);
    // To the work origin on these axes ("XY", "X", "Y", "Z").
    void toOrigin(const QString& axes, double feed);
    // To a machine point in X and Y.
    void toPoint(double x, double y, double feed);
    // A probe by its step in a direction and back to where it started, from the machine position given.
    void probe(const QString& direction, const QList<double>& from, double step, int probeFeed, double feed);
    // Sends each ";"-separated part of a fixed command text on its own, for a page's button, each once the one before
    // is answered "ok", then sets the distance mode and units the machine had before them again. A part refused, or
    // an alarm on the way, ends it there.
    void sendParts(const QString& text, const QString& why);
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
    void sendSequence(const QStringList& parts, const QString& why);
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
