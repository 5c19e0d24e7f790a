// The CNC job page's look: its title and coordinates bars, its control panel with the Main and Probe pages, its
// preview with the probe targets and the overlay of tabs, found centre and view buttons, which of them shows, its
// texts in the interface language and its style sheet.
#include "maincncworkflowprivate.h"

#include <QColor>
#include <QIntValidator>
#include <QLayout>
#include <QList>
#include <QSizePolicy>
#include <QSpacerItem>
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
#include "fluslider.h"
#include "flutabbar.h"
#include "flutext.h"
#include "flutoolbutton.h"
#include "fluvboxlayout.h"
#include "gcodeviewbuttons.h"
#include "glgcodewidget.h"
#include "glsupport.h"
#include "jobpagetitlebar.h"
#include "jogwidget.h"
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
    QT_TRANSLATE_NOOP("MainCNCWorkflow", "Use Drawing"),
    QT_TRANSLATE_NOOP("MainCNCWorkflow", "Start runs the drawing's toolpaths instead of the loaded program."),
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
// The macro marks the text for the translation catalogues and leaves it in the source language;
// retranslateUi looks it up each time it runs, so the tool tip follows the language. The adjacent
// literals join into one string, which is also the lookup key: changing a character here separates
// it from its existing translations.
const char* const kPageJogHelp = QT_TRANSLATE_NOOP(
    "MainCNCWorkflow",
    "Jog Control\n1. Click a direction button to move the spindle in that direction.\n2. Change the step size to "
    "move the spindle a set distance.\n3. Change the feed rate to change the spindle speed.\n4. When setting Z0, "
    "approach the filament slowly and with small step sizes to prevent collisions.");
// The index is the axis number used by workValues and machineValues, and the first three entries
// also label centreValues. The letters go into the labels as they are, without a translation.
const char* const kPageAxisLetters[4] = {"X", "Y", "Z", "A"};
// The spacing of the control pages' button grids.
constexpr int kPageButtonSpacing = 8;

// The stretches share the spare width equally, which centres the widget. No parent is set here;
// the layout that receives the row through addLayout becomes its owner.
FluHBoxLayout* pageCentredRow(QWidget* widget)
{
    auto* row = pageHbox(0);
    row->addStretch();
    row->addWidget(widget);
    row->addStretch();
    return row;
}

// The first widget stands on the left. The probe targets use this order to keep a button at the
// edge it belongs to, with its result beside it.
FluHBoxLayout* pageWidgetPair(QWidget* first, QWidget* second)
{
    auto* row = pageHbox(8);
    row->addWidget(first);
    row->addWidget(second);
    return row;
}
} // namespace

// Builds the whole page and then fills it in. The body comes first because the builders use it as
// parent, and retranslateUi and applyStyleSheet come last because they use the widgets the
// builders store in members without checking them for null.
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
    // The stretch of 1 gives the preview the spare width, since the control panel has a fixed
    // width.
    mainArea->addWidget(buildPreview(), 1);
    // The same goes for height: this row grows with the window, while the bars above and the
    // progress bar below are added without a stretch.
    column->addLayout(mainArea, 1);

    progressBar = new FluProgressBar(body);
    FluScale::setFixedHeight(progressBar, 8);
    progressBar->setRange(0, 100, 0);
    column->addWidget(progressBar);

    // The builders leave most captions and buttons empty; their texts arrive here. The control
    // tabs, too, are added in this call and not when the tab bar is made.
    retranslateUi(page);
    applyStyleSheet(page);
}

