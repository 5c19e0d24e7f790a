// The body shared by the laser job page and the device control panel.
#include "jobcontrolview.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QEvent>
#include <QSignalBlocker>
#include <QTimer>
#include <algorithm>

#include "glsupport.h"
#include "pagelayout.h"
#include "flubasepoint.h"
#include "fluscale.h"
#include "flucombobox.h"
#include "fluevent.h"
#include "flugridlayout.h"
#include "fluhboxlayout.h"
#include "fluprogressbar.h"
#include "flupushbutton.h"
#include "fluslider.h"
#include "flutext.h"
#include "flutheme.h"
#include "fluutils.h"
#include "fluvboxlayout.h"
#include "formfollow.h"
#include "jobcontrolviewprivate.h"
#include "jobpagetitlebar.h"
#include "jobtimetext.h"
#include "jogwidget.h"
#include "laserdevice.h"
#include "laserdevicesettings.h"
#include "devicelistwindow.h"
#include "machinecommandwindow.h"
#include "machinereadoutfeed.h"
#include "machinemodel.h"
#include "machinemodewindow.h"
#include "machinereadoutfeed.h"
#include "machinereadoutwindow.h"
#include "previewwidget.h"
#include "projectwindow.h"
#include "qc_applicationwindow.h"
#include "viewwindow.h"

namespace {
// The elapsed clock ticks this often while a job runs.
constexpr int kElapsedTickMs = 300;
// The overlay under the preview: its inset from the preview's sides and from its bottom, and its height, in
// logical pixels like the margins inside it.
constexpr int kOverlaySideInset = 24;
constexpr int kOverlayBottomInset = 104;
constexpr int kOverlayHeight = 80;
// The panel's left column: the jog pad beside its step and feed fields, and the three tiles of a row.
constexpr int kPanelColumnWidth = 380;

const char* const kPageContext = "MainLaserWorkflow";
const char* const kPanelContext = "DlgDeviceMove";

// The texts, listed for the catalogues in both contexts they are looked up in.
[[maybe_unused]] const char* const kCatalogueTexts[] = {
    QT_TRANSLATE_NOOP("MainLaserWorkflow", "Laser Workflow"),
    QT_TRANSLATE_NOOP("MainLaserWorkflow", "Back"),
    QT_TRANSLATE_NOOP("MainLaserWorkflow", "Status"),
    QT_TRANSLATE_NOOP("MainLaserWorkflow", "Start"),
    QT_TRANSLATE_NOOP("MainLaserWorkflow", "Pause"),
    QT_TRANSLATE_NOOP("MainLaserWorkflow", "Resume"),
    QT_TRANSLATE_NOOP("MainLaserWorkflow", "Stop"),
    QT_TRANSLATE_NOOP("MainLaserWorkflow", "Door"),
    QT_TRANSLATE_NOOP("MainLaserWorkflow", "Console"),
    QT_TRANSLATE_NOOP("MainLaserWorkflow", "GCode"),
    QT_TRANSLATE_NOOP("MainLaserWorkflow", "Jog Control"),
    QT_TRANSLATE_NOOP("MainLaserWorkflow",
                      "Jog Control\n1. Click a direction button to move in that direction.\n2. Change the step size "
                      "to move a set distance.\n3. Change the feed rate to change the speed.\n4. When setting Z0, "
                      "approach slowly with small steps to prevent collisions."),
    QT_TRANSLATE_NOOP("MainLaserWorkflow", "Control"),
    QT_TRANSLATE_NOOP("MainLaserWorkflow", "Home"),
    QT_TRANSLATE_NOOP("MainLaserWorkflow", "Frame"),
    QT_TRANSLATE_NOOP("MainLaserWorkflow", "Focus"),
    QT_TRANSLATE_NOOP("MainLaserWorkflow", "Save GCode"),
    QT_TRANSLATE_NOOP("MainLaserWorkflow", "Active Laser"),
    QT_TRANSLATE_NOOP("MainLaserWorkflow", "Starting Form"),
    QT_TRANSLATE_NOOP("MainLaserWorkflow", "Current Position"),
    QT_TRANSLATE_NOOP("MainLaserWorkflow", "User Origin"),
    QT_TRANSLATE_NOOP("MainLaserWorkflow", "Absolute Position"),
    QT_TRANSLATE_NOOP("MainLaserWorkflow", "Job Origin"),
    QT_TRANSLATE_NOOP("MainLaserWorkflow", "Send File"),
    QT_TRANSLATE_NOOP("MainLaserWorkflow", "Writing the job"),
    QT_TRANSLATE_NOOP("MainLaserWorkflow", "Sent|Total Lines"),
    QT_TRANSLATE_NOOP("MainLaserWorkflow", "Elapsed"),
    QT_TRANSLATE_NOOP("MainLaserWorkflow", "Estimated"),
    QT_TRANSLATE_NOOP("MainLaserWorkflow", "Preview"),
    QT_TRANSLATE_NOOP("MainLaserWorkflow", "Job finished in %1"),
    QT_TRANSLATE_NOOP("MainLaserWorkflow", "The job was not started."),
    QT_TRANSLATE_NOOP("DlgDeviceMove", "Produce Preview"),
    QT_TRANSLATE_NOOP("DlgDeviceMove", "Move"),
    QT_TRANSLATE_NOOP("DlgDeviceMove", "Tool"),
    QT_TRANSLATE_NOOP("DlgDeviceMove", "Laser"),
    QT_TRANSLATE_NOOP("DlgDeviceMove", "Start"),
    QT_TRANSLATE_NOOP("DlgDeviceMove", "Pause"),
    QT_TRANSLATE_NOOP("DlgDeviceMove", "Resume"),
    QT_TRANSLATE_NOOP("DlgDeviceMove", "Stop"),
    QT_TRANSLATE_NOOP("DlgDeviceMove", "Control"),
    QT_TRANSLATE_NOOP("DlgDeviceMove", "Home"),
    QT_TRANSLATE_NOOP("DlgDeviceMove", "Frame"),
    QT_TRANSLATE_NOOP("DlgDeviceMove", "Focus"),
    QT_TRANSLATE_NOOP("DlgDeviceMove", "Save GCode"),
    QT_TRANSLATE_NOOP("DlgDeviceMove", "Active Laser"),
    QT_TRANSLATE_NOOP("DlgDeviceMove", "Starting Form"),
    QT_TRANSLATE_NOOP("DlgDeviceMove", "Current Position"),
    QT_TRANSLATE_NOOP("DlgDeviceMove", "User Origin"),
    QT_TRANSLATE_NOOP("DlgDeviceMove", "Absolute Position"),
    QT_TRANSLATE_NOOP("DlgDeviceMove", "Job Origin"),
    QT_TRANSLATE_NOOP("DlgDeviceMove", "Send File"),
    QT_TRANSLATE_NOOP("DlgDeviceMove", "Writing the job"),
    QT_TRANSLATE_NOOP("DlgDeviceMove", "Sent|Total Lines"),
    QT_TRANSLATE_NOOP("DlgDeviceMove", "Elapsed"),
    QT_TRANSLATE_NOOP("DlgDeviceMove", "Estimated"),
    QT_TRANSLATE_NOOP("DlgDeviceMove", "Preview"),
    QT_TRANSLATE_NOOP("DlgDeviceMove", "Job finished in %1"),
    QT_TRANSLATE_NOOP("DlgDeviceMove", "The job was not started."),
};

const char* const kJogHelp = "Jog Control\n1. Click a direction button to move in that direction.\n2. Change the step "
                             "size to move a set distance.\n3. Change the feed rate to change the speed.\n4. When "
                             "setting Z0, approach slowly with small steps to prevent collisions.";
const char* const kAxisLetters[4] = {"X", "Y", "Z", "A"};


// A read-out that changes while a job runs has the fixed size of its widest text, so that a new text repaints the
// read-out alone: a label whose size may change makes every new text lay the whole window out again, which
// repaints it whole, several times a second.
void fixReadOut(FluText* readOut, const char* widest)
{
    const int width = readOut->fontMetrics().horizontalAdvance(QLatin1String(widest)) + 2 * readOut->margin();
    readOut->setFixedSize(width, readOut->sizeHint().height());
}

FluPushButton* controlButton(QWidget* parent)
{
    auto* button = new FluPushButton(parent);
    FluScale::setFixedHeight(button, 32);
    return button;
}

FluPushButton* controlButton(QWidget* parent, FluIconType::IconName icon)
{
    FluPushButton* button = controlButton(parent);
    button->setIcon(icon);
    return button;
}


} // namespace

