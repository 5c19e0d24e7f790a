// The GRBL controller's stop of what runs on the machine (a job, a frame, a jog): the feed hold first, then the soft
// reset once the machine stands still, so that it keeps its position. A reset while the axes move locks the machine
// and loses its position (ALARM:3).
#pragma once

#include <functional>
#include <optional>

#include <QMap>
#include <QString>

#include "enteronly.h"
#include "grblprotocol.h"
#include "laserdef.h"

class Controller;
class GrblQueries;

class GrblStop : public GrblProtocol {
public:
    struct Needs {
        // The machine's state as its last report gave it.
        const Controller& self;
        GrblQueries& queries;
        // What runs is held: a job paused (its lines stop), a frame or a jog by the feed hold alone.
        std::function<void()> hold;
        // A resume was written and may not have been taken yet: the hold last reported may be over.
        std::function<bool()> resumeWaiting;
        // The soft reset that ends the stop (with the stop byte of a firmware that has one).
        std::function<void()> reset;
    };

    explicit GrblStop(Needs needs);

    // Stop: a machine that stands already (its hold complete, or locked) is reset at once; otherwise it is held,
    // and reset once it stands.
    void stop();
    // The hold is written and the reset not yet: nothing resumes the machine meanwhile.
    bool underway() const { return holdFrom.now().has_value(); }
    // A status report; true when it showed the machine standing still after the hold, and the reset went.
    bool takeReport(LaserDef::MachineState state);
    // The machine locked itself (an alarm): it stands, and the reset goes now.
    void takeAlarm();
    // A tick of the poll; true when the machine never reported standing still within heldStopTicks, and the reset
    // went all the same.
    bool tick();
    // Poll ticks a stop waits for the machine to stand: kHeldStopTicks, plus the longest the machine's own settings
    // let it slow down from its fastest rate ($110-$112 over $120-$122), so that a slow machine is never reset while
    // it still moves; at most kHeldStopMostTicks.
    static int heldStopTicks(const std::optional<QMap<int, QString>>& settings);
    // A reset or the link's close: nothing waits any more.
    void forget() { enter(std::nullopt); }

    // The machine stands still in the state: a reset now keeps its position. Running, slowing into a hold, jogging,
    // homing, or parking for the door, it moves.
    static bool standsStill(LaserDef::MachineState state);

private:
    // The one place where the stop's phase changes: reports that answer this query or a later one show the machine
    // after the hold; none while no stop waits.
    void enter(std::optional<int> from);
    // The wait is over: the reset goes.
    void resetNow();

    Needs needs;
    struct HoldKey {
    private:
        HoldKey() {}
        friend void GrblStop::enter(std::optional<int>);
    };
    EnterOnly<std::optional<int>, HoldKey> holdFrom{std::nullopt};
    int ticks = 0;
};
