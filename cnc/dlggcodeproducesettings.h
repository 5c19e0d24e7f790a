// The mill's produce settings: machine and work coordinates, the jog pad, the spindle with a speed percentage,
// home, frame, zero and fast moves, the tool-change and centering dialogs, and a preview of the work area. Every
// command goes through the main window's device operations, which ask to connect a device when none is open.
#pragma once

#include <QVector3D>
#include <memory>

#include "fludialog.h"
#include "laserdef.h"
#include "machineprogrammeasure.h"
#include "machinerules.h"

class DlgGCodeProduceSettingsPrivate;

class DlgGCodeProduceSettings : public FluDialog {
    Q_OBJECT
public:
    explicit DlgGCodeProduceSettings(QWidget* parent = nullptr);
    ~DlgGCodeProduceSettings() override;

    // The loaded program's extent, relative to the work zero; set before the panel is shown.
    void setMin(const QVector3D& minimum) { codeMinimum = minimum; }
    void setMax(const QVector3D& maximum) { codeMaximum = maximum; }
    // The loaded program as it would run: what Frame goes round.
    void setProgram(const MachineProgramMeasure::Program& program) { codeProgram = program; }
    // The head's machine position and the work zero's.
    void setPositions(const QVector3D& machine, const QVector3D& workOffset);
    // Idle ends a framing.
    void setMachineState(LaserDef::MachineState state);
    void createConnections();

    // Set by Frame, cleared by the first Idle report after it.
    bool isFraming() const { return framing; }

protected slots:
    // Sends the speed of the shown percentage (when the current mode gives a scale), then the spindle on or off.
    void onChkSpindleSpeedStateChanged(int state);
    // Shows the typed percentage held to 0..100; sends nothing.
    void onEdtSpindleEditFinished(const QString& text);
    void onBtnChangeToolClicked();
    void onBtnMoveMaterialClicked();
    void onBtnMoveToolClicked();
    void onBtnCenteringClicked();

protected:
    void showEvent(QShowEvent* event) override;

private:
    friend class DlgGCodeProduceSettingsPrivate;

    std::unique_ptr<DlgGCodeProduceSettingsPrivate> d;
    QVector3D codeMinimum;
    QVector3D codeMaximum;
    MachineProgramMeasure::Program codeProgram;
    bool framing = false;
};
