// The GRBL controller's frame: the box traced in jogs once the machine is at rest, and its low beam switched off and
// checked after.
#include "grblframe.h"

#include <QRegularExpression>
#include <utility>

#include "controller.h"
#include "controllerhost.h"
#include "framebeam.h"
#include "grbllinewriter.h"
#include "grblrestwait.h"
#include "lc_device.h"

GrblFrame::GrblFrame(Needs needs) : needs(std::move(needs)) {}

void GrblFrame::whenAtRest(const MachinePass::Judge& again, std::function<void()> traceIt)
{
    ControllerHost* host = needs.self.getHost();
    if (needs.jobRunning()) {
        if (host)
            host->reportProblem(tr("The frame was not traced: a job is running."));
        return;
    }
    // A frame's jogs and laser line are refused while the machine still jogs: it is traced once at rest, and judged
    // again then (a line typed meanwhile may have switched the beam on).
    enter(Step::WaitingForRest);
    needs.rest.wait(
        GrblRestWait::Until::Rest,
        [this, again, traceIt = std::move(traceIt)] {
            // Judged again as the machine stands without this frame: it is not one of its own moves yet.
            enter(Step::None);
            const QString refusal = again();
            if (refusal.isEmpty()) {
                traceIt();
                return;
            }
            needs.dropLowBeam();
            if (ControllerHost* host = needs.self.getHost())
                host->reportProblem(refusal);
        },
        [this](const QString& reason) {
            enter(Step::None);
            if (ControllerHost* host = needs.self.getHost())
                host->reportProblem(tr("The frame was not traced: %1").arg(reason));
        });
}

void GrblFrame::trace(LC_JobPlacement::From from, QPointF start, QPointF min, QPointF max,
                      const MachinePass::Judge& again)
{
    whenAtRest(again, [this, from, start, min, max] {
        // The corners in the coordinates the job's words move in: machine points (G53), work points, or from the
        // head.
        if (from == LC_JobPlacement::From::Machine)
            traceCorners("G53G90", min, max);
        else if (from == LC_JobPlacement::From::FromWorkZero)
            traceCorners("G90", min, max);
        else
            traceFromHead(start, min, max);
    });
}

void GrblFrame::traceFromHead(QPointF start, QPointF min, QPointF max)
{
    rise();
    const bool laserOn = startBeam();
    const int feed = static_cast<int>(needs.jogFeed());
    const QPointF path[] = {start, min, {max.x(), min.y()}, max, {min.x(), max.y()}, min, start};
    for (int i = 1; i < 7; ++i) {
        const QPointF begin = path[i - 1];
        const QPointF to = path[i];
        if (needs.rotary())
            needs.writer.sendButton(rotaryJog("G91", to - begin, begin, to), kMotionLine, tr("Frame"));
        else
            needs.writer.sendButton(
                QString::asprintf("$J=G21G91X%.3fY%.3fF%d", to.x() - begin.x(), to.y() - begin.y(), feed), kMotionLine,
                tr("Frame"));
    }
    endMoves(laserOn);
}

void GrblFrame::rise()
{
    // A mill's tool may stand in the material (a stopped job): up to the job's travel height in work coordinates
    // before the first move in X or Y.
    if (const std::optional<double> height = needs.travelHeight())
        needs.writer.sendButton(QString::asprintf("$J=G21G90Z%.3fF%d", *height, static_cast<int>(needs.jogFeed())),
                                kMotionLine, tr("Frame"));
}

bool GrblFrame::startBeam()
{
    // The same share of full power on every machine, never above the scale it takes.
    if (needs.lowBeam()) {
        const int s = FrameBeam::sOn(LC_Device::machine().powerValueMax);
        needs.writer.sendButton(QString::asprintf("M4 S%d", s), kMotionLine, tr("Frame"));
    }
    return needs.lowBeam();
}

void GrblFrame::endMoves(bool laserOn)
{
    // The beam stays on (M4 is modal) until switched off; that waits for the jogs to finish.
    laserOffTries = 0;
    enter(laserOn ? Step::MovingBeamOn : Step::Moving);
}

void GrblFrame::stop()
{
    if (step != Step::WaitingForRest)
        return;
    needs.rest.cancel();
    needs.dropLowBeam();
    enter(Step::None);
}

void GrblFrame::traceCorners(const char* modes, QPointF min, QPointF max)
{
    rise();
    const bool laserOn = startBeam();
    const int feed = static_cast<int>(needs.jogFeed());
    const QPointF corners[] = {min, {max.x(), min.y()}, max, {min.x(), max.y()}, min};
    // Where the head comes from to the first corner is not known: that jog has no length to convert by.
    QPointF from = corners[0];
    for (const QPointF& corner : corners) {
        if (needs.rotary())
            needs.writer.sendButton(rotaryJog(modes, corner, from, corner), kMotionLine, tr("Frame"));
        else
            needs.writer.sendButton(QString::asprintf("$J=G21%sX%.3fY%.3fF%d", modes, corner.x(), corner.y(), feed),
                                    kMotionLine, tr("Frame"));
        from = corner;
    }
    endMoves(laserOn);
}

QString GrblFrame::rotaryJog(const char* modes, QPointF target, QPointF from, QPointF to) const
{
    return QString::asprintf("$J=G21%sX%.3fA%.3fF%.3f", modes, target.x(), needs.self.lengthToDegree(target.y()),
                             needs.self.speedToDegree(from, to, needs.jogFeed()));
}

void GrblFrame::takeReport(LaserDef::MachineState state)
{
    // The machine refuses M5 while a jog runs, so the laser goes off once every frame move is done.
    const bool moving = step == Step::Moving || step == Step::MovingBeamOn;
    // An alarm drops the jogs and switches the beam off: the frame is over, and the lock's way out (Unlock) is open.
    if (moving && state == LaserDef::ALARM) {
        enter(Step::None);
        return;
    }
    if (moving && state == LaserDef::IDLE && !needs.writer.holds(kMotionLine))
        enter(step == Step::MovingBeamOn ? Step::CheckingBeamOff : Step::None);
}

void GrblFrame::enter(Step next)
{
    step.enter(next, {});
    switch (next) {
    case Step::None:
        laserOffTries = 0;
        return;
    case Step::WaitingForRest:
    case Step::Moving:
    case Step::MovingBeamOn:
        return;
    case Step::CheckingBeamOff:
        ++laserOffTries;
        needs.writer.sendOwn(QStringLiteral("M5"), kLaserOffLine, tr("switching the frame's beam off"));
        needs.writer.sendOwn(QStringLiteral("$G"), kLaserOffLine, tr("checking that the beam is off"));
        return;
    }
}

void GrblFrame::takeLaserOffReply(const QString& reply)
{
    static const QRegularExpression laserOffWord(QStringLiteral("\\[GC:[^\\]]*\\bM5\\b"));
    if (laserOffWord.match(reply).hasMatch()) {
        enter(Step::None);
        return;
    }
    if (laserOffTries < kLaserOffAttempts) {
        enter(Step::MovingBeamOn);
        return;
    }
    enter(Step::None);
    if (ControllerHost* host = needs.self.getHost()) {
        host->reportProblem(tr("The machine did not confirm that the laser is off after framing. Switch the laser "
                               "off at the machine."));
    }
}
