// The device station's commands that move the machine or turn on its power, each measured by what it writes (a button
// by its lines, as the same lines typed) and passed through the gate to the machine rules, and the few that stop or
// reset what they started; it remembers which machine the page's last frame went to.
#pragma once

#include <QCoreApplication>
#include <QPointF>
#include <QString>
#include <memory>
#include <optional>

#include "lc_jobplacement.h"
#include "machinebutton.h"
#include "machineprogrammeasure.h"
#include "machinerules.h"
#include "stationcommand.h"

class LaserDevice;
struct StationRooms;

class StationCommands {
    // Its messages are the main window's, as the users' translations know them.
    Q_DECLARE_TR_FUNCTIONS(MainWindow)
public:
    explicit StationCommands(StationRooms& rooms);

    // The probe feed in mm/min of a probe speed choice.
    static int probeFeedOf(int speed);

    // Each is asked of the machine rules before anything of it is sent, and only the check's pass lets it reach the
    // device: refused, nothing is sent and the user is told why; work that waits for the machine's laser mode goes
    // once the machine takes the answer, and every command given meanwhile waits its turn behind it. Each needs an
    // open device and returns whether it was sent (or waits).
    bool home();
    // The alarm lock lifted ($X): it moves nothing, but never runs between a job's lines.
    bool unlock();
    // A frame over the box (output points) as the job placed so goes over it (placement.framed()), at full speed.
    bool frame(const LC_JobPlacement& placement, QPointF low, QPointF high);
    // A drawing whose job cuts nothing: its frame is refused as its Start is.
    void frameNothing();
    // A program's frame: round what its Start would take the head over, measured as Start measures it (in the modes
    // and from the place the lines before it leave the machine in), traced once round in machine coordinates.
    bool frameProgram(const MachineProgramMeasure::Program& program);
    // The head to a machine point (mm): reached in machine coordinates, whatever work offset is set.
    bool goTo(QPointF point);
    // The head to the work origin along both axes (axis 0) or one ('X', 'Y', 'Z').
    bool moveOrigin(char axis);
    // A jog key of an axis ('X', 'Y', 'Z', 'A') in a direction, pressed or released. Only the event that moves the
    // machine is asked about: the other (a release that stops a held key) always goes.
    bool jog(char axis, bool plus, bool released);
    // Switched off, the spindle goes off at once, never refused (and again in its turn behind work that waits).
    bool spindle(bool on);
    bool spindleSpeed(int speed);
    // Measured when its turn comes: from where the lines before it leave the head, in the modes they leave.
    bool consoleLine(const QString& line);
    // The work zero of X and Y (axis 0) or one axis ('X', 'Y', 'Z'), where the head stands or at a machine position
    // of that axis (at): never under a job on the machine.
    bool zero(char axis, std::optional<double> at = std::nullopt);
    // Focus (or the touch-off) below the head.
    bool focus();
    // A probe step along an axis ('X', 'Y', 'Z') in a direction, and back.
    bool probe(char axis, bool plus);
    bool changeTool(int tool);
    // "Active Laser": the machine between laser and spindle use. A click that goes is the user's answer for the
    // device, in place of the one kept: the program does not switch the machine back.
    bool activeLaser(bool on);
    // The page's frame is done: the beam goes off and the low beam is no longer armed, the program's own lines.
    void frameDone();
    // The machine's reset, which ends the job it holds and drops the lines it was given, a "$32" line too: the work
    // waiting for that line's answer ends unsent with it, as the user asked. Needs an open device.
    void reset();

private:
    // A button through the gate: measured when its turn comes by the lines it writes then (its road where it writes
    // none), and sent with the pass; needs an open device.
    bool press(const MachineButton& button, const StationCommand::Send& send);

    StationRooms& rooms;
    // The machine the page's last frame went to: only it is switched off once that frame is done.
    std::weak_ptr<LaserDevice> framedDevice;
};
