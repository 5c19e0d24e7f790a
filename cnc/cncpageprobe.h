// The CNC job page's probing: the probe's settings sent to the machine, the probe buttons' last results, and the work
// piece's centre and surface found from them.
#pragma once

#include <QObject>
#include <QVariantMap>
#include <QVector3D>
#include <array>
#include <optional>

class FluPushButton;
class FluText;

class CncPageProbe : public QObject {
    Q_OBJECT
public:
    // Eight edge probes (0 to 3 outside the work piece, 4 to 7 inside) and the Z probe.
    static constexpr int ProbePointCount = 9;
    static constexpr int ZProbeIndex = 8;

    // The results beside the edge probes' buttons, the found centre and the moves to it.
    struct Controls {
        std::array<FluText*, 8> results{};
        // X, Y, Z.
        std::array<FluText*, 3> centre{};
        FluPushButton* centerX = nullptr;
        FluPushButton* centerY = nullptr;
        FluPushButton* centerXY = nullptr;
    };

    explicit CncPageProbe(const Controls& controls);

    // The machine probes with the button of index towards the edge it points at.
    void probeClicked(int index);
    void speedChanged(int index);
    void distanceChanged(double value);
    void safeHeightChanged(double value);
    // The result of the last probe.
    void setProbePosition(double x, double y, double z);
    // The centre and surface from the results: the work zero set there, the moves to it offered.
    void applyClicked();

    Q_INVOKABLE void onDeviceProbeCoordInfoEvent(QVariantMap data);

private:
    Controls controls;
    int probeIndex = 0;
    // A zero result is a real position: a point without a result holds none.
    std::array<std::optional<QVector3D>, ProbePointCount> probePoints{};
};