// --- Look ---

QString JobControlViewPrivate::text(const char* source) const
{
    return QCoreApplication::translate(q_ptr->kind() == JobControlView::Kind::Page ? kPageContext : kPanelContext,
                                       source);
}

QWidget* JobControlViewPrivate::makeTile(QWidget* parent, int axis)
{
    auto* tile = new QWidget(parent);
    tile->setObjectName(QStringLiteral("CoordWidget"));
    FluScale::setFixedHeight(tile, 48);
    if (q_ptr->kind() == JobControlView::Kind::Page)
        FluScale::setFixedWidth(tile, 110);
    auto* row = new FluHBoxLayout(tile);
    row->setSpacing(0);
    row->setContentsMargins(8, 6, 8, 6);
    FluText* letter = pageBoldText(tile);
    row->addWidget(letter);
    row->addStretch();
    auto* column = pageVbox(nullptr, 0);
    row->addLayout(column);
    if (axis < 4) {
        letter->setText(QLatin1String(kAxisLetters[axis]));
        workValues[axis] = new FluText(QStringLiteral("0.00"), tile);
        workValues[axis]->setTextSize(16, true);
        machineValues[axis] = new FluText(QStringLiteral("0.00"), tile);
        for (FluText* value : {workValues[axis], machineValues[axis]}) {
            fixReadOut(value, "-00000.000");
            value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            column->addWidget(value, 0, Qt::AlignRight);
        }
        // The widest position must stay inside the tile: where the letter and the large read-out need more than
        // the tile's width (the fonts here are wider than the width was chosen for), the tile grows.
        if (q_ptr->kind() == JobControlView::Kind::Page)
            tile->setFixedWidth(std::max(tile->width(), row->minimumSize().width()));
        tiles[axis] = tile;
    } else if (q_ptr->kind() == JobControlView::Kind::Page) {
        doorCaption = letter;
        doorLed = new FluText(tile);
        doorLed->setObjectName(QStringLiteral("CoordDWLed"));
        FluScale::setFixedSize(doorLed, 12, 12);
        column->addWidget(doorLed, 0, Qt::AlignRight | Qt::AlignVCenter);
    } else {
        toolCaption = letter;
        toolValue = new FluText(QStringLiteral("Laser"), tile);
        toolValue->setTextSize(16, true);
        toolValue->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        column->addWidget(toolValue);
    }
    return tile;
}

