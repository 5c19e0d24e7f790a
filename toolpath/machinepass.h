// The proof that a command passed the machine rules: every operation of a device or controller that moves the
// machine or turns on its power takes one, and only the rules' check makes one, so no page or window can compile a
// call that goes round it.
#pragma once

#include <QString>
#include <cstddef>
#include <functional>

// The check hands it by const reference to the send that runs at once, and it ends with that call: it cannot be
// copied, moved or made on the heap, so nothing keeps one for later.
class MachinePass {
public:
    // The same check asked again of the machine as it stands then: the refusal's reason, or empty when the command
    // still goes.
    using Judge = std::function<QString()>;

    MachinePass(const MachinePass&) = delete;
    MachinePass& operator=(const MachinePass&) = delete;
    MachinePass(MachinePass&&) = delete;
    MachinePass& operator=(MachinePass&&) = delete;
    ~MachinePass() = default;
    static void* operator new(std::size_t) = delete;
    static void* operator new[](std::size_t) = delete;

    // For a command whose moves begin later than the pass (a frame or a job traced once the machine has come to
    // rest): what it asks right before they begin, so that what changed meanwhile (a console line, a reset) is
    // judged. Never a pass of its own: only a reason or none.
    Judge judgeAgain() const
    {
        if (again)
            return *again;
        return [] { return QString(); };
    }

private:
    // Provided, not defaulted: a defaulted one would let "MachinePass{}" build one as an aggregate.
    MachinePass() {}
    explicit MachinePass(const Judge* judge) : again(judge) {}
    friend class MachineRules;
    // The controllers' own tests drive them without a station (tests/common/machinepasstestdoor.h).
    friend struct MachinePassTestDoor;

    const Judge* again = nullptr;
};
