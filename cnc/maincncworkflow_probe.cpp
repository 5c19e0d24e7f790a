// The CNC job page's probing: the Probe control page with its settings, the probe buttons around and inside the
// picture of the stock with their last results, and the work piece's centre and surface found from them.
#include "maincncworkflow.h"

#include <QSizePolicy>
#include <QSpacerItem>
#include <QStackedWidget>
#include <QVariantMap>
#include <cmath>

#include "cncpageparts.h"
#include "flucombobox.h"
#include "fludoublespinbox.h"
#include "flugridlayout.h"
#include "fluhboxlayout.h"
#include "flupushbutton.h"
#include "fluscale.h"
#include "flutext.h"
#include "flutoolbutton.h"
#include "fluvboxlayout.h"
#include "laserdef.h"
#include "maincncworkflowprivate.h"
#include "millcommandwindow.h"
#include "pagelayout.h"
#include "probepreview.h"

namespace {
// A probe's result beside its button: nothing known until it probed.
QString pageProbeText(double x, double y)
{
    // Puts X above Y on two lines. buildProbeTargets passes CncPage::NoReading for both and
    // setProbePosition passes the measured pair, so a label keeps its two-line shape before and
    // after a probe.
    return CncPage::reading("X", "", x) + u'\n' + CncPage::reading("Y", "", y);
}

// Equal stretches on both sides keep the widget in the middle. The row comes back without a
// parent, so the caller has to hand it to a layout with addLayout, which takes it over.
FluHBoxLayout* pageCentredRow(QWidget* widget)
{
    auto* row = pageHbox(0);
    row->addStretch();
    row->addWidget(widget);
    row->addStretch();
    return row;
}

// The argument order is the order from left to right; callers swap button and label to choose
// which side of the button the result stands on.
FluHBoxLayout* pageWidgetPair(QWidget* first, QWidget* second)
{
    auto* row = pageHbox(8);
    row->addWidget(first);
    row->addWidget(second);
    return row;
}
} // namespace

