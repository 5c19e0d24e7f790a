// A machine that speaks the GRBL text protocol over the main window's serial port, composed of its parts: the line
// writer (the receive buffer), the queries ("$$", "$G", "$#", "$I", the status poll), the link (its named steps), the
// wait for rest, the job's questions, its end and its stream, the machine commands, the frame and the stop. The
// controller hands each reply to them.
#pragma once

#include <QMap>
#include <QStringList>
#include <optional>
#include <utility>

#include "controller.h"
#include "grblcommands.h"
#include "grblframe.h"
#include "grbljobend.h"
#include "grbljobquestions.h"
#include "grbllink.h"
#include "grbllinewriter.h"
#include "grblprotocol.h"
#include "grblqueries.h"
#include "grblrestwait.h"
#include "grblstop.h"
#include "grblstream.h"
#include "lc_jobplacement.h"

class GRBLController : public Controller, public GrblProtocol {
    Q_OBJECT
public:
    explicit GRBLController(QObject* parent = nullptr);

    // Taken, the job before, still waiting for its end lines' answers, is told first.
    void noteJobStart(bool taken) override;
    // Known once read since the last reset: its settings, and then its modes.
    MachineSettingsRead machineSettingsRead() const override
    {
        return {connection.readsSettingsOnOpen(), connection.settingsKnown()};
    }
    LinkPhase linkPhase() const override { return connection.phase(); }
    LaserDef::JobPhase jobPhase() const override { return stream.phase(); }
    bool frameOnMachine() const override { return frame.onMachine(); }
    ProduceState getProduceState() const override { return stream.produceState(); }
    std::optional<MachineLock> machineLock() const override { return connection.lock(); }
    JobScripts jobScripts() const override { return stream.modeScripts(); }
    void setOwnReason(const QString& why) override { writer.setOwnReason(why); }
    const MachineTranscript& getTranscript() const override { return writer.transcript(); }
    MachineModalState plannedState() const override
    {
        return queries.plannedState({machineCoord.value(0), machineCoord.value(1), machineCoord.value(2)});
    }
    // What the parts know, as they tell it: the lines written and waiting, the firmware, the wait for rest, the job's
    // questions, its end and its stream, the frame's beam, the stop.
    struct Parts {
        const GrblLineWriter& writer;
        const GrblQueries& queries;
        const GrblRestWait& rest;
        const GrblJobQuestions& questions;
        const GrblJobEnd& end;
        const GrblStream& stream;
        const GrblFrame& frame;
        const GrblStop& stop;
    };
    Parts parts() const { return {writer, queries, rest, questions, end, stream, frame, stop}; }

    // --- Replies ---
    void handleMessage(const QString& line) override;
    LC_MotionLimits motionLimits() const override { return queries.motionLimits(); }

    // --- Machine commands ---
    // Each button's lines as GRBL text (GrblCommands::buttonLines); every button command below writes exactly them.
    std::optional<QStringList> buttonLines(const MachineButton& button) const override
    {
        return commands.buttonLines(button);
    }
    void onCmdOpenClicked(bool reset) override;
    void onCmdCloseClicked() override;
    void onCmdResetClicked() override;
    bool liftingLock() const override;
    void onCmdUnlockClicked(const MachinePass&) override;
    void onCmdHoldClicked(bool hold) override;
    void onCmdStopClicked() override;
    void onCmdSpindleOff() override;
    void onCmdZeroClicked(char axis, std::optional<double> at, const MachinePass&) override;
    void writeLaserMode(bool on, const QString& why, const MachinePass&) override;
    void onCmdHomeClicked(const MachinePass&) override;
    void onCmdSendMessageClicked(const QString& line, const MachinePass&) override;
    void onCmdChangeToolClicked(int tool, const MachinePass&) override;
    void onCmdSpindleOn(const MachinePass&) override;
    void onCmdSpindleSpeedChanged(int speed, const MachinePass&) override;
    void onCmdActiveLaserClicked(bool on, const MachinePass&) override;
    void onCmdMoveOriginClicked(char axis, const MachinePass&) override;
    void onCmdMovePositionClicked(double x, double y, const MachinePass&) override;
    void onCmdTouchClicked(const MachinePass&) override;
    void onCmdProbeClicked(char axis, bool plus, const MachinePass&) override;
    // The jog pad steps on a key's release.
    void jogMove(char axis, bool plus, const MachinePass&) override;
    void onCmdFrameClicked(LC_JobPlacement::From from, double startX, double startY, double minX, double minY,
                           double maxX, double maxY, const MachinePass&) override;

    // --- Job streaming ---
    void onCmdProduceStartClicked(const QString& path, const MachinePass&) override;
    void onCmdProduceProgramClicked(const QStringList& lines, const MachinePass&) override;
    void onCmdProducePauseClicked(bool pause) override;
    // Every stop of the job (the pages', a question's, the window's end) holds first and resets once the machine
    // stands: the window's stop after a hold is the same.
    void onCmdProduceStopClicked() override;
    void answerJobQuestion(int question, bool goOn) override;
    bool stoppingAfterHold() const override { return stop.underway(); }

protected:
    // The status poll's tick, from the controller's own poll timer.
    void onTimerStateQuery();
    // Whether a line the laser switch sent turns laser use on.
    virtual bool laserSwitchTurnsOn(const QString& line) const;
    // A line of the build info's answer ("$I"), the user's own query's too.
    virtual void readBuildInfo(const QString& line) { queries.readBuildInfo(line); }
    // The reset that ends a stop, once the machine stands (a firmware with a stop byte of its own writes it first).
    virtual void resetStopped() { resetMachine(); }

    // The parts, which a machine of the family uses as they are, for its own words.
    GrblLineWriter writer;
    GrblQueries queries;
    GrblLink connection;
    GrblRestWait rest;
    GrblJobQuestions questions;
    GrblJobEnd end;
    GrblStream stream;
    GrblCommands commands;
    GrblFrame frame;
    GrblStop stop;

    // The lines the button writes now, as buttonLines builds them (none: nothing).
    QStringList linesOf(const MachineButton& button) const { return buttonLines(button).value_or(QStringList()); }

private:
    // The soft reset: the job ends, what waits for rest too, and the link waits for the greeting.
    void resetMachine();
    // What a reset drops on the machine, and so in what every part knows of it.
    void forgetWhatResetDropped();
    void handleStatusReport(const QString& line);
    // An error or alarm the machine printed, for the line it answers or of its own; true for an alarm.
    bool takeMachineReport(const QString& line);
    void completeReply(const QString& line);

    // Collected reply lines of the oldest sent line.
    QString responseText;
};
