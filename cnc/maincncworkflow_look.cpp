// The CNC job page's look: its title and coordinates bars, the frame of its control panel, its preview with the
// overlay of tabs, found centre and view buttons, its texts in the interface language and its style sheet.
#include "maincncworkflow.h"

#include <QLayout>
#include <QList>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "cncpageparts.h"
#include "flucombobox.h"
#include "fludoublespinbox.h"
#include "flugridlayout.h"
#include "fluhboxlayout.h"
#include "flulineedit.h"
#include "fluprogressbar.h"
#include "flupushbutton.h"
#include "fluscale.h"
#include "flutabbar.h"
#include "flutext.h"
#include "flutoolbutton.h"
#include "fluvboxlayout.h"
#include "gcodeviewbuttons.h"
#include "glgcodewidget.h"
#include "glsupport.h"
#include "jobpagetitlebar.h"
#include "jogwidget.h"
#include "machinereadoutfeed.h"
#include "maincncworkflowprivate.h"
#include "originpreview.h"
#include "pagelayout.h"
#include "probepreview.h"

namespace {
// The page's texts, looked up through CncPage::text, listed for the catalogues.
[[maybe_unused]] const char* const kPageCatalogueTexts[] = {
    QT_TRANSLATE_NOOP("MainCNCWorkflow", "CNC Workflow"),
    QT_TRANSLATE_NOOP("MainCNCWorkflow", "Back"),
    QT_TRANSLATE_NOOP("MainCNCWorkflow", "Status"),
    QT_TRANSLATE_NOOP("MainCNCWorkflow", "Start"),
    QT_TRANSLATE_NOOP("MainCNCWorkflow", "Pause"),
    QT_TRANSLATE_NOOP("MainCNCWorkflow", "Resume"),
    QT_TRANSLATE_NOOP("MainCNCWorkflow", "Stop"),
    QT_TRANSLATE_NOOP("MainCNCWorkflow", "Tool"),
    QT_TRANSLATE_NOOP("MainCNCWorkflow", "Door"),
    QT_TRANSLATE_NOOP("MainCNCWorkflow", "File"),
    QT_TRANSLATE_NOOP("MainCNCWorkflow", "Console"),
    QT_TRANSLATE_NOOP("MainCNCWorkflow", "GCode"),
    QT_TRANSLATE_NOOP("MainCNCWorkflow", "Jog Control"),
    QT_TRANSLATE_NOOP("MainCNCWorkflow", "Spindle"),
    QT_TRANSLATE_NOOP("MainCNCWorkflow", "Speed"),
    QT_TRANSLATE_NOOP("MainCNCWorkflow", "Control"),
    QT_TRANSLATE_NOOP("MainCNCWorkflow", "Home"),
    QT_TRANSLATE_NOOP("MainCNCWorkflow", "Reset"),
    QT_TRANSLATE_NOOP("MainCNCWorkflow", "Unlock"),
    QT_TRANSLATE_NOOP("MainCNCWorkflow", "Goto Pos"),
    QT_TRANSLATE_NOOP("MainCNCWorkflow", "Hold"),
    QT_TRANSLATE_NOOP("MainCNCWorkflow", "Frame"),
    QT_TRANSLATE_NOOP("MainCNCWorkflow", "Change Tool"),
    QT_TRANSLATE_NOOP("MainCNCWorkflow", "Zero XY"),
    QT_TRANSLATE_NOOP("MainCNCWorkflow", "Zero Z"),
    QT_TRANSLATE_NOOP("MainCNCWorkflow", "Send File"),
    QT_TRANSLATE_NOOP("MainCNCWorkflow", "Material"),
    QT_TRANSLATE_NOOP("MainCNCWorkflow", "XY Zero"),
    QT_TRANSLATE_NOOP("MainCNCWorkflow", "Center X"),
    QT_TRANSLATE_NOOP("MainCNCWorkflow", "Center Y"),
    QT_TRANSLATE_NOOP("MainCNCWorkflow", "Center XY"),
    QT_TRANSLATE_NOOP("MainCNCWorkflow", "Probe Settings"),
    QT_TRANSLATE_NOOP("MainCNCWorkflow", "Probe Distance"),
    QT_TRANSLATE_NOOP("MainCNCWorkflow", "Probe Speed"),
    QT_TRANSLATE_NOOP("MainCNCWorkflow", "Safe Height"),
    QT_TRANSLATE_NOOP("MainCNCWorkflow", "Apply"),
    QT_TRANSLATE_NOOP("MainCNCWorkflow", "Z Probe"),
    QT_TRANSLATE_NOOP("MainCNCWorkflow", "Find the center"),
    QT_TRANSLATE_NOOP("MainCNCWorkflow", "Main"),
    QT_TRANSLATE_NOOP("MainCNCWorkflow", "Probe"),
    QT_TRANSLATE_NOOP("MainCNCWorkflow", "Open"),
    QT_TRANSLATE_NOOP("MainCNCWorkflow", "G-Code files (*.nc *.ncc *.ngc *.tap *.txt);;All files (*.*)"),
};
// The compiler joins the adjacent pieces into one string, and the macro returns that string
// unchanged while marking it for the catalogue. retranslateUi passes it to CncPage::text as the
// lookup key, so changing even one character here, a line break included, leaves existing
// translations unmatched.
const char* const kPageJogHelp = QT_TRANSLATE_NOOP(
    "MainCNCWorkflow",
    "Jog Control\n1. Click a direction button to move the spindle in that direction.\n2. Change the step size to "
    "move the spindle a set distance.\n3. Change the feed rate to change the spindle speed.\n4. When setting Z0, "
    "approach the filament slowly and with small step sizes to prevent collisions.");
// Indexed by axis number, in the order that showPosition uses to write the values: 0 is X and 3 is
// A. The coordinates bar uses all four letters, the found centre only the first three, so A has to
// stay last.
const char* const kPageAxisLetters[4] = {"X", "Y", "Z", "A"};
} // namespace

