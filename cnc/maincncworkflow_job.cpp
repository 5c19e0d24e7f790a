// The CNC job page's job buttons: Start, which pauses and resumes the job it started, and Stop, the job's progress,
// its clock and tool turning while it runs, its end as the controller reports it, and Send File, which uploads the
// program to the mill.
#include "maincncworkflow.h"

#include <QDateTime>
#include <QDialog>
#include <QVariantMap>

#include "cncpageparts.h"
#include "dlgfiletransfer.h"
#include "fluprogressbar.h"
#include "flupushbutton.h"
#include "glgcodewidget.h"
#include "machinecommandwindow.h"
#include "machinereadoutfeed.h"
#include "machinereadoutfeed.h"
#include "machinerules.h"
#include "maincncworkflowprivate.h"
#include "millcommandwindow.h"

namespace {
constexpr double kPageToolAnimationDegrees = 40.0;
} // namespace

void MainCNCWorkflow::updateJobButtons()
{
    // Without a program Start runs the drawing's job, which the main window writes anew; only a loaded program is
    // uploaded, never a stale file of an earlier job.
    const bool loaded = programLoaded();
    // A job on its way to the machine is asked for once: Start waits until it runs (then it pauses) or is dropped.
    const int state = program.shownState();
    d->startButton->setEnabled(!program.jobAsked || state == Running || state == Paused);
    d->sendFileButton->setEnabled(loaded && !program.jobAsked);
    d->drawingButton->setEnabled(loaded && !program.jobAsked);
    for (FluPushButton* button : {d->startButton, d->sendFileButton, d->drawingButton})
        button->applyStyleSheet();
}

void MainCNCWorkflow::onBtnProduceStartClicked()
{
    MachineCommandWindow* w = MachineCommandWindow::startClicked(static_cast<MachineStatus::Job>(program.shownState()));
    if (!w) {
        showJobStep();
        return;
    }
    // A start already asked for waits until it runs or is dropped.
    if (program.jobAsked)
        return;
    // The idle look stays until the machine has started the job; a job refused or dropped ends this through
    // the end topic.
    program.askToStart();
    if (programLoaded())
        w->onDeviceProduceProgramClicked(MachineRules::Path::ProgramFile, program.measured());
    else
        w->onDeviceProduceStartClicked(QString());
    showJobStep();
}

void MainCNCWorkflow::showJobStep()
{
    d->startButton->setText(CncPage::text(program.nextStepText()));
    updateJobButtons();
}

void MainCNCWorkflow::jobStarted()
{
    // Only the job this page asked for, once: a start reported again (the vendor controller's poll) changes nothing.
    if (!program.jobAsked || tracking)
        return;
    tracking = true;
    machined.begin();
    d->progressBar->setValue(0.0f);
    timerToolAnimation.start();
    jobClock.start();
    d->view->setSpendTime(0);
    timerElapsed.start();
    showJobStep();
}

void MainCNCWorkflow::onBtnProduceStopClicked()
{
    if (MachineCommandWindow* w = MachineCommandWindow::get())
        w->onDeviceProduceStopClicked();
    produceFinish();
    // A stopped job has no progress to show; one that ran to its end keeps its full bar.
    d->progressBar->setValue(0.0f);
}

void MainCNCWorkflow::produceFinish()
{
    const bool ran = tracking;
    program.end();
    showJobStep();
    if (!ran)
        return;
    tracking = false;
    timerToolAnimation.stop();
    // The view keeps the time the job took.
    jobClock.stop();
    timerElapsed.stop();
    onTimerElapsedTimeout();
}

void MainCNCWorkflowPrivate::endJob(MachineReadoutFeed::JobEnd end)
{
    // The controller says a job is over once the machine is idle after its last line (or it was stopped or cut
    // off): the page only returns to idle. A stop now would reset a machine that may still be cutting.
    if (!q_ptr->program.jobAsked)
        return;
    // A job that ran to its end machined all of its path, also the piece the last report found the tool on.
    if (end == MachineReadoutFeed::JobEnd::Completed && q_ptr->tracking)
        q_ptr->machined.finish();
    q_ptr->produceFinish();
}

void MainCNCWorkflowPrivate::showProgress(const MachineProgress& progress)
{
    progressBar->setRange(0, static_cast<float>(progress.total), static_cast<float>(progress.sent));
    q_ptr->setFileProcessedCommandIndex(progress.answered);
}

void MainCNCWorkflow::onTimerToolAnimationTimeout() { program.tool.rotate(kPageToolAnimationDegrees); }

void MainCNCWorkflow::onTimerElapsedTimeout() { d->view->setSpendTime(jobClock.elapsedSeconds()); }

void MainCNCWorkflow::onBtnSendFileClicked()
{
    if (!programLoaded())
        return;
    if (!transfer) {
        transfer = new DlgFileTransfer(this);
        connect(transfer, &QDialog::rejected, this, &MainCNCWorkflow::onSendFileCancelled);
    }
    const QString name =
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd_hh-mm-ss")) + QStringLiteral(".nc");
    transfer->moveToCenter();
    transfer->setFilename(name);
    // Each upload counts from nothing.
    transfer->clearProgress();
    transfer->show();
    // The program as loaded and measured: checked as Start checks it.
    if (MillCommandWindow* w = MillCommandWindow::get())
        w->onDeviceSendFileClicked(program.measured(), name);
}

void MainCNCWorkflow::setSendFileProgressInfo(qint64 maximum, qint64 value)
{
    if (transfer)
        transfer->setProgressInfo(maximum, value);
}

void MainCNCWorkflow::sendFileEnded()
{
    // Hidden, not rejected: the upload is over already, there is nothing to stop.
    if (transfer)
        transfer->hide();
}

void MainCNCWorkflow::onSendFileCancelled()
{
    if (MillCommandWindow* w = MillCommandWindow::get())
        w->onDeviceSendFileCancelClicked();
}

void MainCNCWorkflowPrivate::onDeviceSendFileInfoEvent(QVariantMap data)
{
    q_ptr->setSendFileProgressInfo(data.value(QStringLiteral("Maximum")).toLongLong(),
                                   data.value(QStringLiteral("Value")).toLongLong());
}

void MainCNCWorkflowPrivate::onDeviceSendFileEndInfoEvent(QVariantMap) { q_ptr->sendFileEnded(); }
