// What a program, or a job with the mode's start and end lines around it, would do to the machine.
#include "machineprogrammeasure.h"

#include <QList>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include "laserdevice.h"
#include "machineline.h"
#include "machinelinemeasure.h"

MachineRules::Box MachineProgramMeasure::unitedWith(const std::optional<Box>& kept, const Box& added)
{
    if (!kept)
        return added;
    return Box{kept->placement, QPointF(std::min(kept->low.x(), added.low.x()), std::min(kept->low.y(), added.low.y())),
               QPointF(std::max(kept->high.x(), added.high.x()), std::max(kept->high.y(), added.high.y()))};
}

MachineProgramMeasure::Program MachineProgramMeasure::programOf(const QString& path, const QStringList& lines)
{
    return Program{path, lines};
}

MachineRules::Command MachineProgramMeasure::programCommand(Path path, const LaserDevice& device,
                                                            const Program& program)
{
    qsizetype at = 0;
    return programCommand(path, MachineLineMeasure::plannedState(device), [&program, &at](QString& line) {
        if (at >= program.lines.size())
            return false;
        line = program.lines.at(at++);
        return true;
    });
}

MachineRules::Command MachineProgramMeasure::programCommand(Path path, MachineModalState state, const NextLine& next)
{
    Command command = Command::of(path);
    foldLines(command, state, next);
    return command;
}

void MachineProgramMeasure::foldLines(Command& command, MachineModalState& state, const NextLine& next)
{
    // A frame goes round the program, not round the head's way to its first place, and runs none of its lines (fold
    // keeps none to judge as typed): its own moves rise to the travel height first.
    const bool frame = command.path == Path::WorkBoxFrame;
    QString given;
    int number = 0;
    while (next(given)) {
        ++number;
        if (MachineLine::isTapeMark(given))
            continue;
        // The stream sends a tool change without its M6, which the firmware does not take.
        const QString line =
            MachineLine::changesTool(given) ? MachineLine::withoutToolChange(MachineLine::of(given)) : given;
        Command measured = lineOf(state, line, Command::ProgramLine::Part::Job, number);
        if (frame) {
            if (measured.box && !command.box) {
                const QPointF place(state.position()[0], state.position()[1]);
                measured.box = Box{measured.box->placement, place, place};
            }
            measured.travels.clear();
        }
        fold(command, measured);
    }
}

MachineRules::Command MachineProgramMeasure::lineOf(MachineModalState& state, const QString& line,
                                                    Command::ProgramLine::Part part, int number)
{
    Command measured = MachineLineMeasure::programLine(state, line, part, number);
    // Kept as given (a copy of the text shares its characters) for a refusal to name.
    if (measured.programLine && measured.programLine->text.isEmpty())
        measured.programLine->text = line;
    return measured;
}

void MachineProgramMeasure::fold(Command& program, const Command& line)
{
    const bool script = line.programLine && line.programLine->part != Command::ProgramLine::Part::Job;
    // Where each finding of the program first stands, for its refusal to name.
    const std::optional<Command::ProgramLine>& where = line.programLine;
    Command::FoundAt& found = program.foundAt;
    if (line.box) {
        std::optional<Box>& kept = script ? program.scriptsBox : program.box;
        // The line that goes farthest on each side names the side.
        std::array<std::optional<Command::ProgramLine>, 4>& sides = script ? found.scriptsBoxSides : found.boxSides;
        if (where) {
            const Box& box = *line.box;
            if (!kept || box.low.x() < kept->low.x())
                sides[0] = where;
            if (!kept || box.high.x() > kept->high.x())
                sides[1] = where;
            if (!kept || box.low.y() < kept->low.y())
                sides[2] = where;
            if (!kept || box.high.y() > kept->high.y())
                sides[3] = where;
        }
        Box united = unitedWith(kept, *line.box);
        // The scripts' box is placed as their lines are.
        if (script)
            united.placement = line.box->placement;
        kept = united;
    }
    // The first line of each kind.
    const auto first = [&where](bool before, bool now, std::optional<Command::ProgramLine>& at) {
        if (!before && now)
            at = where;
    };
    if (line.highestS) {
        if (!program.highestS || *line.highestS > *program.highestS)
            found.highestS = where;
        program.highestS = std::max(program.highestS.value_or(*line.highestS), *line.highestS);
    }
    // The first place not known says why.
    if (!program.placeUnknown)
        program.placeOfHeadUnknown = line.placeOfHeadUnknown;
    first(program.placeUnknown, line.placeUnknown, found.placeUnknown);
    program.placeUnknown = program.placeUnknown || line.placeUnknown;
    program.gcodeLine = program.gcodeLine || line.gcodeLine;
    program.switchesOff = program.switchesOff || line.switchesOff;
    first(program.usesA, line.usesA, found.usesA);
    program.usesA = program.usesA || line.usesA;
    first(program.movesZ, line.movesZ, found.movesZ);
    program.movesZ = program.movesZ || line.movesZ;
    first(program.storesMotion, line.storesMotion, found.storesMotion);
    program.storesMotion = program.storesMotion || line.storesMotion;
    first(!program.unreadWord.isEmpty(), !line.unreadWord.isEmpty(), found.unreadWord);
    if (program.unreadWord.isEmpty())
        program.unreadWord = line.unreadWord;
    first(program.strayCharacter.has_value(), line.strayCharacter.has_value(), found.strayCharacter);
    if (!program.strayCharacter)
        program.strayCharacter = line.strayCharacter;
    // The firmware stops a program at its first line without a feed rate.
    const bool feedMissing = program.missingFeed != MachineModes::MissingFeed::None;
    first(feedMissing, line.missingFeed != MachineModes::MissingFeed::None, found.missingFeed);
    if (!feedMissing)
        program.missingFeed = line.missingFeed;
    // What the stock judges of a program's moves does not change from one cut to the next: one of each kind is kept,
    // not a record per line; only a tip below the stock's top, or at a depth not known, is judged by the stock.
    const auto depthKnown = [](const Command::Travel& travel) {
        return travel.lowestWorkZ && std::isfinite(*travel.lowestWorkZ);
    };
    for (const Command::Travel& travel : line.travels) {
        if (travel.lowestWorkZ && *travel.lowestWorkZ >= 0.0)
            continue;
        const auto sameKind = [&](const Command::Travel& kept) {
            return kept.alongXY == travel.alongXY && kept.rapid == travel.rapid && kept.jog == travel.jog
                && kept.spindleOn == travel.spindleOn && depthKnown(kept) == depthKnown(travel);
        };
        if (std::none_of(program.travels.cbegin(), program.travels.cend(), sameKind)) {
            program.travels.push_back(travel);
            program.travels.back().line = where;
        }
    }
    // A line the rules judge as typed, in the state the lines before it leave: the first of each kind in each state.
    // A frame runs none of the program's lines.
    if (!line.programLine || !line.judgedAsTyped() || program.path == Path::WorkBoxFrame)
        return;
    const auto sameJudgement = [&line](const Command& kept) {
        const auto depth = [](const std::optional<double>& tip) { return !tip ? 0 : (*tip < 0.0 ? -1 : 1); };
        const auto setting = [](const std::optional<MachineLine::Setting>& written) {
            return written ? std::make_pair(written->number, written->value >= 1.0) : std::make_pair(-1, false);
        };
        return kept.homes == line.homes && kept.powers == line.powers && kept.probes == line.probes
            && setting(kept.setting) == setting(line.setting) && kept.programLine->powered == line.programLine->powered
            && depth(kept.programLine->tipWorkZ) == depth(line.programLine->tipWorkZ);
    };
    if (std::none_of(program.lines.cbegin(), program.lines.cend(), sameJudgement)) {
        Command kept = line;
        // What the program keeps of the line is what the rules judge it by.
        kept.box.reset();
        kept.travels.clear();
        program.lines.push_back(kept);
    }
}

