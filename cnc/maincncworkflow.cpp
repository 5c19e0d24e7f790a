// The CNC job page: its widgets and look, loading, job control, status, controls and probing.
#include "maincncworkflow.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QIntValidator>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTableView>
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <utility>

#include "cncwindowcommands.h"
#include "dlgchangetool.h"
#include "dlgfiletransfer.h"
#include "dlggcodetable.h"
#include "filedialogs.h"
#include "glsupport.h"
#include "pagelayout.h"
#include "flucombobox.h"
#include "fluscale.h"
#include "fludoublespinbox.h"
#include "fluevent.h"
#include "flugridlayout.h"
#include "fluhboxlayout.h"
#include "flulineedit.h"
#include "fluprogressbar.h"
#include "flupushbutton.h"
#include "fluslider.h"
#include "flutabbar.h"
#include "flutext.h"
#include "flutoolbutton.h"
#include "fluutils.h"
#include "fluvboxlayout.h"
#include "formfollow.h"
#include "gcodedrawer.h"
#include "gcodeviewbuttons.h"
#include "glgcodewidget.h"
#include "jobpagetitlebar.h"
#include "jogwidget.h"
#include "laserdevice.h"
#include "lc_device.h"
#include "machinerules.h"
#include "laserdevicesettings.h"
#include "devicelistwindow.h"
#include "machinecommandwindow.h"
#include "machinemodel.h"
#include "machinemodewindow.h"
#include "machinereadoutfeed.h"
#include "millcommandwindow.h"
#include "maincncworkflowprivate.h"
#include "originpreview.h"
#include "probepreview.h"
#include "viewwindow.h"

namespace {
constexpr const char* kPageContext = "MainCNCWorkflow";
const char* const kPageJogHelp =
    "Jog Control\n1. Click a direction button to move the spindle in that direction.\n2. Change the step size to "
    "move the spindle a set distance.\n3. Change the feed rate to change the spindle speed.\n4. When setting Z0, "
    "approach the filament slowly and with small step sizes to prevent collisions.";
const char* const kPageAxisLetters[4] = {"X", "Y", "Z", "A"};
// The control panel's width and the spacing of its button grids.
constexpr int kPagePanelWidth = 400;
constexpr int kPageButtonSpacing = 8;
// The mill goes straight to its spindle: it asks nothing.
constexpr int kPageMillTool = 1;
constexpr int kPageToolAnimationMs = 25;
constexpr double kPageToolAnimationDegrees = 40.0;
// The probe speed choices, in the combo box's order.
const char* const kPageProbeSpeeds[3] = {QT_TRANSLATE_NOOP("MainCNCWorkflow", "Low"),
                                         QT_TRANSLATE_NOOP("MainCNCWorkflow", "Medium"),
                                         QT_TRANSLATE_NOOP("MainCNCWorkflow", "Fast")};

QString pageText(const char* source) { return QCoreApplication::translate(kPageContext, source); }


FluPushButton* pageControlButton(QWidget* parent)
{
    auto* button = new FluPushButton(parent);
    FluScale::setFixedHeight(button, 32);
    return button;
}

FluToolButton* pageIconButton(QWidget* parent, int side, FluToolButtonType::ButtonMode type)
{
    auto* button = new FluToolButton(parent);
    FluScale::setFixedSize(button, side, side);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setButtonType(type);
    return button;
}

// A reading of one axis (the gap after its colon), or a dash while it is not known.
QString pageReading(const char* axis, const char* gap, double value)
{
    if (std::isnan(value))
        return QLatin1String(axis) + QLatin1Char(':') + QLatin1String(gap) + QChar(0x2013);
    return QString::asprintf("%s:%s%.3f", axis, gap, value);
}

// A probe's result beside its button: nothing known until it probed.
QString pageProbeText(double x, double y) { return pageReading("X", "", x) + u'\n' + pageReading("Y", "", y); }

constexpr double kPageNoReading = std::numeric_limits<double>::quiet_NaN();

// A bold caption over one row of buttons, 32 high, from column first on.
FluVBoxLayout* pageCaptionedRow(QWidget* owner, FluText*& caption, std::initializer_list<FluPushButton**> buttons,
                                int first)
{
    auto* group = pageVbox(nullptr, 16);
    caption = pageBoldText(owner);
    group->addWidget(caption);
    auto* row = pageGrid(8);
    for (FluPushButton** button : buttons) {
        *button = pageControlButton(owner);
        row->addWidget(*button, 0, first++);
    }
    group->addLayout(row);
    return group;
}

FluHBoxLayout* pageCentredRow(QWidget* widget)
{
    auto* row = pageHbox(0);
    row->addStretch();
    row->addWidget(widget);
    row->addStretch();
    return row;
}

FluHBoxLayout* pageWidgetPair(QWidget* first, QWidget* second)
{
    auto* row = pageHbox(8);
    row->addWidget(first);
    row->addWidget(second);
    return row;
}
} // namespace

// --- Look ---

