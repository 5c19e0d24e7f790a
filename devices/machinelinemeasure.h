// What one line would do to the machine, as the machine rules look: a line typed in the console, or a line of a
// program or of a mode's start and end lines, read as the firmware reads it, in the modes and from the place the
// lines given before it leave the machine in.
#pragma once

#include <QString>
#include <QStringList>

#include "machinemodalstate.h"
#include "machinerules.h"

class LaserDevice;

class MachineLineMeasure {
public:
    using Command = MachineRules::Command;
    using Box = MachineRules::Box;
    using Path = MachineRules::Path;

    // A console line as it was typed: its S words, spindle words, homing, and what its moves go over from where the
    // lines given before it leave the head, in the modes they leave the machine in.
    static Command consoleCommand(const LaserDevice& device, const QString& line);
    // One line measured in the state, which it leaves as the line leaves the machine.
    static Command lineCommand(MachineModalState& state, const QString& line);
    // The same of a program's line: its measure knows where it stands (its part and number) and the machine as the
    // lines before it leave it, which the rules judge it in.
    static Command programLine(MachineModalState& state, const QString& line, Command::ProgramLine::Part part,
                               int number);
    // Lines written one after another on a road (a button's): the first as the same line typed, where the state
    // leaves the machine; each after it measured where the lines before it leave the machine and folded in as a
    // program's line is (MachineProgramMeasure::fold), judged as typed in that state and refused in the road's own
    // words; every move judged by the stock and the beam as measured in its state.
    static Command linesCommand(Path road, MachineModalState state, const QStringList& lines);
    // The machine's G-code state once the lines given to it are done (Controller::plannedState).
    static MachineModalState plannedState(const LaserDevice& device);

private:
    // The spindle's M codes.
    static constexpr int kSpindleClockwise = 3;
    static constexpr int kSpindleCounter = 4;
    static constexpr int kSpindleStop = 5;
};