QWidget* JobControlViewPrivate::makeControlBox(QWidget* parent)
{
    controlBox = new QWidget(parent);
    auto* column = pageVbox(controlBox, 16);
    controlCaption = pageBoldText(controlBox);
    column->addWidget(controlCaption);
    auto* grid = new FluGridLayout();
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(8);
    grid->setContentsMargins(0, 0, 0, 0);
    homeButton = controlButton(controlBox, FluIconType::Reset2);
    frameButton = controlButton(controlBox, FluIconType::ZoomAuto);
    focusButton = controlButton(controlBox, FluIconType::Focus);
    saveButton = controlButton(controlBox);
    laserButton = controlButton(controlBox);
    laserButton->setCheckable(true);
    laserButton->hide();
    startingCaption = new FluText(controlBox);
    startingCombo = new FluComboBox(controlBox);
    FluScale::setFixedSize(startingCombo, 160, 32);
    originCaption = new FluText(controlBox);
    anchorPicker = new FluBasePoint(controlBox);
    grid->addWidget(homeButton, 0, 0);
    grid->addWidget(frameButton, 0, 1);
    grid->addWidget(focusButton, 0, 2);
    grid->addWidget(saveButton, 1, 0);
    grid->addWidget(laserButton, 1, 1);
    grid->addWidget(startingCaption, 2, 0);
    grid->addWidget(startingCombo, 2, 1, 1, 2);
    grid->addWidget(originCaption, 3, 0, Qt::AlignLeft | Qt::AlignTop);
    grid->addWidget(anchorPicker, 3, 1);
    column->addLayout(grid);
    finishText = pageBoldText(controlBox);
    finishText->hide();
    column->addWidget(finishText);
    column->addStretch();
    if (q_ptr->kind() == JobControlView::Kind::Page) {
        FluScale::setFixedHeight(controlBox, 220);
        // The page leaves the job origin to the device settings.
        originCaption->hide();
        anchorPicker->hide();
    }
    return controlBox;
}

QWidget* JobControlViewPrivate::makeProgressBox(QWidget* parent)
{
    progressBox = new QWidget(parent);
    auto* column = pageVbox(progressBox, 8);
    auto* header = pageHbox(0);
    sendCaption = pageBoldText(progressBox);
    percentText = pageBoldText(progressBox);
    percentText->setText(QStringLiteral("0%"));
    fixReadOut(percentText, "100.00%");
    percentText->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    header->addWidget(sendCaption);
    header->addStretch();
    header->addWidget(percentText);
    column->addLayout(header);
    progressBar = new FluProgressBar(progressBox);
    FluScale::setFixedHeight(progressBar, 10);
    progressBar->setValue(0.0f);
    column->addWidget(progressBar);
    auto* grid = new FluGridLayout();
    grid->setSpacing(6);
    grid->setContentsMargins(0, 0, 0, 0);
    linesCaption = new FluText(progressBox);
    linesValue = new FluText(QStringLiteral("0|0"), progressBox);
    elapsedCaption = new FluText(progressBox);
    elapsedValue = new FluText(QStringLiteral("00:00:00"), progressBox);
    estimatedCaption = new FluText(progressBox);
    estimatedValue = new FluText(QStringLiteral("00:00:00"), progressBox);
    const std::pair<FluText*, FluText*> rows[] = {
        {linesCaption, linesValue}, {elapsedCaption, elapsedValue}, {estimatedCaption, estimatedValue}};
    int row = 0;
    fixReadOut(linesValue, "00000000|00000000");
    fixReadOut(elapsedValue, "000:00:00");
    for (const auto& [caption, value] : rows) {
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(caption, row, 0);
        // Fixed-width read-outs keep to the cell's right edge, in line with the others.
        grid->addWidget(value, row, 1, Qt::AlignRight);
        ++row;
    }
    column->addLayout(grid);
    progressBox->hide();
    return progressBox;
}

QLayout* JobControlViewPrivate::makePreviewColumn(QWidget* parent)
{
    auto* column = pageVbox(nullptr, 16);
    previewCaption = pageBoldText(parent);
    column->addWidget(previewCaption);
    previewWrap = new QWidget(parent);
    previewWrap->setObjectName(QStringLiteral("PreviewWrap"));
    previewWrap->setAttribute(Qt::WA_StyledBackground);
    previewWrap->setMinimumWidth(FluScale::scaled(600));
    previewWrap->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    const int margin = q_ptr->kind() == JobControlView::Kind::Page ? 1 : 0;
    auto* wrapLayout = pageVbox(previewWrap, 0, margin, margin, margin, margin);
    preview = new PreviewWidget(previewWrap);
    wrapLayout->addWidget(GLSupport::placed(preview));
    column->addWidget(previewWrap);

    previewControl = new QWidget(previewWrap);
    previewControl->setObjectName(QStringLiteral("PreviewControl"));
    previewControl->setAttribute(Qt::WA_StyledBackground);
    FluScale::setFixedHeight(previewControl, kOverlayHeight);
    auto* overlay = pageVbox(previewControl, 0, 24, 16, 24, 12);
    slider = new FluSlider(Qt::Horizontal, previewControl);
    overlay->addWidget(slider);
    auto* timeRow = pageHbox(20);
    overlayCaption = new FluText(previewControl);
    overlayTime = new FluText(QStringLiteral("00:00:00"), previewControl);
    timeRow->addStretch();
    timeRow->addWidget(overlayCaption);
    timeRow->addWidget(overlayTime);
    overlay->addLayout(timeRow);
    previewWrap->installEventFilter(q_ptr);
    return column;
}

void JobControlViewPrivate::setupPageUi(QWidget* body)
{
    auto* column = pageVbox(body, 0);

    static_cast<JobPageTitleBar&>(*this) = JobPageTitleBar::make(body);
    column->addWidget(titleWidget);

    FluHBoxLayout* coordsRow = makeJobCoordsRow(body, coordsWidget);
    for (int axis = 0; axis <= 4; ++axis)
        coordsRow->addWidget(makeTile(coordsWidget, axis));
    coordsRow->addStretch();
    consoleButton = new FluPushButton(coordsWidget);
    FluScale::setFixedSize(consoleButton, 110, 32);
    gcodeButton = new FluPushButton(coordsWidget);
    FluScale::setFixedSize(gcodeButton, 110, 32);
    gcodeButton->hide();
    coordsRow->addWidget(consoleButton);
    coordsRow->addWidget(gcodeButton);
    column->addWidget(coordsWidget);

    auto* mainArea = pageHbox(34, 20, 24, 20, 32);
    auto* left = new QWidget(body);
    FluScale::setFixedWidth(left, 400);
    auto* leftColumn = pageVbox(left, 0);
    jogBox = new QWidget(left);
    FluScale::setFixedHeight(jogBox, 160);
    auto* jogColumn = pageVbox(jogBox, 12);
    jogCaption = pageBoldText(jogBox);
    jog = new JogWidget(jogBox);
    jogColumn->addWidget(jogCaption);
    jogColumn->addWidget(jog);
    jogColumn->addStretch();
    leftColumn->addWidget(jogBox);
    leftColumn->addWidget(makeControlBox(left));
    leftColumn->addWidget(makeProgressBox(left));
    leftColumn->addStretch();
    mainArea->addWidget(left);
    mainArea->addLayout(makePreviewColumn(body));
    column->addLayout(mainArea, 1);
}