// Builds the whole widget tree first and only then fills in the texts and styles. The builders
// store their widgets in members of this object, and retranslateUi and applyStyleSheet use those
// pointers without checking them, so a widget that either one touches must be created before the
// last two calls.
void MainCNCWorkflowPrivate::setupUi(QWidget* page)
{
    auto* outer = new FluHBoxLayout(page);
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    body = new QWidget(page);
    // The object name is what the #Body rule in applyStyleSheet matches; renaming it here alone
    // would lose the theme's background colour.
    body->setObjectName(QStringLiteral("Body"));
    body->setAttribute(Qt::WA_StyledBackground);
    outer->addWidget(body);
    auto* column = pageVbox(body, 0);
    column->addWidget(buildTitleBar());
    column->addWidget(buildCoordsBar());

    // Body row: the control panel and the preview.
    auto* mainArea = pageHbox(34, 20, 24, 20, 40);
    mainArea->addWidget(buildControlPanel());
    // The stretch of 1 gives the preview the spare width, while the control panel beside it keeps
    // its fixed width. The same factor on the row below lets the row, rather than the bars, take
    // the spare height.
    mainArea->addWidget(buildPreview(), 1);
    column->addLayout(mainArea, 1);

    progressBar = new FluProgressBar(body);
    FluScale::setFixedHeight(progressBar, 8);
    // A placeholder range for an empty bar. showProgress replaces it with the job's own total, so
    // the upper end is 100 only until a job reports its progress.
    progressBar->setRange(0, 100, 0);
    column->addWidget(progressBar);

    // Texts can only be set once every builder has run. This call also gives the control tabs and
    // the probe speed box their entries, which the builders leave to it.
    retranslateUi(page);
    applyStyleSheet(page);
}

// The title bar: the title centred over Back, the status box and the job buttons.
QWidget* MainCNCWorkflowPrivate::buildTitleBar()
{
    // Assigns only the JobPageTitleBar part of this object, so the pointers that make() returns
    // land in the members inherited from it and the page's other members stay as they are. It must
    // come first here: startButton, stopButton and titleWidget, used below, are filled by this
    // assignment.
    static_cast<JobPageTitleBar&>(*this) = JobPageTitleBar::make(body);
    FluScale::setFixedSize(startButton, 138, 32);
    startButton->setButtonType(FluPushButtonType::ProduceStart);
    FluScale::setFixedSize(stopButton, 138, 32);
    stopButton->setButtonType(FluPushButtonType::ProduceStop);
    return titleWidget;
}

