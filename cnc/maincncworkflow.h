// The CNC job page of a project tab: loads a G-code program into its table, its 3D view and its estimated time,
// shows the machine's position and state, jogs, drives the spindle, probes and finds the work piece's centre,
// starts, pauses, resumes and stops the job on the machine, and uploads the program to the mill. It reaches the
// machine only through the main window's machine role and hears from it on the event bus.
#pragma once

#include <QList>
#include <QString>
#include <QTimer>
#include <QVector3D>
#include <QWidget>
#include <array>
#include <memory>
#include <utility>

#include "gcodetablemodel.h"
#include "gcodeviewparse.h"
#include "jobclock.h"
#include "loadedprogram.h"
#include "machinedpath.h"
#include "tooldrawer.h"

class DlgFileTransfer;
class DlgGCodeTable;
class GCodeDrawer;
class GLGCodeWidget;
class MainCNCWorkflowPrivate;

class MainCNCWorkflow : public QWidget {
    Q_OBJECT
public:
    // The page's job as the controller's job phase shows it; Starting while the controller starts the job the page
    // asked for.
    enum ProduceState { Idle = 0, Running = 1, Paused = 2, Starting = 3 };
    // Eight edge probes (0 to 3 outside the work piece, 4 to 7 inside) and the Z probe.
    static constexpr int ProbePointCount = 9;
    static constexpr int ZProbeIndex = 8;

    explicit MainCNCWorkflow(QWidget* parent = nullptr);
    ~MainCNCWorkflow() override;

    // Loads the program of a file; one that cannot be opened is reported and the loaded program stays.
    void loadFile(const QString& path);
    // One table row per line that is not blank, then the blank entry row; the segments, the 3D view, the extent
    // and the estimated time follow. Above 10000 lines a progress dialog shows and can abort the loading: the rows
    // read so far form the program.
    void loadFile(QList<QString> lines);
    void clearTable() {}
    // The loaded program's time again, at the machine's limits as they are now.
    void updateProgramEstimatedTime();
    // The program shaded by the S scale and timed at the limits the jobs are written with now.
    void followJobSettings();
    // The controller's reply to a row of the program; rows outside the table, and replies before a program is
    // loaded, are ignored. The row holds it at once; the table is told of the rows replied to since the last tick
    // in one change every ReplyTickMs.
    void setTableData(int row, const QString& response);
    static constexpr int ReplyTickMs = 50;
    void setFileProcessedCommandIndex(int index);
    // The job ended or was stopped: the page returns to idle without sending anything.
    void produceFinish();
    void setSendFileProgressInfo(qint64 maximum, qint64 value);
    // The upload is over (or never began): its notice closes; the main window tells how it ended.
    void sendFileEnded();
    // Machine position and work offset in mm: the origin preview, the tool and, while a job runs, the toolpath's
    // cut part.
    void setPositions(const QVector3D& machine, const QVector3D& workOffset);
    void setMachineState(int state);
    void setProbePosition(double x, double y, double z);

    QString fileName() const { return program.loadedFile; }
    bool programLoaded() const { return program.currentModel != nullptr; }
    int produceState() const { return program.shownState(); }
    bool isFraming() const { return framing; }
    qint64 estimatedSeconds() const { return program.estimate; }
    QVector3D codeMinimum() const { return minimum; }
    QVector3D codeMaximum() const { return maximum; }
    GCodeTableModel& tableModel() { return program.programModel; }
    GCodeViewParse& viewParser() { return program.parse; }
    const ToolDrawer& toolDrawer() const { return program.tool; }
    GCodeDrawer* codeDrawer() const { return program.drawer; }
    DlgGCodeTable* tableDialog() const { return table; }
    DlgFileTransfer* fileTransferDialog() const { return transfer; }
    MainCNCWorkflowPrivate* form() const { return d.get(); }
    // The job's elapsed time runs on this clock (tests set their own); the 3D view shows it every ElapsedTickMs.
    void setClock(JobClock::Now now) { jobClock.setNow(std::move(now)); }
    const JobClock& jobTime() const { return jobClock; }
    const QTimer& elapsedTimer() const { return timerElapsed; }
    static constexpr int ElapsedTickMs = 300;

signals:
    void buttonBackClicked();
    void buttonConsoleClicked();

protected slots:
    void onBtnProduceStartClicked();
    void onBtnProduceStopClicked();
    void onBtnFileClicked();
    // The loaded program is put aside: Start runs the drawing's job again.
    void onBtnDrawingClicked();
    void onBtnGCodeClicked();
    void onTabControlCurrentChanged(int index);
    void onTabPreviewCurrentChanged(int index);
    void onTimerToolAnimationTimeout();
    void onTimerElapsedTimeout();
    void onSliderSpindleSpeedValueChanged(int value);
    void onEdtSpindleSpeedEditFinished(const QString& text);
    void onBtnSpindleSpeedToggled(bool checked);
    void onBtnChangeToolClicked();
    void onBtnFrameClicked();
    void onBtnPositionMaterialClicked();
    void onBtnPositionToolClicked();
    void onBtnProbeClicked(int index);
    void onCmbProbeSpeedIndexChanged(int index);
    void onSpinProbeDistanceValueChanged(double value);
    void onSpinProbeSafeHeightValueChanged(double value);
    void onBtnCalculateProbeClicked();
    void onBtnSendFileClicked();
    // The notice was closed (its close button or Escape) while the upload ran: it stops at once.
    void onSendFileCancelled();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    friend class MainCNCWorkflowPrivate;
    void createConnections();
    // The spindle speed in S units for a slider value, or -1 without a device or a valid current mode.
    int spindleSpeedFor(int percent) const;
    // Start runs the loaded program, or the drawing's job without one; Send File needs a loaded program. None of
    // them, nor the way back to the drawing, while a job of this page is in the way.
    void updateJobButtons();
    // Start's caption and Start and Send File as the page's job stands.
    void showJobStep();
    // The machine started the job the page asked for: the running look, its clock and the path followed from now.
    void jobStarted();
    // The rows replied to since the last tick, to the table.
    void flushReplies();
    // The loaded job's extent to the top view, which repaints.
    void showJobExtent();

    std::unique_ptr<MainCNCWorkflowPrivate> d;
    DlgGCodeTable* table = nullptr;
    DlgFileTransfer* transfer = nullptr;
    LoadedProgram program;
    QTimer timerToolAnimation;
    JobClock jobClock;
    QTimer timerElapsed;
    QVector3D minimum;
    QVector3D maximum;
    bool framing = false;
    int previewIndex = 0;
    int probeIndex = 0;
    std::array<QVector3D, ProbePointCount> probePoints{};
    // A zero result is a real position: whether a point has a result is kept apart from its value.
    std::array<bool, ProbePointCount> probed{};
    // The page's job has begun on the machine: its path is followed, its clock runs.
    bool tracking = false;
    MachinedPath machined{program};
    QTimer replyTick;
    // The span of rows replied to since the last tick; first above last when there are none.
    int repliedFirst = 0;
    int repliedLast = -1;
};
