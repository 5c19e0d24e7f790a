// The CNC job page itself: made with its read-out feed, event-bus subscriptions, 3D view and timers, its buttons
// wired to their rooms (look, machine, probe, job and program, each in its own maincncworkflow_*.cpp), its tabs, the
// 3D view's presets, and what showing and hiding it changes.
#include "maincncworkflow.h"

#include <QColor>
#include <QDoubleSpinBox>
#include <QSlider>
#include <QStackedWidget>
#include <QTableView>
#include <cstddef>
#include <memory>
#include <utility>

#include "cncwindowcommands.h"
#include "devicelistwindow.h"
#include "dlggcodetable.h"
#include "flucombobox.h"
#include "fludoublespinbox.h"
#include "fluevent.h"
#include "flulineedit.h"
#include "flupushbutton.h"
#include "fluslider.h"
#include "flutabbar.h"
#include "flutoolbutton.h"
#include "formfollow.h"
#include "gcodedrawer.h"
#include "gcodeviewbuttons.h"
#include "glgcodewidget.h"
#include "jogwidget.h"
#include "laserdevice.h"
#include "machinecommandwindow.h"
#include "machinereadoutfeed.h"
#include "maincncworkflowprivate.h"
#include "millcommandwindow.h"
#include "originpreview.h"
#include "viewwindow.h"

namespace {
constexpr int kPageToolAnimationMs = 25;
} // namespace

MainCNCWorkflow::MainCNCWorkflow(QWidget* parent) : QWidget(parent), d(std::make_unique<MainCNCWorkflowPrivate>(this))
{
    FormFollow::follow(d.get(), this);
    d->setupUi(this);
    d->feed = new MachineReadoutFeed(d.get());
    connect(d->feed, &MachineReadoutFeed::positionChanged, d.get(), &MainCNCWorkflowPrivate::showPosition);
    connect(d->feed, &MachineReadoutFeed::machineStateChanged, this, &MainCNCWorkflow::setMachineState);
    connect(d->feed, &MachineReadoutFeed::statusChanged, d.get(), &MainCNCWorkflowPrivate::showStatus);
    // Start names what its next click does as the controller's job phase says.
    connect(d->feed, &MachineReadoutFeed::statusChanged, this, &MainCNCWorkflow::showJobStep);
    connect(d->feed, &MachineReadoutFeed::holdReleased, d.get(),
            [this] { CncWindowCommands::showHoldReleased(d->holdButton); });
    connect(d->feed, &MachineReadoutFeed::progressChanged, d.get(), &MainCNCWorkflowPrivate::showProgress);
    connect(d->feed, &MachineReadoutFeed::jobStarted, this, &MainCNCWorkflow::jobStarted);
    connect(d->feed, &MachineReadoutFeed::jobEnded, d.get(), &MainCNCWorkflowPrivate::endJob);
    connect(d->feed, &MachineReadoutFeed::spindleSwitched, d.get(), &MainCNCWorkflowPrivate::showSpindleSwitch);
    connect(d->feed, &MachineReadoutFeed::machineSettingsChanged, this, &MainCNCWorkflow::followJobSettings);
    const std::pair<const char*, const char*> subscriptions[] = {
        {"ProbeCoordInfo", "onDeviceProbeCoordInfoEvent"},
        {"SendFileCountInfo", "onDeviceSendFileInfoEvent"},
        {"SendFileEndInfo", "onDeviceSendFileEndInfoEvent"},
        {"TableDataInfo", "onDeviceTableDataInfoEvent"},
    };
    for (std::size_t i = 0; i < d->events.size(); ++i) {
        d->events[i] =
            new FluEvent(QLatin1String(subscriptions[i].first), QLatin1String(subscriptions[i].second), d.get());
        d->events[i]->registerAndInit();
    }
    table = new DlgGCodeTable(this);
    table->hide();

    GLGCodeWidget* view = d->view;
    view->setFps(60);
    view->setColorBackground(QColor(255, 255, 255));
    view->setColorText(QColor(0, 0, 0));
    view->setAntialiasing(true);
    GCodeDrawer& drawer = program.makeDrawer(this);
    drawer.setColorNormal(QColor(0, 0, 0));
    drawer.setColorDrawn(QColor(217, 217, 217));
    drawer.setColorHighlight(QColor(145, 130, 230));
    drawer.setColorZMovement(QColor(255, 0, 0));
    drawer.setColorStart(QColor(255, 0, 0));
    drawer.setColorEnd(QColor(0, 255, 0));
    program.tool.setColor(QColor(255, 153, 0));
    program.addTo(*view);
    view->fitDrawable(nullptr);
    timerToolAnimation.setInterval(kPageToolAnimationMs);
    timerElapsed.setInterval(ElapsedTickMs);
    replyTick.setSingleShot(true);
    replyTick.setInterval(ReplyTickMs);
    connect(&replyTick, &QTimer::timeout, this, &MainCNCWorkflow::flushReplies);
    createConnections();
    updateJobButtons();
}

