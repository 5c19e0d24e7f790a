// The GRBL controller: its parts wired together, each reply handed to the parts it concerns in order (status reports,
// greetings, probe results, machine reports, the end of a reply), and the commands passed to the part that sends them.
#include "grblcontroller.h"

#include <QList>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <QStringList>
#include <QStringView>
#include <utility>

#include "controllerhost.h"
#include "controllerport.h"
#include "gcodefilereader.h"
#include "machineline.h"
#include "machinemodalstate.h"
#include "rs_math.h"

namespace {
// The position fields up to the next field or the end of the report: three or four axes.
const QRegularExpression& machinePositionPattern()
{
    static const QRegularExpression pattern(QStringLiteral("MPos:([^|>]*)"));
    return pattern;
}

const QRegularExpression& workOffsetPattern()
{
    static const QRegularExpression pattern(QStringLiteral("WCO:([^|>]*)"));
    return pattern;
}

// The feed and spindle speed a status report gives ("FS:500,1000").
const QRegularExpression& feedSpeedPattern()
{
    static const QRegularExpression pattern(QStringLiteral("FS:[^,|>]*,([^|>]*)"));
    return pattern;
}

const QRegularExpression& stateWordPattern()
{
    static const QRegularExpression pattern(QStringLiteral("<([^,^>^|]*)"));
    return pattern;
}

const QRegularExpression& probeResultPattern()
{
    static const QRegularExpression pattern(QStringLiteral("\\[PRB:([^,]+),([^,]+),([^,]+)"));
    return pattern;
}

const QRegularExpression& machineReportPattern()
{
    static const QRegularExpression pattern(QStringLiteral("(error|alarm|hold|door):([0-9]+)"));
    return pattern;
}

const QRegularExpression& alarmLinePattern()
{
    static const QRegularExpression pattern(QStringLiteral("^ALARM:(\\d+)"), QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

// The machine state a status report's first word names; a word the firmware's states do not hold is Unknown.
LaserDef::MachineState machineStateOfWord(const QString& text)
{
    static const QMap<QString, LaserDef::MachineState> states{
        {QStringLiteral("Idle"), LaserDef::IDLE},    {QStringLiteral("Alarm"), LaserDef::ALARM},
        {QStringLiteral("Run"), LaserDef::RUN},      {QStringLiteral("Home"), LaserDef::HOME},
        {QStringLiteral("Hold:0"), LaserDef::HOLD0}, {QStringLiteral("Hold:1"), LaserDef::HOLD1},
        {QStringLiteral("Queue"), LaserDef::QUEUE},  {QStringLiteral("Check"), LaserDef::CHECK},
        {QStringLiteral("Door:0"), LaserDef::DOOR0}, {QStringLiteral("Door:1"), LaserDef::DOOR1},
        {QStringLiteral("Door:2"), LaserDef::DOOR2}, {QStringLiteral("Door:3"), LaserDef::DOOR3},
        {QStringLiteral("Jog"), LaserDef::JOG},      {QStringLiteral("Sleep"), LaserDef::SLEEP}};
    return states.value(text, LaserDef::UNKNOWN);
}

// Up to four axis values of a report field; text that is no number, and a missing axis, read as 0.
void readAxes(const QString& field, QList<double>& into)
{
    const QStringList parts = field.split(u',');
    for (int axis = 0; axis < 4; ++axis)
        into[axis] = axis < parts.size() ? parts.at(axis).trimmed().toDouble() : 0.0;
}
} // namespace

GRBLController::GRBLController(QObject* parent)
    : Controller(parent),
      writer({[this] { return host; },
              [this](const QByteArray& bytes) {
                  if (machinePort)
                      machinePort->write(bytes);
              },
              [this] { return connection.takesLines(); }, [this] { return queries.takesOwnWords(); },
              [this](const QString& line) { stream.takeOutside(line); }}),
      queries({writer, [this] { onTimerStateQuery(); },
               [this](const QMap<int, QString>& written, bool accepted) {
                   if (accepted)
                       emit settingsAccepted(written);
                   else
                       emit settingsRefused(written);
               }}),
      connection({*this, writer, queries, [this](LaserDef::MachineState state) { enterMachineState(state); },
                  [this] { forgetWhatResetDropped(); },
                  [this](const QMap<int, QString>& settings) { emit settingsRead(settings); },
                  [this] { return stream.isRunning(); }}),
      rest({writer, queries, [this] { commands.endSequence(); }, [this] { return stream.heldWhileResting(); }}),
      questions({*this, [this](GrblJobQuestions::Kind kind) { return stream.questionStands(kind); }}),
      end({*this, writer, queries, rest, [this] { return stream.phase(); },
           [this](LaserDef::JobPhase next) { stream.enter(next); }, [this] { return stream.isRunning(); },
           [this] { return stream.reachedMachine(); }, [this] { return stream.waitsForRest(); }}),
      stream({*this, [this] { return connection.phase(); }, writer, queries, rest, questions, end,
              [this] { return stop.underway(); }}),
      commands({*this, writer, queries, rest, [this] { return connection.takesLines(); }, [] { return travelHeight(); },
                [this] { stream.writeHold(); }, [this] { stream.writeResume(); }, [this] { onCmdResetClicked(); },
                [this] { return stream.isRunning(); }}),
      frame({*this, writer, rest, [this] { return commandSettings().jogFeed; },
             [this] { return commandSettings().frameLowBeam; }, [this] { pushedSettings.frameLowBeam = false; },
             [this] { return geometry.rotary; }, [] { return travelHeight(); }, [this] { return stream.isRunning(); }}),
      stop({*this, queries,
            [this] {
                // A job is paused as its Pause does, so no more of its lines go; a frame's or the jog pad's jogs are
                // cancelled by the hold, and a frame still waiting for rest is not traced.
                frame.stop();
                if (stream.isRunning())
                    stream.pause();
                else
                    stream.writeHold();
            },
            [this] { return stream.resumeWaiting(); }, [this] { resetStopped(); }})
{}

void GRBLController::noteJobStart(bool taken)
{
    if (!taken) {
        end.noteNotStarted();
        return;
    }
    end.tellFinished();
    end.noteStarting();
}

// --- Replies ---

void GRBLController::handleMessage(const QString& line)
{
    switch (connection.phase()) {
    case LinkPhase::Settling:
        // Whatever waited in the port from before (a greeting printed at power-up, answers to another program) is
        // no answer to this link: only the report of its first query counts, which shows that all of it is read.
        if (line.startsWith(u'<'))
            handleStatusReport(line);
        return;
    case LinkPhase::Resetting:
        // The reset drops everything until its greeting, which answers the reset record; an alarm it raises (a reset
        // in motion) is told with the lock it leaves.
        if (const QRegularExpressionMatch alarm = alarmLinePattern().match(line); alarm.hasMatch())
            connection.takeAlarm(alarm.captured(1).toInt());
        if (!dataIsReset(line))
            return;
        break;
    default:
        if (line.startsWith(u'<')) {
            handleStatusReport(line);
            return;
        }
        break;
    }
    if (line.isEmpty())
        return;
    // The vendor's firmware says who it is in its greeting, and takes the presets' own words.
    if (dataIsReset(line) && line.contains(QLatin1String("TELMARK"), Qt::CaseInsensitive))
        queries.greetedAsOwn();
    // The report of a startup line ($N) the firmware ran after its reset: no answer to any line of ours.
    if (line.startsWith(u'>')) {
        connection.takeStartupReport(line);
        return;
    }

    // The firmware's build info, asked by the link or typed: which of the presets' words it takes.
    if (writer.oldestIs(kBuildInfoQuery))
        readBuildInfo(line);

    // The machine's modes and offsets as it answers "$G" and "$#".
    queries.takeReading(line);

    const QRegularExpressionMatch probe = probeResultPattern().match(line);
    // The last probe point a "$#" answer prints again is no new probe.
    if (probe.hasMatch() && !writer.oldestIs("$#")) {
        if (host) {
            host->updateProbeCoordInfo(probe.captured(1).toDouble(), probe.captured(2).toDouble(),
                                       probe.captured(3).toDouble());
        }
        if (jobPhase() == LaserDef::JobPhase::Streaming)
            writer.sendOwn(QStringLiteral("$G"), kMotionLine, tr("reading the machine's modes after the probe"));
    }
    const bool alarm = takeMachineReport(line);
    completeReply(line);
    // A stop waiting for the machine to stand: the lock stands it still, and the reset goes now. The lock is told
    // once the machine is read again after it.
    if (alarm && stop.underway())
        stop.takeAlarm();
}

bool GRBLController::takeMachineReport(const QString& line)
{
    const QRegularExpressionMatch report = machineReportPattern().match(line.toLower());
    if (!report.hasMatch())
        return false;
    const QString kind = report.captured(1);
    bool fits = false;
    int code = report.captured(2).toInt(&fits);
    if (!fits)
        code = 0;
    const bool isError = kind == QLatin1String("error");
    const bool isAlarm = kind == QLatin1String("alarm");
    // An alarm stops the head wherever it was, and locks the machine: the user is told at once, with this alarm's
    // meaning and the ways out it leaves (after a limit's alarm the firmware reports nothing more until it is reset).
    // It ends the job in the firmware, which runs none of its lines after it: the job ends with it, told with the
    // lock, and nothing offers to go on.
    if (isAlarm) {
        queries.forgetPosition();
        connection.takeAlarm(code);
        // A sequence stops where the alarm caught it (a probe that found nothing); nothing goes into the lock.
        commands.alarmed();
        end.endWithAlarm();
        if (!stop.underway())
            connection.tellAlarm();
    }
    const int oldest = writer.oldestIndex();
    const bool endLineRefused = isError && oldest == kJobEndLine;
    // A marker the machine does not know moves nothing: holding for it would stop the head mid-cut with the
    // beam on. It is said as it comes, in a note that takes no click.
    const bool jobMarkerRefused = isError && !writer.sent().isEmpty() && isStreamMarker(writer.sent().first().command)
        && (stream.isRunning() || endLineRefused);
    // The link's own queries are asked again or given up on, not shown; a firmware without build info is plain.
    const bool linkQueryRefused = isError
        && (oldest == kSettingsQuery || oldest == kModesQuery || oldest == kOffsetQuery || oldest == kBuildInfoLine);
    // The lines of a job an alarm ended that were in the machine already are refused by the lock: it tells it all.
    const bool endedJobLineRefused = isError && !stream.isRunning()
        && (oldest >= 0 || oldest == kSpindleRestartLine || oldest == kToolSpindleLine || oldest == kJobStartLine);
    if (jobMarkerRefused) {
        if (host) {
            host->showToast(false,
                            tr("The machine did not take the stream mark %1 (error:%2); it moves nothing, "
                               "so the job goes on.")
                                .arg(writer.sent().first().command)
                                .arg(code));
        }
    } else if (isError && stream.isRunning()) {
        const GrblLineWriter::SentCommand* oldestSent = writer.sent().isEmpty() ? nullptr : &writer.sent().first();
        stream.holdFor(kind, code, oldestSent ? oldestSent->tableIndex : -1,
                       oldestSent ? oldestSent->command : QString());
    } else if (endLineRefused)
        end.refuseLine({0, writer.sent().first().command, code});
    else if (isError && oldest == kLaserSwitchLine && host)
        host->reportProblem(tr("The machine did not switch between laser and spindle use: it does not take "
                               "\"%1\" (error:%2).")
                                .arg(writer.sent().first().command)
                                .arg(code));
    else if (!(isError && (oldest == kLaserOffLine || oldest == kModalRestoreLine)) && !linkQueryRefused
             && !endedJobLineRefused && !isAlarm && host)
        host->dialogDeviceError(kind, code);
    // An alarm that answers no line of its own still shows in the console, after what the user sent.
    if (!isError && (writer.sent().isEmpty() || writer.sent().first().echo == -1)) {
        writer.noteReply(line);
        if (host)
            host->updateMessageResponseInfo(QString(), line);
    }
    return isAlarm;
}

void GRBLController::handleStatusReport(const QString& line)
{
    queries.reportCame();
    const QRegularExpressionMatch position = machinePositionPattern().match(line);
    if (position.hasMatch()) {
        readAxes(position.captured(1), machineCoord);
        if (host)
            host->updateCoordInfo();
    }
    const QRegularExpressionMatch word = stateWordPattern().match(line);
    const LaserDef::MachineState state = word.hasMatch() ? machineStateOfWord(word.captured(1)) : LaserDef::UNKNOWN;
    const QRegularExpressionMatch offset = workOffsetPattern().match(line);
    if (offset.hasMatch()) {
        readAxes(offset.captured(1), storedCoord);
        workOffsetKnown = true;
    }
    // A report without the field (a firmware without a variable spindle) says nothing of it.
    if (const QRegularExpressionMatch speed = feedSpeedPattern().match(line); speed.hasMatch())
        reportedSpindle = RS_Math::heldInt(std::round(speed.captured(1).toDouble()));
    if (connection.takeSettlingReport())
        return;
    if (stop.takeReport(state))
        return;
    end.takeReport(state);
    // At rest with nothing left to do, the head is where the machine says, and so is its work offset.
    if (state == LaserDef::IDLE && writer.idle() && queries.reportSinceLastAnswer()) {
        const MachineModalState::Axes head{machineCoord.value(0), machineCoord.value(1), machineCoord.value(2)};
        const MachineModalState::Axes reported{storedCoord.value(0), storedCoord.value(1), storedCoord.value(2)};
        queries.takeRest(head, offset.hasMatch() ? &reported : nullptr);
    }
    connection.takeReport(state);
    stream.takeHoldReport(state);
    frame.takeReport(state);
    commands.takeReport(state);
    // After the frame's laser-off lines: a job waiting for rest must not start with the beam switched off later.
    stream.takeToolReport(state);
    rest.takeReport(state);
}

void GRBLController::completeReply(const QString& line)
{
    const bool answersLine = !writer.sent().isEmpty() && !dataIsFloating(line);
    const bool resetAsked = answersLine && writer.oldestIs(kResetRecord);
    // A greeting that completes no reset record: the machine reset without being asked.
    if (dataIsReset(line) && !resetAsked) {
        end.abandon(tr("The machine reset itself: the job was abandoned."));
        // End lines lost to the reset are answered by nothing: what was counted is told now.
        end.tellFinished();
        rest.cancel();
        frame.forget();
        forgetWhatResetDropped();
        // The firmware ran its startup lines again, and a "$RST" restored what it names: it is read again before
        // anything moves, whatever the link was doing.
        if (connection.takesLines())
            connection.readAgain();
        return;
    }
    if (!answersLine)
        return;
    const bool completes = resetAsked ? dataIsReset(line) : dataIsEnd(line);
    if (!completes) {
        responseText += line + QStringLiteral("; ");
        return;
    }
    responseText += line;
    const GrblLineWriter::SentCommand done = writer.takeAnswered();
    // Written as the firmware reads it (MachineLine::of): no comment left to drop.
    const QString& completed = done.command;
    queries.lineAnswered();
    const bool refused = responseText.contains(QLatin1String("error"), Qt::CaseInsensitive);
    // The machine took the line; one it refused changed nothing.
    if (!refused)
        queries.lineTaken(done.command);

    if (MachineLine::endsProgram(completed) && responseText.contains(QLatin1String("ok"))
        && !responseText.contains(QLatin1String("Pgm End")))
        writer.clear();
    if (done.echo != -1) {
        writer.noteReply(responseText);
        if (host)
            host->updateMessageResponseInfo(done.command, responseText);
    }
    commands.takeAnswer(done.tableIndex, refused);
    writer.releasePending();
    if (done.tableIndex == kJobEndLine)
        end.takeEndLineAnswer();
    if (done.tableIndex == kLaserOffLine && completed == QLatin1String("$G"))
        frame.takeLaserOffReply(responseText);
    // Only a "$" line writes a setting: the job's moves pass here without being read again.
    if (MachineLine::isSystemCommand(done.command))
        queries.takeSettingWrite(done.command, responseText);
    // What the line restored is read again before anything moves (a firmware that resets after it reads it again at
    // its greeting too).
    if (!refused && connection.phase() == LinkPhase::Ready && MachineModalState::restoresStored(done.command))
        connection.readAgain();
    // After the setting it wrote is taken in, the switch shows what the machine now does; so for a refused line.
    if (done.tableIndex == kLaserSwitchLine)
        emit laserSwitchAnswered(laserSwitchTurnsOn(done.command), !refused);
    connection.takeReply(done, responseText);
    stream.takeAnswer(done.tableIndex, completed, responseText);
    responseText.clear();
    rest.advance();
}

void GRBLController::forgetWhatResetDropped()
{
    // The firmware runs its startup lines again and may have restored settings: nothing it had is assumed.
    queries.forgetSettings();
    connection.forgetMachine();
    stream.forgetReset();
    // The reset answers no query asked before it, and drops every line it has not answered.
    queries.forgetAsked();
    writer.clear();
    queries.forgetTaken();
    // The reset brings the firmware's own modes back, and stops the spindle: the switch is off.
    commands.forgetOwedModes();
    reportedSpindle = 0;
    spindleOn = false;
    // A stop waits for nothing more.
    stop.forget();
}

void GRBLController::onTimerStateQuery()
{
    if (!connection.tick())
        return;
    if (stop.tick())
        return;
    rest.tick();
    queries.tick();
}

// --- The link ---

void GRBLController::onCmdOpenClicked(bool reset)
{
    stream.forgetTool();
    connection.open(reset);
}

void GRBLController::onCmdCloseClicked()
{
    stop.forget();
    end.abandon(tr("The connection to the machine was closed: the job was ended."));
    end.tellFinished();
    frame.forget();
    stream.forgetResume();
    rest.cancel();
    connection.close();
}

// The reset empties the machine's planner: a job it held or ran is over, and the pages say so.
void GRBLController::onCmdResetClicked() { resetMachine(); }

void GRBLController::resetMachine()
{
    end.abandon(QString());
    end.tellFinished();
    // A reset ends whatever waited for the machine to come to rest, and a frame's jogs and beam with it.
    rest.cancel();
    frame.forget();
    connection.reset();
}

// --- Commands ---

void GRBLController::onCmdHomeClicked(const MachinePass&)
{
    commands.writeButton(linesOf(MachineButton::of(MachineButton::Kind::Home)), tr("Home"));
}

void GRBLController::onCmdUnlockClicked(const MachinePass&)
{
    commands.writeButton(linesOf(MachineButton::of(MachineButton::Kind::Unlock)), tr("Unlock"));
}

bool GRBLController::liftingLock() const
{
    const auto lifts = [](const QString& line) {
        const QString read = MachineLine::firmwareText(line);
        return read == QLatin1String("$H") || read == QLatin1String("$X");
    };
    return std::any_of(writer.sent().cbegin(), writer.sent().cend(),
                       [&lifts](const GrblLineWriter::SentCommand& sent) { return lifts(sent.command); })
        || std::any_of(writer.pending().cbegin(), writer.pending().cend(),
                       [&lifts](const GrblLineWriter::PendingCommand& pending) { return lifts(pending.command); });
}

void GRBLController::onCmdProduceStopClicked()
{
    // A link still opening or resetting resets the machine itself; a closed one reaches none.
    if (!connection.takesLines())
        return;
    // A job none of whose lines reached the machine (waiting for it to rest) ends now, never started; what moves
    // (a jog it waited behind) is stopped as any.
    if (!stream.reachedMachine())
        end.abandon(QString());
    stop.stop();
}

void GRBLController::onCmdProducePauseClicked(bool pause)
{
    if (pause)
        stream.pause();
    else
        stream.resume();
}

void GRBLController::onCmdHoldClicked(bool hold)
{
    if (hold)
        stream.writeHold();
    else
        stream.writeResume();
}

void GRBLController::onCmdStopClicked()
{
    frame.stop();
    commands.stop();
}

void GRBLController::onCmdSendMessageClicked(const QString& line, const MachinePass&) { commands.sendTyped(line); }

void GRBLController::writeLaserMode(bool on, const QString& why, const MachinePass&)
{
    commands.writeLaserMode(linesOf(MachineButton::laser(MachineButton::Kind::LaserMode, on)), why);
}

void GRBLController::onCmdActiveLaserClicked(bool on, const MachinePass&)
{
    commands.laserSwitch(linesOf(MachineButton::laser(MachineButton::Kind::LaserSwitch, on)), on);
}

bool GRBLController::laserSwitchTurnsOn(const QString& line) const { return line == QLatin1String(kLaserModeOnLine); }

void GRBLController::onCmdZeroClicked(char axis, std::optional<double> at, const MachinePass&)
{
    const QStringList lines = linesOf(MachineButton::zero(axis, at));
    if (!lines.isEmpty())
        commands.zero(lines);
}

void GRBLController::onCmdChangeToolClicked(int tool, const MachinePass&)
{
    commands.writeButton(linesOf(MachineButton::numbered(MachineButton::Kind::ChangeTool, tool)), tr("Change tool"));
    stream.toolPutIn(tool);
}

void GRBLController::onCmdSpindleOn(const MachinePass&)
{
    const QStringList lines = linesOf(MachineButton::of(MachineButton::Kind::SpindleOn));
    spindleOn = true;
    commands.switchSpindleOn(lines);
}

void GRBLController::onCmdSpindleOff()
{
    const QStringList lines = linesOf(MachineButton::of(MachineButton::Kind::SpindleOff));
    spindleOn = false;
    commands.switchSpindleOff(lines);
}

void GRBLController::onCmdSpindleSpeedChanged(int speed, const MachinePass&)
{
    // A spindle that is off writes nothing and keeps the speed for when it is switched on.
    const QStringList lines = linesOf(MachineButton::numbered(MachineButton::Kind::SpindleSpeed, speed));
    spindleSpeed = speed;
    commands.writeButton(lines, tr("spindle speed"));
}

void GRBLController::jogMove(char axis, bool plus, const MachinePass&)
{
    commands.writeButton(linesOf(MachineButton::step(MachineButton::Kind::Jog, axis, plus)),
                         tr("jog %1").arg(QString(QLatin1Char(axis)) + QLatin1Char(plus ? '+' : '-')), kMotionLine);
}

void GRBLController::onCmdMoveOriginClicked(char axis, const MachinePass&)
{
    commands.toOrigin(linesOf(MachineButton::origin(axis)), axis);
}

void GRBLController::onCmdMovePositionClicked(double x, double y, const MachinePass&)
{
    commands.writeButton(linesOf(MachineButton::goTo(QPointF(x, y))), tr("go to the point"));
}

void GRBLController::onCmdTouchClicked(const MachinePass&)
{
    commands.writeSequence(linesOf(MachineButton::of(MachineButton::Kind::Focus)), tr("Focus"));
}

void GRBLController::onCmdProbeClicked(char axis, bool plus, const MachinePass&)
{
    commands.writeSequence(linesOf(MachineButton::step(MachineButton::Kind::Probe, axis, plus)),
                           tr("probe %1").arg(QString(QLatin1Char(axis)) + QLatin1Char(plus ? '+' : '-')));
}

void GRBLController::onCmdFrameClicked(LC_JobPlacement::From from, double startX, double startY, double minX,
                                       double minY, double maxX, double maxY, const MachinePass& pass)
{
    frame.trace(from, {startX, startY}, {minX, minY}, {maxX, maxY}, pass.judgeAgain());
}

// --- The job ---

void GRBLController::onCmdProduceStartClicked(const QString& path, const MachinePass& pass)
{
    // Without a named file there is no telling which job an old cache file holds.
    if (path.isEmpty()) {
        end.refuse(tr("No job file was given: the job was not started."));
        return;
    }
    GCodeFileReader reader(path);
    if (!reader.open()) {
        end.refuse(tr("The job file %1 cannot be read: the job was not started.").arg(path));
        return;
    }
    QStringList lines;
    QString line;
    while (reader.readLine(line))
        lines.append(line);
    stream.start(std::move(lines), pass.judgeAgain());
}

void GRBLController::onCmdProduceProgramClicked(const QStringList& lines, const MachinePass& pass)
{
    stream.start(lines, pass.judgeAgain());
}

void GRBLController::answerJobQuestion(int question, bool goOn)
{
    // A box left from a question that has passed answers nothing: the job may be cutting again by now.
    if (!questions.asks(question))
        return;
    if (goOn)
        stream.goOn();
    else
        onCmdProduceStopClicked();
}