// The coordinates bar: X, Y, Z and A, the tool and the door, and the file, console and G-code buttons.
QWidget* MainCNCWorkflowPrivate::buildCoordsBar()
{
    QWidget* coordsWidget = nullptr;
    // Returns the row layout and hands back the bar's widget through the second argument, which is
    // null until this call.
    FluHBoxLayout* coordsRow = makeJobCoordsRow(body, coordsWidget);
    // Makes one framed box and passes back its caption and an empty column for the values through
    // the two references. The bar's widget is captured by value, so the lambda has to be defined
    // after makeJobCoordsRow has set it; defined earlier, it would hold a null parent.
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
        // Created without a parent; adding it to the row below ties it to the box, which then owns
        // the layout.
        values = pageVbox(nullptr, 0);
        row->addLayout(values);
        return box;
    };
    for (int axis = 0; axis < 4; ++axis) {
        FluText* letter = nullptr;
        QVBoxLayout* values = nullptr;
        QWidget* box = tile(letter, values);
        // The axis letters are the same in every language, so they are set once here and
        // retranslateUi leaves them alone.
        letter->setText(QLatin1String(kPageAxisLetters[axis]));
        workValues[axis] = new FluText(QStringLiteral("0.00"), box);
        workValues[axis]->setTextSize(16, true);
        workValues[axis]->setBold(true);
        machineValues[axis] = new FluText(QStringLiteral("0.00"), box);
        // The order of this list puts the work position above the machine position in each tile.
        // Both are right-aligned, so the digits keep their place at the right edge as the numbers
        // grow.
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
    // A hidden widget takes no room in a Qt layout, so the door tile moves up next to the A tile
    // until this box is shown.
    toolBox->hide();
    coordsRow->addWidget(toolBox);
    QVBoxLayout* doorColumn = nullptr;
    coordsRow->addWidget(tile(doorCaption, doorColumn));
    // The door's box goes straight into the row and is not kept in a variable, so it is reached
    // again as the parent of its caption. That works only after tile() has set doorCaption.
    doorLed = new FluText(doorCaption->parentWidget());
    // The name does two things: the page's #CoordDWLed rule colours the lamp, and the label loop
    // in applyStyleSheet passes over it because it is no longer called FluText.
    doorLed->setObjectName(QStringLiteral("CoordDWLed"));
    FluScale::setFixedSize(doorLed, 12, 12);
    doorColumn->addWidget(doorLed, 0, Qt::AlignRight | Qt::AlignVCenter);
    coordsRow->addStretch();
    // The list holds the addresses of the member pointers, so each new button is stored in its
    // member through the loop variable. The order of the list is the order on the bar, from left
    // to right.
    for (FluPushButton** button : {&fileButton, &drawingButton, &consoleButton, &gcodeButton}) {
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
    // buildMainControls divides this same constant by three to size the Hold button, so the
    // panel's width and its button columns change together.
    FluScale::setFixedWidth(panel, CncPage::PanelWidth);
    auto* panelColumn = pageVbox(panel, 24);
    // Left without tabs here, because their captions depend on the language; retranslateUi adds
    // them.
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
    // Must exist before the pages are built, since buildMainControls creates its page as a child
    // of this stack.
    controlStack = new QStackedWidget(panel);
    panelColumn->addWidget(controlStack);
    panelColumn->addStretch();
    // Main becomes page 0 and Probe page 1, the same order in which retranslateUi adds the two
    // tabs. Change one order and the other has to follow.
    controlStack->addWidget(buildMainControls());
    controlStack->addWidget(buildProbeControls());
    return panel;
}

// The preview: the three views stacked, the tab bar, centre panel and view buttons over them.
QWidget* MainCNCWorkflowPrivate::buildPreview()
{
    auto* previewWidget = new QWidget(body);
    previewWidget->setObjectName(QStringLiteral("PreviewWidget"));
    previewWidget->setAttribute(Qt::WA_StyledBackground);
    auto* previewGrid = new FluGridLayout(previewWidget);
    previewGrid->setContentsMargins(0, 0, 0, 0);
    // Created before the overlay's widgets on purpose to be kept: siblings made later are drawn
    // above earlier ones, so a stack created after them would cover the tabs and the view buttons.
    previewStack = new QStackedWidget(previewWidget);
    previewStack->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    originPreview = new OriginPreview(previewStack);
    view = new GLGCodeWidget(previewStack);
    probePreview = new ProbePreview(previewStack);
    previewStack->addWidget(originPreview);
    // The stack receives the widget that placed() returns for the view, while the member keeps
    // pointing at the view itself for calls such as setSpendTime.
    previewStack->addWidget(GLSupport::placed(view));
    previewStack->addWidget(probePreview);

    buildProbeTargets();
    QLayout* overlay = buildPreviewOverlay(previewWidget);
    previewGrid->addWidget(previewStack, 0, 0);
    // The same cell as the stack, so the two overlap instead of sharing the space, and the preview
    // keeps its full size beneath the controls.
    previewGrid->addLayout(overlay, 0, 0);
    return previewWidget;
}

// The row over the preview: the 2D/3D tabs and the found centre on the left, the view buttons on the right.
QLayout* MainCNCWorkflowPrivate::buildPreviewOverlay(QWidget* previewWidget)
{
    auto* overlay = pageHbox(0, 20, 20, 20, 0);
    auto* leftColumn = pageVbox(nullptr, 0);
    previewTabs = new FluTabBar(previewWidget);
    FluScale::setFixedSize(previewTabs, 108, 28);
    // These two captions are not translated, so they are added here once, and retranslateUi does
    // not rebuild this tab bar as it does the control tabs.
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
    // Three rows for X, Y and Z; the rotary axis has no row. Each starts with the NoReading
    // placeholder, and the panel stays hidden for now.
    for (int i = 0; i < 3; ++i) {
        centreValues[i] = new FluText(CncPage::reading(kPageAxisLetters[i], " ", CncPage::NoReading), centrePanel);
        centreColumn->addWidget(centreValues[i]);
    }
    centrePanel->hide();
    leftColumn->addWidget(centrePanel);
    leftColumn->addStretch();
    overlay->addLayout(leftColumn);
    // The stretch pushes the left and right columns to opposite edges, and the stretch at the foot
    // of each column keeps its widgets at the top.
    overlay->addStretch();
    auto* rightColumn = pageVbox(nullptr, 0);
    viewPanel = new QWidget(previewWidget);
    // Shares its object name with the preview's frame so that one style rule gives both the same
    // background and border. A search by this name therefore finds more than one widget.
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

// Can run again whenever the language changes, not only during setup: plain captions are simply
// overwritten, while the control tabs and the probe speeds are refilled with the user's choice
// saved and put back.
void MainCNCWorkflowPrivate::retranslateUi(QWidget*)
{
    titleText->setText(CncPage::text("CNC Workflow"));
    backButton->setText(CncPage::text("Back"));
    statusCaption->setText(CncPage::text("Status"));
    // The status word depends on the machine, so it is taken from the feed's current status and
    // goes through the same function as later state changes.
    showStatus(MachineReadoutFeed::status());
    startButton->setText(CncPage::text("Start"));
    stopButton->setText(CncPage::text("Stop"));
    toolCaption->setText(CncPage::text("Tool"));
    doorCaption->setText(CncPage::text("Door"));
    fileButton->setText(CncPage::text("File"));
    drawingButton->setText(CncPage::text("Use Drawing"));
    drawingButton->setToolTip(CncPage::text("Start runs the drawing's toolpaths instead of the loaded program."));
    consoleButton->setText(CncPage::text("Console"));
    gcodeButton->setText(CncPage::text("GCode"));
    jogCaption->setText(CncPage::text("Jog Control"));
    jogCaption->setToolTip(CncPage::text(kPageJogHelp));
    spindleCaption->setText(CncPage::text("Spindle"));
    speedCaption->setText(CncPage::text("Speed"));
    // Index 0 is the Main page and 1 the Probe page; each has its own set of these widgets, so
    // both entries of every array must be filled before this runs.
    for (int page = 0; page < 2; ++page) {
        controlCaptions[page]->setText(CncPage::text("Control"));
        homeButtons[page]->setText(CncPage::text("Home"));
        resetButtons[page]->setText(CncPage::text("Reset"));
        unlockButtons[page]->setText(CncPage::text("Unlock"));
        gotoCaptions[page]->setText(CncPage::text("Goto Pos"));
    }
    holdButton->setText(CncPage::text("Hold"));
    frameButton->setText(CncPage::text("Frame"));
    changeToolButton->setText(CncPage::text("Change Tool"));
    zeroXYButton->setText(CncPage::text("Zero XY"));
    zeroZButton->setText(CncPage::text("Zero Z"));
    sendFileButton->setText(CncPage::text("Send File"));
    materialButton->setText(CncPage::text("Material"));
    toolButton->setText(CncPage::text("Tool"));
    xyZeroButton->setText(CncPage::text("XY Zero"));
    centerXButton->setText(CncPage::text("Center X"));
    centerYButton->setText(CncPage::text("Center Y"));
    centerXYButton->setText(CncPage::text("Center XY"));
    probeSettingsCaption->setText(CncPage::text("Probe Settings"));
    probeDistanceCaption->setText(CncPage::text("Probe Distance"));
    probeSpeedCaption->setText(CncPage::text("Probe Speed"));
    safeHeightCaption->setText(CncPage::text("Safe Height"));
    applyButton->setText(CncPage::text("Apply"));
    zProbeButton->setText(CncPage::text("Z Probe"));
    centreCaption->setText(CncPage::text("Find the center"));
    // Read before clearTabs, which removes the tabs it refers to. With Probe open, 1 is saved,
    // both tabs are added anew and 1 is selected again; a negative index, meaning no selection,
    // becomes 0 and opens Main.
    const int tab = controlTabs->currentIndex();
    controlTabs->clearTabs();
    controlTabs->addTab(CncPage::text("Main"));
    controlTabs->addTab(CncPage::text("Probe"));
    controlTabs->applyItemData();
    controlTabs->setCurrentIndex(tab < 0 ? 0 : tab);
    // The choice is remembered by position because its text changes with the language. The new
    // texts follow the order of ProbeSpeeds, so the same position still means the same speed.
    const int speed = probeSpeedCombo->getIndex();
    QList<QString> speeds;
    for (const char* choice : CncPage::ProbeSpeeds)
        speeds.append(CncPage::text(choice));
    probeSpeedCombo->setItemTexts(speeds);
    probeSpeedCombo->setIndex(speed);
    // The job's own button text follows the job, not the first translation.
    startButton->setText(CncPage::text(q_ptr->program.nextStepText()));
}

// Sets one sheet on the page, whose rules reach the widgets by object name, then has the controls
// renew their own sheets. The theme is read at the time of the call, so a change of theme shows
// only after this runs again.
void MainCNCWorkflowPrivate::applyStyleSheet(QWidget* page)
{
    // The page keeps its dark title bar in both looks; the body follows the theme so its texts stay readable.
    const bool light = themeMode == FluThemeType::Light;
    const QString bodyColour = light ? QStringLiteral("#FFFFFF") : QStringLiteral("#434343");
    const QString tileColour = light ? QStringLiteral("#F8F8F8") : QStringLiteral("#585858");
    // Each arg() fills the lowest marker left, so the calls must stay in the order %1 to %4. In
    // the light look #FFFFFF replaces both %1 at once, then the scaled 5 goes to %2, #F8F8F8 to
    // both %3 and the scaled 6 to %4. That last radius is half the door lamp's size of 12, which
    // makes it round; change the two together.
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
    // The search goes through all levels below the body, so a push button added anywhere in it is
    // restyled without being listed here.
    for (FluPushButton* button : body->findChildren<FluPushButton*>())
        button->applyStyleSheet();
    for (FluToolButton* button : body->findChildren<FluToolButton*>())
        button->applyStyleSheet();
    for (FluText* label : body->findChildren<FluText*>()) {
        // Labels given another name, such as the door lamp, are left to the page's rules. A
        // widget's own sheet takes precedence over one inherited from its parents, so restyling
        // them here could override those colours.
        if (label->objectName() == QLatin1String("FluText"))
            label->applyStyleSheet();
    }
    // These controls are not covered by the three searches above, so each is named; another input
    // of these kinds needs its own line here to follow the theme.
    spindleEdit->applyStyleSheet();
    probeSpeedCombo->applyStyleSheet();
    probeDistanceSpin->applyStyleSheet();
    safeHeightSpin->applyStyleSheet();
    controlTabs->applyStyleSheet();
    previewTabs->applyStyleSheet();
}
