// The GRBL controller's job stream: the job's lines read and checked, the machine brought to rest, lines sent as
// replies make room, pause and resume, the tool change, the program end and errors that hold the job; each step a
// phase of the job entered in one place. The job's questions to the user (GrblJobQuestions) and its end
// (GrblJobEnd) are parts of their own.
#pragma once

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <optional>

#include "controller.h"
#include "enteronly.h"
#include "grbljobquestions.h"
#include "grblprotocol.h"
#include "jobspindle.h"
#include "machinepass.h"

class ControllerHost;
class GrblJobEnd;
class GrblLineWriter;
class GrblQueries;
class GrblRestWait;

class GrblStream : public GrblProtocol {
    Q_DECLARE_TR_FUNCTIONS(GRBLController)
public:
    using JobPhase = LaserDef::JobPhase;

    // The mode's lines streamed before and after a job whose file holds none of them.
    using Scripts = Controller::JobScripts;

    struct Needs {
        // Its host is told, and the dialogs name it.
        Controller& self;
        std::function<Controller::LinkPhase()> linkPhase;
        GrblLineWriter& writer;
        GrblQueries& queries;
        GrblRestWait& rest;
        GrblJobQuestions& questions;
        GrblJobEnd& end;
        // A stop holds the machine and waits for it to stand before its reset: nothing resumes it meanwhile.
        std::function<bool()> stopping;
    };

    explicit GrblStream(Needs needs);

    JobPhase phase() const { return job; }
    // The one place where the job's phase changes; the pages are told by the caller, after. A question the phase
    // asked passes with it.
    void enter(JobPhase next);
    // The job's phase as the pages show it: a job held before its first line still starting.
    JobPhase shownPhase() const;
    // The job's record, with its phase as the pages show it and its line counts.
    ProduceState produceState() const;
    // The job's lines: all, sent, answered.
    QList<int> lineCounts() const { return lineCount; }
    void useScripts(const Scripts& lines) { scripts = lines; }
    const Scripts& modeScripts() const { return scripts; }
    // The job's lines went out or wait to: from its rest wait until it has ended.
    bool isRunning() const;
    // The job waits for the machine to come to rest (held meanwhile too).
    bool waitsForRest() const;
    // The job waiting for rest is held by its own pause.
    bool heldWhileResting() const;
    // Something of the job reached the machine: it no longer waits for rest, nor is it held before its first line.
    bool reachedMachine() const;
    // A question of this kind stands in the job's phase now.
    bool questionStands(GrblJobQuestions::Kind kind) const;

    // Reads and checks the job's lines, then waits for rest; a refusal ends the job before it started.
    void start(QStringList lines, const MachinePass::Judge& again);
    void pause();
    // Neither this, nor Go on, nor writeResume acts while a stop waits for the machine to stand: nothing resumes it.
    void resume();
    // An error answered a line while the job runs: it is held and the user asked.
    // The refused line is the oldest one written (tableIndex, as written); an alarm refuses none.
    void holdFor(const QString& kind, int code, int tableIndex, const QString& line);
    // The user's Go on to the question the job asks: a held job resumed, a tool change carried out (resumed first
    // where a pause held the job at it).
    void goOn();

    // The feed hold's realtime byte, and the resume written again once the machine's hold is complete.
    void writeHold();
    void writeResume();
    // A resume waits for the machine to finish stopping into its hold: the firmware takes "~" only then.
    bool resumeWaiting() const { return resumeFrom.now().has_value(); }

    // A line sent from outside the job while it runs: the job's spindle hears of it.
    void takeOutside(const QString& line);
    // A line was answered: the job's next steps.
    void takeAnswer(int tableIndex, const QString& command, const QString& response);
    // The machine's state as a report gives it: the machine's hold, the tool change.
    void takeHoldReport(LaserDef::MachineState state);
    void takeToolReport(LaserDef::MachineState state);
    // What a reset drops: the machine has read no line of the job, and no resume waits.
    void forgetReset();
    // The link closed: no resume waits.
    void forgetResume() { enterResumeWait(std::nullopt); }
    // Another connection: the tool in it is not known; the user put a tool in.
    void forgetTool() { toolIn = -1; }
    void toolPutIn(int tool) { toolIn = tool; }

