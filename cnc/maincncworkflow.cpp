// The CNC job page itself: made of its look and its parts (program, job, machine, probe), its read-out feed and
// buttons wired to them, the 3D view's presets, and what showing and hiding it changes.
#include "maincncworkflow.h"

#include <QDoubleSpinBox>
#include <QSlider>
#include <QStackedWidget>
#include <memory>

#include "cncwindowcommands.h"
#include "devicelistwindow.h"
#include "dlggcodetable.h"
#include "flucombobox.h"
#include "fludoublespinbox.h"
#include "flulineedit.h"
#include "flupushbutton.h"
#include "fluslider.h"
#include "flutabbar.h"
#include "flutoolbutton.h"
#include "formfollow.h"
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

// Assembles the page from a form and four parts, program, job, machine and probe, and leaves the
// work to them. News of the machine comes in through one feed and is spread over the machine, job
// and program parts; clicks and edits go from the form's widgets to a part or straight to a
// command of the main window; the parts tell one another by signals wired here. The parts have to
// be built before anything is connected, and the first display comes last. Showing and hiding the
// page switch the 3D view's repainting and refresh what may have become stale.
MainCNCWorkflow::MainCNCWorkflow(QWidget* parent) : QWidget(parent), d(std::make_unique<MainCNCWorkflowPrivate>())
{
    FormFollow::follow(d.get(), this);
    d->setupUi(this);
    MainCNCWorkflowPrivate* f = d.get();
    // The program first: its drawer is made after the page's children, so that it is deleted after the view.
    program = std::make_unique<CncPageProgram>(this, f->view, f->originPreview);
    // The job and the machine are both handed *program, so the program must already exist; the
    // probe works on the form's controls alone.
    job = std::make_unique<CncPageJob>(
        this, CncPageJob::Controls{f->startButton, f->sendFileButton, f->drawingButton, f->progressBar, f->view},
        *program);
    machine = std::make_unique<CncPageMachine>(this,
                                               CncPageMachine::Controls{f->statusText, f->workValues, f->machineValues,
                                                                        f->spindleSlider, f->spindleEdit,
                                                                        f->spindleToggle, f->holdButton},
                                               *program);
    probe = std::make_unique<CncPageProbe>(
        CncPageProbe::Controls{f->probeLabels, f->centreValues, f->centerXButton, f->centerYButton, f->centerXYButton});
    // Both calls connect to the raw pointers of the parts. With one of them still null Qt would
    // refuse the connection and only print a warning.
    hearTheMachine();
    createConnections();
    // The signals just connected tell of later changes only, so the present status and the Start
    // button's text are put in once by hand.
    machine->showStatus(MachineReadoutFeed::status());
    job->showJobStep();
}

// The body runs while the members still exist. After it they go in reverse order of declaration,
// the probe, machine, job and program and then the form, and only then does the QWidget base
// delete the children that are left, the feed among them.
MainCNCWorkflow::~MainCNCWorkflow()
{
    // The view must not draw what is being freed.
    d->view->setUpdatesEnabled(false);
}

// Meant to run once, from the constructor: a second call would add a second feed, and each change
// would then be handled twice.
void MainCNCWorkflow::hearTheMachine()
{
    feed = new MachineReadoutFeed(this);
    connect(feed, &MachineReadoutFeed::positionChanged, machine.get(), &CncPageMachine::showPosition);
    connect(feed, &MachineReadoutFeed::machineStateChanged, machine.get(), &CncPageMachine::setMachineState);
    // statusChanged has three receivers in this method. Within one thread Qt calls them in the
    // order they were connected: the status display, the Start button, then the drawing's job.
    connect(feed, &MachineReadoutFeed::statusChanged, machine.get(), &CncPageMachine::showStatus);
    // Start names what its next click does as the controller's job phase says.
    connect(feed, &MachineReadoutFeed::statusChanged, job.get(), &CncPageJob::showJobStep);
    connect(feed, &MachineReadoutFeed::holdReleased, machine.get(), &CncPageMachine::showHoldReleased);
    connect(feed, &MachineReadoutFeed::progressChanged, job.get(), &CncPageJob::showProgress);
    connect(feed, &MachineReadoutFeed::jobStarted, job.get(), &CncPageJob::jobStarted);
    connect(feed, &MachineReadoutFeed::jobEnded, job.get(), &CncPageJob::endJob);
    connect(feed, &MachineReadoutFeed::spindleSwitched, machine.get(), &CncPageMachine::showSpindleSwitch);
    connect(feed, &MachineReadoutFeed::spindleSpeedTold, machine.get(), &CncPageMachine::showSpindleSpeed);
    // Connected ahead of showDrawingJob, so on new settings the loaded program follows them first
    // and the drawing's job comes after it.
    connect(feed, &MachineReadoutFeed::machineSettingsChanged, program.get(), &CncPageProgram::followJobSettings);
    // The drawing's job is written with the machine's settings: another machine, or its settings read, write it anew.
    connect(feed, &MachineReadoutFeed::machineSettingsChanged, program.get(), &CncPageProgram::showDrawingJob);
    connect(feed, &MachineReadoutFeed::statusChanged, program.get(), &CncPageProgram::showDrawingJob);
}

