// The CNC job page's machine controls: the spindle, the Home, Reset, Unlock, Hold, Frame, Change Tool and zero
// buttons and the moves to the material and the tool, and the machine's position, state and spindle as it reports
// them.
#include "maincncworkflow.h"

#include <QIntValidator>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <memory>
#include <utility>

#include "cncpageparts.h"
#include "devicelistwindow.h"
#include "dlgchangetool.h"
#include "flugridlayout.h"
#include "fluhboxlayout.h"
#include "flulineedit.h"
#include "flupushbutton.h"
#include "fluscale.h"
#include "fluslider.h"
#include "flutext.h"
#include "flutoolbutton.h"
#include "fluvboxlayout.h"
#include "laserdef.h"
#include "laserdevice.h"
#include "laserdevicesettings.h"
#include "lc_device.h"
#include "machinecommandwindow.h"
#include "machinemodel.h"
#include "machinemodewindow.h"
#include "machinereadoutfeed.h"
#include "machinerules.h"
#include "maincncworkflowprivate.h"
#include "millcommandwindow.h"
#include "pagelayout.h"
#include "viewwindow.h"

namespace {
// The spacing of the control pages' button grids.
constexpr int kPageButtonSpacing = 8;
// The mill goes straight to its spindle: it asks nothing.
constexpr int kPageMillTool = 1;
} // namespace

// A bold caption over the Home, Reset and Unlock buttons of a control page; the grid takes more rows below.
std::pair<FluVBoxLayout*, FluGridLayout*> MainCNCWorkflowPrivate::buildControlGroup(QWidget* owner, int page)
{
    auto* group = pageVbox(nullptr, 16);
    controlCaptions[page] = pageBoldText(owner);
    group->addWidget(controlCaptions[page]);
    auto* buttons = pageGrid(8);
    homeButtons[page] = CncPage::controlButton(owner);
    resetButtons[page] = CncPage::controlButton(owner);
    unlockButtons[page] = CncPage::controlButton(owner);
    buttons->addWidget(homeButtons[page], 0, 0);
    buttons->addWidget(resetButtons[page], 0, 1);
    buttons->addWidget(unlockButtons[page], 0, 2);
    group->addLayout(buttons);
    return std::make_pair(group, buttons);
}

// Control page 0, Main: the spindle, the machine's buttons and the moves to the material, the tool and the zero.
QWidget* MainCNCWorkflowPrivate::buildMainControls()
{
    auto* mainPage = new QWidget(controlStack);
    auto* mainColumn = pageVbox(mainPage, 24);
    auto* spindleColumn = pageVbox(nullptr, 0);
    spindleCaption = pageBoldText(mainPage);
    speedCaption = new FluText(mainPage);
    spindleSlider = new FluSlider(Qt::Horizontal, mainPage);
    spindleSlider->setRange(0, 100);
    spindleSlider->setValue(100);
    spindleEdit = new FluLineEdit(mainPage);
    FluScale::setFixedSize(spindleEdit, FluScale::scaled(54), FluScale::scaled(32));
    spindleEdit->setText(QStringLiteral("100%"));
    spindleEdit->setValidator(new QIntValidator(spindleEdit));
    spindleToggle = CncPage::iconButton(mainPage, 48, FluToolButtonType::BorderButton);
    spindleToggle->setIcon(FluIconType::Spindle);
    spindleToggle->setIconSize(40);
    spindleToggle->setCheckable(true);
    auto* spindleRow = pageHbox(8);
    spindleRow->addWidget(spindleSlider);
    spindleRow->addWidget(spindleEdit);
    spindleRow->addWidget(spindleToggle);
    spindleColumn->addWidget(spindleCaption);
    spindleColumn->addSpacing(FluScale::scaled(20));
    spindleColumn->addWidget(speedCaption);
    spindleColumn->addLayout(spindleRow);
    mainColumn->addLayout(spindleColumn);

    auto [mainControl, mainButtons] = buildControlGroup(mainPage, 0);
    holdButton = new FluToolButton(mainPage);
    FluScale::setFixedHeight(holdButton, 32);
    holdButton->setToolButtonStyle(Qt::ToolButtonTextOnly);
    holdButton->setButtonType(FluToolButtonType::BorderButton);
    holdButton->setCheckable(true);
    // A tool button keeps its own width: it takes the width of a column of the panel's three.
    FluScale::setFixedWidth(holdButton, (CncPage::PanelWidth - 2 * kPageButtonSpacing) / 3);
    frameButton = CncPage::controlButton(mainPage);
    changeToolButton = CncPage::controlButton(mainPage);
    zeroXYButton = CncPage::controlButton(mainPage);
    zeroZButton = CncPage::controlButton(mainPage);
    sendFileButton = CncPage::controlButton(mainPage);
    mainButtons->addWidget(holdButton, 1, 0);
    mainButtons->addWidget(frameButton, 1, 1);
    mainButtons->addWidget(changeToolButton, 1, 2);
    mainButtons->addWidget(zeroXYButton, 2, 0);
    mainButtons->addWidget(zeroZButton, 2, 1);
    mainButtons->addWidget(sendFileButton, 2, 2);
    mainColumn->addLayout(mainControl);
    mainColumn->addLayout(
        CncPage::captionedRow(mainPage, gotoCaptions[0], {&materialButton, &toolButton, &xyZeroButton}, 0));
    return mainPage;
}