void MainCNCWorkflowPrivate::setupUi(QWidget* page)
{
    auto* outer = new FluHBoxLayout(page);
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    body = new QWidget(page);
    body->setObjectName(QStringLiteral("Body"));
    body->setAttribute(Qt::WA_StyledBackground);
    outer->addWidget(body);
    auto* column = pageVbox(body, 0);
    column->addWidget(buildTitleBar());
    column->addWidget(buildCoordsBar());

    // Body row: the control panel and the preview.
    auto* mainArea = pageHbox(34, 20, 24, 20, 40);
    mainArea->addWidget(buildControlPanel());
    mainArea->addWidget(buildPreview(), 1);
    column->addLayout(mainArea, 1);

    progressBar = new FluProgressBar(body);
    FluScale::setFixedHeight(progressBar, 8);
    progressBar->setRange(0, 100, 0);
    column->addWidget(progressBar);

    retranslateUi(page);
    applyStyleSheet(page);
}

// The title bar: the title centred over Back, the status box and the job buttons.
QWidget* MainCNCWorkflowPrivate::buildTitleBar()
{
    const JobPageTitleBar bar = JobPageTitleBar::make(body);
    titleText = bar.title;
    backButton = bar.back;
    statusCaption = bar.statusCaption;
    statusLed = bar.statusLed;
    statusText = bar.statusText;
    startButton = bar.start;
    FluScale::setFixedSize(startButton, 138, 32);
    startButton->setButtonType(FluPushButtonType::ProduceStart);
    stopButton = bar.stop;
    FluScale::setFixedSize(stopButton, 138, 32);
    stopButton->setButtonType(FluPushButtonType::ProduceStop);
    return bar.widget;
}

// The coordinates bar: X, Y, Z and A, the tool and the door, and the file, console and G-code buttons.
QWidget* MainCNCWorkflowPrivate::buildCoordsBar()
{
    auto* coordsWidget = new QWidget(body);
    coordsWidget->setObjectName(QStringLiteral("CoordsWidget"));
    coordsWidget->setAttribute(Qt::WA_StyledBackground);
    FluScale::setFixedHeight(coordsWidget, 96);
    auto* coordsRow = new FluHBoxLayout(coordsWidget);
    coordsRow->setSpacing(16);
    coordsRow->setContentsMargins(20, 0, 32, 0);
    const auto tile = [coordsWidget](FluText*& caption, QVBoxLayout*& values) {
        auto* box = new QWidget(coordsWidget);
        box->setObjectName(QStringLiteral("CoordWidget"));
        box->setAttribute(Qt::WA_StyledBackground);
        FluScale::setFixedSize(box, 110, 48);
        auto* row = new FluHBoxLayout(box);
        row->setSpacing(0);
        row->setContentsMargins(8, 6, 8, 6);
        caption = pageBoldText(box);
        row->addWidget(caption);
        row->addStretch();
        values = pageVbox(nullptr, 0);
        row->addLayout(values);
        return box;
    };
    for (int axis = 0; axis < 4; ++axis) {
        FluText* letter = nullptr;
        QVBoxLayout* values = nullptr;
        QWidget* box = tile(letter, values);
        letter->setText(QLatin1String(kPageAxisLetters[axis]));
        workValues[axis] = new FluText(QStringLiteral("0.00"), box);
        workValues[axis]->setTextSize(16, true);
        workValues[axis]->setBold(true);
        machineValues[axis] = new FluText(QStringLiteral("0.00"), box);
        for (FluText* value : {workValues[axis], machineValues[axis]}) {
            value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            values->addWidget(value);
        }
        coordsRow->addWidget(box);
    }
    QVBoxLayout* toolColumn = nullptr;
    toolBox = tile(toolCaption, toolColumn);
    toolValue = new FluText(QStringLiteral("T1"), toolBox);
    toolValue->setTextSize(16, true);
    toolValue->setBold(true);
    toolValue->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    toolColumn->addWidget(toolValue);
    toolBox->hide();
    coordsRow->addWidget(toolBox);
    QVBoxLayout* doorColumn = nullptr;
    coordsRow->addWidget(tile(doorCaption, doorColumn));
    doorLed = new FluText(doorCaption->parentWidget());
    doorLed->setObjectName(QStringLiteral("CoordDWLed"));
    FluScale::setFixedSize(doorLed, 12, 12);
    doorColumn->addWidget(doorLed, 0, Qt::AlignRight | Qt::AlignVCenter);
    coordsRow->addStretch();
    for (FluPushButton** button : {&fileButton, &consoleButton, &gcodeButton}) {
        *button = new FluPushButton(coordsWidget);
        FluScale::setFixedSize((*button), 110, 32);
        coordsRow->addWidget(*button);
    }
    return coordsWidget;
}

// The control panel: its tab bar over the jog pad and the stack of the Main and Probe pages.
QWidget* MainCNCWorkflowPrivate::buildControlPanel()
{
    auto* panel = new QWidget(body);
    FluScale::setFixedWidth(panel, kPagePanelWidth);
    auto* panelColumn = pageVbox(panel, 24);
    controlTabs = new FluTabBar(panel);
    FluScale::setFixedSize(controlTabs, 270, 32);
    auto* tabRow = pageHbox(0);
    tabRow->addStretch();
    tabRow->addWidget(controlTabs);
    tabRow->addStretch();
    panelColumn->addLayout(tabRow);
    auto* jogColumn = pageVbox(nullptr, 12);
    jogCaption = pageBoldText(panel);
    jog = new JogWidget(panel);
    jogColumn->addWidget(jogCaption);
    jogColumn->addWidget(jog);
    panelColumn->addLayout(jogColumn);
    controlStack = new QStackedWidget(panel);
    panelColumn->addWidget(controlStack);
    panelColumn->addStretch();
    controlStack->addWidget(buildMainControls());
    controlStack->addWidget(buildProbeControls());
    return panel;
}

