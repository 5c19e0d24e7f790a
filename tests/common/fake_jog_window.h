// A stand-in main window in its jog role for the jog pads' tests: records every command. Installed while it lives.
#pragma once

#include "jogwindow.h"
#include "recorded_calls.h"

// Turns each jog command into a log entry named after the method called, and does nothing else: no
// position, motion or pressed state is kept. A press and its release are separate entries, so a
// test can tell a button that was let go from one still held.
class FakeJogWindow : public RecordingFake<JogWindow> {
public:
    using RecordingFake::RecordingFake;

    void onJogXPlusPressed() override { log.record("onJogXPlusPressed"); }
    void onJogXPlusReleased() override { log.record("onJogXPlusReleased"); }
    void onJogXMinusPressed() override { log.record("onJogXMinusPressed"); }
    void onJogXMinusReleased() override { log.record("onJogXMinusReleased"); }
    void onJogYPlusPressed() override { log.record("onJogYPlusPressed"); }
    void onJogYPlusReleased() override { log.record("onJogYPlusReleased"); }
    void onJogYMinusPressed() override { log.record("onJogYMinusPressed"); }
    void onJogYMinusReleased() override { log.record("onJogYMinusReleased"); }
    void onJogZPlusPressed() override { log.record("onJogZPlusPressed"); }
    void onJogZPlusReleased() override { log.record("onJogZPlusReleased"); }
    void onJogZMinusPressed() override { log.record("onJogZMinusPressed"); }
    void onJogZMinusReleased() override { log.record("onJogZMinusReleased"); }
    void onJogAPlusPressed() override { log.record("onJogAPlusPressed"); }
    void onJogAPlusReleased() override { log.record("onJogAPlusReleased"); }
    void onJogAMinusPressed() override { log.record("onJogAMinusPressed"); }
    void onJogAMinusReleased() override { log.record("onJogAMinusReleased"); }
    // Stop is an entry of its own and adds no release for an axis still pressed.
    void onJogStopClicked() override { log.record("onJogStopClicked"); }
    // The value is logged as received, with no range check or rounding here, so a test sees
    // exactly what the pad sent.
    void onJogXYStepValueChanged(double step) override { log.record("onJogXYStepValueChanged", step); }
    void onJogZStepValueChanged(double step) override { log.record("onJogZStepValueChanged", step); }
    void onJogSpeedValueChanged(double feed) override { log.record("onJogSpeedValueChanged", feed); }
};