void MainCNCWorkflowPrivate::showPosition(const MachinePosition& position)
{
    // The rotary axis turns in degrees: no length unit applies to it.
    const double mmPerUnit = ViewWindow::installedMmPerUnit();
    for (int axis = 0; axis < 4; ++axis)
        machineValues[axis]->setText(QString::asprintf("%.3f", position.shownMachine(axis, mmPerUnit)));
    for (int axis = 0; axis < 4; ++axis)
        workValues[axis]->setText(QString::asprintf("%.3f", position.shownWork(axis, mmPerUnit)));
    const auto& m = position.machine;
    const auto& o = position.offset;
    q_ptr->setPositions(QVector3D(static_cast<float>(m[0]), static_cast<float>(m[1]), static_cast<float>(m[2])),
                        QVector3D(static_cast<float>(o[0]), static_cast<float>(o[1]), static_cast<float>(o[2])));
}

void MainCNCWorkflowPrivate::showStatus(const MachineStatus& status)
{
    // 0 and states outside the list keep the last word.
    if (!status.connected || MachineStatus::isKnownState(status.state))
        statusText->setText(status.text());
}

void MainCNCWorkflowPrivate::showSpindleSwitch(bool on)
{
    const QSignalBlocker block(spindleToggle);
    spindleToggle->setChecked(on);
    // The button stores its state only: it looks switched on once its sheet is made again.
    spindleToggle->applyStyleSheet();
}

void MainCNCWorkflow::setMachineState(int state)
{
    MachineStatus status = MachineReadoutFeed::status();
    status.state = state;
    d->showStatus(status);
    if (state == LaserDef::IDLE && framing)
        framing = false;
}

int MainCNCWorkflow::spindleSpeedFor(int percent) const
{
    const DeviceListWindow* list = DeviceListWindow::get();
    const MachineModeWindow* modeWindow = MachineModeWindow::get();
    const std::shared_ptr<LaserDevice> device = list ? list->getCurrentDevice() : nullptr;
    if (!device || !modeWindow)
        return -1;
    const LaserDeviceSettings settings = device->getDeviceSettings();
    const QList<LaserDeviceMode> modes = settings.getDeviceModes();
    const int mode = modeWindow->getDeviceCurrentMode();
    if (mode < 0 || mode >= modes.size())
        return -1;
    // The machine's S scale, once taken for the device, holds in every mode, and full power is never above what the
    // machine takes.
    const int scale =
        MachineRules::acceptedScale(settings.sScaleOf(modes.at(mode)), LC_Device::machine().machineSScale);
    return static_cast<int>(percent / 100.0 * scale);
}

void MainCNCWorkflow::onSliderSpindleSpeedValueChanged(int value)
{
    d->spindleEdit->setText(QString::asprintf("%d%%", value));
    const int speed = spindleSpeedFor(value);
    MillCommandWindow* w = MillCommandWindow::get();
    if (speed >= 0 && w)
        w->onDeviceSpindleSpeedChanged(speed);
}

void MainCNCWorkflow::onEdtSpindleSpeedEditFinished(const QString& entered)
{
    QString number = entered;
    if (number.endsWith(QLatin1Char('%')))
        number.chop(1);
    bool ok = false;
    const int value = number.toInt(&ok, 10);
    if (ok)
        d->spindleSlider->setValue(value);
}

void MainCNCWorkflow::onBtnSpindleSpeedToggled(bool checked)
{
    MachineCommandWindow* w = MachineCommandWindow::get();
    if (!w)
        return;
    if (checked) {
        const int speed = spindleSpeedFor(d->spindleSlider->value());
        MillCommandWindow* mill = MillCommandWindow::get();
        if (speed >= 0 && mill)
            mill->onDeviceSpindleSpeedChanged(speed);
    }
    w->onDeviceSpindleStateChanged(checked);
}

void MainCNCWorkflow::onBtnFrameClicked()
{
    framing = true;
    if (MillCommandWindow* w = MillCommandWindow::get())
        w->onDeviceFrameWorkBoxClicked(minimum.x(), minimum.y(), maximum.x(), maximum.y());
}

void MainCNCWorkflow::onBtnPositionMaterialClicked()
{
    if (MillCommandWindow* w = MillCommandWindow::get())
        w->onDeviceMovePositionClicked(0, 0);
}

void MainCNCWorkflow::onBtnPositionToolClicked()
{
    const DeviceListWindow* list = DeviceListWindow::get();
    MillCommandWindow* w = MillCommandWindow::get();
    const std::shared_ptr<LaserDevice> device = list ? list->getCurrentDevice() : nullptr;
    if (device && w)
        w->onDeviceMovePositionClicked(device->getXAxisStroke() * 0.5, 0);
}

void MainCNCWorkflow::onBtnChangeToolClicked()
{
    const DeviceListWindow* list = DeviceListWindow::get();
    const std::shared_ptr<LaserDevice> device = list ? list->getCurrentDevice() : nullptr;
    if (!device)
        return;
    if (MachineModel::of(*device).isMill) {
        if (MillCommandWindow* w = MillCommandWindow::get())
            w->onDeviceChangeToolClicked(kPageMillTool);
        return;
    }
    DlgChangeTool dialog(this);
    dialog.exec();
}
