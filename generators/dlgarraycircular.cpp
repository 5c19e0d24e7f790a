// The circular array dialog.
#include "dlgarraycircular.h"

#include <QShowEvent>
#include <QSignalBlocker>
#include <cmath>
#include <limits>

#include "dialogbody.h"
#include "dlgarraycircularprivate.h"
#include "fludoublespinbox.h"
#include "flugridlayout.h"
#include "flupushbutton.h"
#include "fluscale.h"
#include "flutext.h"
#include "flutheme.h"
#include "fluvboxlayout.h"
#include "formfollow.h"
#include "paramsform.h"
#include "qc_applicationwindow.h"

namespace {
// Builds the dialog and keeps three of its fields tied by end = start + copies × step while it
// drives the facade's slotModifyArrayCircular. An edit of the end or the copies recomputes the
// step, and an edit of the step recomputes the end. These writes go through follow, which silences
// the written field, so one edit leads to one preview. Showing the dialog starts the tool and
// previews it, and commit applies or aborts after the modal run.
constexpr int kCircularWidth = 560;
constexpr int kCircularHeight = 320;
constexpr double kAngleMaximum = 999.0;
// A step is at most one turn; copies 3 over a full turn must be able to hold 120.
constexpr double kStepMaximum = 360.0;
// The copies field is read as a double and passed on with its fraction, unlike the counts of the
// rectangular array.
constexpr double kCopiesMaximum = 99.99;
constexpr double kStartDefault = 0.0;
constexpr double kEndDefault = 360.0;
// The four defaults agree with one another: 0 + 8 × 45 = 360.
constexpr double kStepDefault = 45.0;
constexpr double kCopiesDefault = 8.0;
} // namespace

void DlgArrayCircularPrivate::follow(FluDoubleSpinBox* field, double value)
{
    // Setting an infinity or a NaN would put a meaningless limit value or nothing useful in the
    // field, so the previous value is kept.
    if (!std::isfinite(value))
        return;
    // Without the blocker, writing the end from the step handler would run the end handler, which
    // would write the step back and send a second preview. Signals resume when the blocker goes
    // out of scope.
    const QSignalBlocker quiet(field);
    field->setValue(value);
}

void DlgArrayCircularPrivate::setupUi(QWidget* dialog)
{
    body = addDialogBody(dialog);
    auto* column = new FluVBoxLayout(body);
    column->setSpacing(0);
    column->setContentsMargins(20, 24, 20, 32);

    // The centre may lie anywhere, negative coordinates included. lowest() is the most negative
    // double, whereas min() would be the smallest positive one.
    const double lowest = std::numeric_limits<double>::lowest();
    const double highest = std::numeric_limits<double>::max();
    start = ParamsForm::numberField(body, 0.0, kAngleMaximum, kStartDefault);
    end = ParamsForm::numberField(body, 0.0, kAngleMaximum, kEndDefault);
    step = ParamsForm::numberField(body, 0.0, kStepMaximum, kStepDefault);
    copies = ParamsForm::numberField(body, 0.0, kCopiesMaximum, kCopiesDefault);
    centerX = ParamsForm::numberField(body, lowest, highest, 0.0);
    centerY = ParamsForm::numberField(body, lowest, highest, 0.0);
    labelStart = new FluText(body);
    labelEnd = new FluText(body);
    labelStep = new FluText(body);
    labelCopies = new FluText(body);
    labelCenterX = new FluText(body);
    labelCenterY = new FluText(body);

    auto* grid = new FluGridLayout();
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(12);
    grid->setContentsMargins(0, 0, 0, 0);
    // Three rows of two label and field pairs; pair p takes grid columns 2p and 2p + 1, so the
    // second pair sits in columns 2 and 3.
    const struct {
        FluText* label;
        FluDoubleSpinBox* field;
    } cells[3][2] = {{{labelStart, start}, {labelEnd, end}},
                     {{labelStep, step}, {labelCopies, copies}},
                     {{labelCenterX, centerX}, {labelCenterY, centerY}}};
    for (int row = 0; row < 3; ++row) {
        for (int pair = 0; pair < 2; ++pair) {
            grid->addWidget(cells[row][pair].label, row, pair * 2);
            grid->addWidget(cells[row][pair].field, row, pair * 2 + 1);
        }
    }
    const ParamsForm::ButtonRow buttons = ParamsForm::buttonRow(body);
    buttonCancel = buttons.left;
    buttonConfirm = buttons.right;

    column->addLayout(grid);
    column->addStretch();
    column->addLayout(buttons.layout);

    dialog->resize(FluScale::scaled(kCircularWidth), FluScale::scaled(kCircularHeight));
    retranslateUi(dialog);
    applyStyleSheet(dialog);
}

void DlgArrayCircularPrivate::retranslateUi(QWidget* dialog)
{
    dialog->setWindowTitle(DlgArrayCircular::tr("环形阵列"));
    labelStart->setText(DlgArrayCircular::tr("开始角度"));
    labelEnd->setText(DlgArrayCircular::tr("结束角度"));
    labelStep->setText(DlgArrayCircular::tr("步距"));
    labelCopies->setText(DlgArrayCircular::tr("副本"));
    labelCenterX->setText(DlgArrayCircular::tr("中心点X"));
    labelCenterY->setText(DlgArrayCircular::tr("中心点Y"));
    buttonCancel->setText(DlgArrayCircular::tr("取消"));
    buttonConfirm->setText(DlgArrayCircular::tr("确定"));
}

