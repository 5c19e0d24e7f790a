// What waits for the GRBL machine to be at rest before it goes (a job, a frame, the spindle's stop after a jog):
// GRBL refuses G-code while it jogs, so every written line is answered first, any jog is cancelled, and then what
// waited runs once a status report asked for after the cancel says the machine is at rest, or is refused with the
// reason the machine gives.
#pragma once

#include <QCoreApplication>
#include <QString>
#include <functional>

#include "enteronly.h"
#include "grblprotocol.h"
#include "laserdef.h"

class GrblLineWriter;
class GrblQueries;

class GrblRestWait : public GrblProtocol {
    Q_DECLARE_TR_FUNCTIONS(GRBLController)
public:
    // What the wait ends on: the machine at rest (idle), or only its jog ended (the firmware takes M5 in every
    // other state, and in alarm its spindle is already off).
    enum class Until { Rest, JogEnded };
    using Then = std::function<void()>;
    using Refused = std::function<void(const QString& reason)>;

    struct Needs {
        GrblLineWriter& writer;
        GrblQueries& queries;
        // A button's sequence still under way goes no further.
        std::function<void()> endSequence;
        // The job that waits is held by its own pause: the machine stands still and takes lines.
        std::function<bool()> ownHold;
    };

    explicit GrblRestWait(Needs needs);

    // then runs once the machine is at rest; refused, with the reason, when it does not come to rest.
    void wait(Until until, Then then, Refused refused);
    // first runs right before what waits now, when the wait ends at rest.
    void runFirst(Then first);
    bool waiting() const { return step != Step::None; }
    // The wait ends without anything run.
    void cancel();
    // A line was answered: once all are, the jog is cancelled and a report asked for.
    void advance();
    void takeReport(LaserDef::MachineState state);
    // A tick of the poll: a wait past its bound is refused.
    void tick();
    // Only a report that answers this query or a later one may end the wait.
    void reportsFrom(int query);

private:
    // Every written line answered (no jog left in the machine's buffer behind the cancel), then the jog cancel
    // written and a report asked after it awaited.
    enum class Step { None, Answers, Report };

    // The one place where the wait's step changes; each step's first move is taken here.
    void enter(Step next);
    void reach();
    void refuse(const QString& reason);

    Needs needs;
    struct StepKey {
    private:
        StepKey() {}
        friend void GrblRestWait::enter(Step);
    };
    EnterOnly<Step, StepKey> step{Step::None};
    Until until = Until::Rest;
    Then then;
    Refused refused;
    // Reports that answer this query or a later one show the machine after the cancel.
    int query = 0;
    int ticks = 0;
};