    const QStringList& lines() const { return fileLines; }

private:
    // A held job back in the phase it was held in, its next lines sent at once.
    void resumeHeld();
    // The job follows the machine into a hold it reports (Hold, Door) and out of it when it runs again.
    void followMachineHold(LaserDef::MachineState state);
    void checkResumeReport(LaserDef::MachineState state);
    // The job's lines, read and checked, go out from here once the machine is at rest.
    void beginStreaming();
    void sendNext();
    // The spindle started again at the job's speed with its dwell where something stopped it; whether those lines
    // still wait to be written, which the job's next line waits behind.
    bool sendSpindleRestart();
    // The job's next line changes the tool and every line before it is answered: the tool change begins.
    void beginToolChange();
    // The tool the job's next line names (its T word); -1 for none.
    int toolNamed() const;
    // The tool-change line as it goes once the change is carried out: without its M6, which the program does itself.
    QString toolChangedLine() const;
    // The user has changed the tool: its line goes without M6, the spindle starts again before the next cut.
    void finishToolChange();

    // A held job and the machine's reports: its hold awaited (the "!" of a Pause or a refused line may not have taken
    // effect, so a Run report may still show the machine before it), reported (the machine said Hold or Door: a Run
    // report now means it was resumed from elsewhere, the console's "~" or its cycle-start button, and the job goes on
    // with it), or given up (an alarm emptied the machine's planner: only Resume goes on).
    enum class HeldReport { Awaited, Reported, GivenUp };
    // A job's tool change is a point the job stops at: every line before it answered and the machine idle, then the
    // spindle stopped, then the user asked; what the user carries on with goes after.
    enum class ToolStep { Draining, StoppingSpindle, Asking };
    // Our last "~": reports that answer askedAfter or a later query show the machine after it. A hold reported
    // complete when it was written takes it, but a query the firmware reads with it is answered before it resumes: only
    // the report after that one says whether it was taken.
    struct ResumeWait {
        int askedAfter = 0;
        bool holdComplete = false;
    };
    // The one place where each changes; none writes anything, and none tells anything but a question passed with
    // the phase that asked it.
    void enterResume(JobPhase next);
    void enterHeldReport(HeldReport next);
    void enterToolStep(ToolStep next);
    void enterResumeWait(std::optional<ResumeWait> next);
    // The tool step's move, taken once it is entered (again, after a hold): the report asked, the spindle stopped or
    // the user asked.
    void takeToolStep();
    // A job on the machine held or running again since the job showed shownBefore: the pages hear it.
    void tellHoldChange(JobPhase shownBefore);
    ControllerHost* host() const { return needs.self.getHost(); }

    Needs needs;
    // Read from the pages' side too, through the controller.
    struct JobKey {
    private:
        JobKey() {}
        friend void GrblStream::enter(JobPhase);
    };
    EnterOnly<std::atomic<JobPhase>, JobKey> job{JobPhase::Idle};
    QList<int> lineCount{0, 0, 0};
    Scripts scripts;
    // The job's lines as the machine reads them, each sent and answered, and the row of the given lines each is.
    QStringList fileLines;
    QList<int> fileRows;
    // The next line to send.
    int nextLine = 0;
    // Where a held job goes on when it is resumed: back to its wait for rest, to its first lines (the machine came
    // to rest while it was held: Starting), to its stream, or to its end.
    struct ResumeKey {
    private:
        ResumeKey() {}
        friend void GrblStream::enterResume(JobPhase);
    };
    EnterOnly<JobPhase, ResumeKey> resumeTo{JobPhase::Streaming};
    struct HeldReportKey {
    private:
        HeldReportKey() {}
        friend void GrblStream::enterHeldReport(HeldReport);
    };
    EnterOnly<HeldReport, HeldReportKey> heldReport{HeldReport::Awaited};
    // Where a job's tool change stands (JobPhase::ToolChange).
    struct ToolStepKey {
    private:
        ToolStepKey() {}
        friend void GrblStream::enterToolStep(ToolStep);
    };
    EnterOnly<ToolStep, ToolStepKey> toolStep{ToolStep::Draining};
    // Reports that answer this query or a later one show the machine after the last line before the tool change.
    int toolQuery = 0;
    // The first status query asked after our last "!": a report that answers an earlier one shows no hold of it.
    int holdAskedAfter = 0;
    // The job line of the tool change carried out last (it goes without its M6 from then on); -1 for none.
    int toolChangedAt = -1;
    // The tool the user put in at a tool change or with Change Tool on this connection; -1 while not known.
    int toolIn = -1;
    // The spindle as the job's lines left it, started again before the next job line where something else may have
    // stopped it.
    JobSpindle jobSpindle;
    // The start lines this job is wrapped in: none that its file holds already.
    QString jobStartGCode;
    // Our last "~" may come while the machine still slows down into its hold, when the firmware drops it: the reports
    // after it say whether it was taken. None while no resume waits.
    struct ResumeWaitKey {
    private:
        ResumeWaitKey() {}
        friend void GrblStream::enterResumeWait(std::optional<ResumeWait>);
    };
    EnterOnly<std::optional<ResumeWait>, ResumeWaitKey> resumeFrom{std::nullopt};
};
