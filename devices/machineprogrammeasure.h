// What a program would do to the machine, as the machine rules look: a page's loaded program or the drawing's written
// job, read a line at a time from where the lines given before it leave the head, and a job with the mode's start
// and end lines around it.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "machinemodalstate.h"
#include "machinerules.h"

class LaserDevice;

class MachineProgramMeasure {
public:
    using Command = MachineRules::Command;
    using Box = MachineRules::Box;
    using Path = MachineRules::Path;

    // A G-code program a page loaded: its file and its lines, the ones streamed (never the file read again), which
    // are measured when it starts, in the modes and from the place the machine will then be in.
    struct Program {
        QString path;
        QStringList lines;
    };

    // A program of these lines.
    static Program programOf(const QString& path, const QStringList& lines);

    // A program on a road (its start, its upload) as the machine would run it: read as the firmware reads it, from
    // where the lines given before it leave the head, in the modes they leave the machine in: the box of its moves
    // (machine points), its highest S, a character that would reach the machine as a command of its own, a place it
    // moves to that is not known, and its moves judged by the stock (rapids and descents with the tip below the
    // stock's top, or where its depth is not known; the first of each kind). Its frame (WorkBoxFrame) is measured
    // the same, but goes round the program from its first place on, and makes moves of its own instead of the
    // program's.
    static Command programCommand(Path path, const LaserDevice& device, const Program& program);
    // The same from the machine's state given (MachineLineMeasure::plannedState, taken earlier), each line as next
    // gives it until it gives none: what a worker thread measures of a job file as it reads it.
    using NextLine = std::function<bool(QString&)>;
    static Command programCommand(Path path, MachineModalState state, const NextLine& next);
    // A job with the mode's start and end lines around it (startLines, endLines: the text, a line each) measured
    // into it: the start lines from where the head stands, in the modes the machine is in; the end lines from
    // where the job leaves the head, somewhere in its box (where it stands without one), in millimetres and either
    // distance mode.
    static Command withScripts(Command job, const LaserDevice& device, const QString& startLines,
                               const QString& endLines);
    // A program with the mode's start and end lines around it, as the stream sends them: the start lines from where
    // the head stands, the program in what they leave, the end lines in what it leaves (from the corners of its box,
    // as above).
    static Command programWithScripts(Path path, const LaserDevice& device, const Program& program,
                                      const QString& startLines, const QString& endLines);
    // A program's line measured (MachineLineMeasure::programLine) folded into the program's command: the one fold
    // of every program, its start and end lines too. The box of its moves (the scripts' box for the mode's start and
    // end lines), its highest S, the first place not known and why, the first character or word that cannot be read,
    // the first line the firmware would refuse for want of a feed rate, the axes it touches, a startup
    // line that would move, its moves by the stock (one of each kind), and the line itself where the rules judge it
    // as the same line typed (homing, a setting, the power switched on, a probe: the first of each kind in each
    // state the lines before it leave; none in a frame, which runs none of them). Where each of these stands is
    // kept (Command::foundAt), so that a refusal names its line.
    static void fold(Command& program, const Command& line);
    // The box holding both, placed as kept: where a program's lines, or a button's, take the head.
    static Box unitedWith(const std::optional<Box>& kept, const Box& added);

private:
    // A program's line measured (MachineLineMeasure::programLine), its text kept for a refusal to name.
    static Command lineOf(MachineModalState& state, const QString& line, Command::ProgramLine::Part part, int number);
    // Each line next gives folded into command, measured in state, which it leaves as the lines leave the machine.
    static void foldLines(Command& command, MachineModalState& state, const NextLine& next);
    static void foldStartLines(Command& job, MachineModalState& state, const QString& startLines);
    static void foldEndLines(Command& job, const LaserDevice& device, const MachineModalState& state,
                             const QString& endLines);
};
