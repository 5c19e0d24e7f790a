// The G-code visualizer window: its widgets and look, loading and highlighting, run control and status.
#include "dlggcodevisualizer.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <limits>

#include "cncwindowcommands.h"
#include "dialogbody.h"
#include "dlggcodeproducesettings.h"
#include "filedialogs.h"
#include "glsupport.h"
#include "pagelayout.h"
#include "fluscale.h"
#include "flugridlayout.h"
#include "fluhboxlayout.h"
#include "flulineedit.h"
#include "fluprogressbar.h"
#include "flupushbutton.h"
#include "flutext.h"
#include "flutoolbutton.h"
#include "fluvboxlayout.h"
#include "formfollow.h"
#include "gcodedrawer.h"
#include "gcodeviewbuttons.h"
#include "glgcodewidget.h"
#include "jobtimetext.h"
#include "machinecommandwindow.h"
#include "machinereadoutfeed.h"
#include "machinereadoutfeed.h"
#include "dlggcodevisualizerprivate.h"

namespace {
// Builds the G-code visualizer window, loads programs into its table and 3D view, runs them as
// jobs and shows the machine's state. The dialog's program member holds the loaded file, its
// parse, drawer, estimate and job state, and the dialog works through it. A MachineReadoutFeed
// brings positions, progress and the start and end of jobs. Start merely asks for a job and
// disables its button; jobStarted enables it and starts the clock, and produceFinish, reached from
// Stop or an end report, returns to idle. The constructor needs its order: widgets, then the
// drawer, then the connections.
constexpr const char* kVizContext = "DlgGCodeVisualizer";
// The dialog's texts, looked up through vizText, listed for the catalogues.
[[maybe_unused]] const char* const kVizCatalogueTexts[] = {
    QT_TRANSLATE_NOOP("DlgGCodeVisualizer", "GCode Visualizer"),
    QT_TRANSLATE_NOOP("DlgGCodeVisualizer", "GCode"),
    QT_TRANSLATE_NOOP("DlgGCodeVisualizer", "Control"),
    QT_TRANSLATE_NOOP("DlgGCodeVisualizer", "Visualizer"),
    QT_TRANSLATE_NOOP("DlgGCodeVisualizer", "Overriding"),
    QT_TRANSLATE_NOOP("DlgGCodeVisualizer", "Spindle/Laser"),
    QT_TRANSLATE_NOOP("DlgGCodeVisualizer", "Speed"),
    QT_TRANSLATE_NOOP("DlgGCodeVisualizer", "Restore"),
    QT_TRANSLATE_NOOP("DlgGCodeVisualizer", "Start"),
    QT_TRANSLATE_NOOP("DlgGCodeVisualizer", "Pause"),
    QT_TRANSLATE_NOOP("DlgGCodeVisualizer", "Resume"),
    QT_TRANSLATE_NOOP("DlgGCodeVisualizer", "Stop"),
    QT_TRANSLATE_NOOP("DlgGCodeVisualizer", "Home"),
    QT_TRANSLATE_NOOP("DlgGCodeVisualizer", "Hold"),
    QT_TRANSLATE_NOOP("DlgGCodeVisualizer", "Reset"),
    QT_TRANSLATE_NOOP("DlgGCodeVisualizer", "Unlock"),
    QT_TRANSLATE_NOOP("DlgGCodeVisualizer", "Open File"),
    QT_TRANSLATE_NOOP("DlgGCodeVisualizer", "Produce Settings"),
    QT_TRANSLATE_NOOP("DlgGCodeVisualizer", "Layer Settings"),
    QT_TRANSLATE_NOOP("DlgGCodeVisualizer", "Send File"),
    QT_TRANSLATE_NOOP("DlgGCodeVisualizer", "Progress"),
    QT_TRANSLATE_NOOP("DlgGCodeVisualizer", "Sent|Total Lines"),
    QT_TRANSLATE_NOOP("DlgGCodeVisualizer", "Elapsed"),
    QT_TRANSLATE_NOOP("DlgGCodeVisualizer", "Estimated"),
    QT_TRANSLATE_NOOP("DlgGCodeVisualizer", "Open"),
    QT_TRANSLATE_NOOP("DlgGCodeVisualizer", "G-Code files (*.nc *.ncc *.ngc *.tap *.txt);;All files (*.*)"),
};
// The elapsed label changes once a second. Ticking every 300 ms keeps it at most about a third of
// a second late, where ticks of a full second could drift and skip one.
constexpr int kVizElapsedTickMs = 300;
constexpr double kVizMaxOverride = 100.0;


// The source text is itself the lookup key, so it has to match its entry in kVizCatalogueTexts
// letter for letter. The translation tools cannot collect a text that arrives here in a variable,
// which is why a new caption needs an entry there. A text without a translation comes back
// unchanged.
QString vizText(const char* source) { return QCoreApplication::translate(kVizContext, source); }


FluText* vizValueText(const QString& initial, QWidget* parent)
{
    auto* label = new FluText(initial, parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

// An override edit's text: one trailing "%" dropped, a number or 0, clamped to 0..100, one decimal.
QString vizOverrideText(const QString& entered)
{
    QString number = entered;
    if (number.endsWith(QLatin1Char('%')))
        number.chop(1);
    const double value = qBound(0.0, number.toDouble(), kVizMaxOverride);
    return QString::number(value, 'f', 1) + QLatin1Char('%');
}

QString vizPercentText(double percent) { return QString::asprintf("%.2f%%", percent); }
} // namespace

// --- Look ---

void DlgGCodeVisualizerPrivate::setupUi(QWidget* dialog)
{
    QFont font = dialog->font();
    // A pixel size passed through FluScale, so the table's text grows by the same factor as the
    // fixed widths around it.
    font.setPixelSize(FluScale::scaled(14));

    body = addDialogBody(dialog);
    // A plain QWidget paints the background of a style sheet only with this attribute set; without
    // it the #Body rule would not show. The coordinate cells and the camera widget need it for the
    // same reason.
    body->setAttribute(Qt::WA_StyledBackground);
    auto* bodyColumn = new FluVBoxLayout(body);
    bodyColumn->setSpacing(32);
    bodyColumn->setContentsMargins(20, 24, 20, 32);
    auto* mainRow = new FluHBoxLayout();
    mainRow->setSpacing(8);
    mainRow->setContentsMargins(0, 0, 0, 0);

    // Program column.
    auto* program = pageVbox(nullptr, 16);
    columnTitles[0] = pageBoldText(body);
    tableView = new QTableView(body);
    tableView->setObjectName(QStringLiteral("TableView"));
    FluScale::setFixedWidth(tableView, 320);
    tableView->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    tableView->setFont(font);
    tableView->horizontalHeader()->setFont(font);
    tableView->verticalHeader()->setFont(font);
    program->addWidget(columnTitles[0]);
    program->addWidget(tableView);
    mainRow->addLayout(program);

    // Control column.
    auto* controls = pageVbox(nullptr, 16);
    columnTitles[1] = pageBoldText(body);
    control = new QFrame(body);
    control->setObjectName(QStringLiteral("Control"));
    FluScale::setFixedWidth(control, 396);
    control->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    controls->addWidget(columnTitles[1]);
    controls->addWidget(control);
    auto* frame = new FluVBoxLayout(control);
    frame->setSpacing(12);
    frame->setContentsMargins(12, 26, 12, 28);
    auto* coords = pageGrid(8);
    // Hands back the box and its row, so that the caller can append values after the letter. Both
    // are owned through their Qt parents, and the pair may be dropped once the values are in.
    const auto cell = [this](const char* letter) {
        auto* box = new QWidget(control);
        box->setObjectName(QStringLiteral("CoordWidget"));
        box->setAttribute(Qt::WA_StyledBackground);
        FluScale::setFixedHeight(box, 48);
        auto* row = new FluHBoxLayout(box);
        row->setSpacing(0);
        row->setContentsMargins(8, 0, 8, 0);
        auto* caption = new FluText(QLatin1String(letter), box);
        caption->setTextSize(18, true);
        row->addWidget(caption);
        return std::make_pair(box, row);
    };
    const char* const letters[4] = {"X", "Y", "Z", "A"};
    for (int axis = 0; axis < 4; ++axis) {
        auto [box, row] = cell(letters[axis]);
        auto* values = pageVbox(nullptr, 0);
        workValues[axis] = vizValueText(QStringLiteral("0.00"), box);
        workValues[axis]->setTextSize(16, true);
        machineValues[axis] = vizValueText(QStringLiteral("0.00"), box);
        values->addWidget(workValues[axis]);
        values->addWidget(machineValues[axis]);
        row->addLayout(values);
        // Three cells to a row: axes 0 to 2 land in row 0, and axis 3 gives 3 / 3 = 1 and 3 % 3 =
        // 0, the start of row 1. The tool box below takes the place next to it, so a fifth axis
        // would collide with it.
        coords->addWidget(box, axis / 3, axis % 3);
    }
    auto [toolBox, toolRow] = cell("T");
    toolValue = vizValueText(QStringLiteral("T1"), toolBox);
    toolValue->setTextSize(16, true);
    toolRow->addWidget(toolValue);
    coords->addWidget(toolBox, 1, 1);
    frame->addLayout(coords);

    overridingCaption = pageBoldText(control);
    frame->addWidget(overridingCaption);
    auto* overrides = pageGrid(8);
    spindleCaption = new FluText(control);
    speedCaption = new FluText(control);
    const auto overrideEdit = [this] {
        auto* edit = new FluLineEdit(control);
        FluScale::setFixedHeight(edit, 32);
        edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The same text that onBtnRestoreClicked writes back; the two have to be changed together.
        edit->setText(QStringLiteral("100%"));
        edit->setTextMargins(0, 0, 8, 0);
        return edit;
    };
    spindleEdit = overrideEdit();
    speedEdit = overrideEdit();
    restoreButton = new FluPushButton(control);
    FluScale::setFixedHeight(restoreButton, 32);
    restoreButton->setIcon(FluIconType::Refresh);
    restoreButton->setIconSize(24);
    overrides->addWidget(spindleCaption, 0, 0);
    overrides->addWidget(spindleEdit, 0, 1);
    overrides->addWidget(speedCaption, 1, 0);
    overrides->addWidget(speedEdit, 1, 1);
    overrides->addWidget(restoreButton, 2, 1);
    overrides->setColumnStretch(0, 1);
    overrides->setColumnStretch(1, 1);
    frame->addLayout(overrides);

    auto* buttons = pageGrid(8);
    // These are the addresses of the member pointers, so one loop can build the buttons alike and
    // still store each in its own member. The order here is the order from left to right on
    // screen.
    FluToolButton** machineButtons[4] = {&homeButton, &holdButton, &resetButton, &unlockButton};
    for (int i = 0; i < 4; ++i) {
        auto* button = new FluToolButton(control);
        FluScale::setFixedHeight(button, 32);
        button->setButtonType(FluToolButtonType::BorderButton);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        *machineButtons[i] = button;
        buttons->addWidget(button, 0, i);
    }
    // Hold shows a lasting state, so it stays down after a click. The constructor's holdReleased
    // connection passes this button on when the machine reports the end of a hold.
    holdButton->setCheckable(true);
    // The same scheme over two rows below the machine buttons: i from 0 to 3 gives rows 1, 1, 2, 2
    // and columns 0, 2, 0, 2, each button spanning two of the four columns.
    FluPushButton** fileButtons[4] = {&openFileButton, &produceSettingsButton, &layerSettingsButton, &sendFileButton};
    for (int i = 0; i < 4; ++i) {
        auto* button = new FluPushButton(control);
        FluScale::setFixedHeight(button, 32);
        *fileButtons[i] = button;
        // Two to a row: four in one row of the panel's width cut "Produce Settings" short.
        buttons->addWidget(button, 1 + i / 2, (i % 2) * 2, 1, 2);
    }
    // These two do nothing in this window: shown disabled rather than as a click that goes nowhere.
    layerSettingsButton->setEnabled(false);
    sendFileButton->setEnabled(false);
    frame->addLayout(buttons);

    auto* progress = pageGrid(6);
    progressCaption = pageBoldText(control);
    progressValue = vizValueText(QStringLiteral("0%"), control);
    progressValue->setBold(true);
    progressBar = new FluProgressBar(control);
    FluScale::setFixedHeight(progressBar, 10);
    progressBar->setValue(0);
    linesCaption = new FluText(control);
    linesValue = vizValueText(QStringLiteral("0|0"), control);
    elapsedCaption = new FluText(control);
    elapsedValue = vizValueText(QStringLiteral("00:00:00"), control);
    estimatedCaption = new FluText(control);
    estimatedValue = vizValueText(QStringLiteral("00:00:00"), control);
    progress->addWidget(progressCaption, 0, 0);
    progress->addWidget(progressValue, 0, 1);
    progress->addWidget(progressBar, 1, 0, 1, 2);
    progress->addWidget(linesCaption, 2, 0);
    progress->addWidget(linesValue, 2, 1);
    progress->addWidget(elapsedCaption, 3, 0);
    progress->addWidget(elapsedValue, 3, 1);
    progress->addWidget(estimatedCaption, 4, 0);
    progress->addWidget(estimatedValue, 4, 1);
    frame->addLayout(progress);
    frame->addStretch();
    mainRow->addLayout(controls);

    // Visualizer column.
    auto* visual = pageVbox(nullptr, 16);
    columnTitles[2] = pageBoldText(body);
    view = new GLGCodeWidget(body);
    view->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    visual->addWidget(columnTitles[2]);
    // The layout takes the widget that GLSupport::placed returns, not the view itself. Code that
    // needs the view's place in the window, such as showEvent, therefore has to measure viewPlace.
    viewPlace = GLSupport::placed(view);
    visual->addWidget(viewPlace);
    // The one column with a stretch: the other two have fixed widths, so the 3D view takes
    // whatever width the window gains.
    mainRow->addLayout(visual, 1);
    bodyColumn->addLayout(mainRow, 1);

    auto* buttonRow = new FluHBoxLayout();
    buttonRow->setSpacing(16);
    buttonRow->setContentsMargins(0, 0, 0, 0);
    startButton = new FluPushButton(body);
    FluScale::setFixedSize(startButton, 138, 32);
    startButton->setButtonType(FluPushButtonType::ProduceStart);
    stopButton = new FluPushButton(body);
    FluScale::setFixedSize(stopButton, 138, 32);
    stopButton->setButtonType(FluPushButtonType::ProduceStop);
    buttonRow->addStretch();
    buttonRow->addWidget(startButton);
    buttonRow->addWidget(stopButton);
    buttonRow->addStretch();
    bodyColumn->addLayout(buttonRow);

    // The view buttons float over the 3D view's top-right corner (placed when shown).
    cameraWidget = new QWidget(body);
    cameraWidget->setObjectName(QStringLiteral("CameraWidget"));
    cameraWidget->setAttribute(Qt::WA_StyledBackground);
    FluScale::setFixedSize(cameraWidget, 56, 225);
    auto* viewColumn = new FluVBoxLayout(cameraWidget);
    viewColumn->setSpacing(20);
    viewColumn->setContentsMargins(16, 12, 16, 12);
    viewButtons = GCodeViewButtons::make(cameraWidget, viewColumn, 20);

    dialog->resize(FluScale::scaled(1400), FluScale::scaled(700));
    // Both calls need the widgets above. retranslateUi also reads the dialog's program through
    // q_ptr, so setupUi has to run in the body of the dialog's constructor, when the members are
    // complete, and not from its initialisers.
    retranslateUi(dialog);
    applyStyleSheet(dialog);
}

// Writes captions and no values, so a change of language during a job leaves the coordinates,
// overrides and progress as they are.
void DlgGCodeVisualizerPrivate::retranslateUi(QWidget* dialog)
{
    columnTitles[0]->setText(vizText("GCode"));
    columnTitles[1]->setText(vizText("Control"));
    columnTitles[2]->setText(vizText("Visualizer"));
    overridingCaption->setText(vizText("Overriding"));
    spindleCaption->setText(vizText("Spindle/Laser"));
    speedCaption->setText(vizText("Speed"));
    restoreButton->setText(vizText("Restore"));
    homeButton->setText(vizText("Home"));
    holdButton->setText(vizText("Hold"));
    resetButton->setText(vizText("Reset"));
    unlockButton->setText(vizText("Unlock"));
    openFileButton->setText(vizText("Open File"));
    produceSettingsButton->setText(vizText("Produce Settings"));
    layerSettingsButton->setText(vizText("Layer Settings"));
    sendFileButton->setText(vizText("Send File"));
    stopButton->setText(vizText("Stop"));
    progressCaption->setText(vizText("Progress"));
    linesCaption->setText(vizText("Sent|Total Lines"));
    elapsedCaption->setText(vizText("Elapsed"));
    estimatedCaption->setText(vizText("Estimated"));
    dialog->setWindowTitle(vizText("GCode Visualizer"));
    // The Start button names what it does next in the job it runs.
    startButton->setText(vizText(q_ptr->program.nextStepText()));
}

void DlgGCodeVisualizerPrivate::applyStyleSheet(QWidget* dialog)
{
    const bool light = themeMode == FluThemeType::Light;
    // Chained arg calls each fill the lowest-numbered marker left, so their order has to match the
    // numbers: background, cell colour, corner radius, text colour. A new colour needs the next
    // number and its arg at the matching place in the chain.
    dialog->setStyleSheet(
        QStringLiteral("#Body{background:%1;}#TableView,#Control{background:%1;border:1px solid #E8E8E8;}"
                       "#TableView{color:%4;}"
                       "#CoordWidget{background:%2;border:1px solid %2;border-radius:%3px;}"
                       "#CameraWidget{background:%1;border:1px solid #E8E8E8;border-radius:2px;}")
            .arg(light ? QStringLiteral("#FFFFFF") : QStringLiteral("#434343"))
            .arg(light ? QStringLiteral("#F8F8F8") : QStringLiteral("#585858"))
            .arg(FluScale::scaled(2))
            // The program's lines take the theme's text colour, readable on the dark background.
            .arg(light ? QStringLiteral("#000000") : QStringLiteral("#FFFFFF"))
        // The table's headers in the dark theme take its colours too; the light theme keeps the native ones.
        + (light ? QString()
                 : QStringLiteral("#TableView QHeaderView::section{background:#585858;color:#FFFFFF;border:none;"
                                  "border-right:1px solid #434343;border-bottom:1px solid #434343;padding:2px;}"
                                  "#TableView QTableCornerButton::section{background:#585858;border:none;}")));
    // The search goes through the whole tree below the body, so labels inside the coordinate cells
    // are found without being listed. These widgets have an applyStyleSheet of their own, which
    // has to be called after the theme changes.
    for (FluText* label : body->findChildren<FluText*>())
        label->applyStyleSheet();
    for (FluPushButton* button : body->findChildren<FluPushButton*>())
        button->applyStyleSheet();
    for (FluToolButton* button : body->findChildren<FluToolButton*>())
        button->applyStyleSheet();
    for (FluLineEdit* edit : body->findChildren<FluLineEdit*>())
        edit->applyStyleSheet();
}

// --- Status from the event bus ---

void DlgGCodeVisualizerPrivate::showPosition(const MachinePosition& position)
{
    // The window shows mm whatever the units.
    for (int axis = 0; axis < 3; ++axis) {
        workValues[axis]->setText(QString::asprintf("%.3f", position.shownWork(axis, 1.0)));
        machineValues[axis]->setText(QString::asprintf("%.3f", position.shownMachine(axis, 1.0)));
    }
}

void DlgGCodeVisualizerPrivate::showProgress(const MachineProgress& progress)
{
    linesValue->setText(QString::asprintf("%d|%d", progress.sent, progress.total));
    progressValue->setText(vizPercentText(progress.sentPercent()));
    // The bar counts lines and not percent: with 50 of 200 lines sent it is given 0, 200 and 50,
    // while the label shows the percentage.
    progressBar->setRange(0, static_cast<float>(progress.total), static_cast<float>(progress.sent));
}

// --- The dialog ---

DlgGCodeVisualizer::DlgGCodeVisualizer(QWidget* parent)
    : FluDialog(parent),
      d(std::make_unique<DlgGCodeVisualizerPrivate>(this)),
      clock([] { return QDateTime::currentMSecsSinceEpoch(); })
{
    FormFollow::follow(d.get(), this);
    // Owned by the private object through Qt's parent link. The slots below write to widgets
    // without a null test, so they count on setupUi having run by the time a report arrives.
    d->feed = new MachineReadoutFeed(d.get());
    connect(d->feed, &MachineReadoutFeed::positionChanged, d.get(), &DlgGCodeVisualizerPrivate::showPosition);
    connect(d->feed, &MachineReadoutFeed::progressChanged, d.get(), &DlgGCodeVisualizerPrivate::showProgress);
    connect(d->feed, &MachineReadoutFeed::jobStarted, this, &DlgGCodeVisualizer::jobStarted);
    // An end is handled alike whether the job ran through, was refused or was dropped, and Stop
    // uses the same method.
    connect(d->feed, &MachineReadoutFeed::jobEnded, this, [this] { produceFinish(); });
    connect(d->feed, &MachineReadoutFeed::machineSettingsChanged, this, &DlgGCodeVisualizer::followJobSettings);
    // Start names what its next click does as the controller's job phase says.
    connect(d->feed, &MachineReadoutFeed::statusChanged, this, &DlgGCodeVisualizer::showJobStep);
    connect(d->feed, &MachineReadoutFeed::holdReleased, d.get(),
            [this] { CncWindowCommands::showHoldReleased(d->holdButton); });
    // Creates the widgets that the rest of the constructor uses: the view right below and the
    // buttons in createConnections.
    d->setupUi(this);
    GLGCodeWidget* view = d->view;
    view->setFps(60);
    view->setColorBackground(QColor(255, 255, 255, 255));
    view->setAntialiasing(true);
    // The drawer has to be made before addTo puts the program into the view. The table selection
    // and the produce settings later follow program.drawer without a null test and rely on this
    // call.
    program.makeDrawer(this);
    program.addTo(*view);
    view->fitDrawable(nullptr);
    createConnections();
}

DlgGCodeVisualizer::~DlgGCodeVisualizer()
{
    // The model lives in program, a member that is destroyed before the QWidget base class deletes
    // its child widgets. Detaching it first keeps the table from reaching into a model that is
    // already gone.
    d->tableView->setModel(nullptr);
    // Keeps the 3D view from repainting while the program it draws is being taken down.
    d->view->setUpdatesEnabled(false);
}

// The clock must give milliseconds. A running job's startTime was read from the clock then in
// place, so replacing it while timerStart runs would mix two time bases and falsify the elapsed
// time.
void DlgGCodeVisualizer::setClock(std::function<qint64()> now) { clock = std::move(now); }

// Runs once, as the last step of the constructor. Calling it again would connect the buttons
// twice, and each click would be handled twice.
void DlgGCodeVisualizer::createConnections()
{
    DlgGCodeVisualizerPrivate* f = d.get();
    // Home, Reset and Unlock each map to one MachineCommandWindow method, so another button of
    // that kind needs just another pair here. Hold is checkable and has a binding of its own
    // below.
    for (const auto& [button, command] : {std::pair{f->homeButton, &MachineCommandWindow::onDeviceHomeClicked},
                                          std::pair{f->resetButton, &MachineCommandWindow::onDeviceResetClicked},
                                          std::pair{f->unlockButton, &MachineCommandWindow::onDeviceUnlockClicked}})
        CncWindowCommands::bind(button, this, command);
    CncWindowCommands::bindHold(f->holdButton, this);
    connect(f->startButton, &FluPushButton::clicked, this, &DlgGCodeVisualizer::onBtnStartClicked);
    connect(f->stopButton, &FluPushButton::clicked, this, &DlgGCodeVisualizer::onBtnStopClicked);
    connect(f->restoreButton, &FluPushButton::clicked, this, &DlgGCodeVisualizer::onBtnRestoreClicked);
    connect(f->speedEdit, &FluLineEdit::editFinished, this, &DlgGCodeVisualizer::onEdtSpeedChanged);
    connect(f->spindleEdit, &FluLineEdit::editFinished, this, &DlgGCodeVisualizer::onEdtSpindleChanged);
    connect(f->openFileButton, &FluPushButton::clicked, this, &DlgGCodeVisualizer::onBtnOpenFileClicked);
    connect(f->produceSettingsButton, &FluPushButton::clicked, this, &DlgGCodeVisualizer::onBtnProduceSettingsClicked);
    connect(f->layerSettingsButton, &FluPushButton::clicked, this, &DlgGCodeVisualizer::onBtnLayerSettingsClicked);
    connect(f->sendFileButton, &FluPushButton::clicked, this, &DlgGCodeVisualizer::onBtnSendFileClicked);
    GCodeViewButtons::connect(f->viewButtons, f->view);
    connect(&timerStart, &QTimer::timeout, this, &DlgGCodeVisualizer::onTimerStartTimeOut);
    connect(&timerProduce, &QTimer::timeout, this, &DlgGCodeVisualizer::onTimerProduceTimeOut);
}

// --- Loading ---

void DlgGCodeVisualizer::onBtnOpenFileClicked()
{
    const QString path = FileDialogs::openFile(this, vizText("Open"),
                                               vizText("G-Code files (*.nc *.ncc *.ngc *.tap *.txt);;All files (*.*)"));
    // The path is empty when the user cancels, and the program already loaded then stays.
    if (!path.isEmpty())
        loadFile(path);
}

void DlgGCodeVisualizer::loadFile(const QString& path)
{
    QList<QString> lines;
    // When the file cannot be opened, this returns before the table, the view, the line count and
    // the estimate are set from new lines.
    if (!program.open(path, this, kVizContext, lines))
        return;
    // The lines are not needed here any more, so they are moved into the other overload, which
    // takes its list by value.
    loadFile(std::move(lines));
}

void DlgGCodeVisualizer::loadFile(QList<QString> lines)
{
    program.load(lines, *d->view, *d->tableView, this, kVizContext, {});
    // The model's last row is the blank entry row and is not counted: 101 rows show "0|100". The
    // lower bound of 1 makes an empty model show "0|0" instead of "0|-1".
    d->linesValue->setText(QString::asprintf("0|%d", std::max(program.programModel.rowCount(), 1) - 1));
    d->estimatedValue->setText(JobTimeText::fromSeconds(program.estimate));
}

void DlgGCodeVisualizer::clearTable()
{
    program.programModel.clear();
    // The blank entry row is put back, because the line count in loadFile and the selection code
    // both reckon with one row after the program.
    program.programModel.insertRow(0);
}

// Answers machineSettingsChanged: the loaded program is shaded and timed again for the new
// settings, without reading the file or filling the table again.
void DlgGCodeVisualizer::followJobSettings()
{
    program.shade();
    updateProgramEstimatedTime();
}

void DlgGCodeVisualizer::updateProgramEstimatedTime()
{
    // Has to come before the label is set, which shows program.estimate as it stands after the
    // retiming.
    program.retime(*d->view);
    d->estimatedValue->setText(JobTimeText::fromSeconds(program.estimate));
}

// Lights the tool path up to the selected row. Depending on the drawer, it either flips just the
// segments between the old and the new row or sets the flag of each segment afresh.
void DlgGCodeVisualizer::onTableCurrentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    // Without a model there are no rows to translate into program lines.
    if (!program.currentModel)
        return;
    const int n = program.currentModel->rowCount();
    // The blank entry row stands for the last program row.
    const auto programRow = [this, n](const QModelIndex& index) {
        // With 101 rows the program fills rows 0 to 99 and row 100 is the blank one; 100 > 99, so
        // it is replaced by row 99. An invalid index has row -1 and passes unchanged when the
        // program has at least one row.
        return index.row() > n - 2 ? program.currentModel->index(n - 2, 0) : index;
    };
    const QModelIndex now = programRow(current);
    const QModelIndex before = programRow(previous);
    const auto lineOf = [this](const QModelIndex& index) {
        return index.isValid() ? program.currentModel->index(index.row(), GCodeTableModel::ColumnLine).data().toInt()
                               : 0;
    };
    QList<LineSegment*>& segments = program.parse.getLines();
    // Flipping the difference is right only if the flags still match the previous selection. The
    // other branch does not rely on them and works from the line numbers alone.
    if (program.drawer->geometryUpdated()) {
        const int a = lineOf(now);
        const int b = lineOf(before);
        // Moving down lights the lines passed over, moving up puts them out.
        const bool down = now.row() > before.row();
        const LineIndexTable& perLine = program.parse.getLinesIndexes();
        for (int line = std::min(a, b) + 1; line <= std::max(a, b); ++line) {
            // A line that made no points has no entry: there is nothing of it to light.
            if (line < 0 || line >= perLine.size())
                continue;
            // One program line can have made several segments, and all of them change together.
            // The indexes come from a separate table, so each is checked against the segment list
            // before use.
            for (int i : perLine.at(line)) {
                if (i >= 0 && i < segments.size())
                    segments.at(i)->setIsHighlight(down);
            }
        }
    } else {
        const int line = lineOf(now);
        // as_const keeps the loop from detaching the list, which would copy it if its data were
        // shared. The flags are changed through the pointers, so the list itself need not be
        // writable.
        for (LineSegment* segment : std::as_const(segments))
            segment->setIsHighlight(segment->getLineNumber() <= line);
    }
}

// --- Run control ---

void DlgGCodeVisualizer::onBtnStartClicked()
{
    // Passes on the job state this dialog shows. A null result ends the click here: no job is
    // asked for, and just the caption is brought up to date.
    MachineCommandWindow* w = MachineCommandWindow::startClicked(static_cast<MachineStatus::Job>(program.shownState()));
    if (!w) {
        showJobStep();
        return;
    }
    // Without a program the machine would be given a job nobody chose here; a start asked for waits.
    if (program.loadedFile.isEmpty() || program.jobAsked)
        return;
    // The idle look stays until the machine has started the job; a job refused or dropped ends this through
    // the end topic.
    program.askToStart();
    // Stays disabled until jobStarted or produceFinish enables it again, so a second click cannot
    // ask twice. The look is renewed by hand after each change of the enabled state.
    d->startButton->setEnabled(false);
    d->startButton->applyStyleSheet();
    // Comes last on purpose: if the job is refused during this very call, produceFinish resets the
    // flag and the button, and nothing after it disables the button again.
    w->onDeviceProduceProgramClicked(MachineRules::Path::VisualizerProgram, program.measured());
}

// nextStepText gives an untranslated source text, so it goes through vizText like the fixed
// captions, and each text it can return needs its catalogue entry.
void DlgGCodeVisualizer::showJobStep() { d->startButton->setText(vizText(program.nextStepText())); }

void DlgGCodeVisualizer::jobStarted()
{
    // Only the job this dialog asked for, once: a start reported again (the vendor controller's poll) changes
    // nothing.
    if (!program.jobAsked || timerStart.isActive())
        return;
    d->startButton->setEnabled(true);
    d->startButton->applyStyleSheet();
    showJobStep();
    // Elapsed time runs from the machine's start report and not from the click, so the wait for an
    // answer is not counted. The time is read before the timer starts, so the first tick already
    // has its base.
    startTime = clock();
    timerStart.start(kVizElapsedTickMs);
    producedMs = 0;
}

void DlgGCodeVisualizer::onBtnStopClicked()
{
    if (MachineCommandWindow* w = MachineCommandWindow::get())
        w->onDeviceProduceStopClicked();
    // The window returns to idle at once, even when there is no command window to send the stop
    // to. An end report that follows may run this a second time.
    produceFinish();
}

// The shared way back to idle. program.end() comes first, because showJobStep takes the caption of
// Start from the program's state.
void DlgGCodeVisualizer::produceFinish()
{
    program.end();
    d->startButton->setEnabled(true);
    d->startButton->applyStyleSheet();
    d->startButton->setIcon(FluIconType::Start);
    showJobStep();
    // Also opens the way for the next job, since jobStarted ignores a start while this timer is
    // active. The elapsed label keeps its last value.
    timerStart.stop();
    timerProduce.stop();
}

void DlgGCodeVisualizer::onTimerStartTimeOut()
{
    // Taken from the clock and not by counting ticks, so late or dropped ticks do not add up to an
    // error. The division drops the fraction: 61900 ms shows as 61 seconds.
    const qint64 elapsed = clock() - startTime;
    d->elapsedValue->setText(JobTimeText::fromSeconds(elapsed / 1000));
}

void DlgGCodeVisualizer::onTimerProduceTimeOut()
{
    producedMs += produceInterval;
    const float seconds = static_cast<float>(producedMs) / 1000.0f;
    d->progressValue->setText(
        vizPercentText(program.estimate > 0 ? seconds * 100.0 / static_cast<double>(program.estimate) : 0.0));
    d->progressBar->setValue(seconds);
}

void DlgGCodeVisualizer::onEdtSpeedChanged(const QString& entered) { d->speedEdit->setText(vizOverrideText(entered)); }

void DlgGCodeVisualizer::onEdtSpindleChanged(const QString& entered)
{
    d->spindleEdit->setText(vizOverrideText(entered));
}

void DlgGCodeVisualizer::onBtnRestoreClicked()
{
    d->speedEdit->setText(QStringLiteral("100%"));
    d->spindleEdit->setText(QStringLiteral("100%"));
}

void DlgGCodeVisualizer::onBtnProduceSettingsClicked()
{
    DlgGCodeProduceSettings settings(this);
    settings.moveToCenter();
    // The extents go in before exec, which shows the panel: its showEvent hands them to the
    // preview and would otherwise use the defaults.
    settings.setMin(program.drawer->getMinimumExtremes());
    settings.setMax(program.drawer->getMaximumExtremes());
    // The panel keeps its own copy of the measured program, and its Frame button sends that copy.
    settings.setProgram(program.measured());
    settings.exec();
}

// --- Views, show and hide ---


void DlgGCodeVisualizer::showEvent(QShowEvent* event)
{
    FluDialog::showEvent(event);
    // The layout has placed the view by the time of the show event; in setupUi this rectangle
    // would not be known yet. viewPlace and cameraWidget are both children of the body, so they
    // share its coordinates.
    const QRect area = d->viewPlace->geometry();
    // Puts the buttons 12 scaled pixels in from the right and the top edge. At scale 1, an area
    // starting at x 760 and 620 wide gives 760 + 620 - 56 - 12 = 1312.
    d->cameraWidget->move(area.x() + area.width() - d->cameraWidget->width() - FluScale::scaled(12),
                          area.y() + FluScale::scaled(12));
    // The buttons overlap the 3D view, so they have to be brought to the front of their siblings
    // to be seen and clicked.
    d->cameraWidget->raise();
    // The counterpart of hideEvent. Without it the view would stay frozen when the window is shown
    // again after being hidden.
    d->view->setUpdatesEnabled(true);
}

void DlgGCodeVisualizer::hideEvent(QHideEvent* event)
{
    FluDialog::hideEvent(event);
    // A hidden window need not draw, so the 3D view's repaints are off until the next showEvent.
    d->view->setUpdatesEnabled(false);
}
