// A scripted GRBL machine on a pseudo-terminal pair of its own. Its power range ($30) is the S scale of a new
// device unless the test gives another, so that connecting asks nothing about it.
#pragma once

#include "grblpeer.h"
#include "ptypair.h"

struct ScriptedMachine {
    static constexpr int kDeviceSScale = 12000;

    explicit ScriptedMachine(int sScale = kDeviceSScale) : peer(pty.machineEnd())
    {
        peer.setSetting(30, QString::number(sScale));
    }
    bool isReady() const { return pty.isReady() && peer.isOpen(); }

    PtyPair pty;
    GrblPeer peer;
};
