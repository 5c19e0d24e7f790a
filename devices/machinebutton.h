// A button of the pages that writes to the machine, with what it was given: what a controller builds the button's
// lines from (Controller::buttonLines), so that the station measures the very lines the button's command then writes.
#pragma once

#include <QPointF>
#include <optional>

struct MachineButton {
    enum class Kind {
        Home,
        Unlock,
        Zero,         // the work zero where the head stands, or at a machine position of one axis
        Focus,        // the touch-off of the surface below the head
        Probe,        // a probe step along an axis and back
        MoveOrigin,   // the head to the work origin
        GoTo,         // the head to a machine point
        Jog,          // one jog step
        SpindleOn,    // the spindle switched on at the speed kept
        SpindleOff,   // the spindle or beam switched off
        SpindleSpeed, // the spindle's speed
        ChangeTool,   // the tool put in by hand, told by its number
        LaserSwitch,  // "Active Laser": the machine between laser and spindle use
        LaserMode,    // the machine's laser mode as the program meets it for the work laid out
    };

    Kind kind = Kind::Home;
    // Zero, Probe, MoveOrigin, Jog: 'X', 'Y', 'Z', 'A', or 0 for X and Y together.
    char axis = 0;
    // Probe, Jog: towards the axis's plus end, on the machine's own axis once the device has exchanged a reversed one.
    bool plus = true;
    // LaserSwitch, LaserMode: laser use switched on.
    bool on = false;
    // Zero: the machine position of the axis the zero goes to; none: where the head stands.
    std::optional<double> at;
    // GoTo: the machine point (mm).
    QPointF point;
    // SpindleSpeed: the speed; ChangeTool: the tool's number.
    int number = 0;

    static MachineButton of(Kind kind)
    {
        MachineButton button;
        button.kind = kind;
        return button;
    }
    static MachineButton zero(char axis, std::optional<double> at)
    {
        MachineButton button = of(Kind::Zero);
        button.axis = axis;
        button.at = at;
        return button;
    }
    static MachineButton step(Kind kind, char axis, bool plus)
    {
        MachineButton button = of(kind);
        button.axis = axis;
        button.plus = plus;
        return button;
    }
    static MachineButton origin(char axis)
    {
        MachineButton button = of(Kind::MoveOrigin);
        button.axis = axis;
        return button;
    }
    static MachineButton goTo(QPointF point)
    {
        MachineButton button = of(Kind::GoTo);
        button.point = point;
        return button;
    }
    static MachineButton numbered(Kind kind, int number)
    {
        MachineButton button = of(kind);
        button.number = number;
        return button;
    }
    static MachineButton laser(Kind kind, bool on)
    {
        MachineButton button = of(kind);
        button.on = on;
        return button;
    }
};