// A bold caption over the Home, Reset and Unlock buttons of a control page; the grid takes more rows below.
std::pair<FluVBoxLayout*, FluGridLayout*> MainCNCWorkflowPrivate::buildControlGroup(QWidget* owner, int page)
{
    auto* group = pageVbox(nullptr, 16);
    controlCaptions[page] = pageBoldText(owner);
    group->addWidget(controlCaptions[page]);
    auto* buttons = pageGrid(8);
    homeButtons[page] = pageControlButton(owner);
    resetButtons[page] = pageControlButton(owner);
    unlockButtons[page] = pageControlButton(owner);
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
    spindleToggle = pageIconButton(mainPage, 48, FluToolButtonType::BorderButton);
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
    FluScale::setFixedWidth(holdButton, (kPagePanelWidth - 2 * kPageButtonSpacing) / 3);
    frameButton = pageControlButton(mainPage);
    changeToolButton = pageControlButton(mainPage);
    zeroXYButton = pageControlButton(mainPage);
    zeroZButton = pageControlButton(mainPage);
    sendFileButton = pageControlButton(mainPage);
    mainButtons->addWidget(holdButton, 1, 0);
    mainButtons->addWidget(frameButton, 1, 1);
    mainButtons->addWidget(changeToolButton, 1, 2);
    mainButtons->addWidget(zeroXYButton, 2, 0);
    mainButtons->addWidget(zeroZButton, 2, 1);
    mainButtons->addWidget(sendFileButton, 2, 2);
    mainColumn->addLayout(mainControl);
    mainColumn->addLayout(
        pageCaptionedRow(mainPage, gotoCaptions[0], {&materialButton, &toolButton, &xyZeroButton}, 0));
    return mainPage;
}