MainCNCWorkflow::~MainCNCWorkflow()
{
    // The view must not outlive the model it shows, nor draw what is being freed.
    table->getTableView()->setModel(nullptr);
    d->view->setUpdatesEnabled(false);
}

void MainCNCWorkflow::createConnections()
{
    MainCNCWorkflowPrivate* f = d.get();
    connect(f->backButton, &FluPushButton::clicked, this, &MainCNCWorkflow::buttonBackClicked);
    connect(f->consoleButton, &FluPushButton::clicked, this, &MainCNCWorkflow::buttonConsoleClicked);
    connect(f->startButton, &FluPushButton::clicked, this, &MainCNCWorkflow::onBtnProduceStartClicked);
    connect(f->stopButton, &FluPushButton::clicked, this, &MainCNCWorkflow::onBtnProduceStopClicked);
    connect(f->fileButton, &FluPushButton::clicked, this, &MainCNCWorkflow::onBtnFileClicked);
    connect(f->drawingButton, &FluPushButton::clicked, this, &MainCNCWorkflow::onBtnDrawingClicked);
    connect(f->gcodeButton, &FluPushButton::clicked, this, &MainCNCWorkflow::onBtnGCodeClicked);
    connect(f->controlTabs, &FluTabBar::currentChanged, this, &MainCNCWorkflow::onTabControlCurrentChanged);
    connect(f->previewTabs, &FluTabBar::currentChanged, this, &MainCNCWorkflow::onTabPreviewCurrentChanged);
    connect(f->spindleSlider, &QSlider::valueChanged, this, &MainCNCWorkflow::onSliderSpindleSpeedValueChanged);
    connect(f->spindleEdit, &FluLineEdit::editFinished, this, &MainCNCWorkflow::onEdtSpindleSpeedEditFinished);
    connect(f->spindleToggle, &FluToolButton::toggled, this, &MainCNCWorkflow::onBtnSpindleSpeedToggled);
    for (int page = 0; page < 2; ++page) {
        CncWindowCommands::bind(f->homeButtons[page], this, &MachineCommandWindow::onDeviceHomeClicked);
        CncWindowCommands::bind(f->resetButtons[page], this, &MachineCommandWindow::onDeviceResetClicked);
        CncWindowCommands::bind(f->unlockButtons[page], this, &MachineCommandWindow::onDeviceUnlockClicked);
    }
    CncWindowCommands::bindHold(f->holdButton, this);
    connect(f->frameButton, &FluPushButton::clicked, this, &MainCNCWorkflow::onBtnFrameClicked);
    CncWindowCommands::bind(f->zeroXYButton, this, &MillCommandWindow::onDeviceZeroXYClicked);
    CncWindowCommands::bind(f->zeroZButton, this, &MillCommandWindow::onDeviceZeroZClicked);
    CncWindowCommands::bind(f->xyZeroButton, this, &MillCommandWindow::onDeviceMoveOriginClicked);
    CncWindowCommands::bind(f->centerXButton, this, &MillCommandWindow::onDeviceMoveOriginXClicked);
    CncWindowCommands::bind(f->centerYButton, this, &MillCommandWindow::onDeviceMoveOriginYClicked);
    CncWindowCommands::bind(f->centerXYButton, this, &MillCommandWindow::onDeviceMoveOriginClicked);
    for (int i = 0; i < 8; ++i)
        connect(f->probeButtons[i], &FluToolButton::clicked, this, [this, i] { onBtnProbeClicked(i); });
    connect(f->zProbeButton, &FluToolButton::clicked, this, [this] { onBtnProbeClicked(ZProbeIndex); });
    connect(f->changeToolButton, &FluPushButton::clicked, this, &MainCNCWorkflow::onBtnChangeToolClicked);
    connect(f->materialButton, &FluPushButton::clicked, this, &MainCNCWorkflow::onBtnPositionMaterialClicked);
    connect(f->toolButton, &FluPushButton::clicked, this, &MainCNCWorkflow::onBtnPositionToolClicked);
    connect(f->applyButton, &FluPushButton::clicked, this, &MainCNCWorkflow::onBtnCalculateProbeClicked);
    connect(f->sendFileButton, &FluPushButton::clicked, this, &MainCNCWorkflow::onBtnSendFileClicked);
    connect(f->probeDistanceSpin, qOverload<double>(&QDoubleSpinBox::valueChanged), this,
            &MainCNCWorkflow::onSpinProbeDistanceValueChanged);
    connect(f->safeHeightSpin, qOverload<double>(&QDoubleSpinBox::valueChanged), this,
            &MainCNCWorkflow::onSpinProbeSafeHeightValueChanged);
    connect(f->probeSpeedCombo, &FluComboBox::indexChanged, this, &MainCNCWorkflow::onCmbProbeSpeedIndexChanged);
    GCodeViewButtons::connect(f->viewButtons, f->view);
    connect(&timerToolAnimation, &QTimer::timeout, this, &MainCNCWorkflow::onTimerToolAnimationTimeout);
    connect(&timerElapsed, &QTimer::timeout, this, &MainCNCWorkflow::onTimerElapsedTimeout);
}

