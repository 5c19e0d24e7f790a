// A scripted GRBL machine on a pseudo-terminal pair of its own. Its power range ($30) is the S scale of a new
// device unless the test gives another, and its laser mode ($32) is on unless the test turns it off, so that
// connecting a laser asks nothing about either. It homes ($22=1), as a machine whose user is asked to home it does.
#pragma once

#include "grblpeer.h"
#include "ptypair.h"

struct ScriptedMachine {
    static constexpr int kDeviceSScale = 12000;

    explicit ScriptedMachine(int sScale = kDeviceSScale, bool laserMode = true) : peer(pty.machineEnd())
    {
        peer.setSetting(30, QString::number(sScale));
        peer.setSetting(32, laserMode ? QStringLiteral("1") : QStringLiteral("0"));
        peer.setSetting(22, QStringLiteral("1"));
    }
    bool isReady() const { return pty.isReady() && peer.isOpen(); }

    PtyPair pty;
    GrblPeer peer;
};