MachineRules::Command MachineProgramMeasure::withScripts(Command job, const LaserDevice& device,
                                                         const QString& startLines, const QString& endLines)
{
    MachineModalState state = MachineLineMeasure::plannedState(device);
    foldStartLines(job, state, startLines);
    foldEndLines(job, device, state, endLines);
    return job;
}

MachineRules::Command MachineProgramMeasure::programWithScripts(Path path, const LaserDevice& device,
                                                                const Program& program, const QString& startLines,
                                                                const QString& endLines)
{
    // The program runs in what the start lines leave (a spindle they start, the modes they set), and the end lines
    // in what the program leaves.
    Command command = Command::of(path);
    MachineModalState state = MachineLineMeasure::plannedState(device);
    foldStartLines(command, state, startLines);
    qsizetype at = 0;
    foldLines(command, state, [&program, &at](QString& line) {
        if (at >= program.lines.size())
            return false;
        line = program.lines.at(at++);
        return true;
    });
    foldEndLines(command, device, state, endLines);
    return command;
}

void MachineProgramMeasure::foldStartLines(Command& job, MachineModalState& state, const QString& startLines)
{
    const QStringList starts = startLines.split(u'\n');
    for (int at = 0; at < starts.size(); ++at)
        fold(job, lineOf(state, starts.at(at), Command::ProgramLine::Part::StartLines, at + 1));
}

void MachineProgramMeasure::foldEndLines(Command& job, const LaserDevice& device, const MachineModalState& state,
                                         const QString& endLines)
{
    if (endLines.trimmed().isEmpty())
        return;
    const QStringList ends = endLines.split(u'\n');
    // The job leaves the head somewhere in its box, in millimetres and the first work system, in either distance
    // mode: the end lines are measured from both its corners both ways. How deep a mill's tool stands there is the
    // job's (its writer ends at the travel height): their travel is not judged here.
    QList<QPointF> corners;
    if (!job.box) {
        corners << QPointF(state.position()[0], state.position()[1]);
    } else if (const std::optional<QPointF> offset = device.placementOffset(job.box->placement)) {
        corners << job.box->low + *offset << job.box->high + *offset;
    } else {
        corners << QPointF(std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::quiet_NaN());
    }
    for (const QPointF& corner : corners) {
        for (const char* distance : {"G21 G54 G90", "G21 G54 G91"}) {
            MachineModalState after = state;
            after.apply(QLatin1String(distance));
            after.forgetPosition();
            after.seedPosition({corner.x(), corner.y(), std::numeric_limits<double>::quiet_NaN()});
            for (int at = 0; at < ends.size(); ++at) {
                Command measured = lineOf(after, ends.at(at), Command::ProgramLine::Part::EndLines, at + 1);
                measured.travels.clear();
                fold(job, measured);
            }
        }
    }
}
