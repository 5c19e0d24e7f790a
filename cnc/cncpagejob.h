// The CNC job page's job: Start, which pauses and resumes the job it started, and Stop, the job's progress and
// clock while it runs, its end as the controller reports it, and Send File, which uploads the program to the mill.
#pragma once

#include <QObject>
#include <QTimer>
#include <QVariantMap>
#include <utility>

#include "jobclock.h"
#include "machinereadoutfeed.h"

class CncPageProgram;
class DlgFileTransfer;
class FluProgressBar;
class FluPushButton;
class GLGCodeWidget;
class QWidget;

class CncPageJob : public QObject {
    Q_OBJECT
public:
    static constexpr int ElapsedTickMs = 300;

    // The buttons the job's step enables and names, its progress bar and the view that shows its time.
    struct Controls {
        FluPushButton* start = nullptr;
        FluPushButton* sendFile = nullptr;
        FluPushButton* useDrawing = nullptr;
        FluProgressBar* progress = nullptr;
        GLGCodeWidget* view = nullptr;
    };

    // The page is the parent of the upload's notice; the program is asked what is loaded and where its job stands.
    CncPageJob(QWidget* page, const Controls& controls, const CncPageProgram& program);

    void startClicked();
    void stopClicked();
    void sendFileClicked();
    // The job ended or was stopped: the page returns to idle without sending anything.
    void produceFinish();
    // The machine started the job the page asked for: the running look, its clock and the path followed from now.
    void jobStarted();
    // The controller's report of the job's end.
    void endJob(MachineReadoutFeed::JobEnd end);
    void showProgress(const MachineProgress& progress);
    // Start's caption and Start and Send File as the page's job stands.
    void showJobStep();
    // Start runs the loaded program, or the drawing's job without one; Send File stores the one Start would run.
    // None of them, nor the way back to the drawing, while a job of this page is in the way; neither Start nor Send
    // File of the drawing's job while the page writes that job for its top view.
    void updateJobButtons();
    void setSendFileProgressInfo(qint64 maximum, qint64 value);
    // The upload is over (or never began): its notice closes; the main window tells how it ended.
    void sendFileEnded();
    // The job's time so far, to the 3D view.
    void showElapsed();

    DlgFileTransfer* fileTransferDialog() const { return transfer; }
    // The job's elapsed time runs on this clock (tests set their own); the 3D view shows it every ElapsedTickMs.
    void setClock(JobClock::Now now) { jobClock.setNow(std::move(now)); }
    const JobClock& jobTime() const { return jobClock; }
    const QTimer& elapsedTimer() const { return timerElapsed; }

    Q_INVOKABLE void onDeviceSendFileInfoEvent(QVariantMap data);
    Q_INVOKABLE void onDeviceSendFileEndInfoEvent(QVariantMap data);

signals:
    // The program is told where the page's job stands.
    void startAsked();
    void machiningBegan();
    void machiningCompleted();
    void jobEnded();
    // Send File asked for an upload, which ended however it came.
    void uploadAsked();
    void uploadEnded();

private:
    // Without a program loaded, a drawing whose job would cut nothing: said over the page (the act's title, what was
    // not made, and why); true when told.
    bool toldNothingToCut(const char* act, const char* notMade);
    // The notice was closed (its close button or Escape) while the upload ran: it stops at once.
    void sendFileCancelled();

    QWidget* page;
    Controls controls;
    const CncPageProgram& program;
    DlgFileTransfer* transfer = nullptr;
    JobClock jobClock;
    QTimer timerElapsed;
};
