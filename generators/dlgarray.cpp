// The rectangular array dialog.
#include "dlgarray.h"

#include <QShowEvent>

#include "dialogbody.h"
#include "dlgarrayprivate.h"
#include "fludoublespinbox.h"
#include "fluhboxlayout.h"
#include "flupushbutton.h"
#include "fluscale.h"
#include "flutext.h"
#include "flutheme.h"
#include "fluvboxlayout.h"
#include "formfollow.h"
#include "paramsform.h"
#include "qc_applicationwindow.h"

namespace {
// Builds the dialog and turns its four fields into calls of the facade's slotModifyArray. Showing
// the dialog sends the start step and a first preview, a changed field sends a new preview, and
// commit sends apply or abort once the modal run is over. Each call carries both counts and both
// gaps, read from the fields at that moment, so the dialog keeps no second copy of them. X stands
// for columns and Y for rows throughout.
constexpr int kArrayWidth = 560;
constexpr int kArrayHeight = 320;
constexpr double kArrayCountMinimum = 1.0;
constexpr double kArrayCountDefault = 1.0;
constexpr double kArrayGapDefault = 5.0;
// Shared by counts and gaps. As the count getters cut off the fraction, 99.99 still means at most
// 99 rows or columns.
constexpr double kArrayFieldMaximum = 99.99;

// One axis: its count and its gap side by side.
FluHBoxLayout* arrayAxisRow(FluText* countLabel, FluDoubleSpinBox* count, FluText* gapLabel, FluDoubleSpinBox* gap)
{
    // Made without a parent: the caller passes the row to column->addLayout, which takes it over.
    // The widgets already belong to the dialog body.
    auto* row = new FluHBoxLayout();
    row->setSpacing(8);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(countLabel);
    row->addWidget(count);
    row->addStretch();
    row->addWidget(gapLabel);
    row->addWidget(gap);
    row->addStretch();
    return row;
}
} // namespace

void DlgArrayPrivate::setupUi(QWidget* dialog)
{
    body = addDialogBody(dialog);
    auto* column = new FluVBoxLayout(body);
    column->setSpacing(15);
    column->setContentsMargins(20, 24, 20, 32);

    headingX = new FluText(body);
    headingX->setBold(true);
    labelCountX = new FluText(body);
    labelGapX = new FluText(body);
    countX = ParamsForm::numberField(body, kArrayCountMinimum, kArrayFieldMaximum, kArrayCountDefault);
    gapX = ParamsForm::numberField(body, 0.0, kArrayFieldMaximum, kArrayGapDefault);
    headingY = new FluText(body);
    headingY->setBold(true);
    labelCountY = new FluText(body);
    labelGapY = new FluText(body);
    countY = ParamsForm::numberField(body, kArrayCountMinimum, kArrayFieldMaximum, kArrayCountDefault);
    gapY = ParamsForm::numberField(body, 0.0, kArrayFieldMaximum, kArrayGapDefault);
    const ParamsForm::ButtonRow buttons = ParamsForm::buttonRow(body);
    buttonCancel = buttons.left;
    buttonConfirm = buttons.right;

    column->addWidget(headingX);
    column->addLayout(arrayAxisRow(labelCountX, countX, labelGapX, gapX));
    column->addSpacing(FluScale::scaled(14));
    column->addWidget(headingY);
    column->addLayout(arrayAxisRow(labelCountY, countY, labelGapY, gapY));
    column->addStretch();
    column->addLayout(buttons.layout);

    // The sizes are design values, scaled here like the spacing above.
    dialog->resize(FluScale::scaled(kArrayWidth), FluScale::scaled(kArrayHeight));
    retranslateUi(dialog);
    applyStyleSheet(dialog);
}

void DlgArrayPrivate::retranslateUi(QWidget* dialog)
{
    dialog->setWindowTitle(DlgArray::tr("矩形阵列"));
    headingX->setText(DlgArray::tr("水平方向"));
    labelCountX->setText(DlgArray::tr("X行"));
    headingY->setText(DlgArray::tr("垂直方向"));
    labelCountY->setText(DlgArray::tr("Y行"));
    for (FluText* gap : {labelGapX, labelGapY})
        gap->setText(DlgArray::tr("间距"));
    buttonCancel->setText(DlgArray::tr("取消"));
    buttonConfirm->setText(DlgArray::tr("确定"));
}

void DlgArrayPrivate::applyStyleSheet(QWidget* dialog)
{
    dialog->setStyleSheet(ParamsForm::bodyStyle(themeMode == FluThemeType::Dark));
    for (FluText* text : {headingX, labelCountX, labelGapX, headingY, labelCountY, labelGapY})
        text->applyStyleSheet();
    for (FluPushButton* button : {buttonCancel, buttonConfirm})
        button->applyStyleSheet();
}

void DlgArrayPrivate::createConnections()
{
    for (FluDoubleSpinBox* field : {countX, gapX, countY, gapY}) {
        // The new value is dropped because the preview reads the four fields again.
        connect(field, &FluDoubleSpinBox::valueChanged, q_ptr, [this] { q_ptr->onParamsValueChanged(); });
    }
    // Both buttons merely close the dialog with a result code; the array tool is still running
    // until commit is called with that code.
    connect(buttonCancel, &FluPushButton::clicked, q_ptr, &QDialog::reject);
    connect(buttonConfirm, &FluPushButton::clicked, q_ptr, &QDialog::accept);
}

DlgArray::DlgArray(QC_ApplicationWindow& facade, QWidget* parent)
    : FluDialog(parent), d(std::make_unique<DlgArrayPrivate>(this, facade))
{
    FormFollow::follow(d.get(), this);
    d->setupUi(this);
    // The defaults were set before this point, so construction sends nothing to the facade; the
    // first call comes from showEvent.
    d->createConnections();
}

DlgArray::~DlgArray() = default;

// Rows are stacked along Y, so their number comes from countY. A field of 2.7 gives 2, and the
// field's minimum of 1 keeps the result from reaching 0.
int DlgArray::getArrayRow() const { return static_cast<int>(d->countY->value()); }
int DlgArray::getArrayColumn() const { return static_cast<int>(d->countX->value()); }
double DlgArray::getArrayRowSpace() const { return d->gapY->value(); }
double DlgArray::getArrayColumnSpace() const { return d->gapX->value(); }

// Preview and start differ in the step argument alone; the start step carries the current values
// as well.
void DlgArray::previewArray(bool preview)
{
    d->facade.slotModifyArray(getArrayRow(), getArrayColumn(), getArrayRowSpace(), getArrayColumnSpace(),
                              preview ? QC_ApplicationWindow::DialogStepPreview
                                      : QC_ApplicationWindow::DialogStepStart);
}

void DlgArray::commit(int result)
{
    // A code other than the two standard ones is neither a confirmation nor a cancellation, so the
    // tool is left as it stands.
    if (result != Accepted && result != Rejected)
        return;
    d->facade.slotModifyArray(getArrayRow(), getArrayColumn(), getArrayRowSpace(), getArrayColumnSpace(),
                              result == Accepted ? QC_ApplicationWindow::DialogStepApply
                                                 : QC_ApplicationWindow::DialogStepAbort);
}

void DlgArray::onParamsValueChanged() { previewArray(true); }

void DlgArray::showEvent(QShowEvent* event)
{
    FluDialog::showEvent(event);
    // The start step has to precede the preview, which works on the started tool. Both run again
    // if the dialog is shown again.
    previewArray(false);
    previewArray(true);
}