void DlgArrayCircularPrivate::applyStyleSheet(QWidget* dialog)
{
    dialog->setStyleSheet(ParamsForm::bodyStyle(themeMode == FluThemeType::Dark));
    for (FluText* text : {labelStart, labelEnd, labelStep, labelCopies, labelCenterX, labelCenterY})
        text->applyStyleSheet();
    for (FluPushButton* button : {buttonCancel, buttonConfirm})
        button->applyStyleSheet();
}

void DlgArrayCircularPrivate::createConnections()
{
    DlgArrayCircular* q = q_ptr;
    // Handlers are stored as member pointers so that one loop can connect fields whose handlers
    // differ.
    const struct {
        FluDoubleSpinBox* field;
        void (DlgArrayCircular::*handler)(double);
    } handlers[] = {{start, &DlgArrayCircular::onSpinStartValueChanged},
                    {end, &DlgArrayCircular::onSpinEndValueChanged},
                    {step, &DlgArrayCircular::onSpinStepValueChanged},
                    {copies, &DlgArrayCircular::onSpinCopiesValueChanged},
                    {centerX, &DlgArrayCircular::onSpinCenterXValueChanged},
                    {centerY, &DlgArrayCircular::onSpinCenterYValueChanged}};
    for (const auto& entry : handlers)
        connect(entry.field, &FluDoubleSpinBox::valueChanged, q, entry.handler);
    connect(buttonCancel, &FluPushButton::clicked, q, &QDialog::reject);
    connect(buttonConfirm, &FluPushButton::clicked, q, &QDialog::accept);
}

DlgArrayCircular::DlgArrayCircular(QC_ApplicationWindow& facade, QWidget* parent)
    : FluDialog(parent), d(std::make_unique<DlgArrayCircularPrivate>(this, facade))
{
    FormFollow::follow(d.get(), this);
    d->setupUi(this);
    d->createConnections();
}

DlgArrayCircular::~DlgArrayCircular() = default;

// Because follow blocks the fields' signals, the facade is not called here; the new centre goes
// out with the next start or preview. The coordinates are checked separately, so a non-finite one
// leaves its own field alone.
void DlgArrayCircular::setEntityCenter(double x, double y)
{
    DlgArrayCircularPrivate::follow(d->centerX, x);
    DlgArrayCircularPrivate::follow(d->centerY, y);
}

double DlgArrayCircular::getStartAngle() const { return d->start->value(); }
double DlgArrayCircular::getEndAngle() const { return d->end->value(); }
double DlgArrayCircular::getStepAngle() const { return d->step->value(); }
double DlgArrayCircular::getCopiesNum() const { return d->copies->value(); }
double DlgArrayCircular::getCenterX() const { return d->centerX->value(); }
double DlgArrayCircular::getCenterY() const { return d->centerY->value(); }

void DlgArrayCircular::previewArrayCircular(bool preview)
{
    d->facade.slotModifyArrayCircular(
        getStartAngle(), getEndAngle(), getStepAngle(), getCopiesNum(), getCenterX(), getCenterY(),
        preview ? QC_ApplicationWindow::DialogStepPreview : QC_ApplicationWindow::DialogStepStart);
}

void DlgArrayCircular::commit(int result)
{
    // Result codes other than accepted and rejected leave the tool untouched.
    if (result != Accepted && result != Rejected)
        return;
    d->facade.slotModifyArrayCircular(
        getStartAngle(), getEndAngle(), getStepAngle(), getCopiesNum(), getCenterX(), getCenterY(),
        result == Accepted ? QC_ApplicationWindow::DialogStepApply : QC_ApplicationWindow::DialogStepAbort);
}

// A new start is previewed with the end, step and copies as they stand.
void DlgArrayCircular::onSpinStartValueChanged(double) { previewArrayCircular(true); }

void DlgArrayCircular::onSpinEndValueChanged(double value)
{
    // No copies give no step: the step stays as it was rather than becoming infinite.
    const double count = getCopiesNum();
    // With start 0, 8 copies and a new end of 180 the step becomes 22.5. An end below the start
    // gives a negative quotient, which the step field clamps to 0.
    if (count != 0.0)
        DlgArrayCircularPrivate::follow(d->step, (value - getStartAngle()) / count);
    previewArrayCircular(true);
}

void DlgArrayCircular::onSpinStepValueChanged(double value)
{
    // With start 0, 8 copies and a step of 30 the end becomes 240. There is no division, so zero
    // copies simply give the start. A result above 999 is clamped by the end field, while the step
    // keeps the value entered.
    DlgArrayCircularPrivate::follow(d->end, getStartAngle() + getCopiesNum() * value);
    previewArrayCircular(true);
}

void DlgArrayCircular::onSpinCopiesValueChanged(double value)
{
    // Three copies from 0 to 360 give a step of 120. Zero is skipped to avoid the division, and a
    // fraction such as 0.5 would give 720, which the field clamps to 360.
    if (value != 0.0)
        DlgArrayCircularPrivate::follow(d->step, (getEndAngle() - getStartAngle()) / value);
    previewArrayCircular(true);
}

void DlgArrayCircular::onSpinCenterXValueChanged(double) { previewArrayCircular(true); }
void DlgArrayCircular::onSpinCenterYValueChanged(double) { previewArrayCircular(true); }

void DlgArrayCircular::showEvent(QShowEvent* event)
{
    FluDialog::showEvent(event);
    // Start first, then preview: the preview step works on the tool that the start step opened.
    previewArrayCircular(false);
    previewArrayCircular(true);
}