// The title bar: the title centred over Back, the status box and the job buttons.
QWidget* MainCNCWorkflowPrivate::buildTitleBar()
{
    // The class contains a JobPageTitleBar as its base, and assigning to that part fills the
    // inherited members in one step. The start and stop buttons and titleWidget can be used only
    // after this line.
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
    // coordsWidget is handed over as a variable to be filled in. The tile lambda below copies the
    // pointer when it is created, so it has to stay after this call; before it, the copy would be
    // null and the tiles would have no parent.
    FluHBoxLayout* coordsRow = makeJobCoordsRow(body, coordsWidget);
    // Makes one framed box with a caption on the left and a column for values on the right.
    // Caption and column go back through the reference parameters and the box is the return value,
    // so the caller can add its own values and place the box in the row.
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
        // The letter needs no member because it is not translated; just the two value labels are
        // kept, for later updates.
        FluText* letter = nullptr;
        QVBoxLayout* values = nullptr;
        QWidget* box = tile(letter, values);
        letter->setText(QLatin1String(kPageAxisLetters[axis]));
        // The work value is the large bold one on top and the machine value the plain one beneath
        // it. Both start at "0.00" as placeholders until a position is written.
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
    // The tool tile's box is kept in a member, unlike those of the axes and the door, and it
    // starts hidden. It still has its place in the row between the A axis and the door.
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
    // The door's box is not kept, so it is reached as the parent of its caption, which tile has
    // just created. The lamp is an empty label; its own object name ties it to the #CoordDWLed
    // colour rule and keeps it out of the label loop in applyStyleSheet.
    doorLed = new FluText(doorCaption->parentWidget());
    doorLed->setObjectName(QStringLiteral("CoordDWLed"));
    // A size of 12 with the corner radius of 6 in the style sheet gives a round lamp. Changing one
    // of them means changing the other.
    FluScale::setFixedSize(doorLed, 12, 12);
    doorColumn->addWidget(doorLed, 0, Qt::AlignRight | Qt::AlignVCenter);
    coordsRow->addStretch();
    // The loop runs over the addresses of the member pointers, so it can create the buttons as
    // well as place them. The order of the list is the order on the bar from left to right.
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
    FluScale::setFixedWidth(panel, CncPage::PanelWidth);
    auto* panelColumn = pageVbox(panel, 24);
    // The tab bar stays empty until retranslateUi adds Main and Probe. Their order there has to
    // match the order of the pages added to controlStack below.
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
    // The jog pad is placed above the stack and not inside a page, so it stays in view on both
    // control pages.
    jogColumn->addWidget(jog);
    panelColumn->addLayout(jogColumn);
    // The stack has to exist before the two page builders run, because they use it as the parent
    // of their pages.
    controlStack = new QStackedWidget(panel);
    panelColumn->addWidget(controlStack);
    panelColumn->addStretch();
    // Main becomes index 0 and Probe index 1. showControlPage and the page argument of
    // buildControlGroup count on these numbers.
    controlStack->addWidget(buildMainControls());
    controlStack->addWidget(buildProbeControls());
    return panel;
}

