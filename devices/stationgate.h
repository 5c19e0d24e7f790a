// The one gate between the station's commands and the machine: each is judged by the machine rules when its turn
// comes, and only what they let go is sent, with the pass made for that send; what they refuse sends nothing and is
// told, and what must meet the machine's laser mode first meets it.
#pragma once

#include <QCoreApplication>
#include <QObject>
#include <QString>
#include <functional>

#include "machinerules.h"
#include "stationcommand.h"

class LaserDevice;
struct StationRooms;

class StationGate : public QObject {
    // Its messages are the main window's, as the users' translations know them.
    Q_DECLARE_TR_FUNCTIONS(MainWindow)
public:
    using Send = StationCommand::Send;
    using Measure = StationCommand::Measure;
    using Command = StationCommand;

    explicit StationGate(StationRooms& rooms);

    // A command waits its turn behind work that waits for the laser mode, then is decided. Needs an open device;
    // returns whether it was sent (or waits).
    bool pass(const MachineRules::Command& command, const Send& send);
    bool pass(MachineRules::Path path, const Measure& measure, const Send& send);
    // Asks the rules now and sends, refuses, or meets the machine's laser mode first.
    bool decide(const Command& command);
    // The link opened, closed or switched, or the connected device rewritten (change): a command of the rules like
    // any other, judged on the machine connected now, or on target where none is. Returns whether it went.
    bool passLink(LaserDevice& target, const std::function<void(const MachinePass&)>& change);
    // Another work mode chosen (change lays it out): judged on the machine connected now, or on the device laid out
    // (laidOut) where none is. Returns whether it went.
    bool passWorkMode(LaserDevice& laidOut, const std::function<void(const MachinePass&)>& change);
    // A command whose questions were all asked before (a job now written): sent only when the rules let it go as
    // the machine stands now; otherwise refused with the reason, and nothing asked.
    bool sendAsItStands(const MachineRules::Command& command, const Send& send);
    // A line the program writes on its own (the laser mode met for the work), judged as the command that does the
    // same and sent with its pass only when the rules let it go as the machine stands; nothing is asked or told. The
    // refusal's reason, or empty. forJob: the line is met for a job at its start, which is then no job it would run
    // between (it is not on the machine yet).
    QString sendOwn(const Command& command, bool forJob);
    // What the rules say of the command as the machine stands, nothing sent, asked or told: the refusal's reason, or
    // empty; forJob as above.
    QString judge(const MachineRules::Command& command, bool forJob);
    // Nothing of the command was sent: the user is told why (refused for the machine's lock, with Unlock at hand); a
    // job ends before it started, a frame leaves no beam armed.
    void refuse(MachineRules::Path path, const QString& reason, bool locked = false);
    // What a command not sent leaves on the pages: a job ended before it started, no beam armed for a frame, the
    // spindle and laser switches as the machine was last told.
    void undo(MachineRules::Path path);
    // Tells the user what went wrong, once the questions open now are answered.
    void tellProblem(const QString& reason);
    // The check the pass carries for a command whose moves begin later: measured and judged again then, as the
    // machine stands; the refusal's reason, or empty.
    MachinePass::Judge judgeAgain(MachineRules::Path path, const Measure& measure);

private:
    // What meeting the machine's laser mode may do when the rules call for it before a command goes.
    enum class Meeting {
        Ask,        // ask the user, or act on the device's kept answer; the command waits while the machine takes it
        AsItStands, // ask nothing: the questions were asked before, and the laser mode must fit as it stands
        JudgeOnly,  // ask nothing and send nothing: the verdict alone
    };
    // What came of a command taken through the checks.
    struct Outcome {
        enum class Kind { Go, Waits, Refused };
        Kind kind = Kind::Go;
        QString reason;
        // Refused for the machine's lock.
        bool locked = false;
    };
    // The order of the machine's checks, said here alone: the rules' refusals as the machine stands; the machine's
    // laser mode met as meeting allows; the rules again as the machine then stands. Go: sent to the device connected
    // with the pass the check made (with JudgeOnly: it would go). Where none is connected, the rules judge on standIn.
    // forJob: the command is a starting job's own line (see sendOwn).
    Outcome checkInOrder(const Command& command, Meeting meeting, LaserDevice* standIn = nullptr, bool forJob = false);
    // A command that changes what the rules judge by rather than the machine (the link, the work mode): judged on the
    // machine connected now, or on standIn where none is, and refused in words at once.
    bool passStandingIn(MachineRules::Path path, LaserDevice& standIn,
                        const std::function<void(const MachinePass&)>& change);

    StationRooms& rooms;
};
