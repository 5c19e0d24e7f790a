// What the buttons' roads would do to the machine, as the machine rules look: a button that writes lines is measured by
// them, as the same lines typed; one that writes none (a link call, a raw word) by its road: the box and moves of a
// frame, a jog step, a go-to, the move to the work origin, a probe step, a focus, the spindle and the laser switch.
#pragma once

#include <QPointF>
#include <optional>

#include "lc_jobplacement.h"
#include "machinebutton.h"
#include "machinerules.h"

class LaserDevice;

class MachineRoadMeasure {
public:
    using Command = MachineRules::Command;
    using Box = MachineRules::Box;
    using Path = MachineRules::Path;

    // The road a button takes to the machine.
    static Path roadOf(MachineButton::Kind kind);
    // What the button would do: the lines it writes now (LaserDevice::buttonLines) measured on its road from where
    // the lines given leave the machine (MachineLineMeasure::linesCommand), or, where it writes none, its road's
    // measure (roadCommand).
    static Command buttonCommand(const LaserDevice& device, const MachineButton& button);
    // A button that writes no line, measured by its road as its line would be: homing, a probe's or focus's moves,
    // the power switched on and its speed, the laser switch.
    static Command roadCommand(const LaserDevice& device, const MachineButton& button);
    // A frame over the box from low to high (output points) placed as a job is (a job's frame, or the job itself
    // where it goes over its box).
    static Box frameBox(const LC_JobPlacement& placement, QPointF low, QPointF high);
    // One jog step along an axis ('X', 'Y', 'Z', 'A') on the machine's own axis, after the device's reversal.
    static std::optional<Box> jogBox(const LaserDevice& device, char axis, bool plus);
    // The jog key's step: its box, the axis it moves, and its X or Y step at the tip's depth.
    static Command jogCommand(const LaserDevice& device, char axis, bool plus);
    // The head to a machine point (the bed as the canvas draws it, the CNC page's positions): the controller moves
    // to it in machine coordinates, whatever work offset is set.
    static Box goToBox(QPointF point);
    // The go-to: its box, and its move in X or Y at the travel height a mill rises to first (otherwise at the tip's
    // depth) with the S0 of its line.
    static Command goToCommand(QPointF point);
    // The head to the work origin along both axes (axis 0) or one ('X', 'Y'); none for Z alone.
    static std::optional<Box> originBox(const LaserDevice& device, char axis);
    // The move to the work origin: its box, and its move in X or Y at the machine's Z0, which it rises to first,
    // with the S0 of its lines.
    static Command originCommand(const LaserDevice& device, char axis);
    // A probe step along an axis ('X', 'Y', 'Z') on the machine's own axis, after the device's reversal: from the
    // head over the probe distance (a Z probe stays where the head stands).
    static std::optional<Box> probeBox(const LaserDevice& device, char axis, bool plus);
    // Where the head stands: what a focus probes below.
    static Box headBox();
    // The machine's laser mode switched on or off: "Active Laser", and the program's own line that meets the work
    // laid out, which does the same.
    static Command laserSwitchCommand(bool on);
};
