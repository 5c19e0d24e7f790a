// What the GRBL controller asks of the machine and reads back: its settings, modes, offsets, build info and status.
#include "grblqueries.h"

#include <QRegularExpression>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <utility>

#include "grbllinewriter.h"
#include "machineline.h"
#include "machinemodalstate.h"

GrblQueries::GrblQueries(Needs needs) : needs(std::move(needs))
{
    QObject::connect(&poll, &QTimer::timeout, [this] { this->needs.pollTick(); });
}

// --- The settings ---

void GrblQueries::askSettings()
{
    ++settingsAttempts;
    needs.writer.sendOwn(QStringLiteral("$$"), kSettingsQuery, tr("reading the machine's settings"));
}

void GrblQueries::forgetSettings()
{
    machineSettings.reset();
    settingsAttempts = 0;
}

bool GrblQueries::readSettings(const QString& reply)
{
    static const QRegularExpression setting(QStringLiteral("\\$(\\d+)=([^;\\s]*)"));
    Settings settings;
    QRegularExpressionMatchIterator it = setting.globalMatch(reply);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        settings.insert(m.captured(1).toInt(), m.captured(2));
    }
    if (settings.isEmpty())
        return false;
    // The device station hands them to the job writers with the rest of the machine's settings once the machine is
    // read whole (its modes too).
    limits = motionLimitsOf(settings, limits);
    machineSettings = settings;
    return true;
}

void GrblQueries::takeSettingWrite(const QString& line, const QString& reply)
{
    // Read as the firmware reads it: "$ 32 = 0" writes $32.
    const std::optional<MachineLine::Setting> setting = MachineLine::settingOf(line);
    if (!setting)
        return;
    const QString text = MachineLine::firmwareText(line);
    const Settings written{{setting->number, text.mid(text.indexOf(u'=') + 1)}};
    // The firmware answers a setting it refuses with an error and keeps the old value.
    if (!reply.contains(QLatin1String("ok"), Qt::CaseInsensitive)
        || reply.contains(QLatin1String("error"), Qt::CaseInsensitive)) {
        needs.settingAnswered(written, false);
        return;
    }
    limits = motionLimitsOf(written, limits);
    if (machineSettings)
        machineSettings->insert(written.firstKey(), written.first());
    needs.settingAnswered(written, true);
}

bool GrblQueries::homesOnUnlock() const
{
    return machineSettings && machineSettings->value(kHomingSetting).trimmed() == QLatin1String("1");
}

bool GrblQueries::takesLaserModeSetting() const
{
    return machineSettings && machineSettings->contains(kLaserModeSetting);
}

LC_MotionLimits GrblQueries::stockMotionLimits()
{
    LC_MotionLimits stock;
    for (int axis = 0; axis < LC_MotionLimits::Axes; ++axis) {
        stock.maxRate[axis] = kStockMaxRate;
        stock.acceleration[axis] = kStockAcceleration;
    }
    stock.junctionDeviation = kStockJunctionDeviation;
    return stock;
}

LC_MotionLimits GrblQueries::motionLimitsOf(const Settings& settings, LC_MotionLimits base)
{
    auto take = [&settings](int number, double& into, bool zeroAllowed) {
        bool parsed = false;
        const double value = settings.value(number).toDouble(&parsed);
        if (parsed && std::isfinite(value) && (value > 0.0 || (zeroAllowed && value == 0.0)))
            into = value;
    };
    take(110, base.maxRate[0], false);
    take(111, base.maxRate[1], false);
    take(120, base.acceleration[0], false);
    take(121, base.acceleration[1], false);
    take(112, base.maxRate[2], false);
    take(122, base.acceleration[2], false);
    take(12, base.arcTolerance, false);
    take(11, base.junctionDeviation, true);
    return base;
}

// --- The firmware ---

void GrblQueries::readBuildInfo(const QString& line)
{
    // A firmware that greets as the vendor's says so already; its build info does not take that back.
    if (line.startsWith(QLatin1String("[NEWOPT:"))) {
        ownOptionsNamed = true;
    } else if (line.startsWith(QLatin1String("[VER:"))) {
        ownOptionsNamed = false;
    } else if (dataIsEnd(line)) {
        // Refused, it has no build info to name options in: plain GRBL.
        const bool own = ownOptionsNamed && !line.contains(QLatin1String("error"), Qt::CaseInsensitive);
        if (kind != Firmware::OwnWords)
            enterFirmware(own ? Firmware::OwnWords : Firmware::Plain);
        ownOptionsNamed = false;
    }
}

// --- The modes and offsets ---

void GrblQueries::askModes()
{
    // The modes and the work offsets and stored positions: a console line is measured by them. The firmware's
    // build info says which words of its own it takes; it does not change with a reset.
    if (kind == Firmware::Unknown)
        needs.writer.sendOwn(QLatin1String(kBuildInfoQuery), kBuildInfoLine, tr("reading the machine's firmware"));
    needs.writer.sendOwn(QStringLiteral("$G"), kModesQuery, tr("reading the machine's modes"));
    needs.writer.sendOwn(QStringLiteral("$#"), kOffsetQuery, tr("reading the machine's work offsets"));
}

void GrblQueries::askOffsets(const QString& why) { needs.writer.sendOwn(QStringLiteral("$#"), kOffsetQuery, why); }

bool GrblQueries::readingOutstanding() const
{
    return needs.writer.holds(kModesQuery) || needs.writer.holds(kOffsetQuery) || needs.writer.holds(kBuildInfoLine);
}

void GrblQueries::dropModes()
{
    needs.writer.dropWritten(kModesQuery);
    needs.writer.dropWritten(kOffsetQuery);
}

void GrblQueries::takeReading(const QString& line)
{
    if (line.startsWith(QLatin1String("[GC:")))
        takenState.takeParserState(line);
    else if (line.startsWith(u'['))
        takenState.takeOffsetReport(line);
}

// --- What the machine has taken ---

MachineModalState GrblQueries::plannedState() const { return plannedFrom(takenState); }

MachineModalState GrblQueries::plannedState(const MachineModalState::Axes& lastReported) const
{
    MachineModalState taken = takenState;
    taken.seedPosition(lastReported);
    return plannedFrom(std::move(taken));
}

MachineModalState GrblQueries::plannedFrom(MachineModalState state) const
{
    for (const GrblLineWriter::SentCommand& sent : needs.writer.sent())
        state.apply(sent.command);
    for (const GrblLineWriter::PendingCommand& pending : needs.writer.pending())
        state.apply(pending.command);
    return state;
}

// --- The status poll ---

void GrblQueries::startPoll()
{
    if (!poll.isActive())
        poll.start(kPollIntervalMs);
}

void GrblQueries::askStatus()
{
    needs.writer.writeRealtime(kStatusQuery);
    silentTicks = 0;
    ++queriesSent;
}

void GrblQueries::askStatusUnlessAsked()
{
    // One query at a time; before any poll nothing is outstanding.
    if (!statusOutstanding())
        askStatus();
}

void GrblQueries::pausePoll()
{
    poll.stop();
    // The first tick after asks at once: a query asked before would never be answered.
    queryAnswered = queriesSent;
}

void GrblQueries::reportCame()
{
    silentTicks = 0;
    queryAnswered = queriesSent;
}

void GrblQueries::tick()
{
    if (!statusOutstanding() || ++silentTicks >= kSilentPollTicks)
        askStatus();
}