// Wires the parts to one another first, then the form's widgets. A widget's signal goes to the
// part that owns the matter, while the buttons given to CncWindowCommands name a main window
// command instead and pass the parts by.
void MainCNCWorkflow::createConnections()
{
    MainCNCWorkflowPrivate* f = d.get();
    CncPageProgram* p = program.get();
    CncPageJob* j = job.get();
    CncPageMachine* m = machine.get();
    CncPageProbe* probing = probe.get();
    // The status and the Start button's text depend on the current state, so after a change of
    // language they are made again from it.
    connect(f, &MainCNCWorkflowPrivate::retranslated, this, [this] {
        machine->showStatus(MachineReadoutFeed::status());
        job->showJobStep();
    });
    connect(p, &CncPageProgram::programChanged, j, &CncPageJob::updateJobButtons);
    connect(p, &CncPageProgram::drawingJobChanged, j, &CncPageJob::updateJobButtons);
    // The feed's positions are connected to the machine part only; the program hears of the head
    // through this signal.
    connect(m, &CncPageMachine::headMoved, p, &CncPageProgram::showHead);
    connect(j, &CncPageJob::startAsked, p, &CncPageProgram::askToStart);
    connect(j, &CncPageJob::machiningBegan, p, &CncPageProgram::beginMachining);
    connect(j, &CncPageJob::machiningCompleted, p, &CncPageProgram::completeMachining);
    connect(j, &CncPageJob::jobEnded, p, &CncPageProgram::endJob);
    connect(j, &CncPageJob::uploadAsked, p, &CncPageProgram::askToUpload);
    connect(j, &CncPageJob::uploadEnded, p, &CncPageProgram::endUpload);
    // A signal connected to a signal: the page does nothing itself on Back and Console but passes
    // the click on to its listeners.
    connect(f->backButton, &FluPushButton::clicked, this, &MainCNCWorkflow::buttonBackClicked);
    connect(f->consoleButton, &FluPushButton::clicked, this, &MainCNCWorkflow::buttonConsoleClicked);
    connect(f->startButton, &FluPushButton::clicked, j, &CncPageJob::startClicked);
    connect(f->stopButton, &FluPushButton::clicked, j, &CncPageJob::stopClicked);
    connect(f->fileButton, &FluPushButton::clicked, p, &CncPageProgram::chooseFile);
    connect(f->drawingButton, &FluPushButton::clicked, p, &CncPageProgram::useDrawing);
    connect(f->gcodeButton, &FluPushButton::clicked, p, &CncPageProgram::showTable);
    connect(f->controlTabs, &FluTabBar::currentChanged, f, &MainCNCWorkflowPrivate::showControlPage);
    connect(f->previewTabs, &FluTabBar::currentChanged, f, &MainCNCWorkflowPrivate::showPreview);
    connect(f->spindleSlider, &QSlider::valueChanged, m, &CncPageMachine::spindleSpeedChanged);
    connect(f->spindleEdit, &FluLineEdit::editFinished, m, &CncPageMachine::spindleSpeedEntered);
    connect(f->spindleToggle, &FluToolButton::toggled, m, &CncPageMachine::spindleToggled);
    // Home, reset and unlock exist twice in the form, and both copies must be bound to the same
    // command.
    for (int page = 0; page < 2; ++page) {
        CncWindowCommands::bind(f->homeButtons[page], this, &MachineCommandWindow::onDeviceHomeClicked);
        CncWindowCommands::bind(f->resetButtons[page], this, &MachineCommandWindow::onDeviceResetClicked);
        CncWindowCommands::bind(f->unlockButtons[page], this, &MachineCommandWindow::onDeviceUnlockClicked);
    }
    CncWindowCommands::bindHold(f->holdButton, this);
    connect(f->frameButton, &FluPushButton::clicked, m, &CncPageMachine::frameClicked);
    CncWindowCommands::bind(f->zeroXYButton, this, &MillCommandWindow::onDeviceZeroXYClicked);
    CncWindowCommands::bind(f->zeroZButton, this, &MillCommandWindow::onDeviceZeroZClicked);
    CncWindowCommands::bind(f->xyZeroButton, this, &MillCommandWindow::onDeviceMoveOriginClicked);
    CncWindowCommands::bind(f->centerXButton, this, &MillCommandWindow::onDeviceMoveOriginXClicked);
    CncWindowCommands::bind(f->centerYButton, this, &MillCommandWindow::onDeviceMoveOriginYClicked);
    // Shares its command with xyZeroButton, so a change to onDeviceMoveOriginClicked reaches both
    // buttons.
    CncWindowCommands::bind(f->centerXYButton, this, &MillCommandWindow::onDeviceMoveOriginClicked);
    // The probe buttons end in one method that tells them apart by number. The index is captured
    // by value because the loop variable is gone by the time of a click; the Z probe below passes
    // ZProbeIndex in its place.
    for (int i = 0; i < 8; ++i)
        connect(f->probeButtons[i], &FluToolButton::clicked, probing, [probing, i] { probing->probeClicked(i); });
    connect(f->zProbeButton, &FluToolButton::clicked, probing, [probing] { probing->probeClicked(ZProbeIndex); });
    connect(f->changeToolButton, &FluPushButton::clicked, m, &CncPageMachine::changeToolClicked);
    connect(f->materialButton, &FluPushButton::clicked, m, &CncPageMachine::moveToMaterial);
    connect(f->toolButton, &FluPushButton::clicked, m, &CncPageMachine::moveToTool);
    connect(f->applyButton, &FluPushButton::clicked, probing, &CncPageProbe::applyClicked);
    connect(f->sendFileButton, &FluPushButton::clicked, j, &CncPageJob::sendFileClicked);
    // qOverload picks the signal that carries a double: Qt 5 has a second valueChanged with a
    // QString, which makes the bare member pointer ambiguous.
    connect(f->probeDistanceSpin, qOverload<double>(&QDoubleSpinBox::valueChanged), probing,
            &CncPageProbe::distanceChanged);
    connect(f->safeHeightSpin, qOverload<double>(&QDoubleSpinBox::valueChanged), probing,
            &CncPageProbe::safeHeightChanged);
    connect(f->probeSpeedCombo, &FluComboBox::indexChanged, probing, &CncPageProbe::speedChanged);
    GCodeViewButtons::connect(f->viewButtons, f->view);
}