void JobControlViewPrivate::setupPanelUi(QWidget* body)
{
    auto* column = pageVbox(body, 44, 20, 24, 20, 32);
    auto* content = pageHbox(34);
    auto* side = new QWidget(body);
    FluScale::setFixedWidth(side, kPanelColumnWidth);
    auto* left = pageVbox(side, 0);
    moveCaption = pageBoldText(side);
    left->addWidget(moveCaption);
    auto* moveBlock = pageVbox(nullptr, 32, 0, 16, 0, 32);
    auto* grid = new FluGridLayout();
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(8);
    grid->setContentsMargins(0, 0, 0, 0);
    for (int axis = 0; axis < 3; ++axis)
        grid->addWidget(makeTile(side, axis), 0, axis);
    grid->addWidget(makeTile(side, 3), 1, 0);
    grid->addWidget(makeTile(side, 4), 1, 1);
    moveBlock->addLayout(grid);
    jog = new JogWidget(side);
    moveBlock->addWidget(jog);
    left->addLayout(moveBlock);
    left->addWidget(makeControlBox(side));
    left->addWidget(makeProgressBox(side));
    left->addStretch();
    content->addWidget(side);
    content->addLayout(makePreviewColumn(body), 1);
    column->addLayout(content, 1);

    auto* buttons = pageHbox(0);
    auto* inner = pageHbox(16);
    startButton = new FluPushButton(body);
    stopButton = new FluPushButton(body);
    stopButton->hide();
    inner->addWidget(startButton);
    inner->addWidget(stopButton);
    buttons->addStretch();
    buttons->addLayout(inner);
    buttons->addStretch();
    column->addLayout(buttons);
}

void JobControlViewPrivate::setupUi(QWidget* body)
{
    body->setObjectName(QStringLiteral("Body"));
    body->setAttribute(Qt::WA_StyledBackground);
    if (q_ptr->kind() == JobControlView::Kind::Page)
        setupPageUi(body);
    else
        setupPanelUi(body);
    FluScale::setFixedSize(startButton, 138, 32);
    startButton->setButtonType(FluPushButtonType::ProduceStart);
    FluScale::setFixedSize(stopButton, 138, 32);
    stopButton->setButtonType(FluPushButtonType::ProduceStop);
    retranslateUi(body);
    applyStyleSheet(body);
}

void JobControlViewPrivate::retranslateUi(QWidget*)
{
    const bool page = q_ptr->kind() == JobControlView::Kind::Page;
    if (page) {
        titleText->setText(text("Laser Workflow"));
        backButton->setText(text("Back"));
        statusCaption->setText(text("Status"));
        showMachineState();
        doorCaption->setText(text("Door"));
        consoleButton->setText(text("Console"));
        gcodeButton->setText(text("GCode"));
        jogCaption->setText(text("Jog Control"));
        jogCaption->setToolTip(text(kJogHelp));
    } else {
        q_ptr->window()->setWindowTitle(text("Produce Preview"));
        moveCaption->setText(text("Move"));
        toolCaption->setText(text("Tool"));
        toolValue->setText(text("Laser"));
    }
    startButton->setText(text(q_ptr->startCaption()));
    stopButton->setText(text("Stop"));
    controlCaption->setText(text("Control"));
    homeButton->setText(text("Home"));
    frameButton->setText(text("Frame"));
    focusButton->setText(text("Focus"));
    saveButton->setText(text("Save GCode"));
    laserButton->setText(text("Active Laser"));
    startingCaption->setText(text("Starting Form"));
    const int index = startingCombo->getIndex();
    startingCombo->setItemTexts({text("Current Position"), text("User Origin"), text("Absolute Position")});
    startingCombo->setIndex(index);
    originCaption->setText(text("Job Origin"));
    sendCaption->setText(text(jobWriting ? "Writing the job" : "Send File"));
    linesCaption->setText(text("Sent|Total Lines"));
    elapsedCaption->setText(text("Elapsed"));
    estimatedCaption->setText(text("Estimated"));
    overlayCaption->setText(text("Estimated"));
    previewCaption->setText(text("Preview"));
    if (finishSeconds >= 0)
        finishText->setText(text("Job finished in %1").arg(JobTimeText::fromSeconds(finishSeconds)));
    else if (refusedIn)
        finishText->setText(text("The job was not started."));
}

void JobControlViewPrivate::showMachineState()
{
    if (!statusText)
        return;
    statusText->setText(MachineReadoutFeed::status().text());
}