void MainCNCWorkflow::onTabControlCurrentChanged(int index)
{
    d->controlStack->setCurrentIndex(index);
    if (index != 0) {
        d->previewTabs->hide();
        d->viewPanel->hide();
        d->centrePanel->show();
        d->previewStack->setCurrentIndex(d->previewStack->count() - 1);
    } else {
        d->previewTabs->show();
        d->viewPanel->setVisible(previewIndex == 1);
        d->centrePanel->hide();
        d->previewStack->setCurrentIndex(previewIndex);
    }
}

void MainCNCWorkflow::onTabPreviewCurrentChanged(int index)
{
    d->previewStack->setCurrentIndex(index);
    d->viewPanel->setVisible(index != 0);
    d->view->setUpdatesEnabled(index != 0);
    previewIndex = index;
}


void MainCNCWorkflow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (d->previewStack->currentIndex() != 0) {
        d->view->setUpdatesEnabled(true);
    } else {
        const DeviceListWindow* w = DeviceListWindow::get();
        const QList<std::shared_ptr<LaserDevice>> devices =
            w ? w->getDeviceList() : QList<std::shared_ptr<LaserDevice>>();
        if (devices.isEmpty())
            return;
        const LaserDevice& device = *devices.first();
        OriginPreview* preview = d->originPreview;
        preview->setOrigin(device.getLaserOrigin());
        preview->setXAxisStroke(device.getXAxisStroke());
        preview->setYAxisStroke(device.getYAxisStroke());
        preview->setReverseXAxis(device.getReverseXAxis());
        preview->setReverseYAxis(device.getReverseYAxis());
        preview->calculatePreviewRect();
        showJobExtent();
    }
    d->jog->setJogSpeedSec(ViewWindow::installedCncFeedSec());
}

void MainCNCWorkflow::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (d->previewStack->currentIndex() == 1)
        d->view->setUpdatesEnabled(false);
    table->hide();
}
