// The machine's laser mode ($32) as the station meets it: the question (or the device's kept answer) whenever a mode
// meets a machine whose laser mode does not fit its work, the work that waits for the machine to take the answer and
// every command given behind it, the laser switch as the pages show it, and the note once a kept answer decided.
#pragma once

#include <QCoreApplication>
#include <QMap>
#include <QObject>
#include <QString>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

#include "enteronly.h"
#include "machinerules.h"
#include "stationcommand.h"

class LaserDevice;
struct StationRooms;

class StationLaserMode : public QObject {
    // Its messages are the main window's, as the users' translations know them.
    Q_DECLARE_TR_FUNCTIONS(MainWindow)
public:
    using DevicePtr = std::shared_ptr<LaserDevice>;
    // Where work may go as the machine's laser mode stands. Wait: a "$32" line went out and work waits for its
    // answer; Refused: no answer lets the work go (the question was dismissed, or laser mode is kept on while
    // milling).
    enum class Gate { Go, Wait, Refused };

    // What the room hands back to the gate above it, which the station wires: a held command whose turn came, to be
    // decided; one dropped, whose marks on the pages are undone; a problem to tell the user; what the rules say of a
    // command as the machine stands (the refusal's reason, or empty; nothing sent or told); and the room's own line,
    // sent with its pass only where the rules let it go (the refusal's reason, or empty; nothing asked or told).
    struct GateCalls {
        std::function<bool(const StationCommand&)> decide;
        std::function<void(MachineRules::Path)> undo;
        std::function<void(const QString&)> tellProblem;
        std::function<QString(const MachineRules::Command&, bool forJob)> judge;
        std::function<QString(const StationCommand&, bool forJob)> sendOwn;
    };
    // What came of meeting the laser mode: where the work may go and, where the rules refused the "$32" line the
    // meeting would write, the refusal in the words of the laser switch that does the same; answered: the user had
    // answered the question just before.
    struct Met {
        Gate gate = Gate::Go;
        QString refused;
        bool answered = false;
    };

    explicit StationLaserMode(StationRooms& rooms);
    void setGateCalls(GateCalls calls);

    // Whether meeting the laser mode may ask the user: on what the user did (connecting, a mode chosen, work
    // started), or only act on a kept answer (the machine read again after a reset, on its own).
    enum class Asking { MayAsk, KeptOnly };
    // Brings the machine's laser mode in line with the mode laid out, by the machine rules' one rule, with the
    // device's answer (or asks for one), on every change of state: connecting, a mode chosen, a setting accepted, a
    // job's start, the machine read again after a reset (kept answers only). Its "$32" line passes the rules as the
    // laser switch does: nothing is asked, nor written, while they refuse it (a job or a frame on the machine, the
    // machine locked, the power on). forJob: met for a job at its start, whose own line it is.
    Met meet(const DevicePtr& device, Asking asking = Asking::MayAsk, bool forJob = false);
    // meet once the questions open now are answered; a line refused after the user's answer is told, one refused
    // before any question waits, unsaid, for the next work the user starts.
    void meetInTurn(const DevicePtr& device, Asking asking = Asking::MayAsk);

    // --- The work waiting for the machine's answer, and what was given behind it ---
    bool isWaiting() const { return phase == Phase::Holding; }
    int waitingCount() const { return static_cast<int>(waiting.size()); }
    void hold(const StationCommand& command);
    // The work waiting does not go, nor what waited behind it; told why, unless the user stopped it (reason empty).
    void drop(const QString& reason);
    // Why the machine's laser mode is wrong for the work on that road, once no answer lets it go.
    QString refusal(MachineRules::Path path) const;

    // --- What the machine answers ---
    // The machine accepted a "$32" line: what waited goes in its order, each asked again; otherwise it is met again.
    void settingAccepted(const DevicePtr& device);
    // The machine refused a "$32" line: the work waiting for it is not started, and the user told why.
    void settingRefused(const DevicePtr& device, const QMap<int, QString>& settings);
    // The laser switch's line was answered (taken: "ok"); the switch shows the machine as it now stands.
    void switchAnswered(const DevicePtr& device, bool on, bool taken);

    // --- The switch and the answers ---
    // The machine's laser mode as last known, which the laser switch shows: its $32 as read, accepted or sent by the
    // program, or on a machine that reports no $32 the last switch it took; off while nothing is known of the
    // machine the pages are laid out for.
    bool machineLaserModeOn() const;
    // Tells the pages machineLaserModeOn().
    void show();
    // A new connection: nothing is known of its switch, and no kept answer has been told on it.
    void newConnection();
    // A click on "Active Laser" that goes to the machine is the user's answer for the device: it replaces the kept
    // one, so that the program does not switch the machine back.
    void answerBySwitch(LaserDevice& device, bool on);
    // The next time the device's laser mode does not fit the work, the user is asked again.
    void forgetAnswers(int index);
    // Work went as the machine stands because of a kept answer (laser mode kept off): said once on the page.
    void noteKeptAnswer(const MachineRules::Command& command, const MachineRules::Machine& now);

    // The device's kept answers that decide by themselves, and the note on the page for each.
    enum class Kept { KeptOff, TurnedOn, TurnedOff };
    static QString noteOf(Kept kept);

private:
    // Says once per connection and answer that the kept answer decided.
    void tell(Kept kept);

    StationRooms& rooms;
    GateCalls gate;
    // Where the room stands: nothing open; the question open, which decides every meeting while it is; work held
    // until the machine answers the "$32" line sent for it. Changed only in enter().
    enum class Phase { Settled, Asking, Holding };
    void enter(Phase next);
    struct PhaseKey {
    private:
        PhaseKey() {}
        friend void StationLaserMode::enter(Phase);
    };
    EnterOnly<Phase, PhaseKey> phase{Phase::Settled};
    // While holding: the work that waits for the machine to accept the "$32" line sent for it (the first), and the
    // commands given since, in their order; empty otherwise.
    std::deque<StationCommand> waiting;
    // The last laser switch the connected machine took, for one that reports no $32.
    bool switchTaken = false;
    // The kept answer last told on the page on this connection (or given by the user on it); changed only in
    // enterTold().
    void enterTold(std::optional<Kept> next);
    struct ToldKey {
    private:
        ToldKey() {}
        friend void StationLaserMode::enterTold(std::optional<Kept>);
    };
    EnterOnly<std::optional<Kept>, ToldKey> told{std::nullopt};
};