void JobControlViewPrivate::applyStyleSheet(QWidget* body)
{
    const bool light = themeMode == FluThemeType::Light;
    const QString bodyColour = FluUtils::colorToARGB(light ? QColor(0xFF, 0xFF, 0xFF) : QColor(0x43, 0x43, 0x43));
    const QString tileColour = FluUtils::colorToARGB(light ? QColor(0xF8, 0xF8, 0xF8) : QColor(0x58, 0x58, 0x58));
    const QString overlayColour = FluUtils::colorToARGB(light ? QColor(0xFB, 0xFB, 0xFB) : QColor(0x5B, 0x5B, 0x5B));
    if (q_ptr->kind() == JobControlView::Kind::Page) {
        body->setStyleSheet(
            QStringLiteral("#Body{background:%1;}#TitleWidget{background:#36383C;}#Title{color:#FFF;}"
                           "#StatusWidget{background:#535458;border:1px solid #535458;border-radius:2px;}"
                           "#StatusText{color:#FFF;}"
                           "#StatusLed{background:#FFC629;border:1px solid #FFC629;border-radius:%2px;}"
                           "#CoordsWidget{border-bottom:1px solid #E8E8E8;}"
                           "#CoordWidget{background:%3;border:1px solid %3;border-radius:2px;}"
                           "#CoordDWLed{background:#00E03C;border:1px solid #00E03C;border-radius:%4px;}"
                           "#PreviewWrap{border:1px solid #E8E8E8;}"
                           "#PreviewControl{background:%5;border:1px solid %5;}")
                .arg(bodyColour)
                .arg(FluScale::scaled(5))
                .arg(tileColour)
                .arg(FluScale::scaled(6))
                .arg(overlayColour));
    } else {
        body->setStyleSheet(QStringLiteral("#Body{background:%1;}#CoordWidget{background:%2;border:1px solid %2;"
                                           "border-radius:2px;}#PreviewWrap{border:1px solid #E8E8E8;}"
                                           "#PreviewControl{background:%3;border:1px solid %3;}")
                                .arg(bodyColour, tileColour, overlayColour));
    }
    for (FluPushButton* button : {homeButton, frameButton, focusButton, saveButton, laserButton, startButton,
                                  stopButton, backButton, consoleButton, gcodeButton}) {
        if (button)
            button->applyStyleSheet();
    }
    startingCombo->applyStyleSheet();
    // The plain texts take the theme's text colour; the named ones are coloured by the sheet above.
    for (FluText* label : body->findChildren<FluText*>()) {
        if (label->objectName() == QLatin1String("FluText"))
            label->applyStyleSheet();
    }
}

// --- Status from the event bus ---

void JobControlViewPrivate::showPosition(const MachinePosition& position)
{
    // The panel shows mm whatever the units; the page shows the window's.
    const double mmPerUnit = q_ptr->kind() == JobControlView::Kind::Page ? ViewWindow::installedMmPerUnit() : 1.0;
    for (int axis = 0; axis < 3; ++axis) {
        workValues[axis]->setText(QString::asprintf("%.3f", position.shownWork(axis, mmPerUnit)));
        machineValues[axis]->setText(QString::asprintf("%.3f", position.shownMachine(axis, mmPerUnit)));
    }
}

void JobControlViewPrivate::showProgress(const MachineProgress& progress)
{
    linesValue->setText(QString::asprintf("%d|%d", progress.sent, progress.total));
    percentText->setText(QString::asprintf("%.2f%%", progress.sentPercent()));
    lineCountSeen = true;
    progressBar->setRange(0.0f, static_cast<float>(progress.total), static_cast<float>(progress.sent));
}

void JobControlViewPrivate::onJobWriteInfoEvent(QVariantMap data)
{
    const bool writing = data.value(QStringLiteral("Writing")).toBool();
    if (writing == jobWriting && !writing)
        return;
    jobWriting = writing;
    // A job this body started shows how far its write has come; once written it waits for the machine to start it.
    const int job = q_ptr->jobState();
    if (writing && q_ptr->m_jobAsked && (job == JobControlView::Idle || job == JobControlView::Starting))
        q_ptr->showJobControls(true);
    sendCaption->setText(text(writing ? "Writing the job" : "Send File"));
    if (!writing) {
        // Back to nothing sent, the bar over the job's estimate until its first line count.
        percentText->setText(QStringLiteral("0.00%"));
        progressBar->setValue(0.0f);
        q_ptr->setEstimatedTime(q_ptr->estimatedTime());
        return;
    }
    const double percent = std::clamp(data.value(QStringLiteral("Share")).toDouble(), 0.0, 1.0) * 100.0;
    percentText->setText(QString::asprintf("%.2f%%", percent));
    progressBar->setRange(0.0f, 100.0f, static_cast<float>(percent));
}

void JobControlViewPrivate::showMachineStateOf(int state)
{
    if (refusedIn && state != LaserDef::UNKNOWN && MachineStatus::isKnownState(state)
        && state != refusedIn->machineState)
        forgetRefusedStart();
    q_ptr->setMachineState(state);
    showMachineState();
    q_ptr->updateStartEnabled();
}

JobControlViewPrivate::RefusedStart JobControlViewPrivate::machineNow()
{
    const MachineReadoutWindow* readout = MachineReadoutWindow::get();
    if (!readout)
        return {};
    return {readout->getDeviceMachineState(), readout->getDeviceConnectType() == LaserDef::CONNECTED};
}

void JobControlViewPrivate::forgetRefusedStart()
{
    if (!refusedIn)
        return;
    refusedIn.reset();
    finishText->hide();
}

void JobControlViewPrivate::showLaserSwitch(bool on)
{
    // The laser mode a refusal may have been for is on now.
    if (on)
        forgetRefusedStart();
    const QSignalBlocker block(laserButton);
    laserButton->setChecked(on);
    // The button stores its state only: it looks switched on once its sheet is made again.
    laserButton->applyStyleSheet();
}

void JobControlViewPrivate::onWindowConnectEvent(QVariantMap)
{
    // A connection made since the refusal ends it; the link's state told again while nothing changed (a
    // controller's poll), or broken, leaves it as it is.
    if (refusedIn) {
        const bool connected = machineNow().connected;
        if (connected && !refusedIn->connected)
            forgetRefusedStart();
        else
            refusedIn->connected = connected;
    }
    q_ptr->showDeviceCutOrigin();
    showMachineState();
    q_ptr->updateStartEnabled();
    // A connect lays the device out again: its mode, matrix and work area place the job.
    q_ptr->followJob();
}

