// The CNC job page's job buttons: Start, which pauses and resumes the job it started, and Stop, the job's progress,
// its clock while it runs, its end as the controller reports it, and Send File, which uploads the program to the
// mill.
#include "cncpagejob.h"

#include <QDateTime>
#include <QDialog>
#include <QVariantMap>

#include "cncpageparts.h"
#include "cncpageprogram.h"
#include "dlgalertdialog.h"
#include "dlgfiletransfer.h"
#include "fluprogressbar.h"
#include "flupushbutton.h"
#include "glgcodewidget.h"
#include "machinecommandwindow.h"
#include "machinereadoutfeed.h"
#include "machinerules.h"
#include "millcommandwindow.h"
#include "msgtype.h"
#include "projectwindow.h"

namespace {
// What Start and Send File say when the drawing's job would cut nothing, looked up in the page's context.
const char* const kStartAct = QT_TRANSLATE_NOOP("MainCNCWorkflow", "Start");
const char* const kJobNotStarted = QT_TRANSLATE_NOOP("MainCNCWorkflow", "The job was not started.");
const char* const kSendFileAct = QT_TRANSLATE_NOOP("MainCNCWorkflow", "Send File");
const char* const kFileNotSent = QT_TRANSLATE_NOOP("MainCNCWorkflow", "No file was sent.");
} // namespace

CncPageJob::CncPageJob(QWidget* page, const Controls& controls, const CncPageProgram& program)
    : page(page), controls(controls), program(program)
{
    CncPage::subscribe(this, "SendFileCountInfo", "onDeviceSendFileInfoEvent");
    CncPage::subscribe(this, "SendFileEndInfo", "onDeviceSendFileEndInfoEvent");
    timerElapsed.setInterval(ElapsedTickMs);
    connect(&timerElapsed, &QTimer::timeout, this, &CncPageJob::showElapsed);
}

void CncPageJob::updateJobButtons()
{
    // Without a program Start and Send File take the drawing's job, which the main window writes anew: never a stale
    // file of an earlier job.
    const bool loaded = program.loaded();
    const bool asked = program.jobAsked();
    // The drawing's job is written for the top view on the worker Start and Send File write it on: they wait.
    const bool worker = program.drawingJobWriting();
    // A job on its way to the machine is asked for once: Start waits until it runs (then it pauses) or is dropped.
    const int state = program.shownState();
    controls.start->setEnabled(asked ? state == LoadedProgram::JobRunning || state == LoadedProgram::JobPaused
                                     : !worker);
    // Send File stores the loaded program, or the drawing's job without one.
    controls.sendFile->setEnabled(!asked && !worker);
    controls.useDrawing->setEnabled(loaded && !asked);
    for (FluPushButton* button : {controls.start, controls.sendFile, controls.useDrawing})
        button->applyStyleSheet();
}

bool CncPageJob::toldNothingToCut(const char* act, const char* notMade)
{
    if (program.loaded())
        return false;
    const ProjectWindow* project = ProjectWindow::get();
    const QString why = project ? project->jobCutsNothingText() : QString();
    if (why.isEmpty())
        return false;
    DlgAlertDialog::tell(page, {CncPage::text(act), MsgWarningYellow, CncPage::text(notMade), why});
    return true;
}

void CncPageJob::startClicked()
{
    // A start, not a pause or resume of the page's job: a drawing that cuts nothing starts nothing, and the page says
    // why before anything is asked of the machine (its refusal would only say that nothing is cut).
    if (!program.jobAsked() && program.shownState() == LoadedProgram::JobIdle
        && toldNothingToCut(kStartAct, kJobNotStarted)) {
        showJobStep();
        return;
    }
    MachineCommandWindow* w = MachineCommandWindow::startClicked(static_cast<MachineStatus::Job>(program.shownState()));
    if (!w) {
        showJobStep();
        return;
    }
    // A start already asked for waits until it runs or is dropped.
    if (program.jobAsked())
        return;
    // The idle look stays until the machine has started the job; a job refused or dropped ends this through
    // the end topic.
    emit startAsked();
    if (program.loaded())
        w->onDeviceProduceProgramClicked(MachineRules::Path::ProgramFile, program.measured());
    else
        w->onDeviceProduceStartClicked(QString());
    showJobStep();
}

