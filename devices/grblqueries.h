// What the GRBL controller asks of the machine and reads back: its settings ("$$"), its modes and offsets ("$G",
// "$#"), its firmware's build info ("$I"), and the status poll's count of queries asked and answered.
#pragma once

#include <QCoreApplication>
#include <QMap>
#include <QString>
#include <QTimer>
#include <functional>
#include <optional>

#include "enteronly.h"
#include "grblprotocol.h"
#include "lc_motionlimits.h"
#include "machinemodalstate.h"

class GrblLineWriter;

class GrblQueries : public GrblProtocol {
    Q_DECLARE_TR_FUNCTIONS(GRBLController)
public:
    using Settings = QMap<int, QString>;

    struct Needs {
        GrblLineWriter& writer;
        // A tick of the status poll.
        std::function<void()> pollTick;
        // A setting written to the machine was answered: accepted, or refused (it keeps the old value).
        std::function<void(const Settings&, bool accepted)> settingAnswered;
    };

    explicit GrblQueries(Needs needs);

    // --- The settings ---
    // Asks for them once more.
    void askSettings();
    // Asked as often as they may be since the link's opening.
    bool settingsAttemptsSpent() const { return settingsAttempts >= kSettingsAttempts; }
    // Takes the settings the reply prints; false when it prints none.
    bool readSettings(const QString& reply);
    // A "$n=value" line the machine answered: accepted, it changes what the program knows of the machine; either
    // way the answer is told.
    void takeSettingWrite(const QString& line, const QString& reply);
    // The settings as the machine printed them, with the ones it accepted since; none until it answered.
    const std::optional<Settings>& settings() const { return machineSettings; }
    // Nothing of the machine's settings is known (a reset, another link), and none asked.
    void forgetSettings();
    // Where homing is on, a locked machine is homed rather than unlocked.
    bool homesOnUnlock() const;
    // The machine's settings hold its laser mode ($32).
    bool takesLaserModeSetting() const;
    LC_MotionLimits motionLimits() const { return limits; }
    // The limits the machine's settings ("$n" by number) give; a setting missing or unreadable keeps its value
    // in base.
    static LC_MotionLimits motionLimitsOf(const Settings& settings, LC_MotionLimits base);
    static LC_MotionLimits stockMotionLimits();

    // --- The firmware ---
    Firmware firmware() const { return kind; }
    bool takesOwnWords() const { return kind == Firmware::OwnWords; }
    // A line of the build info's answer ("$I"), the user's own query's too.
    void readBuildInfo(const QString& line);
    // The vendor's firmware says who it is in its greeting.
    void greetedAsOwn() { enterFirmware(Firmware::OwnWords); }
    // Another link's machine: nothing is known of its firmware.
    void forgetFirmware() { enterFirmware(Firmware::Unknown); }

    // --- The modes and offsets ---
    // The modes and the work offsets and stored positions; the build info first while the firmware is not known.
    void askModes();
    // The offsets read back after a line set one.
    void askOffsets(const QString& why);
    // A query of the machine's reading (its build info, modes or offsets) is not answered yet.
    bool readingOutstanding() const;
    // The modes and offsets went unanswered: their answers will not come.
    void dropModes();
    // A line of a "$G" or "$#" answer.
    void takeReading(const QString& line);

    // --- What the machine has taken ---
    // The lines it answered "ok", its "$G" and "$#" answers, its resets and reports at rest.
    const MachineModalState& taken() const { return takenState; }
    // What it has taken, with the lines written and waiting applied in their order.
    MachineModalState plannedState() const;
    // The same, the head where the machine last reported it on the axes no line it has taken places (it was reset,
    // stopped by an alarm, its jog cancelled), before the lines written and waiting: an axis one of those homes, or
    // moves from where it is not known, stays not known.
    MachineModalState plannedState(const MachineModalState::Axes& lastReported) const;
    void lineTaken(const QString& line) { takenState.apply(line); }
    // The machine at rest reports where the head is, and its work offset where the report holds it.
    void takeRest(const MachineModalState::Axes& head, const MachineModalState::Axes* offset)
    {
        takenState.takeRest(head, offset);
    }
    // A move was stopped or cut short (an alarm, a jog cancel): the head is no longer where the lines left it.
    void forgetPosition() { takenState.forgetPosition(); }
    // A reset brings the firmware's own modes back.
    void forgetTaken() { takenState.reset(); }

    // --- The status poll ---
    // The poll runs, every kPollIntervalMs; started only when it is not running already.
    void startPoll();
    void stopPoll() { poll.stop(); }
    bool polling() const { return poll.isActive(); }
    // Writes "?" and counts it; reports answer the newest query.
    void askStatus();
    void askStatusUnlessAsked();
    bool statusOutstanding() const { return queriesSent != queryAnswered; }
    // The controller's own port use (a mill's transfer): the poll stops, and its first tick after asks at once.
    void pausePoll();
    // A status report came: at most one query is outstanding, so it answers the newest.
    void reportCame();
    // A reset answers no query asked before it.
    void forgetAsked() { queryAnswered = queriesSent; }
    // The query the next one asked will be: reports that answer it or a later one show the machine from now on.
    int nextQuery() const { return queriesSent + 1; }
    bool answered(int query) const { return queryAnswered >= query; }
    // The machine answered a line: only a report asked for after this shows the machine after it.
    void lineAnswered() { queriesAtLastAnswer = queriesSent; }
    bool reportSinceLastAnswer() const { return queryAnswered > queriesAtLastAnswer; }
    // A tick of the poll: the next query goes once the last one is answered, or after a few ticks when its report
    // was lost.
    void tick();

private:
    // The lines written and waiting applied to state in their order.
    MachineModalState plannedFrom(MachineModalState state) const;

    Needs needs;
    MachineModalState takenState;
    QTimer poll;
    // What the firmware is known to be; changed only here.
    void enterFirmware(Firmware next) { kind.enter(next, {}); }
    struct FirmwareKey {
    private:
        FirmwareKey() {}
        friend void GrblQueries::enterFirmware(Firmware);
    };
    EnterOnly<Firmware, FirmwareKey> kind{Firmware::Unknown};
    // Its build info's answer so far names options of the firmware's own.
    bool ownOptionsNamed = false;
    // Settings queries asked since the link's opening, against kSettingsAttempts.
    int settingsAttempts = 0;
    std::optional<Settings> machineSettings;
    LC_MotionLimits limits = stockMotionLimits();
    // Status queries written, and the query the last report answered.
    int queriesSent = 0;
    int queryAnswered = 0;
    // The queries written when the machine last answered a line: only a report asked for after that shows the
    // machine after it (one asked before may show it idle before the line's move began).
    int queriesAtLastAnswer = 0;
    int silentTicks = 0;
};
