// The end of a GRBL job: its record as the pages read it (moving, finished, how it ended), the lines the machine
// refused, the mode's end lines after it, and its end told once: run to its end (with the lines refused), stopped by
// the user, cut off with a reason, ended by an alarm (which the machine's lock tells), or never started.
#pragma once

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <functional>

#include "controllerhost.h"
#include "grblprotocol.h"
#include "laserdef.h"

class Controller;
class GrblLineWriter;
class GrblQueries;
class GrblRestWait;

class GrblJobEnd : public GrblProtocol {
    Q_DECLARE_TR_FUNCTIONS(GRBLController)
public:
    using JobPhase = LaserDef::JobPhase;

    struct Needs {
        // Its host is told.
        Controller& self;
        GrblLineWriter& writer;
        GrblQueries& queries;
        GrblRestWait& rest;
        // The job's phase, and the stream's one enter of it.
        std::function<JobPhase()> phase;
        std::function<void(JobPhase)> enterJob;
        // The job's lines went out or wait to: from its wait for rest until it has ended.
        std::function<bool()> running;
        // Something of the job reached the machine: it no longer waits for rest, nor is it held before its first
        // line.
        std::function<bool()> reachedMachine;
        // It waits for the machine to come to rest (held meanwhile too).
        std::function<bool()> waitsForRest;
    };

    explicit GrblJobEnd(Needs needs);

    // The job's record (its phase and line counts are the stream's).
    const ProduceState& record() const { return produce; }
    // Start was taken for a job not streaming yet; a job refused before any of it reached the machine ended without
    // starting.
    void noteStarting();
    void noteNotStarted();
    // The job's start refused with the reason: it ends before it started.
    void refuse(const QString& why);
    // A new job: the record and refused lines of the one before are gone; endLines follow its last line.
    void begin(const QString& endLines);
    // Its first line goes: the pages show it running.
    void streaming();
    // Its last line was answered: it ends on the first idle report asked for from now on (a line is answered once it
    // is planned, long before its move ends).
    void awaitEnd();
    // The machine's state as a report gives it: idle (or checking) after the last line, the job has ended.
    void takeReport(LaserDef::MachineState state);
    // An end line was answered: once none is left, the end is told.
    void takeEndLineAnswer();
    // A job whose last line was done, and whose end lines are answered or dropped, has ended: told once, with the
    // lines the machine refused.
    void tellFinished();
    // Ends a job that cannot go on (a reset, a closed link): the end is posted and the reason reported; an empty
    // reason is the user's stop.
    void abandon(const QString& reason);
    // The machine raised an alarm: the firmware runs no more of the job, which has ended with it (the machine's lock
    // tells the user why).
    void endWithAlarm();
    // A job that waited for the machine to rest ends there without a line sent, told why.
    void endUnstarted(const QString& why);
    // A line of the job the machine refused, or one of its end lines (fileLine 0).
    void refuseLine(const RefusedJobLine& line) { refused.append(line); }
    int errorCount() const { return static_cast<int>(refused.size()); }

private:
    // The last line answered and the machine idle: the end lines go, and the end is told once they are answered.
    void complete();
    // Ends a job that reached the machine, or still waited for it, before its last line: the pages told, and the
    // user with the reason, or how it ended.
    void endEarly(LaserDef::JobEnding ending, const QString& reason);
    ControllerHost* host() const;

    Needs needs;
    // No job runs: a page asking after a start that never reached the machine sees it ended.
    ProduceState produce{0, 0, 1};
    QList<RefusedJobLine> refused;
    // The end lines this job is wrapped in: none that its file holds already.
    QString jobEndGCode;
    // The job ends on an idle report that answers this query or a later one: asked after the last reply.
    int finishQuery = 0;
};
