// The offset dialog.
#include "dlgoffset.h"

#include <QButtonGroup>
#include <QShowEvent>

#include "dialogbody.h"
#include "dlgoffsetprivate.h"
#include "fludoublespinbox.h"
#include "flugridlayout.h"
#include "fluhboxlayout.h"
#include "flupushbutton.h"
#include "fluradiobutton.h"
#include "fluscale.h"
#include "flutext.h"
#include "flutheme.h"
#include "fluvboxlayout.h"
#include "formfollow.h"
#include "paramsform.h"
#include "qc_applicationwindow.h"

namespace {
// Builds the offset dialog and drives the facade's offset tool through its steps. Showing the
// dialog sends the start step and then a first preview; a changed distance or a clicked radio
// button sends another preview. After the modal run, commit sends the apply or abort step. Each
// step reads the widgets again through getOffset and getCorner, so there is no second copy of the
// settings to keep in step.
constexpr int kOffsetWidth = 560;
constexpr int kOffsetHeight = 320;
constexpr double kDistanceMaximum = 99.99;
constexpr double kDistanceDefault = 20.0;
// The corner codes of the facade's offset tool.
constexpr int kCornerMitre = 0;
constexpr int kCornerBevel = 1;
constexpr int kCornerRound = 2;
// The dialog adds an outline beside the originals; it never replaces them.
constexpr bool kKeepOriginals = true;
} // namespace

void DlgOffsetPrivate::setupUi(QWidget* dialog)
{
    body = addDialogBody(dialog);
    auto* column = new FluVBoxLayout(body);
    column->setSpacing(24);
    column->setContentsMargins(20, 24, 20, 32);

    auto* distanceRow = new FluHBoxLayout();
    distanceRow->setSpacing(8);
    distanceRow->setContentsMargins(0, 0, 0, 0);
    labelDistance = new FluText(body);
    // The distance is entered without a sign, from 0 upwards; inward offsets get their minus in
    // getOffset.
    distance = ParamsForm::numberField(body, 0.0, kDistanceMaximum, kDistanceDefault);
    distanceRow->addWidget(labelDistance);
    distanceRow->addWidget(distance);
    distanceRow->addStretch();

    labelDirection = new FluText(body);
    radioOutward = new FluRadioButton(body);
    radioInward = new FluRadioButton(body);
    labelCorner = new FluText(body);
    radioCorner = new FluRadioButton(body);
    radioBevel = new FluRadioButton(body);
    radioRound = new FluRadioButton(body);
    // Two exclusive choices side by side under one parent.
    auto* direction = new QButtonGroup(body);
    // Radio buttons under one parent exclude one another by default, so without the two groups
    // choosing Round would clear Outward.
    direction->addButton(radioOutward);
    direction->addButton(radioInward);
    auto* corner = new QButtonGroup(body);
    for (FluRadioButton* radio : {radioCorner, radioBevel, radioRound})
        corner->addButton(radio);
    radioOutward->setChecked(true);
    radioRound->setChecked(true);

    auto* grid = new FluGridLayout();
    grid->setSpacing(8);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(labelDirection, 0, 0);
    grid->addWidget(radioOutward, 1, 0);
    grid->addWidget(radioInward, 2, 0);
    grid->addWidget(labelCorner, 0, 1);
    grid->addWidget(radioCorner, 1, 1);
    grid->addWidget(radioBevel, 2, 1);
    grid->addWidget(radioRound, 3, 1);

    const ParamsForm::ButtonRow buttons = ParamsForm::buttonRow(body);
    buttonCancel = buttons.left;
    buttonConfirm = buttons.right;

    column->addLayout(distanceRow);
    column->addLayout(grid);
    column->addStretch();
    column->addLayout(buttons.layout);

    FluScale::setFixedSize(dialog, kOffsetWidth, kOffsetHeight);
    retranslateUi(dialog);
    applyStyleSheet(dialog);
}