void MainCNCWorkflow::onTabPreviewCurrentChanged(int index) { d->showPreview(index); }

void MainCNCWorkflow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The drawing may have changed while the page was away.
    program->showDrawingJob();
    // Index 0 is the origin preview, which is filled from the device below. On another index the
    // 3D view gets back the repainting that hideEvent() took from it.
    if (d->previewStack->currentIndex() != 0) {
        d->view->setUpdatesEnabled(true);
    } else {
        // Without a device window an empty list stands in, so that case and a window with no
        // devices end in the same test.
        const DeviceListWindow* w = DeviceListWindow::get();
        const QList<std::shared_ptr<LaserDevice>> devices =
            w ? w->getDeviceList() : QList<std::shared_ptr<LaserDevice>>();
        if (devices.isEmpty())
            return;
        // The first device in the list gives the preview its origin, strokes and axis directions.
        // The local list shares ownership of it, which keeps the reference valid to the end of
        // this block.
        const LaserDevice& device = *devices.first();
        OriginPreview* preview = d->originPreview;
        preview->setOrigin(device.getLaserOrigin());
        preview->setXAxisStroke(device.getXAxisStroke());
        preview->setYAxisStroke(device.getYAxisStroke());
        preview->setReverseXAxis(device.getReverseXAxis());
        preview->setReverseYAxis(device.getReverseYAxis());
        // Kept after the five setters, so that the rectangle is not worked out from the values of
        // an earlier showing; the program's extent is shown after it.
        preview->calculatePreviewRect();
        program->showExtent();
    }
    d->jog->setJogSpeedSec(ViewWindow::installedCncFeedSec());
}

// The counterpart of showEvent(): a 3D view that nobody sees is not repainted until the page comes
// back.
void MainCNCWorkflow::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (d->previewStack->currentIndex() == 1)
        d->view->setUpdatesEnabled(false);
    // Hidden by a call of its own, so that the table does not stay open once its page is gone.
    program->tableDialog()->hide();
}
