// The CNC job page of a project tab: loads a G-code program into its table, its 3D view and its estimated time,
// shows the machine's position and state, jogs, drives the spindle, probes and finds the work piece's centre,
// starts, pauses, resumes and stops the job on the machine, and uploads the program to the mill. It reaches the
// machine only through the main window's machine role and hears from it on the event bus.
#pragma once

#include <QList>
#include <QString>
#include <QVector3D>
#include <QWidget>
#include <memory>
#include <utility>

#include "cncpagejob.h"
#include "cncpagemachine.h"
#include "cncpageprobe.h"
#include "cncpageprogram.h"

class MachineReadoutFeed;
class MainCNCWorkflowPrivate;

// The page is made of its look (the form, which holds the children) and of its parts, each with its own state:
// the program, its job, the machine and the probe. The page builds them and wires them together.
class MainCNCWorkflow : public QWidget {
    Q_OBJECT
public:
    // The page's job as the controller's job phase shows it; Starting while the controller starts the job the page
    // asked for.
    enum ProduceState { Idle = 0, Running = 1, Paused = 2, Starting = 3 };
    static constexpr int ProbePointCount = CncPageProbe::ProbePointCount;
    static constexpr int ZProbeIndex = CncPageProbe::ZProbeIndex;
    static constexpr int ReplyTickMs = CncPageProgram::ReplyTickMs;
    static constexpr int ElapsedTickMs = CncPageJob::ElapsedTickMs;

    explicit MainCNCWorkflow(QWidget* parent = nullptr);
    ~MainCNCWorkflow() override;

    // Loads the program of a file; one that cannot be opened is reported and the loaded program stays.
    void loadFile(const QString& path) { program->loadFile(path); }
    // One table row per line that is not blank, then the blank entry row; the segments, the 3D view, the extent
    // and the estimated time follow. Above 10000 lines a progress dialog shows and can abort the loading: the rows
    // read so far form the program.
    void loadFile(QList<QString> lines) { program->loadFile(std::move(lines)); }
    void clearTable() {}
    // The loaded program's time again, at the machine's limits as they are now.
    void updateProgramEstimatedTime() { program->updateEstimatedTime(); }
    // The program shaded by the S scale and timed at the limits the jobs are written with now.
    void followJobSettings() { program->followJobSettings(); }
    // The controller's reply to a row of the program; rows outside the table, and replies before a program is
    // loaded, are ignored. The row holds it at once; the table is told of the rows replied to since the last tick
    // in one change every ReplyTickMs.
    void setTableData(int row, const QString& response) { program->setTableData(row, response); }
    void setFileProcessedCommandIndex(int index) { program->setAnswered(index); }
    // The job ended or was stopped: the page returns to idle without sending anything.
    void produceFinish() { job->produceFinish(); }
    void setSendFileProgressInfo(qint64 maximum, qint64 value) { job->setSendFileProgressInfo(maximum, value); }
    // The upload is over (or never began): its notice closes; the main window tells how it ended.
    void sendFileEnded() { job->sendFileEnded(); }
    // Machine position and work offset in mm: the origin preview, the tool and, while a job runs, the toolpath's
    // cut part.
    void setPositions(const QVector3D& machine, const QVector3D& workOffset) { program->showHead(machine, workOffset); }
    void setMachineState(int state) { machine->setMachineState(state); }
    void setProbePosition(double x, double y, double z) { probe->setProbePosition(x, y, z); }

    QString fileName() const { return program->fileName(); }
    bool programLoaded() const { return program->loaded(); }
    int produceState() const { return program->shownState(); }
    bool isFraming() const { return machine->isFraming(); }
    qint64 estimatedSeconds() const { return program->estimatedSeconds(); }
    QVector3D codeMinimum() const { return program->codeMinimum(); }
    QVector3D codeMaximum() const { return program->codeMaximum(); }
    GCodeTableModel& tableModel() { return program->tableModel(); }
    GCodeViewParse& viewParser() { return program->viewParser(); }
    const ToolDrawer& toolDrawer() const { return program->toolDrawer(); }
    GCodeDrawer* codeDrawer() const { return program->codeDrawer(); }
    DlgGCodeTable* tableDialog() const { return program->tableDialog(); }
    DlgFileTransfer* fileTransferDialog() const { return job->fileTransferDialog(); }
    MainCNCWorkflowPrivate* form() const { return d.get(); }
    // The job's elapsed time runs on this clock (tests set their own); the 3D view shows it every ElapsedTickMs.
    void setClock(JobClock::Now now) { job->setClock(std::move(now)); }
    const JobClock& jobTime() const { return job->jobTime(); }
    const QTimer& elapsedTimer() const { return job->elapsedTimer(); }

signals:
    void buttonBackClicked();
    void buttonConsoleClicked();

protected slots:
    // The page's entries its callers reach by name: the buttons', the tab's and the elapsed-time tick's.
    void onBtnProduceStartClicked() { job->startClicked(); }
    void onBtnSendFileClicked() { job->sendFileClicked(); }
    void onBtnDrawingClicked() { program->useDrawing(); }
    void onTabPreviewCurrentChanged(int index);
    void onTimerElapsedTimeout() { job->showElapsed(); }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // The parts hear the feed, the buttons and one another.
    void createConnections();
    void hearTheMachine();

    std::unique_ptr<MainCNCWorkflowPrivate> d;
    std::unique_ptr<CncPageProgram> program;
    std::unique_ptr<CncPageJob> job;
    std::unique_ptr<CncPageMachine> machine;
    std::unique_ptr<CncPageProbe> probe;
    MachineReadoutFeed* feed = nullptr;
};