void JobControlViewPrivate::onDeviceListInfoEvent(QVariantMap)
{
    // Another device, or the device's settings changed (a laser-mode answer forgotten, say).
    forgetRefusedStart();
    q_ptr->followJob();
}

// --- The body ---

JobControlView::JobControlView(Kind kind, QWidget* parent)
    : QWidget(parent),
      m_kind(kind),
      d(std::make_unique<JobControlViewPrivate>(this)),
      m_clock([] { return QDateTime::currentMSecsSinceEpoch(); })
{
    m_timer = new QTimer(this);
    m_jobChanged = new QTimer(this);
    m_jobChanged->setSingleShot(true);
    m_jobChanged->setInterval(0);
    connect(m_jobChanged, &QTimer::timeout, this, [this] {
        if (isVisible())
            reloadPreview();
    });
    FormFollow::follow(d.get(), this);
    d->feed = new MachineReadoutFeed(d.get());
    connect(d->feed, &MachineReadoutFeed::positionChanged, d.get(), &JobControlViewPrivate::showPosition);
    connect(d->feed, &MachineReadoutFeed::positionChanged, this, &JobControlView::placeJobPreview);
    connect(d->feed, &MachineReadoutFeed::progressChanged, d.get(), &JobControlViewPrivate::showProgress);
    connect(d->feed, &MachineReadoutFeed::machineStateChanged, d.get(), &JobControlViewPrivate::showMachineStateOf);
    // The controller's job phase shows in the state's words and in Start, which names what its next click does.
    connect(d->feed, &MachineReadoutFeed::statusChanged, d.get(), [this] {
        d->showMachineState();
        showJobStep();
    });
    // Any job on the machine, this body's or one started elsewhere, ends what a refused start said.
    connect(d->feed, &MachineReadoutFeed::jobStarted, d.get(), &JobControlViewPrivate::forgetRefusedStart);
    connect(d->feed, &MachineReadoutFeed::jobStarted, this, &JobControlView::jobStarted);
    connect(d->feed, &MachineReadoutFeed::laserModeChanged, d.get(), &JobControlViewPrivate::showLaserSwitch);
    connect(d->feed, &MachineReadoutFeed::jobEnded, this, [this](MachineReadoutFeed::JobEnd end) {
        const bool running = m_jobAsked;
        produceFinish(end == MachineReadoutFeed::JobEnd::Completed);
        // A start refused before anything reached the machine took no time: it says so, never "finished".
        if (running && end == MachineReadoutFeed::JobEnd::NotStarted) {
            d->refusedIn = JobControlViewPrivate::machineNow();
            d->finishText->setText(d->text("The job was not started."));
            d->finishText->show();
        }
    });
    // The job's time follows the machine's limits at once; a hidden view reloads when it is shown.
    connect(d->feed, &MachineReadoutFeed::machineSettingsChanged, this, &JobControlView::followJob);
    const std::pair<FluEvent**, const char*> subscriptions[] = {
        {&d->connectEvent, "WindowConnect"},
        {&d->jobWriteEvent, "JobWriteInfo"},
        {&d->deviceListEvent, "DeviceListInfo"},
    };
    const char* const slotNames[] = {"onWindowConnectEvent", "onJobWriteInfoEvent", "onDeviceListInfoEvent"};
    int i = 0;
    for (const auto& [event, topic] : subscriptions) {
        *event = new FluEvent(QLatin1String(topic), QLatin1String(slotNames[i++]), d.get());
        (*event)->registerAndInit();
    }
    d->setupUi(this);
    createConnections();
}

JobControlView::~JobControlView() = default;

void JobControlView::setClock(std::function<qint64()> clock) { m_clock = std::move(clock); }

void JobControlView::createConnections()
{
    if (d->backButton)
        connect(d->backButton, &FluPushButton::clicked, this, &JobControlView::buttonBackClicked);
    if (d->consoleButton)
        connect(d->consoleButton, &FluPushButton::clicked, this, &JobControlView::buttonConsoleClicked);
    if (d->gcodeButton)
        connect(d->gcodeButton, &FluPushButton::clicked, this, &JobControlView::buttonGCodeClicked);
    connect(d->homeButton, &FluPushButton::clicked, this, [] {
        if (MachineCommandWindow* w = MachineCommandWindow::get())
            w->onDeviceHomeClicked();
    });
    connect(d->focusButton, &FluPushButton::clicked, this, [] {
        if (MachineCommandWindow* w = MachineCommandWindow::get())
            w->onDeviceFocusClicked();
    });
    connect(d->frameButton, &FluPushButton::clicked, this, &JobControlView::onButtonFrameClicked);
    connect(d->saveButton, &FluPushButton::clicked, this, [] {
        if (ProjectWindow* w = ProjectWindow::get())
            w->onFileExportGCodeClicked();
    });
    connect(d->laserButton, &FluPushButton::toggled, this, [](bool checked) {
        if (MachineCommandWindow* w = MachineCommandWindow::get())
            w->onDeviceActiveLaserClicked(checked);
    });
    connect(d->startingCombo, &FluComboBox::indexChanged, this, &JobControlView::onCmbStartPositionIndexChanged);
    connect(d->anchorPicker, &FluBasePoint::buttonClicked, this, &JobControlView::onBaseJobOriginButtonClicked);
    connect(d->slider, &QSlider::valueChanged, this, &JobControlView::onSliderValueChanged);
    connect(d->startButton, &FluPushButton::clicked, this, &JobControlView::onButtonStartClicked);
    connect(d->stopButton, &FluPushButton::clicked, this, &JobControlView::onButtonStopClicked);
    connect(m_timer, &QTimer::timeout, this, &JobControlView::onTimerStartTimeOut);
}