void CncPageJob::showJobStep()
{
    controls.start->setText(CncPage::text(program.nextStepText()));
    updateJobButtons();
}

void CncPageJob::jobStarted()
{
    // Only the job this page asked for, once: a start reported again (the vendor controller's poll) changes nothing.
    if (!program.jobAsked() || program.machining())
        return;
    emit machiningBegan();
    controls.progress->setValue(0.0f);
    jobClock.start();
    controls.view->setSpendTime(0);
    timerElapsed.start();
    showJobStep();
}

void CncPageJob::stopClicked()
{
    if (MachineCommandWindow* w = MachineCommandWindow::get())
        w->onDeviceProduceStopClicked();
    produceFinish();
    // A stopped job has no progress to show; one that ran to its end keeps its full bar.
    controls.progress->setValue(0.0f);
}

void CncPageJob::produceFinish()
{
    const bool ran = program.machining();
    emit jobEnded();
    showJobStep();
    if (!ran)
        return;
    // The view keeps the time the job took.
    jobClock.stop();
    timerElapsed.stop();
    showElapsed();
}

void CncPageJob::endJob(MachineReadoutFeed::JobEnd end)
{
    // The controller says a job is over once the machine is idle after its last line (or it was stopped or cut
    // off): the page only returns to idle. A stop now would reset a machine that may still be cutting.
    if (!program.jobAsked())
        return;
    // A job that ran to its end machined all of its path.
    if (end == MachineReadoutFeed::JobEnd::Completed)
        emit machiningCompleted();
    produceFinish();
}

void CncPageJob::showProgress(const MachineProgress& progress)
{
    // Its answered count is of the lines streamed, not of the rows: the program hears which row each reply is of.
    controls.progress->setRange(0, static_cast<float>(progress.total), static_cast<float>(progress.sent));
}

void CncPageJob::showElapsed() { controls.view->setSpendTime(jobClock.elapsedSeconds()); }

void CncPageJob::sendFileClicked()
{
    if (program.jobAsked() || toldNothingToCut(kSendFileAct, kFileNotSent))
        return;
    if (!transfer) {
        transfer = new DlgFileTransfer(page);
        connect(transfer, &QDialog::rejected, this, &CncPageJob::sendFileCancelled);
    }
    const QString name =
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd_hh-mm-ss")) + QStringLiteral(".nc");
    transfer->setFilename(name);
    // Each upload counts from nothing.
    transfer->clearProgress();
    // The program as loaded and measured, or the drawing's job as Start writes it: checked as Start checks it.
    MillCommandWindow* w = MillCommandWindow::get();
    if (!w)
        return;
    emit uploadAsked();
    if (program.loaded())
        w->onDeviceSendFileClicked(program.measured(), name);
    else
        w->onDeviceSendDrawingJobClicked(name);
    // Shown once the upload is on its way: a question answered with Cancel (the tools the job keeps), or a refusal
    // at once, has ended it already and leaves the page as it was.
    if (program.uploadAsked()) {
        transfer->moveToCenter();
        transfer->show();
    }
}

void CncPageJob::setSendFileProgressInfo(qint64 maximum, qint64 value)
{
    if (transfer)
        transfer->setProgressInfo(maximum, value);
}

void CncPageJob::sendFileEnded()
{
    // Hidden, not rejected: the upload is over already, there is nothing to stop.
    if (transfer)
        transfer->hide();
    emit uploadEnded();
}

void CncPageJob::sendFileCancelled()
{
    if (MillCommandWindow* w = MillCommandWindow::get())
        w->onDeviceSendFileCancelClicked();
    emit uploadEnded();
}

void CncPageJob::onDeviceSendFileInfoEvent(QVariantMap data)
{
    setSendFileProgressInfo(data.value(QStringLiteral("Maximum")).toLongLong(),
                            data.value(QStringLiteral("Value")).toLongLong());
}

void CncPageJob::onDeviceSendFileEndInfoEvent(QVariantMap) { sendFileEnded(); }
