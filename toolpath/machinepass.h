// The proof that a command passed the machine rules: every operation of a device or controller that moves the
// machine or turns on its power takes one, and only the rules' check makes one, so no page or window can compile a
// call that goes round it.
#pragma once

#include <cstddef>

// The check hands it by const reference to the send that runs at once, and it ends with that call: it cannot be
// copied, moved or made on the heap, so nothing keeps one for later.
class MachinePass {
public:
    MachinePass(const MachinePass&) = delete;
    MachinePass& operator=(const MachinePass&) = delete;
    MachinePass(MachinePass&&) = delete;
    MachinePass& operator=(MachinePass&&) = delete;
    ~MachinePass() = default;
    static void* operator new(std::size_t) = delete;
    static void* operator new[](std::size_t) = delete;

private:
    // Provided, not defaulted: a defaulted one would let "MachinePass{}" build one as an aggregate.
    MachinePass() {}
    friend class MachineRules;
    // The controllers' own tests drive them without a station (tests/common/machinepasstestdoor.h).
    friend struct MachinePassTestDoor;
};