// A bold caption over the Home, Reset and Unlock buttons of a control page; the grid takes more rows below.
std::pair<FluVBoxLayout*, FluGridLayout*> MainCNCWorkflowPrivate::buildControlGroup(QWidget* owner, int page)
{
    // A widget can stand in one place only, so each control page gets its own caption and three
    // buttons, stored under its page number 0 or 1. The group has no parent; the caller takes it
    // over by adding it to the page's layout.
    auto* group = pageVbox(nullptr, 16);
    controlCaptions[page] = pageBoldText(owner);
    group->addWidget(controlCaptions[page]);
    // Row 0 of this grid is taken by the three buttons, so a caller that adds more starts at row
    // 1, as buildMainControls does.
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
    // The slider's 100 and the edit's "100%" have to agree at the start, because nothing in this
    // function links the two.
    spindleSlider->setValue(100);
    spindleEdit = new FluLineEdit(mainPage);
    FluScale::setFixedSize(spindleEdit, FluScale::scaled(54), FluScale::scaled(32));
    spindleEdit->setText(QStringLiteral("100%"));
    // A line edit does not own its validator, so the validator is made a child of the edit and is
    // deleted along with it. It is set after the first text, which carries a percent sign and is
    // not a plain integer.
    spindleEdit->setValidator(new QIntValidator(spindleEdit));
    spindleToggle = CncPage::iconButton(mainPage, 48, FluToolButtonType::BorderButton);
    spindleToggle->setIcon(FluIconType::Spindle);
    spindleToggle->setIconSize(40);
    // Checkable, so the button itself holds an on or off state between clicks.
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

    // The pair is split here because both halves are needed: the grid for the two further button
    // rows, and the group to put on the page afterwards.
    auto [mainControl, mainButtons] = buildControlGroup(mainPage, 0);
    holdButton = new FluToolButton(mainPage);
    FluScale::setFixedHeight(holdButton, 32);
    holdButton->setToolButtonStyle(Qt::ToolButtonTextOnly);
    holdButton->setButtonType(FluToolButtonType::BorderButton);
    // Hold stays pressed until it is clicked again, unlike the buttons beside it, which come from
    // controlButton.
    holdButton->setCheckable(true);
    // A tool button keeps its own width: it takes the width of a column of the panel's three.
    FluScale::setFixedWidth(holdButton, (CncPage::PanelWidth - 2 * kPageButtonSpacing) / 3);
    frameButton = CncPage::controlButton(mainPage);
    changeToolButton = CncPage::controlButton(mainPage);
    zeroXYButton = CncPage::controlButton(mainPage);
    zeroZButton = CncPage::controlButton(mainPage);
    sendFileButton = CncPage::controlButton(mainPage);
    // Rows 1 and 2 continue the three columns that Home, Reset and Unlock began in row 0.
    mainButtons->addWidget(holdButton, 1, 0);
    mainButtons->addWidget(frameButton, 1, 1);
    mainButtons->addWidget(changeToolButton, 1, 2);
    mainButtons->addWidget(zeroXYButton, 2, 0);
    mainButtons->addWidget(zeroZButton, 2, 1);
    mainButtons->addWidget(sendFileButton, 2, 2);
    mainColumn->addLayout(mainControl);
    // Index 0 is this page's caption in gotoCaptions; the Probe page uses index 1. The addresses
    // are passed so that the call can store the new buttons in the members.
    mainColumn->addLayout(
        CncPage::captionedRow(mainPage, gotoCaptions[0], {&materialButton, &toolButton, &xyZeroButton}, 0));
    return mainPage;
}