void JobControlView::setCutOrigin(int cutOrigin)
{
    d->startingCombo->setIndex(cutOrigin);
    d->anchorPicker->setEnabled(cutOrigin != 2);
}

void JobControlView::setJobOrigin(int column, int row)
{
    d->anchorPicker->setSelectedAnchor(static_cast<FluAnchorPoint::AnchorPoint>(column + 3 * row + 1));
}

void JobControlView::showJobControls(bool progress)
{
    d->jog->setVisible(!progress);
    // The page's jog box goes with its pad: its caption over an empty box would stand above the progress.
    if (d->jogBox)
        d->jogBox->setVisible(!progress);
    d->controlBox->setVisible(!progress);
    d->progressBox->setVisible(progress);
    // The panel shows Stop only while a job runs or starts; the page always shows it.
    if (m_kind == Kind::Panel)
        d->stopButton->setVisible(m_jobAsked);
}

const char* JobControlView::startCaption() const
{
    switch (jobState()) {
    case Running:
        return "Pause";
    case Paused:
        return "Resume";
    default:
        return "Start";
    }
}

// The body's states are the feed's job looks, by number.
static_assert(static_cast<int>(MachineStatus::Job::Starting) == JobControlView::Starting
              && static_cast<int>(MachineStatus::Job::Paused) == JobControlView::Paused);

int JobControlView::jobState() const { return static_cast<int>(MachineReadoutFeed::askedJob(m_jobAsked)); }

void JobControlView::showJobStep()
{
    d->startButton->setText(d->text(startCaption()));
    updateStartEnabled();
}

void JobControlView::jobStarted()
{
    // Only the job this body asked for, once: its clock runs from its start on the machine, and a start reported
    // again (the vendor controller's poll) changes nothing.
    if (!m_jobAsked || m_timer->isActive())
        return;
    showJobControls(true);
    d->startButton->setText(d->text(startCaption()));
    m_startTime = m_clock();
    d->elapsedValue->setText(JobTimeText::fromSeconds(0));
    m_timer->setInterval(kElapsedTickMs);
    m_timer->start();
    updateStartEnabled();
}

void JobControlView::produceFinish(bool completed)
{
    // Only a job whose start this body saw took a time to tell.
    if (completed && m_timer->isActive()) {
        d->refusedIn.reset();
        d->finishSeconds = (m_clock() - m_startTime) / 1000;
        d->finishText->setText(d->text("Job finished in %1").arg(JobTimeText::fromSeconds(d->finishSeconds)));
        d->finishText->show();
    }
    m_jobAsked = false;
    showJobControls(false);
    d->startButton->setIcon(FluIconType::Start);
    d->startButton->setText(d->text(startCaption()));
    m_timer->stop();
    updateStartEnabled();
}

void JobControlView::updateStartEnabled()
{
    // A job on its way to the machine is started once: Start waits until it runs (then it pauses) or is dropped.
    // Otherwise it stays clickable whatever the machine does, as on the CNC page: a start the machine cannot take now
    // (a frame on it, its alarm lock) is refused with the reason, never greyed without a word.
    const int job = jobState();
    const bool enabled = job == Running || job == Paused || !m_jobAsked;
    d->startButton->setEnabled(enabled);
    d->startButton->applyStyleSheet();
}

void JobControlView::setEstimatedTime(long seconds)
{
    m_estimatedTime = seconds;
    const QString textual = JobTimeText::fromSeconds(seconds);
    d->estimatedValue->setText(textual);
    d->overlayTime->setText(textual);
    // Showing the page again during a job must not put a time range under a bar that counts lines.
    if (!d->lineCountSeen)
        d->progressBar->setMaximum(static_cast<float>(seconds));
}

void JobControlView::setMachineState(int state)
{
    // Idle is 1; -1 is no report at all.
    if (m_frame == FrameWatch::Armed && state != 1 && state != -1)
        m_frame = FrameWatch::Moving;
    if (state != 1 || m_frame != FrameWatch::Moving)
        return;
    m_frame = FrameWatch::None;
    if (MachineCommandWindow* w = MachineCommandWindow::get())
        w->onDeviceFrameDone();
}

void JobControlView::showDeviceCutOrigin()
{
    // The frame and the job run from the first device's stored setting: the page shows that one.
    const DeviceListWindow* machine = DeviceListWindow::get();
    // The connect topic is first read while the page is being built, before its controls exist.
    if (!machine || !d->startingCombo || m_kind != Kind::Page)
        return;
    const QList<std::shared_ptr<LaserDevice>> devices = machine->getDeviceList();
    if (!devices.isEmpty() && devices.first()) {
        setCutOrigin(devices.first()->getDeviceSettings().getCutOrigin());
        return;
    }
    // Without a device the drawing's own setting is the one a preview or a saved job uses.
    if (const QC_ApplicationWindow* facade = ProjectWindow::installedFacade())
        setCutOrigin(facade->getDeviceCutOrigin());
}

void JobControlView::reloadPreview()
{
    placePreviewOverlay();
    // The window appends: emptied first, every showing holds one copy of the job.
    clearPreview();
    long estimate = 0;
    if (ProjectWindow* project = ProjectWindow::get())
        project->onFileExportPosition(&m_positions, &m_colours, &estimate, &m_pictures, &m_placement);
    d->preview->setPosition(&m_positions, &m_colours, &m_pictures);
    placeJobPreview();
    d->preview->setProgress(1.0f);
    const int vertices = static_cast<int>(m_positions.size() / 3);
    {
        // The slider is put on the whole job; the preview already draws it.
        const QSignalBlocker block(d->slider);
        d->slider->setMinimum(0);
        d->slider->setMaximum(vertices);
        d->slider->setValue(vertices);
    }
    setEstimatedTime(estimate);
    d->showMachineState();
    updateStartEnabled();
    QList<std::shared_ptr<LaserDevice>> devices;
    if (const DeviceListWindow* machine = DeviceListWindow::get())
        devices = machine->getDeviceList();
    const bool beamDevice = !devices.isEmpty() && MachineModel::of(*devices.first()).isMill;
    showDeviceCutOrigin();
    d->focusButton->setVisible(!beamDevice);
    d->laserButton->setVisible(beamDevice);
    d->showLaserSwitch(MachineReadoutFeed::laserModeOn());
    if (const ViewWindow* view = ViewWindow::get())
        d->jog->setJogSpeedSec(view->laserFeedUnitSec());
}

