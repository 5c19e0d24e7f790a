// What a program, or a job with the mode's start and end lines around it, would do to the machine.
#include "machineprogrammeasure.h"

#include <QList>
#include <algorithm>
#include <cmath>
#include <limits>

#include "laserdevice.h"
#include "machineline.h"
#include "machinelinemeasure.h"

namespace {
// The box holding both: where a program's lines, or its scripts', take the head.
MachineRules::Box unitedWith(const std::optional<MachineRules::Box>& kept, const MachineRules::Box& added)
{
    if (!kept)
        return added;
    return MachineRules::Box{
        kept->placement, QPointF(std::min(kept->low.x(), added.low.x()), std::min(kept->low.y(), added.low.y())),
        QPointF(std::max(kept->high.x(), added.high.x()), std::max(kept->high.y(), added.high.y()))};
}
} // namespace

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
    std::optional<Box> box;
    // What the stock judges of a program's moves does not change from one cut to the next: one of each kind is
    // kept, not a record per line.
    const auto keep = [&command](const Command::Travel& travel) {
        const auto sameKind = [&travel](const Command::Travel& kept) {
            return kept.alongXY == travel.alongXY && kept.rapid == travel.rapid && kept.spindleOn == travel.spindleOn
                && std::isfinite(*kept.lowestWorkZ) == std::isfinite(*travel.lowestWorkZ);
        };
        if (std::none_of(command.travels.cbegin(), command.travels.cend(), sameKind))
            command.travels.push_back(travel);
    };
    // A frame goes round the program, not round the head's way to its first place.
    const bool fromFirstPlace = path == Path::WorkBoxFrame;
    QString given;
    while (next(given)) {
        if (MachineLine::isTapeMark(given))
            continue;
        // The stream sends a tool change without its M6, which the firmware does not take.
        const QString line =
            MachineLine::changesTool(given) ? MachineLine::withoutToolChange(MachineLine::of(given)) : given;
        Command measured = MachineLineMeasure::lineCommand(state, line);
        if (!command.strayCharacter)
            command.strayCharacter = measured.strayCharacter;
        if (measured.highestS)
            command.highestS = std::max(command.highestS.value_or(*measured.highestS), *measured.highestS);
        // The first place not known says why.
        if (!command.placeUnknown)
            command.placeOfHeadUnknown = measured.placeOfHeadUnknown;
        command.placeUnknown = command.placeUnknown || measured.placeUnknown;
        command.usesA = command.usesA || measured.usesA;
        command.setsOffset = command.setsOffset || measured.setsOffset;
        if (measured.box && !box && fromFirstPlace) {
            const QPointF place(state.position()[0], state.position()[1]);
            measured.box = Box{measured.box->placement, place, place};
        }
        if (measured.box)
            box = unitedWith(box, *measured.box);
        // The frame's own moves are not the program's: it rises to the travel height before it moves.
        for (const Command::Travel& travel : measured.travels) {
            // Only a tip below the stock's top, or at a depth not known, is judged by the stock.
            if (!(*travel.lowestWorkZ >= 0.0) && !fromFirstPlace)
                keep(travel);
        }
    }
    command.box = box;
    return command;
}

MachineRules::Command MachineProgramMeasure::withScripts(Command job, const LaserDevice& device,
                                                         const QString& startLines, const QString& endLines)
{
    const auto take = [&job](const Command& line) {
        if (line.box) {
            // Placed as the line is.
            Box united = unitedWith(job.scriptsBox, *line.box);
            united.placement = line.box->placement;
            job.scriptsBox = united;
        }
        if (line.highestS)
            job.highestS = std::max(job.highestS.value_or(*line.highestS), *line.highestS);
        if (!job.placeUnknown)
            job.placeOfHeadUnknown = line.placeOfHeadUnknown;
        job.placeUnknown = job.placeUnknown || line.placeUnknown;
        job.usesA = job.usesA || line.usesA;
        job.storesMotion = job.storesMotion || line.storesMotion;
        if (job.unreadWord.isEmpty())
            job.unreadWord = line.unreadWord;
        if (!job.strayCharacter)
            job.strayCharacter = line.strayCharacter;
        job.travels.insert(job.travels.end(), line.travels.begin(), line.travels.end());
    };
    MachineModalState state = MachineLineMeasure::plannedState(device);
    for (const QString& line : startLines.split(u'\n'))
        take(MachineLineMeasure::lineCommand(state, line));
    if (endLines.trimmed().isEmpty())
        return job;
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
            for (const QString& line : ends) {
                Command measured = MachineLineMeasure::lineCommand(after, line);
                measured.travels.clear();
                take(measured);
            }
        }
    }
    return job;
}