// Control page 1, Probe: the machine's buttons, the moves to the found centre and the probe's settings.
QWidget* MainCNCWorkflowPrivate::buildProbeControls()
{
    auto* probePage = new QWidget(controlStack);
    auto* probeColumn = pageVbox(probePage, 24);
    // Index 1 picks this page's own caption and Home, Reset and Unlock buttons. The returned grid
    // is not needed, because this page adds no further rows to it.
    probeColumn->addLayout(buildControlGroup(probePage, 1).first);
    probeColumn->addLayout(
        CncPage::captionedRow(probePage, gotoCaptions[1], {&centerXButton, &centerYButton, &centerXYButton}, 1));
    // The three pointers are filled through the addresses passed to captionedRow, so this loop has
    // to come after it. The buttons stay disabled until onBtnCalculateProbeClicked finds the
    // centre they need.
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
    // The position in this list is what onCmbProbeSpeedIndexChanged casts to LaserDef::ProbeSpeed,
    // so the order of CncPage::ProbeSpeeds has to follow the values of that enum.
    for (const char* speed : CncPage::ProbeSpeeds)
        probeSpeedCombo->addItem(CncPage::text(speed));
    probeSpeedCombo->setIndex(0);
    safeHeightCaption = new FluText(probePage);
    safeHeightSpin = new FluDoubleSpinBox(probePage);
    FluScale::setFixedSize(safeHeightSpin, 80, 32);
    safeHeightSpin->setValue(10);
    safeHeightCaption->hide();
    safeHeightSpin->hide();
    settings->addWidget(probeDistanceCaption, 0, 0);
    settings->addWidget(probeDistanceSpin, 0, 1);
    // The expanding spacer in column 2 takes the spare width, which keeps the distance pair at the
    // left and the speed pair at the right.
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
    auto* probeGrid = new FluGridLayout(probePreview);
    probeGrid->setSpacing(16);
    probeGrid->setContentsMargins(0, 0, 0, 20);
    // Entry i is the arrow of probe button i and has to agree with entry i of the command table in
    // onBtnProbeClicked: button 0 points right and probes X plus, button 2 points down and probes
    // Y minus. Change both tables together.
    const FluIconType::IconName arrows[8] = {FluIconType::JogRight2, FluIconType::JogLeft2, FluIconType::JogBottom,
                                             FluIconType::JogTop,    FluIconType::JogLeft2, FluIconType::JogRight2,
                                             FluIconType::JogTop,    FluIconType::JogBottom};
    for (int i = 0; i < 8; ++i) {
        QWidget* owner = probePreview;
        probeButtons[i] = CncPage::iconButton(owner, 32, FluToolButtonType::Jog);
        probeButtons[i]->setIcon(arrows[i]);
        probeButtons[i]->setIconSize(22);
        probeLabels[i] = new FluText(pageProbeText(CncPage::NoReading, CncPage::NoReading), owner);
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
    // The inner frame does not exist yet when the buttons are made, so the last four move into it
    // here. This belongs before the page is shown, since setParent hides a widget that was
    // visible.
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
    // On the left side the label comes first, so the button stands next to the frame; the pair on
    // the right side is passed the other way round for the same reason.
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
    // The Z probe has no result label beside it. Its height appears in the third centre value once
    // onBtnCalculateProbeClicked runs.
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

void MainCNCWorkflowPrivate::onDeviceProbeCoordInfoEvent(QVariantMap data)
{
    q_ptr->setProbePosition(data.value(QStringLiteral("X")).toDouble(), data.value(QStringLiteral("Y")).toDouble(),
                            data.value(QStringLiteral("Z")).toDouble());
}

// Remembers the button, then calls the matching command through a table of member pointers. The
// index goes straight into that table, so it has to be from 0 to ProbePointCount - 1.
void MainCNCWorkflow::onBtnProbeClicked(int index)
{
    MillCommandWindow* w = MillCommandWindow::get();
    // Set before the command goes out, so a reply that comes back during the call is already filed
    // under this button.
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

// Passes the combo's position on as the enum value. Without a command window the change is not
// sent, and nothing here keeps it for later.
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

// Files a result under the button clicked last and drops it when probeIndex names no probe point.
// A repeated probe replaces the earlier point. The label shows the doubles as received, while the
// stored point is rounded to float.
void MainCNCWorkflow::setProbePosition(double x, double y, double z)
{
    if (probeIndex < 0 || probeIndex >= ProbePointCount)
        return;
    probePoints[probeIndex] = QVector3D(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
    // A separate flag is needed because a point at 0, 0, 0 is a valid result and cannot stand for
    // "not probed".
    probed[probeIndex] = true;
    if (probeIndex < ZProbeIndex)
        d->probeLabels[probeIndex]->setText(pageProbeText(x, y));
}

// Works out what the stored points allow, shows it, and sends each value found to the command
// window. An axis that lacks a point becomes NoReading, and the isnan checks below depend on that
// value being NaN.
void MainCNCWorkflow::onBtnCalculateProbeClicked()
{
    const double none = CncPage::NoReading;
    // The centre is the midpoint of two opposite touches: with X at 10 for button 0 and 60 for
    // button 1, cx is (10 + 60) * 0.5 = 35. The radius of a round tip shifts both touches equally
    // in opposite directions, so it cancels out.
    const double cx = probed[0] && probed[1] ? (probePoints[0].x() + probePoints[1].x()) * 0.5 : none;
    const double cy = probed[2] && probed[3] ? (probePoints[2].y() + probePoints[3].y()) * 0.5 : none;
    const double z = probed[ZProbeIndex] ? probePoints[ZProbeIndex].z() : none;
    // The three texts are rewritten on each run, so an axis without a result shows the empty
    // reading again.
    d->centreValues[0]->setText(CncPage::reading("X", " ", cx));
    d->centreValues[1]->setText(CncPage::reading("Y", " ", cy));
    d->centreValues[2]->setText(CncPage::reading("Z", " ", z));
    MillCommandWindow* w = MillCommandWindow::get();
    const auto enable = [](FluPushButton* button) {
        button->setEnabled(true);
        button->applyStyleSheet();
    };
    // The button is enabled even when there is no command window; just the call to the machine is
    // skipped.
    if (!std::isnan(cx)) {
        enable(d->centerXButton);
        if (w)
            w->onDeviceZeroXClicked(cx);
    }
    // Center XY is enabled inside this branch because it needs both centres; Y alone enables
    // Center Y and nothing more.
    if (!std::isnan(cy)) {
        enable(d->centerYButton);
        if (w)
            w->onDeviceZeroYClicked(cy);
        if (!std::isnan(cx))
            enable(d->centerXYButton);
    }
    // Z takes three calls in a fixed order: the found height first, then the move, and last the
    // overload without a value. It has no button to enable, so the window is part of the
    // condition.
    if (!std::isnan(z) && w) {
        w->onDeviceZeroZClicked(z);
        w->onDeviceMoveOriginZClicked();
        w->onDeviceZeroZClicked();
    }
}