void DlgOffsetPrivate::retranslateUi(QWidget* dialog)
{
    dialog->setWindowTitle(DlgOffset::tr("Offset"));
    labelDistance->setText(DlgOffset::tr("Offset Distance"));
    labelDirection->setText(DlgOffset::tr("Direction"));
    radioOutward->setText(DlgOffset::tr("Outward"));
    radioInward->setText(DlgOffset::tr("Inward"));
    labelCorner->setText(DlgOffset::tr("Corner Style"));
    radioCorner->setText(DlgOffset::tr("Corner"));
    radioBevel->setText(DlgOffset::tr("Bevel"));
    radioRound->setText(DlgOffset::tr("Round"));
    buttonCancel->setText(DlgOffset::tr("Cancel"));
    buttonConfirm->setText(DlgOffset::tr("Confirm"));
}

void DlgOffsetPrivate::applyStyleSheet(QWidget* dialog)
{
    const bool dark = themeMode == FluThemeType::Dark;
    dialog->setStyleSheet(ParamsForm::bodyStyle(dark)
                          + (dark ? QStringLiteral("#Body QRadioButton{color:#FFFFFF;}")
                                  : QStringLiteral("#Body QRadioButton{color:#000000;}")));
    for (FluText* text : {labelDistance, labelDirection, labelCorner})
        text->applyStyleSheet();
    for (FluPushButton* button : {buttonCancel, buttonConfirm})
        button->applyStyleSheet();
}

void DlgOffsetPrivate::createConnections()
{
    DlgOffset* q = q_ptr;
    // The new value is dropped here because the slot reads all the settings from the widgets.
    connect(distance, &FluDoubleSpinBox::valueChanged, q, [q] { q->onParamsValueChanged(); });
    // clicked comes once per choice, where toggled would fire both for the button left and for the
    // button taken. It also stays silent on setChecked, so selecting a button from code starts no
    // preview.
    for (FluRadioButton* radio : {radioOutward, radioInward, radioCorner, radioBevel, radioRound})
        connect(radio, &FluRadioButton::clicked, q, [q] { q->previewOffset(true); });
    connect(buttonCancel, &FluPushButton::clicked, q, &QDialog::reject);
    connect(buttonConfirm, &FluPushButton::clicked, q, &QDialog::accept);
}

DlgOffset::DlgOffset(QC_ApplicationWindow& facade, QWidget* parent)
    : FluDialog(parent), d(std::make_unique<DlgOffsetPrivate>(this, facade))
{
    FormFollow::follow(d.get(), this);
    d->setupUi(this);
    // The widgets must exist before they are connected; connecting last also keeps the default
    // distance from asking for a preview before the start step.
    d->createConnections();
}

DlgOffset::~DlgOffset() = default;

// The direction travels as the sign: a distance of 20 is returned as 20 outward and as -20 inward.
double DlgOffset::getOffset() const
{
    const double value = d->distance->value();
    return d->radioInward->isChecked() ? -value : value;
}

int DlgOffset::getCorner() const
{
    // Round is what remains when neither of the other two is checked, so it also serves as the
    // fallback.
    if (d->radioCorner->isChecked())
        return kCornerMitre;
    return d->radioBevel->isChecked() ? kCornerBevel : kCornerRound;
}

// Passing false begins the tool's run and true asks for a preview; both send the present settings.
void DlgOffset::previewOffset(bool preview)
{
    d->facade.slotModifyOffset(getOffset(), getCorner(), kKeepOriginals,
                               preview ? QC_ApplicationWindow::DialogStepPreview
                                       : QC_ApplicationWindow::DialogStepStart);
}

void DlgOffset::commit(int result)
{
    // Accepted is 1 and Rejected 0; another code, such as 2 given to done(), sends the tool no
    // step at all.
    if (result != Accepted && result != Rejected)
        return;
    // Cancelling calls the tool too, so the run begun in showEvent is closed by either apply or
    // abort.
    d->facade.slotModifyOffset(getOffset(), getCorner(), kKeepOriginals,
                               result == Accepted ? QC_ApplicationWindow::DialogStepApply
                                                  : QC_ApplicationWindow::DialogStepAbort);
}

void DlgOffset::onParamsValueChanged() { previewOffset(true); }

void DlgOffset::showEvent(QShowEvent* event)
{
    FluDialog::showEvent(event);
    // The start step has to precede the first preview; showing the dialog again sends a new pair
    // of start and preview.
    previewOffset(false);
    previewOffset(true);
}
