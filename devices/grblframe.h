// The GRBL controller's frame: the box traced once round in jogs once the machine is at rest, from the corners the
// job's words move in, with the low beam where the user chose it, and that beam switched off and checked once the
// frame's moves are done.
#pragma once

#include <QCoreApplication>
#include <QPointF>
#include <QString>
#include <functional>
#include <optional>

#include "enteronly.h"
#include "grblprotocol.h"
#include "laserdef.h"
#include "lc_jobplacement.h"
#include "machinepass.h"

class Controller;
class GrblLineWriter;
class GrblRestWait;

class GrblFrame : public GrblProtocol {
    Q_DECLARE_TR_FUNCTIONS(GRBLController)
public:
    struct Needs {
        // Converts the rotary's lengths and feeds; its host is told what went wrong.
        const Controller& self;
        GrblLineWriter& writer;
        GrblRestWait& rest;
        // The device's settings: the jog feed, the low beam for moves (dropped when a frame is refused), the rotary.
        std::function<double()> jogFeed;
        std::function<bool()> lowBeam;
        std::function<void()> dropLowBeam;
        std::function<bool()> rotary;
        // The Z the head rises to before it travels in X or Y (a mill's stock); none for a laser head.
        std::function<std::optional<double>()> travelHeight;
        // A job runs: no frame is traced.
        std::function<bool()> jobRunning;
    };

    explicit GrblFrame(Needs needs);

    // Traces the box, its corners counted from where from says, once the machine is at rest and the frame judged
    // again.
    void trace(LC_JobPlacement::From from, QPointF start, QPointF min, QPointF max, const MachinePass::Judge& again);
    // The frame's laser still waits to be switched off and checked.
    bool laserOffPending() const { return step == Step::MovingBeamOn || step == Step::CheckingBeamOff; }
    // A frame is on the machine: from its pass until its moves are done and its beam is off. Only Hold, Resume and
    // Stop reach the machine meanwhile.
    bool onMachine() const { return step != Step::None; }
    // The machine idle after the frame's moves: the frame is done, or its beam goes off now.
    void takeReport(LaserDef::MachineState state);
    // The "$G" answer that checks the beam is off.
    void takeLaserOffReply(const QString& reply);
    // Stop: a frame still waiting for rest is not traced; jogs already sent are cancelled by the stop itself and
    // the frame ends at rest.
    void stop();
    // The frame is over without the program's lines (the link closed, the machine reset, which drops jogs and beam).
    void forget() { enter(Step::None); }

private:
    // Waiting for the machine to come to rest, its jogs on the machine (with the low beam or without), then the
    // low beam switched off and checked by the parser state.
    enum class Step { None, WaitingForRest, Moving, MovingBeamOn, CheckingBeamOff };
    // The one place where the frame's step changes; the beam check's lines go here.
    void enter(Step next);

    void whenAtRest(const MachinePass::Judge& again, std::function<void()> traceIt);
    void traceFromHead(QPointF start, QPointF min, QPointF max);
    // Once round the box in absolute jogs with these distance and coordinate words.
    void traceCorners(const char* modes, QPointF min, QPointF max);
    // Up to the travel height first, where the jobs are a mill's.
    void rise();
    // The low beam on when the user chose it for moves; says whether it is.
    bool startBeam();
    // The jogs are written: the frame is on the machine until they are done.
    void endMoves(bool laserOn);
    // A frame jog on the rotary: to target (G90) or by it (G91), in the job's axis words and at the job's feed
    // for the move from one corner to the next.
    QString rotaryJog(const char* modes, QPointF target, QPointF from, QPointF to) const;

    Needs needs;
    struct StepKey {
    private:
        StepKey() {}
        friend void GrblFrame::enter(Step);
    };
    EnterOnly<Step, StepKey> step{Step::None};
    int laserOffTries = 0;
};
