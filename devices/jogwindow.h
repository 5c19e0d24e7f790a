// The main window's jog role, for the jog pads: steps in mm, feed in mm/min. Without an open device each command
// shows the not-connected alert.
#pragma once

#include "installedwindow.h"

class JogWindow : public InstalledWindow<JogWindow> {
public:
    virtual ~JogWindow();

    virtual void onJogXPlusPressed() = 0;
    virtual void onJogXPlusReleased() = 0;
    virtual void onJogXMinusPressed() = 0;
    virtual void onJogXMinusReleased() = 0;
    virtual void onJogYPlusPressed() = 0;
    virtual void onJogYPlusReleased() = 0;
    virtual void onJogYMinusPressed() = 0;
    virtual void onJogYMinusReleased() = 0;
    virtual void onJogZPlusPressed() = 0;
    virtual void onJogZPlusReleased() = 0;
    virtual void onJogZMinusPressed() = 0;
    virtual void onJogZMinusReleased() = 0;
    virtual void onJogAPlusPressed() = 0;
    virtual void onJogAPlusReleased() = 0;
    virtual void onJogAMinusPressed() = 0;
    virtual void onJogAMinusReleased() = 0;
    virtual void onJogStopClicked() = 0;
    virtual void onJogXYStepValueChanged(double step) = 0;
    virtual void onJogZStepValueChanged(double step) = 0;
    virtual void onJogSpeedValueChanged(double feed) = 0;
};
