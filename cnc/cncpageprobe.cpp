// The CNC job page's probing: the probe's settings sent to the machine, the probe buttons' last results, and the work
// piece's centre and surface found from them.
#include "cncpageprobe.h"

#include <QVariantMap>
#include <cmath>

#include "cncpageparts.h"
#include "flupushbutton.h"
#include "flutext.h"
#include "laserdef.h"
#include "millcommandwindow.h"

// Each click remembers its button index and asks the mill command window for one probe. The
// position comes back later as a ProbeCoordInfo event and is stored under the index remembered
// then, so a result belongs to the button clicked last. Applying turns the stored points into work
// zeros and enables the matching move buttons. The other handlers pass settings straight on and do
// nothing without a command window.
CncPageProbe::CncPageProbe(const Controls& controls) : controls(controls)
{
    CncPage::subscribe(this, "ProbeCoordInfo", "onDeviceProbeCoordInfoEvent");
}

void CncPageProbe::onDeviceProbeCoordInfoEvent(QVariantMap data)
{
    setProbePosition(data.value(QStringLiteral("X")).toDouble(), data.value(QStringLiteral("Y")).toDouble(),
                     data.value(QStringLiteral("Z")).toDouble());
}

void CncPageProbe::probeClicked(int index)
{
    MillCommandWindow* w = MillCommandWindow::get();
    // Stored before the command goes out, so that a result arriving at once already finds its
    // slot.
    probeIndex = index;
    if (!w)
        return;
    // Each button probes towards the edge it points at.
    static constexpr void (MillCommandWindow::*commands[ProbePointCount])() = {
        &MillCommandWindow::onDeviceProbeXPlusClicked,  &MillCommandWindow::onDeviceProbeXMinusClicked,
        &MillCommandWindow::onDeviceProbeYMinusClicked, &MillCommandWindow::onDeviceProbeYPlusClicked,
        &MillCommandWindow::onDeviceProbeXMinusClicked, &MillCommandWindow::onDeviceProbeXPlusClicked,
        &MillCommandWindow::onDeviceProbeYPlusClicked,  &MillCommandWindow::onDeviceProbeYMinusClicked,
        &MillCommandWindow::onDeviceProbeZPlusClicked,
    };
    (w->*commands[index])();
}

// The index is cast straight to ProbeSpeed, so the choices must be ordered as that enum's values.
void CncPageProbe::speedChanged(int index)
{
    if (MillCommandWindow* w = MillCommandWindow::get())
        w->onDeviceProbeSpeedChanged(static_cast<LaserDef::ProbeSpeed>(index));
}

void CncPageProbe::distanceChanged(double value)
{
    if (MillCommandWindow* w = MillCommandWindow::get())
        w->onDeviceProbeStepChanged(value);
}

void CncPageProbe::safeHeightChanged(double value)
{
    if (MillCommandWindow* w = MillCommandWindow::get())
        w->onDeviceProbeSafeHeightChanged(value);
}

void CncPageProbe::setProbePosition(double x, double y, double z)
{
    if (probeIndex < 0 || probeIndex >= ProbePointCount)
        return;
    probePoints[probeIndex] = QVector3D(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
    // The Z probe, index 8, has no label among the eight results; its height appears only when the
    // results are applied.
    if (probeIndex < ZProbeIndex)
        controls.results[probeIndex]->setText(CncPage::probeText(x, y));
}

void CncPageProbe::applyClicked()
{
    const double none = CncPage::NoReading;
    const auto& p = probePoints;
    // An axis needs both of its opposite points: X at 10 and 50 gives 30, while one point alone
    // gives the no-reading value, which the isnan checks below depend on.
    const double cx = p[0] && p[1] ? (p[0]->x() + p[1]->x()) * 0.5 : none;
    const double cy = p[2] && p[3] ? (p[2]->y() + p[3]->y()) * 0.5 : none;
    const double z = p[ZProbeIndex] ? p[ZProbeIndex]->z() : none;
    controls.centre[0]->setText(CncPage::reading("X", " ", cx));
    controls.centre[1]->setText(CncPage::reading("Y", " ", cy));
    controls.centre[2]->setText(CncPage::reading("Z", " ", z));
    MillCommandWindow* w = MillCommandWindow::get();
    const auto enable = [](FluPushButton* button) {
        button->setEnabled(true);
        button->applyStyleSheet();
    };
    if (!std::isnan(cx)) {
        enable(controls.centerX);
        if (w)
            w->onDeviceZeroXClicked(cx);
    }
    // X and Y are zeroed independently, but the combined move is enabled only here, once both
    // centres are known.
    if (!std::isnan(cy)) {
        enable(controls.centerY);
        if (w)
            w->onDeviceZeroYClicked(cy);
        if (!std::isnan(cx))
            enable(controls.centerXY);
    }
    // The order matters: the probed height must define the Z zero before the move to the Z origin
    // is asked for, and the last zeroing follows that move.
    if (!std::isnan(z) && w) {
        w->onDeviceZeroZClicked(z);
        w->onDeviceMoveOriginZClicked();
        w->onDeviceZeroZClicked();
    }
}