// Control page 1, Probe: the machine's buttons, the moves to the found centre and the probe's settings.
QWidget* MainCNCWorkflowPrivate::buildProbeControls()
{
    auto* probePage = new QWidget(controlStack);
    auto* probeColumn = pageVbox(probePage, 24);
    // With page number 1 the caption and buttons land beside those of the Main page in the same
    // arrays, which retranslateUi then fills in one loop over both.
    probeColumn->addLayout(buildControlGroup(probePage, 1).first);
    probeColumn->addLayout(
        CncPage::captionedRow(probePage, gotoCaptions[1], {&centerXButton, &centerYButton, &centerXYButton}, 1));
    // There is no centre to move to yet. Center X and Center Y are released separately once their
    // axis has been found, and Center XY needs both.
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
    // The texts go in at build time and again in retranslateUi, in the same order both times, so a
    // selected index keeps its meaning when the language changes.
    for (const char* speed : CncPage::ProbeSpeeds)
        probeSpeedCombo->addItem(CncPage::text(speed));
    probeSpeedCombo->setIndex(0);
    safeHeightCaption = new FluText(probePage);
    safeHeightSpin = new FluDoubleSpinBox(probePage);
    FluScale::setFixedSize(safeHeightSpin, 80, 32);
    safeHeightSpin->setValue(10);
    // Caption and field are created although they start hidden, so retranslateUi and
    // applyStyleSheet can use them without a check. A Qt layout gives hidden widgets no room, so
    // row 1 takes no space for them.
    safeHeightCaption->hide();
    safeHeightSpin->hide();
    settings->addWidget(probeDistanceCaption, 0, 0);
    settings->addWidget(probeDistanceSpin, 0, 1);
    // Column 2 holds nothing but this stretchable gap between the two pairs of caption and field.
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

// The probe buttons and their last results around and inside the picture of the stock.
void MainCNCWorkflowPrivate::buildProbeTargets()
{
    // The grid has three columns, with the stock's frame in the centre cell of row 1. The outer
    // probes lie in the cells around it, and row 3 holds the Apply button.
    auto* probeGrid = new FluGridLayout(probePreview);
    probeGrid->setSpacing(16);
    probeGrid->setContentsMargins(0, 0, 0, 20);
    // The arrow shows which way the tool moves. The outer four (0 to 3) point inwards at the
    // stock, and the inner four (4 to 7) point outwards at the frame, so 0 and 4 both stand on the
    // left but point in opposite directions.
    const FluIconType::IconName arrows[8] = {FluIconType::JogRight2, FluIconType::JogLeft2, FluIconType::JogBottom,
                                             FluIconType::JogTop,    FluIconType::JogLeft2, FluIconType::JogRight2,
                                             FluIconType::JogTop,    FluIconType::JogBottom};
    for (int i = 0; i < 8; ++i) {
        QWidget* owner = probePreview;
        probeButtons[i] = CncPage::iconButton(owner, 32, FluToolButtonType::Jog);
        probeButtons[i]->setIcon(arrows[i]);
        probeButtons[i]->setIconSize(22);
        // Both coordinates start without a reading, so the label has its two lines from the
        // beginning and the layout leaves room for them.
        probeLabels[i] = new FluText(CncPage::probeText(CncPage::NoReading, CncPage::NoReading), owner);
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
    // The inner frame is 40 smaller each way than the outer 560 by 360 and is centred in it, which
    // leaves an even rim of (560 - 520) / 2 = 20 at the sides and (360 - 320) / 2 = 20 at top and
    // bottom.
    FluScale::setFixedSize(insideFrame, 520, 320);
    outsideLayout->addWidget(insideFrame, 0, 0, Qt::AlignCenter);
    auto* insideGrid = new FluGridLayout(insideFrame);
    insideGrid->setSpacing(16);
    insideGrid->setContentsMargins(16, 16, 16, 16);
    // Buttons and labels 4 to 7 were created on probePreview and now move to the frame whose grid
    // will place them.
    for (int i = 4; i < 8; ++i) {
        probeButtons[i]->setParent(insideFrame);
        probeLabels[i]->setParent(insideFrame);
    }
    // Outside probes: 2 above, 0 left, 1 right, 3 below the outer frame.
    auto* above = pageVbox(nullptr, 8);
    // The stretch above pushes label and button down against the frame. The column below the frame
    // has its stretch at the end and so hugs the frame from the other side.
    above->addStretch();
    probeLabels[2]->setAlignment(Qt::AlignCenter);
    above->addWidget(probeLabels[2]);
    above->addLayout(pageCentredRow(probeButtons[2]));
    probeGrid->addLayout(above, 0, 1);
    probeLabels[0]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The label is right-aligned and comes first, so text and button both sit close to the left
    // edge of the frame.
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
    // Inside the frame the order is reversed: the button stands at the inner edge and its label
    // lies towards the middle.
    insideGrid->addLayout(pageWidgetPair(probeButtons[4], probeLabels[4]), 1, 0);
    zProbeButton = new FluToolButton(insideFrame);
    FluScale::setFixedSize(zProbeButton, 110, 32);
    zProbeButton->setToolButtonStyle(Qt::ToolButtonTextOnly);
    zProbeButton->setButtonType(FluToolButtonType::Jog);
    // The middle cell belongs to the Z probe, the one target that has no label.
    insideGrid->addLayout(pageCentredRow(zProbeButton), 1, 1);
    probeLabels[5]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    insideGrid->addLayout(pageWidgetPair(probeLabels[5], probeButtons[5]), 1, 2);
    auto* insideBottom = pageVbox(nullptr, 8);
    // The stretch comes first here, so the label and button 7 rest on the lower edge of the inner
    // frame.
    insideBottom->addStretch();
    probeLabels[7]->setAlignment(Qt::AlignCenter);
    insideBottom->addWidget(probeLabels[7]);
    insideBottom->addLayout(pageCentredRow(probeButtons[7]));
    insideGrid->addLayout(insideBottom, 2, 1);
}

// The preview: the three views stacked, the tab bar, centre panel and view buttons over them.
QWidget* MainCNCWorkflowPrivate::buildPreview()
{
    auto* previewWidget = new QWidget(body);
    previewWidget->setObjectName(QStringLiteral("PreviewWidget"));
    previewWidget->setAttribute(Qt::WA_StyledBackground);
    auto* previewGrid = new FluGridLayout(previewWidget);
    previewGrid->setContentsMargins(0, 0, 0, 0);
    // The order of the three views is fixed by their use: 0 and 1 are the 2D and 3D tabs, and
    // showControlPage finds the probe picture as the last entry. A new view has to go before
    // probePreview, with a tab to match.
    previewStack = new QStackedWidget(previewWidget);
    previewStack->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    originPreview = new OriginPreview(previewStack);
    view = new GLGCodeWidget(previewStack);
    view->setFps(60);
    view->setColorBackground(QColor(255, 255, 255));
    view->setColorText(QColor(0, 0, 0));
    view->setAntialiasing(true);
    probePreview = new ProbePreview(previewStack);
    previewStack->addWidget(originPreview);
    // What enters the stack is the widget GLSupport::placed returns, which need not be the view
    // itself. Settings therefore go to view, while switching pages goes through the stack's index.
    previewStack->addWidget(GLSupport::placed(view));
    previewStack->addWidget(probePreview);

    // Needs probePreview, which it fills with its grid.
    buildProbeTargets();
    QLayout* overlay = buildPreviewOverlay(previewWidget);
    // Stack and overlay share cell 0, 0, so the overlay lies on top of the views. Its widgets are
    // children of previewWidget created after the stack, and Qt draws later siblings above earlier
    // ones, so the stack has to be created first.
    previewGrid->addWidget(previewStack, 0, 0);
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
    // Tab 0 is the top view and tab 1 the 3D view, the same numbers as in previewStack. The two
    // names are not translated, so retranslateUi leaves this tab bar alone.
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
    // The first three axis letters label the rows. The form is the one the centre calculation
    // writes later, so the text changes in its value alone.
    for (int i = 0; i < 3; ++i) {
        centreValues[i] = new FluText(CncPage::reading(kPageAxisLetters[i], " ", CncPage::NoReading), centrePanel);
        centreColumn->addWidget(centreValues[i]);
    }
    // Hidden at the start because the Main page is in front; showControlPage shows it in place of
    // the tabs.
    centrePanel->hide();
    leftColumn->addWidget(centrePanel);
    leftColumn->addStretch();
    overlay->addLayout(leftColumn);
    // The stretch between the columns pushes the tabs to the left edge and the view buttons to the
    // right, and leaves the preview visible in between.
    overlay->addStretch();
    auto* rightColumn = pageVbox(nullptr, 0);
    viewPanel = new QWidget(previewWidget);
    // The name is shared with the preview's outer widget on purpose of the style: the one
    // #PreviewWidget rule gives both the same background and border.
    viewPanel->setObjectName(QStringLiteral("PreviewWidget"));
    viewPanel->setAttribute(Qt::WA_StyledBackground);
    FluScale::setFixedSize(viewPanel, 56, 255);
    auto* viewColumn = pageVbox(viewPanel, 20, 16, 12, 16, 12);
    viewButtons = GCodeViewButtons::make(viewPanel, viewColumn, 22);
    // The view buttons belong to the 3D view, and the page opens on the 2D tab.
    viewPanel->hide();
    rightColumn->addWidget(viewPanel);
    rightColumn->addStretch();
    overlay->addLayout(rightColumn);
    return overlay;
}

// Switches the control page and the preview together. Probe replaces the tabs and view buttons
// with the centre panel; Main brings back the view that was chosen before. previewIndex is not
// changed here: from 3D (1), Probe shows entry 2, and returning to Main shows entry 1 with its
// view buttons again.
void MainCNCWorkflowPrivate::showControlPage(int index)
{
    controlStack->setCurrentIndex(index);
    if (index != 0) {
        previewTabs->hide();
        viewPanel->hide();
        centrePanel->show();
        // With three views count() - 1 is 2, the probe picture, which has to stay the last one
        // added.
        previewStack->setCurrentIndex(previewStack->count() - 1);
    } else {
        previewTabs->show();
        viewPanel->setVisible(previewIndex == 1);
        centrePanel->hide();
        previewStack->setCurrentIndex(previewIndex);
    }
}

// Shows the 2D (0) or 3D (1) view and remembers it for showControlPage. The tabs are hidden on the
// Probe page, so a click on them cannot replace the probe picture.
void MainCNCWorkflowPrivate::showPreview(int index)
{
    previewStack->setCurrentIndex(index);
    viewPanel->setVisible(index != 0);
    // Painting of the 3D view is switched off while the 2D view is shown and back on with the 3D
    // tab. A new way of reaching the 3D view has to go through here, or the view may stay without
    // updates.
    view->setUpdatesEnabled(index != 0);
    previewIndex = index;
}

// Sets the texts anew in the current language and can run again whenever the language changes. It
// uses the members directly, so the whole page has to be built first. A new caption needs a line
// here and an entry in the catalogue list above.
void MainCNCWorkflowPrivate::retranslateUi(QWidget*)
{
    titleText->setText(CncPage::text("CNC Workflow"));
    backButton->setText(CncPage::text("Back"));
    statusCaption->setText(CncPage::text("Status"));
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
    // Both control pages carry the same five texts, so the loop needs the arrays filled for page 0
    // and page 1.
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
    // The tabs are removed and added again, so the current one is noted first and selected
    // afterwards: with Probe open, 1 is restored. On the first run there is no tab yet, and a
    // negative index becomes 0, the Main page.
    const int tab = controlTabs->currentIndex();
    controlTabs->clearTabs();
    controlTabs->addTab(CncPage::text("Main"));
    controlTabs->addTab(CncPage::text("Probe"));
    controlTabs->applyItemData();
    controlTabs->setCurrentIndex(tab < 0 ? 0 : tab);
    // The speed choice is kept in the same way: the index is read before the texts are replaced
    // and set again afterwards, so a new language does not change the chosen speed.
    const int speed = probeSpeedCombo->getIndex();
    QList<QString> speeds;
    for (const char* choice : CncPage::ProbeSpeeds)
        speeds.append(CncPage::text(choice));
    probeSpeedCombo->setItemTexts(speeds);
    probeSpeedCombo->setIndex(speed);
    // The state's word and the job's own button text follow the machine and the job, not the first translation.
    emit retranslated();
}

// Sets one sheet on the page for the widgets with object names and then has the controls restyle
// themselves. The selectors match the names given in the builders, so renaming a widget there
// loses its rule here.
void MainCNCWorkflowPrivate::applyStyleSheet(QWidget* page)
{
    // The page keeps its dark title bar in both looks; the body follows the theme so its texts stay readable.
    const bool light = themeMode == FluThemeType::Light;
    const QString bodyColour = light ? QStringLiteral("#FFFFFF") : QStringLiteral("#434343");
    const QString tileColour = light ? QStringLiteral("#F8F8F8") : QStringLiteral("#585858");
    // Each arg call replaces the lowest marker still left, so the order of the calls matters: the
    // body colour fills both places of %1, the first radius %2, the tile colour both places of %3,
    // and the second radius %4.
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
    // findChildren searches all levels below the body, so buttons on pages that are not in front
    // are restyled as well.
    for (FluPushButton* button : body->findChildren<FluPushButton*>())
        button->applyStyleSheet();
    for (FluToolButton* button : body->findChildren<FluToolButton*>())
        button->applyStyleSheet();
    for (FluText* label : body->findChildren<FluText*>()) {
        // Labels with a name of their own, such as the door lamp, get their look from the page's
        // sheet and are passed over, so their own style does not replace that rule.
        if (label->objectName() == QLatin1String("FluText"))
            label->applyStyleSheet();
    }
    // These controls are neither buttons nor labels, so the loops above do not reach them and they
    // are restyled by name.
    spindleEdit->applyStyleSheet();
    probeSpeedCombo->applyStyleSheet();
    probeDistanceSpin->applyStyleSheet();
    safeHeightSpin->applyStyleSheet();
    controlTabs->applyStyleSheet();
    previewTabs->applyStyleSheet();
}
