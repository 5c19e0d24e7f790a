// The machine rules' pass for tests that drive a device or controller on its own, without the station's check.
#pragma once

#include "machinepass.h"

struct MachinePassTestDoor {
    static MachinePass pass() { return MachinePass(); }
    // A pass whose check asked again (when the command's moves begin) answers as judge does.
    static MachinePass pass(const MachinePass::Judge& judge) { return MachinePass(&judge); }
};

// A pass for one command of a test.
inline MachinePass testPass() { return MachinePassTestDoor::pass(); }