// Control page 1, Probe: the machine's buttons, the moves to the found centre and the probe's settings.
QWidget* MainCNCWorkflowPrivate::buildProbeControls()
{
    auto* probePage = new QWidget(controlStack);
    auto* probeColumn = pageVbox(probePage, 24);
    probeColumn->addLayout(buildControlGroup(probePage, 1).first);
    probeColumn->addLayout(
        pageCaptionedRow(probePage, gotoCaptions[1], {&centerXButton, &centerYButton, &centerXYButton}, 1));
    for (FluPushButton* button : {centerXButton, centerYButton, centerXYButton})
        button->setEnabled(false);
    auto* settingsGroup = pageVbox(nullptr, 12);
    probeSettingsCaption = pageBoldText(probePage);
    settingsGroup->addWidget(probeSettingsCaption);
    auto* settings = pageGrid(12);
    probeDistanceCaption = new FluText(probePage);
    probeDistanceSpin = new FluDoubleSpinBox(probePage);
    FluScale::setFixedSize(probeDistanceSpin, 80, 32);
    probeDistanceSpin->setValue(10);
    probeSpeedCaption = new FluText(probePage);
    probeSpeedCombo = new FluComboBox(probePage);
    FluScale::setFixedSize(probeSpeedCombo, 80, 32);
    for (const char* speed : kPageProbeSpeeds)
        probeSpeedCombo->addItem(pageText(speed));
    probeSpeedCombo->setIndex(0);
    safeHeightCaption = new FluText(probePage);
    safeHeightSpin = new FluDoubleSpinBox(probePage);
    FluScale::setFixedSize(safeHeightSpin, 80, 32);
    safeHeightSpin->setValue(10);
    safeHeightCaption->hide();
    safeHeightSpin->hide();
    settings->addWidget(probeDistanceCaption, 0, 0);
    settings->addWidget(probeDistanceSpin, 0, 1);
    settings->addItem(new QSpacerItem(24, 24, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 2);
    settings->addWidget(probeSpeedCaption, 0, 3);
    settings->addWidget(probeSpeedCombo, 0, 4);
    settings->addWidget(safeHeightCaption, 1, 0);
    settings->addWidget(safeHeightSpin, 1, 1);
    settingsGroup->addLayout(settings);
    probeColumn->addLayout(settingsGroup);
    probeColumn->addStretch();
    return probePage;
}

// The preview: the three views stacked, the tab bar, centre panel and view buttons over them.
QWidget* MainCNCWorkflowPrivate::buildPreview()
{
    auto* previewWidget = new QWidget(body);
    previewWidget->setObjectName(QStringLiteral("PreviewWidget"));
    previewWidget->setAttribute(Qt::WA_StyledBackground);
    auto* previewGrid = new FluGridLayout(previewWidget);
    previewGrid->setContentsMargins(0, 0, 0, 0);
    previewStack = new QStackedWidget(previewWidget);
    previewStack->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    originPreview = new OriginPreview(previewStack);
    view = new GLGCodeWidget(previewStack);
    probePreview = new ProbePreview(previewStack);
    previewStack->addWidget(originPreview);
    previewStack->addWidget(GLSupport::placed(view));
    previewStack->addWidget(probePreview);

    buildProbeTargets();
    QLayout* overlay = buildPreviewOverlay(previewWidget);
    previewGrid->addWidget(previewStack, 0, 0);
    previewGrid->addLayout(overlay, 0, 0);
    return previewWidget;
}

// The probe buttons and their last results around and inside the picture of the stock.
void MainCNCWorkflowPrivate::buildProbeTargets()
{
    auto* probeGrid = new FluGridLayout(probePreview);
    probeGrid->setSpacing(16);
    probeGrid->setContentsMargins(0, 0, 0, 20);
    const FluIconType::IconName arrows[8] = {FluIconType::JogRight2, FluIconType::JogLeft2, FluIconType::JogBottom,
                                             FluIconType::JogTop,    FluIconType::JogLeft2, FluIconType::JogRight2,
                                             FluIconType::JogTop,    FluIconType::JogBottom};
    for (int i = 0; i < 8; ++i) {
        QWidget* owner = probePreview;
        probeButtons[i] = pageIconButton(owner, 32, FluToolButtonType::Jog);
        probeButtons[i]->setIcon(arrows[i]);
        probeButtons[i]->setIconSize(22);
        probeLabels[i] = new FluText(pageProbeText(kPageNoReading, kPageNoReading), owner);
    }
    outsideFrame = new QWidget(probePreview);
    outsideFrame->setObjectName(QStringLiteral("OutsideWidget"));
    outsideFrame->setAttribute(Qt::WA_StyledBackground);
    FluScale::setFixedSize(outsideFrame, 560, 360);
    auto* outsideLayout = new FluGridLayout(outsideFrame);
    outsideLayout->setContentsMargins(0, 0, 0, 0);
    insideFrame = new QWidget(outsideFrame);
    insideFrame->setObjectName(QStringLiteral("InsideWidget"));
    insideFrame->setAttribute(Qt::WA_StyledBackground);
    FluScale::setFixedSize(insideFrame, 520, 320);
    outsideLayout->addWidget(insideFrame, 0, 0, Qt::AlignCenter);
    auto* insideGrid = new FluGridLayout(insideFrame);
    insideGrid->setSpacing(16);
    insideGrid->setContentsMargins(16, 16, 16, 16);
    for (int i = 4; i < 8; ++i) {
        probeButtons[i]->setParent(insideFrame);
        probeLabels[i]->setParent(insideFrame);
    }
    // Outside probes: 2 above, 0 left, 1 right, 3 below the outer frame.
    auto* above = pageVbox(nullptr, 8);
    above->addStretch();
    probeLabels[2]->setAlignment(Qt::AlignCenter);
    above->addWidget(probeLabels[2]);
    above->addLayout(pageCentredRow(probeButtons[2]));
    probeGrid->addLayout(above, 0, 1);
    probeLabels[0]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    probeGrid->addLayout(pageWidgetPair(probeLabels[0], probeButtons[0]), 1, 0);
    probeGrid->addWidget(outsideFrame, 1, 1);
    probeLabels[1]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    probeGrid->addLayout(pageWidgetPair(probeButtons[1], probeLabels[1]), 1, 2);
    auto* below = pageVbox(nullptr, 8);
    below->addLayout(pageCentredRow(probeButtons[3]));
    probeLabels[3]->setAlignment(Qt::AlignCenter);
    below->addWidget(probeLabels[3]);
    below->addStretch();
    probeGrid->addLayout(below, 2, 1);
    applyButton = new FluPushButton(probePreview);
    FluScale::setFixedSize(applyButton, 138, 32);
    applyButton->setButtonType(FluPushButtonType::Highlight);
    probeGrid->addLayout(pageCentredRow(applyButton), 3, 1);
    // Inside probes: 6 top, 4 left, 5 right, 7 bottom, the Z probe in the middle.
    auto* insideTop = pageVbox(nullptr, 8);
    insideTop->addLayout(pageCentredRow(probeButtons[6]));
    probeLabels[6]->setAlignment(Qt::AlignCenter);
    insideTop->addWidget(probeLabels[6]);
    insideTop->addStretch();
    insideGrid->addLayout(insideTop, 0, 1);
    probeLabels[4]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    insideGrid->addLayout(pageWidgetPair(probeButtons[4], probeLabels[4]), 1, 0);
    zProbeButton = new FluToolButton(insideFrame);
    FluScale::setFixedSize(zProbeButton, 110, 32);
    zProbeButton->setToolButtonStyle(Qt::ToolButtonTextOnly);
    zProbeButton->setButtonType(FluToolButtonType::Jog);
    insideGrid->addLayout(pageCentredRow(zProbeButton), 1, 1);
    probeLabels[5]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    insideGrid->addLayout(pageWidgetPair(probeLabels[5], probeButtons[5]), 1, 2);
    auto* insideBottom = pageVbox(nullptr, 8);
    insideBottom->addStretch();
    probeLabels[7]->setAlignment(Qt::AlignCenter);
    insideBottom->addWidget(probeLabels[7]);
    insideBottom->addLayout(pageCentredRow(probeButtons[7]));
    insideGrid->addLayout(insideBottom, 2, 1);
}

// The row over the preview: the 2D/3D tabs and the found centre on the left, the view buttons on the right.
QLayout* MainCNCWorkflowPrivate::buildPreviewOverlay(QWidget* previewWidget)
{
    auto* overlay = pageHbox(0, 20, 20, 20, 0);
    auto* leftColumn = pageVbox(nullptr, 0);
    previewTabs = new FluTabBar(previewWidget);
    FluScale::setFixedSize(previewTabs, 108, 28);
    previewTabs->addTab(QStringLiteral("2D"));
    previewTabs->addTab(QStringLiteral("3D"));
    previewTabs->applyItemData();
    previewTabs->setCurrentIndex(0);
    leftColumn->addWidget(previewTabs);
    centrePanel = new QWidget(previewWidget);
    auto* centreColumn = pageVbox(centrePanel, 0);
    centreCaption = pageBoldText(centrePanel);
    centreColumn->addWidget(centreCaption);
    centreColumn->addSpacing(FluScale::scaled(12));
    for (int i = 0; i < 3; ++i) {
        centreValues[i] = new FluText(pageReading(kPageAxisLetters[i], " ", kPageNoReading), centrePanel);
        centreColumn->addWidget(centreValues[i]);
    }
    centrePanel->hide();
    leftColumn->addWidget(centrePanel);
    leftColumn->addStretch();
    overlay->addLayout(leftColumn);
    overlay->addStretch();
    auto* rightColumn = pageVbox(nullptr, 0);
    viewPanel = new QWidget(previewWidget);
    viewPanel->setObjectName(QStringLiteral("PreviewWidget"));
    viewPanel->setAttribute(Qt::WA_StyledBackground);
    FluScale::setFixedSize(viewPanel, 56, 255);
    auto* viewColumn = pageVbox(viewPanel, 20, 16, 12, 16, 12);
    viewButtons = GCodeViewButtons::make(viewPanel, viewColumn, 22);
    viewPanel->hide();
    rightColumn->addWidget(viewPanel);
    rightColumn->addStretch();
    overlay->addLayout(rightColumn);
    return overlay;
}

void MainCNCWorkflowPrivate::retranslateUi(QWidget*)
{
    titleText->setText(pageText("CNC Workflow"));
    backButton->setText(pageText("Back"));
    statusCaption->setText(pageText("Status"));
    showStatus(MachineReadoutFeed::status());
    startButton->setText(pageText("Start"));
    stopButton->setText(pageText("Stop"));
    toolCaption->setText(pageText("Tool"));
    doorCaption->setText(pageText("Door"));
    fileButton->setText(pageText("File"));
    consoleButton->setText(pageText("Console"));
    gcodeButton->setText(pageText("GCode"));
    jogCaption->setText(pageText("Jog Control"));
    jogCaption->setToolTip(pageText(kPageJogHelp));
    spindleCaption->setText(pageText("Spindle"));
    speedCaption->setText(pageText("Speed"));
    for (int page = 0; page < 2; ++page) {
        controlCaptions[page]->setText(pageText("Control"));
        homeButtons[page]->setText(pageText("Home"));
        resetButtons[page]->setText(pageText("Reset"));
        unlockButtons[page]->setText(pageText("Unlock"));
        gotoCaptions[page]->setText(pageText("Goto Pos"));
    }
    holdButton->setText(pageText("Hold"));
    frameButton->setText(pageText("Frame"));
    changeToolButton->setText(pageText("Change Tool"));
    zeroXYButton->setText(pageText("Zero XY"));
    zeroZButton->setText(pageText("Zero Z"));
    sendFileButton->setText(pageText("Send File"));
    materialButton->setText(pageText("Material"));
    toolButton->setText(pageText("Tool"));
    xyZeroButton->setText(pageText("XY Zero"));
    centerXButton->setText(pageText("Center X"));
    centerYButton->setText(pageText("Center Y"));
    centerXYButton->setText(pageText("Center XY"));
    probeSettingsCaption->setText(pageText("Probe Settings"));
    probeDistanceCaption->setText(pageText("Probe Distance"));
    probeSpeedCaption->setText(pageText("Probe Speed"));
    safeHeightCaption->setText(pageText("Safe Height"));
    applyButton->setText(pageText("Apply"));
    zProbeButton->setText(pageText("Z Probe"));
    centreCaption->setText(pageText("Find the center"));
    const int tab = controlTabs->currentIndex();
    controlTabs->clearTabs();
    controlTabs->addTab(pageText("Main"));
    controlTabs->addTab(pageText("Probe"));
    controlTabs->applyItemData();
    controlTabs->setCurrentIndex(tab < 0 ? 0 : tab);
    const int speed = probeSpeedCombo->getIndex();
    QList<QString> speeds;
    for (const char* choice : kPageProbeSpeeds)
        speeds.append(pageText(choice));
    probeSpeedCombo->setItemTexts(speeds);
    probeSpeedCombo->setIndex(speed);
    // The job's own button text follows the job, not the first translation.
    startButton->setText(pageText(q_ptr->program.nextStepText()));
}

void MainCNCWorkflowPrivate::applyStyleSheet(QWidget* page)
{
    // The page keeps its dark title bar in both looks; the body follows the theme so its texts stay readable.
    const bool light = themeMode == FluThemeType::Light;
    const QString bodyColour = light ? QStringLiteral("#FFFFFF") : QStringLiteral("#434343");
    const QString tileColour = light ? QStringLiteral("#F8F8F8") : QStringLiteral("#585858");
    page->setStyleSheet(
        QStringLiteral(
            "#Body{background:%1;}#TitleWidget{background:#36383C;}#Title{color:#FFF;}#StatusText{color:#FFF;}"
            "#StatusWidget{background:#535458;border:1px solid #535458;border-radius:2px;}"
            "#StatusLed{background:#FFC629;border:1px solid #FFC629;border-radius:%2px;}"
            "#CoordsWidget{border-bottom:1px solid #E8E8E8;}"
            "#CoordWidget{background:%3;border:1px solid %3;border-radius:2px;}"
            "#CoordDWLed{background:#00E03C;border:1px solid #00E03C;border-radius:%4px;}"
            "#PreviewWidget{background:%1;border:1px solid #E8E8E8;}"
            "#OutsideWidget{border:1px solid #DDD;}#InsideWidget{border:1px solid #B3B3B3;}")
            .arg(bodyColour)
            .arg(FluScale::scaled(5))
            .arg(tileColour)
            .arg(FluScale::scaled(6)));
    for (FluPushButton* button : body->findChildren<FluPushButton*>())
        button->applyStyleSheet();
    for (FluToolButton* button : body->findChildren<FluToolButton*>())
        button->applyStyleSheet();
    for (FluText* label : body->findChildren<FluText*>()) {
        if (label->objectName() == QLatin1String("FluText"))
            label->applyStyleSheet();
    }
    spindleEdit->applyStyleSheet();
    probeSpeedCombo->applyStyleSheet();
    probeDistanceSpin->applyStyleSheet();
    safeHeightSpin->applyStyleSheet();
    controlTabs->applyStyleSheet();
    previewTabs->applyStyleSheet();
}

// --- Status from the event bus ---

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

void MainCNCWorkflowPrivate::showProgress(const MachineProgress& progress)
{
    progressBar->setRange(0, static_cast<float>(progress.total), static_cast<float>(progress.sent));
    q_ptr->setFileProcessedCommandIndex(progress.answered);
}

void MainCNCWorkflowPrivate::onDeviceProbeCoordInfoEvent(QVariantMap data)
{
    q_ptr->setProbePosition(data.value(QStringLiteral("X")).toDouble(), data.value(QStringLiteral("Y")).toDouble(),
                            data.value(QStringLiteral("Z")).toDouble());
}

void MainCNCWorkflowPrivate::onDeviceSendFileInfoEvent(QVariantMap data)
{
    q_ptr->setSendFileProgressInfo(data.value(QStringLiteral("Maximum")).toLongLong(),
                                   data.value(QStringLiteral("Value")).toLongLong());
}

void MainCNCWorkflowPrivate::onDeviceSendFileEndInfoEvent(QVariantMap) { q_ptr->sendFileEnded(); }

void MainCNCWorkflowPrivate::onDeviceTableDataInfoEvent(QVariantMap data)
{
    q_ptr->setTableData(data.value(QStringLiteral("TableIndex")).toInt(),
                        data.value(QStringLiteral("Response")).toString());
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

void MainCNCWorkflowPrivate::endJob(MachineReadoutFeed::JobEnd end)
{
    // The controller says a job is over once the machine is idle after its last line (or it was stopped or cut
    // off): the page only returns to idle. A stop now would reset a machine that may still be cutting.
    if (!q_ptr->program.jobAsked)
        return;
    // A job that ran to its end machined all of its path, also the piece the last report found the tool on.
    if (end == MachineReadoutFeed::JobEnd::Completed && q_ptr->tracking)
        q_ptr->markPathCut();
    q_ptr->produceFinish();
}

// --- The page ---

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
    connect(f->viewButtons[0], &FluToolButton::clicked, this, &MainCNCWorkflow::onBtnViewIsometricClicked);
    connect(f->viewButtons[1], &FluToolButton::clicked, this, &MainCNCWorkflow::onBtnViewTopClicked);
    connect(f->viewButtons[2], &FluToolButton::clicked, this, &MainCNCWorkflow::onBtnViewFrontClicked);
    connect(f->viewButtons[3], &FluToolButton::clicked, this, &MainCNCWorkflow::onBtnViewLeftClicked);
    connect(f->viewButtons[4], &FluToolButton::clicked, this, &MainCNCWorkflow::onBtnViewFitClicked);
    connect(&timerToolAnimation, &QTimer::timeout, this, &MainCNCWorkflow::onTimerToolAnimationTimeout);
    connect(&timerElapsed, &QTimer::timeout, this, &MainCNCWorkflow::onTimerElapsedTimeout);
}

// --- Loading ---

void MainCNCWorkflow::loadFile(const QString& path)
{
    QList<QString> lines;
    if (!program.open(path, this, kPageContext, lines))
        return;
    loadFile(std::move(lines));
}

void MainCNCWorkflow::loadFile(QList<QString> lines)
{
    // Replies to the program before are of rows that are gone.
    replyTick.stop();
    repliedFirst = 0;
    repliedLast = -1;
    // The state and response columns show how the machine answers each line.
    program.load(lines, *d->view, *table->getTableView(), this, kPageContext,
                 {GCodeTableModel::ColumnState, GCodeTableModel::ColumnResponse});
    minimum = program.drawer->getMinimumExtremes();
    maximum = program.drawer->getMaximumExtremes();
    // The top view shows where the new job is cut at once, not only when the page is shown again.
    d->originPreview->setToolpath(program.parse.getLines());
    showJobExtent();
    updateJobButtons();
}

void MainCNCWorkflow::showJobExtent()
{
    d->originPreview->setModelExtremes(QPointF(minimum.x(), minimum.y()), QPointF(maximum.x(), maximum.y()));
    d->originPreview->redraw();
}

void MainCNCWorkflow::followJobSettings()
{
    program.shade();
    updateProgramEstimatedTime();
}

void MainCNCWorkflow::updateProgramEstimatedTime() { program.retime(*d->view); }

void MainCNCWorkflow::setTableData(int row, const QString& response)
{
    if (!program.currentModel || row < 0 || row >= program.currentModel->rowCount())
        return;
    program.currentModel->setReply(row, GCodeTableItem::Processed, response);
    // A link at full rate answers hundreds of lines a second: the table hears of them a span at a time.
    if (repliedFirst > repliedLast) {
        repliedFirst = repliedLast = row;
        replyTick.start();
    } else {
        repliedFirst = std::min(repliedFirst, row);
        repliedLast = std::max(repliedLast, row);
    }
}

void MainCNCWorkflow::flushReplies()
{
    if (program.currentModel && repliedFirst <= repliedLast)
        program.currentModel->rowsEdited(repliedFirst, repliedLast);
    repliedFirst = 0;
    repliedLast = -1;
}

void MainCNCWorkflow::setFileProcessedCommandIndex(int index) { processedCommandIndex = index; }

void MainCNCWorkflow::onBtnFileClicked()
{
    const QString path = FileDialogs::openFile(
        this, pageText("Open"), pageText("G-Code files (*.nc *.ncc *.ngc *.tap *.txt);;All files (*.*)"));
    if (!path.isEmpty())
        loadFile(path);
}

void MainCNCWorkflow::onBtnGCodeClicked()
{
    table->setVisible(true);
    table->show();
}

// --- Job control ---

void MainCNCWorkflow::updateJobButtons()
{
    // Without a program the machine would be given a job nobody chose (the canvas) or a stale upload.
    const bool loaded = programLoaded();
    // A job on its way to the machine is asked for once: Start waits until it runs (then it pauses) or is dropped.
    const int state = program.shownState();
    d->startButton->setEnabled(program.jobAsked ? state == Running || state == Paused : loaded);
    d->sendFileButton->setEnabled(loaded && !program.jobAsked);
    d->startButton->applyStyleSheet();
    d->sendFileButton->applyStyleSheet();
}

void MainCNCWorkflow::onBtnProduceStartClicked()
{
    MachineCommandWindow* w = MachineCommandWindow::get();
    if (!w || !w->checkDeviceValid(true))
        return;
    // Pause and Resume are the controller's: Start's caption follows its job phase.
    switch (program.shownState()) {
    case Idle:
        // A start already asked for waits until it runs or is dropped.
        if (!programLoaded() || program.jobAsked)
            return;
        // The idle look stays until the machine has started the job; a job refused or dropped ends this through
        // the end topic.
        program.askToStart();
        w->onDeviceProduceProgramClicked(MachineRules::Path::ProgramFile, program.measured());
        break;
    case Running:
        w->onDeviceProducePauseClicked();
        break;
    case Paused:
        w->onDeviceProduceResumeClicked();
        break;
    default:
        break;
    }
    showJobStep();
}

void MainCNCWorkflow::showJobStep()
{
    d->startButton->setText(pageText(program.nextStepText()));
    updateJobButtons();
}

void MainCNCWorkflow::jobStarted()
{
    // Only the job this page asked for, once: a start reported again (the vendor controller's poll) changes nothing.
    if (!program.jobAsked || tracking)
        return;
    tracking = true;
    lastDrawnSegment = 0;
    processedCommandIndex = 0;
    // Only what an earlier run marked is drawn again: a fresh program of a million segments has none.
    QList<LineSegment*>& segments = program.parse.getLines();
    QList<int> indexes;
    for (int i = 0; i < segments.size(); ++i) {
        if (segments.at(i)->drawn()) {
            segments[i]->setDrawn(false);
            indexes.append(i);
        }
    }
    program.drawer->update(indexes);
    d->progressBar->setValue(0.0f);
    timerToolAnimation.start();
    jobClock.start();
    d->view->setSpendTime(0);
    timerElapsed.start();
    showJobStep();
}

void MainCNCWorkflow::onBtnProduceStopClicked()
{
    if (MachineCommandWindow* w = MachineCommandWindow::get())
        w->onDeviceProduceStopClicked();
    produceFinish();
    // A stopped job has no progress to show; one that ran to its end keeps its full bar.
    d->progressBar->setValue(0.0f);
}

void MainCNCWorkflow::produceFinish()
{
    const bool ran = tracking;
    program.end();
    showJobStep();
    if (!ran)
        return;
    tracking = false;
    timerToolAnimation.stop();
    // The view keeps the time the job took.
    jobClock.stop();
    timerElapsed.stop();
    onTimerElapsedTimeout();
}

void MainCNCWorkflow::onTimerToolAnimationTimeout() { program.tool.rotate(kPageToolAnimationDegrees); }

void MainCNCWorkflow::onTimerElapsedTimeout() { d->view->setSpendTime(jobClock.elapsedSeconds()); }

void MainCNCWorkflow::onBtnSendFileClicked()
{
    if (!programLoaded())
        return;
    if (!transfer) {
        transfer = new DlgFileTransfer(this);
        connect(transfer, &QDialog::rejected, this, &MainCNCWorkflow::onSendFileCancelled);
    }
    const QString name =
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd_hh-mm-ss")) + QStringLiteral(".nc");
    transfer->moveToCenter();
    transfer->setFilename(name);
    // Each upload counts from nothing.
    transfer->clearProgress();
    transfer->show();
    // The program as loaded and measured: checked as Start checks it.
    if (MillCommandWindow* w = MillCommandWindow::get())
        w->onDeviceSendFileClicked(program.measured(), name);
}

void MainCNCWorkflow::setSendFileProgressInfo(qint64 maximum, qint64 value)
{
    if (transfer)
        transfer->setProgressInfo(maximum, value);
}

void MainCNCWorkflow::sendFileEnded()
{
    // Hidden, not rejected: the upload is over already, there is nothing to stop.
    if (transfer)
        transfer->hide();
}

void MainCNCWorkflow::onSendFileCancelled()
{
    if (MillCommandWindow* w = MillCommandWindow::get())
        w->onDeviceSendFileCancelClicked();
}

// --- Position and state ---

void MainCNCWorkflow::setPositions(const QVector3D& machine, const QVector3D& workOffset)
{
    d->originPreview->setPositions(machine, workOffset);
    const QVector3D toolAt = machine - workOffset;
    program.tool.setToolPosition(toolAt);
    if (!tracking || !program.currentModel)
        return;
    const QList<LineSegment*>& segments = program.parse.getLines();
    const QModelIndex processedRow = program.currentModel->index(processedCommandIndex, GCodeTableModel::ColumnLine);
    const int processedLine = processedRow.isValid() ? processedRow.data().toInt() : 0;
    QList<int> passed;
    for (int i = lastDrawnSegment; i < segments.size(); ++i) {
        // The machine cannot be past the line after the last one it has answered.
        if (segments.at(i)->getLineNumber() > processedLine + 1)
            return;
        if (segments.at(i)->contains(toolAt)) {
            lastDrawnSegment = i;
            for (int index : std::as_const(passed))
                segments.at(index)->setDrawn(true);
            if (!passed.isEmpty())
                program.drawer->update(passed);
            return;
        }
        passed.append(i);
    }
}

void MainCNCWorkflow::markPathCut()
{
    QList<LineSegment*>& segments = program.parse.getLines();
    QList<int> left;
    for (int i = lastDrawnSegment; i < segments.size(); ++i) {
        if (!segments.at(i)->drawn()) {
            segments[i]->setDrawn(true);
            left.append(i);
        }
    }
    lastDrawnSegment = static_cast<int>(segments.size());
    if (!left.isEmpty())
        program.drawer->update(left);
}

void MainCNCWorkflow::setMachineState(int state)
{
    MachineStatus status = MachineReadoutFeed::status();
    status.state = state;
    d->showStatus(status);
    if (state == LaserDef::IDLE && framing)
        framing = false;
}

// --- Controls ---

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

void MainCNCWorkflow::onBtnProbeClicked(int index)
{
    MillCommandWindow* w = MillCommandWindow::get();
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

void MainCNCWorkflow::onCmbProbeSpeedIndexChanged(int index)
{
    if (MillCommandWindow* w = MillCommandWindow::get())
        w->onDeviceProbeSpeedChanged(static_cast<LaserDef::ProbeSpeed>(index));
}

void MainCNCWorkflow::onSpinProbeDistanceValueChanged(double value)
{
    if (MillCommandWindow* w = MillCommandWindow::get())
        w->onDeviceProbeStepChanged(value);
}

void MainCNCWorkflow::onSpinProbeSafeHeightValueChanged(double value)
{
    if (MillCommandWindow* w = MillCommandWindow::get())
        w->onDeviceProbeSafeHeightChanged(value);
}

void MainCNCWorkflow::setProbePosition(double x, double y, double z)
{
    if (probeIndex < 0 || probeIndex >= ProbePointCount)
        return;
    probePoints[probeIndex] = QVector3D(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
    probed[probeIndex] = true;
    if (probeIndex < ZProbeIndex)
        d->probeLabels[probeIndex]->setText(pageProbeText(x, y));
}

void MainCNCWorkflow::onBtnCalculateProbeClicked()
{
    const double none = kPageNoReading;
    const double cx = probed[0] && probed[1] ? (probePoints[0].x() + probePoints[1].x()) * 0.5 : none;
    const double cy = probed[2] && probed[3] ? (probePoints[2].y() + probePoints[3].y()) * 0.5 : none;
    const double z = probed[ZProbeIndex] ? probePoints[ZProbeIndex].z() : none;
    d->centreValues[0]->setText(pageReading("X", " ", cx));
    d->centreValues[1]->setText(pageReading("Y", " ", cy));
    d->centreValues[2]->setText(pageReading("Z", " ", z));
    MillCommandWindow* w = MillCommandWindow::get();
    const auto enable = [](FluPushButton* button) {
        button->setEnabled(true);
        button->applyStyleSheet();
    };
    if (!std::isnan(cx)) {
        enable(d->centerXButton);
        if (w)
            w->onDeviceZeroXClicked(cx);
    }
    if (!std::isnan(cy)) {
        enable(d->centerYButton);
        if (w)
            w->onDeviceZeroYClicked(cy);
        if (!std::isnan(cx))
            enable(d->centerXYButton);
    }
    if (!std::isnan(z) && w) {
        w->onDeviceZeroZClicked(z);
        w->onDeviceMoveOriginZClicked();
        w->onDeviceZeroZClicked();
    }
}

// --- Tabs, views, show and hide ---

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

void MainCNCWorkflow::onBtnViewIsometricClicked() { d->view->setIsometricView(); }

void MainCNCWorkflow::onBtnViewTopClicked() { d->view->setTopView(); }

void MainCNCWorkflow::onBtnViewFrontClicked() { d->view->setFrontView(); }

void MainCNCWorkflow::onBtnViewLeftClicked() { d->view->setLeftView(); }

void MainCNCWorkflow::onBtnViewFitClicked() { d->view->fitDrawable(nullptr); }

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
