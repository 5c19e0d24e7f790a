// The CNC job page's machine: the spindle, the Frame and Change Tool buttons and the moves to the material and the
// tool, and the machine's position, state and spindle as it reports them.
#pragma once

#include <QObject>
#include <QVector3D>
#include <array>

class CncPageProgram;
class FluLineEdit;
class FluSlider;
class FluText;
class FluToolButton;
class QWidget;
struct MachinePosition;
struct MachineStatus;

class CncPageMachine : public QObject {
    Q_OBJECT
public:
    // The read-outs the machine's reports fill and the spindle's controls.
    struct Controls {
        FluText* status = nullptr;
        // X, Y, Z, A.
        std::array<FluText*, 4> work{};
        std::array<FluText*, 4> machine{};
        FluSlider* spindleSlider = nullptr;
        FluLineEdit* spindleEdit = nullptr;
        FluToolButton* spindleToggle = nullptr;
        FluToolButton* hold = nullptr;
    };

    // The page is the parent of the tool-change dialog; the program is asked for the box Frame traces.
    CncPageMachine(QWidget* page, const Controls& controls, const CncPageProgram& program);

    // The machine's read-outs as the feed hands them.
    void showPosition(const MachinePosition& position);
    // The state label: the machine's own word while one is connected, else that none is.
    void showStatus(const MachineStatus& status);
    void setMachineState(int state);
    // The spindle switch as the machine was last told, set without asking the machine again.
    void showSpindleSwitch(bool on);
    // The spindle's speed (S) as the machine was last told, on the slider and its field, sending nothing.
    void showSpindleSpeed(int speed);
    // The machine runs again: the Hold button shows it.
    void showHoldReleased();
    bool isFraming() const { return framing; }

    void spindleSpeedChanged(int value);
    void spindleSpeedEntered(const QString& text);
    void spindleToggled(bool checked);
    void frameClicked();
    void moveToMaterial();
    void moveToTool();
    void changeToolClicked();

signals:
    // Machine position and work offset in mm.
    void headMoved(const QVector3D& machine, const QVector3D& workOffset);

private:
    // The S value of full speed in the mode laid out, or -1 without a device or a valid current mode.
    int spindleScale() const;
    // The spindle speed in S units for a slider value, or -1 without a device or a valid current mode.
    int spindleSpeedFor(int percent) const;

    QWidget* page;
    Controls controls;
    const CncPageProgram& program;
    bool framing = false;
};
