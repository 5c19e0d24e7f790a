// The machine commands that never move the machine nor turn on its power, so take no pass of the machine rules: every
// controller has them (doing nothing unless it overrides one), and every other command of a controller takes the pass.
#pragma once

#include <QString>

class ControllerCommandsWithoutPass {
public:
    // The link: opened (with the machine's reset) and closed.
    virtual void onCmdOpenClicked(bool /*reset*/) {}
    virtual void onCmdCloseClicked() {}
    // Feed hold and resume, stop and reset: they stop what moves.
    virtual void onCmdHoldClicked(bool /*hold*/) {}
    virtual void onCmdResetClicked() {}
    virtual void onCmdStopClicked() {}
    // The job paused (pause) or resumed.
    virtual void onCmdProducePauseClicked(bool /*pause*/) {}
    virtual void onCmdProduceStopClicked() {}
    // The user's answer to a question the job asked (ControllerHost): go on, or stop the job as Stop does. Nothing
    // once that question has passed.
    virtual void answerJobQuestion(int /*question*/, bool /*goOn*/) {}
    // The window's end: what runs on the machine (a job, a frame) is held, then stopped as Stop does once it stands
    // still, so that it is not reset in motion. A controller without such a hold stops at once.
    virtual void onCmdStopHeldClicked() { onCmdProduceStopClicked(); }
    // The jog key's event that does not move the machine: the release of a key held on a controller that moves
    // while it is held (the others take none).
    virtual void jogStop(char /*axis*/, bool /*plus*/) {}
    // The spindle or beam off; never refused, never kept waiting.
    virtual void onCmdSpindleOff() {}
    // The speed override of what runs, in percent.
    virtual void onCmdModifySpeed(double /*percent*/) {}
    // The mill's transfers: stopping an upload at once (its receiver is told to drop what it got), and the firmware
    // flash's steps: the restart into the boot loader, then the flash of the file.
    virtual void onCmdSendFileCancelClicked() {}
    enum class FirmwareStep { Boot, Flash };
    virtual void onCmdFirmwareClicked(FirmwareStep /*step*/, const QString& /*file*/) {}

protected:
    ~ControllerCommandsWithoutPass() = default;
};
