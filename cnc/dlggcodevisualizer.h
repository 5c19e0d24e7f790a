// A tool window that runs a G-code file on the connected machine: the program's lines in a table, its toolpath in
// 3D, start, pause, resume and stop, the basic machine commands, and the coordinates, progress, line count and
// elapsed and estimated times. Whoever wants it constructs and shows it; it opens the CNC produce settings.
#pragma once

#include <QList>
#include <QModelIndex>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>

#include "fludialog.h"
#include "gcodetablemodel.h"
#include "gcodeviewparse.h"
#include "loadedprogram.h"

class DlgGCodeVisualizerPrivate;
class GCodeDrawer;

class DlgGCodeVisualizer : public FluDialog {
    Q_OBJECT
public:
    // The dialog's job as the controller's job phase shows it; Starting while the controller starts the job the
    // dialog asked for.
    enum ProduceState { Idle = 0, Running = 1, Paused = 2, Starting = 3 };

    explicit DlgGCodeVisualizer(QWidget* parent = nullptr);
    ~DlgGCodeVisualizer() override;

    // Loads the program of a file; one that cannot be opened is reported and the loaded program stays.
    void loadFile(const QString& path);
    // One table row per line that is not blank, then the blank entry row; the segments and the estimate follow.
    void loadFile(QList<QString> lines);
    // Empties the table to its blank entry row.
    void clearTable();
    // The loaded program's time again, at the machine's limits as they are now.
    void updateProgramEstimatedTime();
    // The program shaded by the S scale and timed at the limits the jobs are written with now.
    void followJobSettings();
    // The job ended: back to idle, nothing sent.
    void produceFinish();
    // The machine started the job the dialog asked for: the running look and its clock from now.
    void jobStarted();
    // Start's caption as the dialog's job stands in the controller's job phase.
    void showJobStep();

    // The clock the elapsed time is measured on, in milliseconds since the epoch (tests set their own).
    void setClock(std::function<qint64()> clock);

    QString fileName() const { return program.loadedFile; }
    int produceState() const { return program.shownState(); }
    qint64 estimatedSeconds() const { return program.estimate; }
    GCodeTableModel& tableModel() { return program.programModel; }
    GCodeViewParse& viewParser() { return program.parse; }
    GCodeDrawer* codeDrawer() const { return program.drawer; }
    DlgGCodeVisualizerPrivate* form() const { return d.get(); }

protected slots:
    void onTableCurrentChanged(const QModelIndex& current, const QModelIndex& previous);
    void onTimerStartTimeOut();
    void onTimerProduceTimeOut();
    void onBtnStartClicked();
    void onBtnStopClicked();
    void onBtnRestoreClicked();
    void onEdtSpeedChanged(const QString& text);
    void onEdtSpindleChanged(const QString& text);
    void onBtnProduceSettingsClicked();
    void onBtnLayerSettingsClicked() {}
    void onBtnSendFileClicked() {}
    void onBtnOpenFileClicked();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    friend class DlgGCodeVisualizerPrivate;
    void createConnections();

    std::unique_ptr<DlgGCodeVisualizerPrivate> d;
    LoadedProgram program;
    qint64 producedMs = 0;
    qint64 startTime = 0;
    QTimer timerStart;
    // The produce timer's step; nothing starts that timer while no job time is known to it.
    int produceInterval = 300;
    QTimer timerProduce;
    std::function<qint64()> clock;
};