void JobControlView::placeJobPreview() { d->preview->setJobShift(MachineReadoutFeed::jobShift(m_placement)); }

void JobControlView::followJob()
{
    // A hidden view reloads when it is shown.
    if (isVisible())
        m_jobChanged->start();
}

void JobControlView::clearPreview()
{
    m_positions.clear();
    m_colours.clear();
    m_pictures.clear();
}

void JobControlView::placePreviewOverlay()
{
    const float r = FluScale::ratio();
    const int side = FluScale::scaled(kOverlaySideInset, r);
    d->previewControl->setFixedSize(std::max(0, d->previewWrap->width() - 2 * side),
                                    FluScale::scaled(kOverlayHeight, r));
    d->previewControl->move(side, d->previewWrap->height() - FluScale::scaled(kOverlayBottomInset, r));
    // The preview fits the job above the slider, not under it.
    d->preview->setCoveredBottom(d->preview->y() + d->preview->height() - d->previewControl->y());
}

bool JobControlView::eventFilter(QObject* watched, QEvent* event)
{
    // The overlay sits outside the preview's layout: it follows the preview's size itself.
    if (watched == d->previewWrap && event->type() == QEvent::Resize)
        placePreviewOverlay();
    return QWidget::eventFilter(watched, event);
}

// --- Handlers ---

void JobControlView::onCmbStartPositionIndexChanged(int index)
{
    d->anchorPicker->setEnabled(index != 2);
    DeviceListWindow* w = DeviceListWindow::get();
    if (w)
        w->modifyDeviceCutOrigin(0, index);
    // Without a device the choice is kept nowhere: the list goes back to what the job will use.
    if (!w || w->getDeviceList().isEmpty())
        showDeviceCutOrigin();
    // The job now starts and ends elsewhere, as the file Save GCode writes does.
    followJob();
}

void JobControlView::onBaseJobOriginButtonClicked(FluAnchorPoint::AnchorPoint anchor)
{
    const int n = static_cast<int>(anchor);
    if (n < 1 || n > 9)
        return;
    if (DeviceListWindow* w = DeviceListWindow::get())
        w->modifyDeviceJobOrigin(0, (n - 1) % 3, (n - 1) / 3);
    followJob();
}

void JobControlView::onSliderValueChanged(int value)
{
    const int maximum = d->slider->maximum();
    // A job without vertices has nothing to play, and no division by zero.
    d->preview->setProgress(maximum > 0 ? static_cast<float>(value) / static_cast<float>(maximum) : 0.0f);
}

void JobControlView::onButtonStartClicked()
{
    MachineCommandWindow* w = MachineCommandWindow::startClicked(static_cast<MachineStatus::Job>(jobState()));
    if (!w) {
        showJobStep();
        return;
    }
    // A start already asked for waits until it runs or is dropped.
    if (m_jobAsked) {
        showJobStep();
        return;
    }
    d->lineCountSeen = false;
    d->finishSeconds = -1;
    d->refusedIn.reset();
    d->finishText->hide();
    // Nothing of an earlier job is shown for this one: its progress starts from nothing.
    d->percentText->setText(QStringLiteral("0.00%"));
    d->linesValue->setText(QStringLiteral("0|0"));
    d->progressBar->setValue(0.0f);
    d->elapsedValue->setText(JobTimeText::fromSeconds(0));
    setEstimatedTime(m_estimatedTime);
    // The idle look stays until the machine has started the job; a job refused or dropped ends this through
    // the end topic.
    m_jobAsked = true;
    if (m_kind == Kind::Panel)
        d->stopButton->setVisible(true);
    updateStartEnabled();
    w->onDeviceProduceStartClicked(QString());
    showJobStep();
}

void JobControlView::onButtonStopClicked()
{
    m_jobAsked = false;
    showJobControls(false);
    d->startButton->setText(d->text(startCaption()));
    if (MachineCommandWindow* w = MachineCommandWindow::get())
        w->onDeviceProduceStopClicked();
    m_timer->stop();
    updateStartEnabled();
}

void JobControlView::onTimerStartTimeOut()
{
    d->elapsedValue->setText(JobTimeText::fromSeconds((m_clock() - m_startTime) / 1000));
}

void JobControlView::onButtonFrameClicked()
{
    MachineCommandWindow* w = MachineCommandWindow::get();
    if (!w)
        return;
    m_frame = FrameWatch::Armed;
    w->onDeviceAxisMoveLaserOnClicked(false);
    // The beam traces the frame only on the machine that can, in laser work, and only while the switch shows the
    // machine's laser use on: a mill kept in laser mode while it mills turns no spindle for a frame.
    const DeviceListWindow* list = DeviceListWindow::get();
    const std::shared_ptr<LaserDevice> device = list ? list->getCurrentDevice() : nullptr;
    const MachineModeWindow* modes = MachineModeWindow::get();
    const bool laserWork = modes && modes->getDeviceSwitchLaser();
    if (device && MachineModel::of(*device).isMill && laserWork && d->laserButton->isChecked())
        w->onDeviceAxisMoveLaserOnClicked(true);
    w->onDeviceFrameClicked();
}
