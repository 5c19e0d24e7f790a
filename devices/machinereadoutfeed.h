// The machine's read-outs as the job views show them: hears the position, state, line-count and job topics of the
// event bus, reads the values once through the read-out role and hands them on as plain values.
#pragma once

#include <QObject>
#include <QVariantMap>
#include <array>

// Where the head stands: machine coordinates and the stored work offset, X, Y and Z in mm, the rotary axis A in
// degrees.
struct MachinePosition {
    std::array<double, 4> machine{};
    std::array<double, 4> offset{};

    // An axis shown in a unit of mmPerUnit millimetres (1 for mm, 25.4 for inches); the rotary axis keeps degrees.
    double shownMachine(int axis, double mmPerUnit) const;
    double shownWork(int axis, double mmPerUnit) const;
};

// How far the job's lines have gone: of the total, those sent and the one the machine last answered.
struct MachineProgress {
    int total = 0;
    int sent = 0;
    int answered = 0;

    // The share sent in percent; none for a job without lines.
    double sentPercent() const;
};

class MachineReadoutFeed : public QObject {
    Q_OBJECT
public:
    explicit MachineReadoutFeed(QObject* parent = nullptr);
    ~MachineReadoutFeed() override;

signals:
    void positionChanged(const MachinePosition& position);
    // The last reported machine state (LaserDef::MachineState); unknown without a window to read it from.
    void machineStateChanged(int state);
    void progressChanged(const MachineProgress& progress);
    // The controller said the job is over: ran to its end, or stopped or cut off.
    void jobEnded(bool completed);

private:
    Q_INVOKABLE void onDeviceCoordInfoEvent(QVariantMap data);
    Q_INVOKABLE void onMachineStateInfoEvent(QVariantMap data);
    Q_INVOKABLE void onFileLineCountInfoEvent(QVariantMap data);
    Q_INVOKABLE void onProduceStateInfoEvent(QVariantMap data);
};

Q_DECLARE_METATYPE(MachinePosition)
Q_DECLARE_METATYPE(MachineProgress)
