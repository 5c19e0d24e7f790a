// What a typed line, or one line of a program, would do to the machine: read as the firmware reads it.
#include "machinelinemeasure.h"

#include <QList>
#include <algorithm>
#include <cmath>

#include "controller.h"
#include "drumlincontroller.h"
#include "laserdevice.h"
#include "machineline.h"
#include "machineprogrammeasure.h"

MachineModalState MachineLineMeasure::plannedState(const LaserDevice& device)
{
    if (const Controller* controller = device.getController())
        return controller->plannedState();
    // Without a controller the head reads as the device's neutral place.
    MachineModalState state;
    const QList<double> head = device.getMachineCoord();
    state.seedPosition({head.value(0), head.value(1), head.value(2)});
    return state;
}

MachineRules::Command MachineLineMeasure::consoleCommand(const LaserDevice& device, const QString& line)
{
    // Read in the modes the lines given before it leave the machine in, from where they leave the head (where it
    // stands, when no line says).
    // A real-time character typed alone goes out as its byte: it holds, resumes, asks or resets, and measures nothing.
    if (MachineLine::realtimeAlone(line)) {
        Command command = Command::of(Path::ConsoleLine);
        command.realtime = true;
        return command;
    }
    MachineModalState state = plannedState(device);
    return lineCommand(state, line);
}

MachineRules::Command MachineLineMeasure::programLine(MachineModalState& state, const QString& line,
                                                      Command::ProgramLine::Part part, int number)
{
    Command::ProgramLine at;
    at.part = part;
    at.number = number;
    at.powered = state.powered();
    if (const double tip = state.workZOf(state.position()[2]); std::isfinite(tip))
        at.tipWorkZ = tip;
    Command command = lineCommand(state, line);
    // Only a line the rules judge as typed is named in a refusal: a raster's millions of lines are not copied.
    if (command.judgedAsTyped())
        at.text = MachineLine::of(line);
    command.programLine = at;
    return command;
}

MachineRules::Command MachineLineMeasure::lineCommand(MachineModalState& state, const QString& line)
{
    Command command;
    command.path = Path::ConsoleLine;
    command.strayCharacter = MachineLine::strayCharacter(MachineLine::of(line));
    // Read as the firmware reads it: "$ j = g91 x5" is a jog, "m 3" switches the spindle on.
    const QString text = MachineLine::firmwareText(line);
    // A bracketed command is the mill's own, no G-code: a stream marker or its Z zero moves nothing; its laser switch
    // switches the laser mode, as "$32=" does.
    if (text.startsWith(u'[')) {
        for (const bool on : {false, true}) {
            if (text
                == QLatin1String(on ? DrumlinController::kLaserModeOnCommand
                                    : DrumlinController::kLaserModeOffCommand)) {
                command.setting = MachineLine::Setting{MachineRules::kLaserModeSetting, on ? 1.0 : 0.0};
                command.laserModeOn = on;
            }
        }
        return command;
    }
    QStringView body(text);
    if (text.startsWith(u'$')) {
        // The firmware runs a startup line's block as it stores it, and again at every reset.
        if (const std::optional<QString> block = MachineLine::startupBlockOf(text)) {
            Command stored = lineCommand(state, *block);
            stored.storesMotion = stored.moves || stored.powers || stored.usesA;
            return stored;
        }
        command.homes = text.startsWith(QLatin1String("$H"));
        // Homing leaves the head where the switches are: the lines after it count from a place not known.
        if (command.homes)
            state.apply(line);
        command.setting = MachineLine::settingOf(text);
        if (command.setting && command.setting->number == MachineRules::kLaserModeSetting)
            command.laserModeOn = command.setting->value >= 1.0;
        // Settings, queries and the other system commands move nothing; a jog is G-code after its "$J=".
        if (!MachineLine::isJog(text))
            return command;
        body = body.mid(3);
    }
    command.gcodeLine = !text.isEmpty() && !text.startsWith(u'$');
    const MachineLine::Words words = MachineLine::wordsOf(body);
    bool zWord = false;
    for (const MachineLine::Word& word : words.list) {
        switch (word.letter) {
        case 'S': {
            const int s = static_cast<int>(std::ceil(word.value));
            command.highestS = std::max(command.highestS.value_or(s), s);
            break;
        }
        case 'M':
            command.powers = command.powers || words.has('M', kSpindleClockwise) || words.has('M', kSpindleCounter);
            command.switchesOff = command.switchesOff || words.has('M', kSpindleStop);
            break;
        case 'A':
            command.usesA = true;
            break;
        case 'Z':
            zWord = true;
            break;
        default:
            break;
        }
    }
    command.unreadWord = MachineModalState::unreadWord(body.toString());
    const bool poweredBefore = state.powered();
    const MachineModalState::Travel travel = state.apply(line);
    command.missingFeed = travel.missingFeed;
    // An S word alone switches a spindle left on at S0 on.
    command.powers = command.powers || (!poweredBefore && state.powered());
    command.moves = travel.moves || command.usesA;
    // A Z word on a line that moves takes Z along, as a Z jog does (G92 or G10 with Z move nothing).
    command.movesZ = travel.moves && zWord;
    command.probes = travel.probe;
    Command::Travel along;
    along.lowestWorkZ = travel.lowestWorkZ;
    along.rapid = travel.rapid;
    along.jog = travel.jog;
    along.spindleOn = state.powered();
    switch (travel.kind) {
    case MachineModalState::Travel::Kind::Stays:
        // Down along Z alone, or to a place not known: judged as a Z jog is. A probe stops where it touches, as the
        // probe buttons' do.
        if (travel.moves && zWord && !travel.probe && !(travel.toWorkZ >= travel.fromWorkZ)) {
            along.alongXY = false;
            command.travels.push_back(along);
        }
        break;
    case MachineModalState::Travel::Kind::Measured:
        command.box = Box{LaserDevice::Placement::Machine, travel.low, travel.high};
        // A probe along X or Y touches the stock's side where it stands, as the probe buttons' do.
        if (!travel.probe)
            command.travels.push_back(along);
        break;
    case MachineModalState::Travel::Kind::Unknown:
        command.placeUnknown = true;
        command.placeOfHeadUnknown = travel.fromUnknownPlace;
        break;
    }
    return command;
}

MachineRules::Command MachineLineMeasure::linesCommand(Path road, MachineModalState state, const QStringList& lines)
{
    Command command = Command::of(road);
    for (qsizetype at = 0; at < lines.size(); ++at) {
        if (at == 0) {
            command = lineCommand(state, lines.first());
            command.path = road;
            continue;
        }
        const Command line =
            programLine(state, lines.at(at), Command::ProgramLine::Part::Button, static_cast<int>(at) + 1);
        // Its box is the button's, and of its moves a button's few are each judged, the beam's along the way too
        // (a program keeps one of each kind below the stock's top).
        Command folded = line;
        folded.box.reset();
        folded.travels.clear();
        MachineProgramMeasure::fold(command, folded);
        if (line.box)
            command.box = MachineProgramMeasure::unitedWith(command.box, *line.box);
        command.travels.insert(command.travels.end(), line.travels.cbegin(), line.travels.cend());
        command.moves = command.moves || line.moves;
    }
    return command;
}
