// The body shared by the laser job page and the device control panel: coordinates, jog pad, machine buttons,
// starting form and job origin, the job's preview with its slider and time, and Start/Pause/Resume and Stop
// with the job's progress. Machine work goes through the page window; status comes from the event bus.
#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "fluanchorpoint.h"
#include "lc_jobplacement.h"
#include "lc_previewpicture.h"

class JobControlViewPrivate;
class QTimer;

class JobControlView : public QWidget {
    Q_OBJECT
public:
    // The page shows millimetres or inches and lights the beam on a frame only for Drumlin machines; the panel
    // always shows millimetres. Everything the two differ in follows from this.
    enum class Kind { Page, Panel };
    // The job this body asked for as the controller's job phase shows it. Starting: the controller has not started it
    // on the machine yet (a question is open, the machine's laser mode is being set, the job is being written or
    // waits for the machine to rest); the body keeps its idle look, Start waits and Stop drops the job.
    enum JobState { Idle = 0, Running = 1, Paused = 2, Starting = 3 };

    explicit JobControlView(Kind kind, QWidget* parent = nullptr);
    ~JobControlView() override;

    Kind kind() const { return m_kind; }
    // Selects the starting form without writing it to the device; the anchor picker is enabled unless it is 2.
    void setCutOrigin(int cutOrigin);
    // Selects the starting form stored in the first device, which the frame and the job use.
    void showDeviceCutOrigin();
    // Selects the anchor, which writes the job origin to device 0.
    void setJobOrigin(int column, int row);
    // Back to idle; a job that ran to its end shows how long it took.
    void produceFinish(bool completed = false);
    void setEstimatedTime(long seconds);
    // Idle after a frame's moves switches the beam off; an Idle report before the machine has begun the frame
    // (one already on its way when Frame was clicked) does not end it.
    void setMachineState(int state);
    // Refills the preview from the current drawing (both arrays emptied first) and follows the first device.
    void reloadPreview();
    // Something the job is written from changed (its start, its origin, the device, the machine's settings): a
    // shown view draws the job again once this turn of the event loop is over, however many changes it brought.
    void followJob();
    // Empties the preview's arrays and pictures; the arrays keep their capacity.
    void clearPreview();

    // Where the body's job stands, read from the controller's job phase; idle while the body asked for none.
    int jobState() const;
    long estimatedTime() const { return m_estimatedTime; }
    const std::vector<float>& previewPositions() const { return m_positions; }
    // The wall clock in ms since the epoch; tests put a clock of their own.
    void setClock(std::function<qint64()> clock);
    QTimer* elapsedTimer() const { return m_timer; }

signals:
    void buttonBackClicked();
    void buttonConsoleClicked();
    void buttonGCodeClicked();

protected slots:
    void onCmbStartPositionIndexChanged(int index);
    void onBaseJobOriginButtonClicked(FluAnchorPoint::AnchorPoint anchor);
    void onSliderValueChanged(int value);
    void onButtonStartClicked();
    void onButtonStopClicked();
    void onTimerStartTimeOut();
    void onButtonFrameClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class JobControlViewPrivate;
    void createConnections();
    // Jog pad and control box shown (idle) or the progress box (a job runs, or is being written); the panel's Stop
    // follows the job state.
    void showJobControls(bool progress);
    // The job has started on the machine: the running look, and its clock from now.
    void jobStarted();
    // Start's caption for the job state: what its next click does.
    const char* startCaption() const;
    // Start's caption and whether it can be clicked, as the job stands.
    void showJobStep();
    // GRBL refuses a job while the machine jogs or moves: Start waits for it to be idle. Pause and Resume,
    // and the question to connect a machine, stay within reach.
    void updateStartEnabled();
    void placePreviewOverlay();
    // The preview shows the job where the machine will run it: from the head or the work zero as last reported.
    void placeJobPreview();

    Kind m_kind;
    std::unique_ptr<JobControlViewPrivate> d;
    std::vector<float> m_positions;
    std::vector<float> m_colours;
    std::vector<LC_PreviewPicture> m_pictures;
    // Where the previewed job runs.
    LC_JobPlacement m_placement;
    long m_estimatedTime = 0;
    qint64 m_startTime = 0;
    // This body asked for the job the controller starts or runs: its start and its end are this body's.
    bool m_jobAsked = false;
    QTimer* m_timer = nullptr;
    enum class FrameWatch { None, Armed, Moving };
    FrameWatch m_frame = FrameWatch::None;
    std::function<qint64()> m_clock;
    QTimer* m_jobChanged = nullptr;
};
