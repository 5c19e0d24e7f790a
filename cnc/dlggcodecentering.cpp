// The centering dialog.
#include "dlggcodecentering.h"

#include "cncform.h"
#include "fluscale.h"
#include "dialogbody.h"
#include "dlggcodecenteringprivate.h"
#include "flugridlayout.h"
#include "formfollow.h"

namespace {
// The dialog places four mark buttons around a bordered preview, with one wide button centred
// below them. Its private object builds the widgets first and then applies texts and styles, which
// can both be repeated without rebuilding the layout. The constructor ties that object to the
// dialog and fixes the dialog's size.
constexpr int kDialogSide = 600;
constexpr int kPreviewWidth = 300;
constexpr int kPreviewHeight = 200;

// One shared size keeps the mark buttons even on all four sides of the preview.
FluPushButton* markButton(QWidget* parent)
{
    auto* button = new FluPushButton(parent);
    FluScale::setFixedSize(button, 76, 32);
    return button;
}
} // namespace

void DlgGCodeCenteringPrivate::setupUi(QWidget* dialog)
{
    body = addDialogBody(dialog);
    auto* column = new FluVBoxLayout(body);
    column->setSpacing(44);
    column->setContentsMargins(20, 24, 20, 32);

    auto* markGrid = new FluGridLayout();
    markGrid->setSpacing(12);
    markGrid->setContentsMargins(24, 24, 24, 24);
    buttonMarkXMinus = markButton(body);
    buttonMarkXPlus = markButton(body);
    buttonMarkYMinus = markButton(body);
    buttonMarkYPlus = markButton(body);
    previewWidget = new QWidget(body);
    // The name must match the #PreviewWidget selector in applyStyleSheet, or the preview loses its
    // border.
    previewWidget->setObjectName(QStringLiteral("PreviewWidget"));
    // A plain widget draws a style sheet's border only when asked to.
    previewWidget->setAttribute(Qt::WA_StyledBackground);
    FluScale::setFixedSize(previewWidget, kPreviewWidth, kPreviewHeight);
    // The grid is a cross of three rows and three columns: the preview fills the middle cell, the
    // buttons take the cells beside it and the corners stay empty.
    markGrid->addWidget(buttonMarkYMinus, 0, 1, Qt::AlignHCenter);
    markGrid->addWidget(buttonMarkXMinus, 1, 0, Qt::AlignVCenter);
    markGrid->addWidget(previewWidget, 1, 1);
    markGrid->addWidget(buttonMarkXPlus, 1, 2, Qt::AlignVCenter);
    markGrid->addWidget(buttonMarkYPlus, 2, 1, Qt::AlignHCenter);

    auto* buttonRow = new FluHBoxLayout();
    buttonRow->setSpacing(0);
    buttonRow->setContentsMargins(0, 0, 0, 0);
    auto* inner = new FluHBoxLayout();
    inner->setSpacing(16);
    inner->setContentsMargins(0, 0, 0, 0);
    buttonMoveMidpoint = new FluPushButton(body);
    FluScale::setFixedSize(buttonMoveMidpoint, 250, 32);
    buttonMoveMidpoint->setButtonType(FluPushButtonType::ProduceStart);
    inner->addWidget(buttonMoveMidpoint);
    // The equal stretches before and after the inner row keep the button centred.
    buttonRow->addStretch();
    buttonRow->addLayout(inner);
    buttonRow->addStretch();

    column->addLayout(markGrid);
    column->addLayout(buttonRow);
    // Before scaling, the middle row needs 24 + 76 + 12 + 300 + 12 + 76 + 24 = 524, and the
    // column's side margins bring that to 564, within the 600 given here. A wider preview or wider
    // buttons must stay inside this limit.
    FluScale::setFixedSize(dialog, kDialogSide, kDialogSide);
    // All five buttons must exist by now, as the next two calls use them unchecked.
    retranslateUi(dialog);
    applyStyleSheet(dialog);
}

void DlgGCodeCenteringPrivate::retranslateUi(QWidget* dialog)
{
    buttonMarkXMinus->setText(tr("Mark X-"));
    buttonMarkXPlus->setText(tr("Mark X+"));
    buttonMarkYMinus->setText(tr("Mark Y-"));
    buttonMarkYPlus->setText(tr("Mark Y+"));
    buttonMoveMidpoint->setText(tr("Move to XY midpoint (Z max)"));
    dialog->setWindowTitle(tr("Set origin by centering"));
}

void DlgGCodeCenteringPrivate::applyStyleSheet(QWidget* dialog)
{
    // The border rule is added to the theme's sheet in the same call, because setStyleSheet
    // replaces whatever sheet the dialog had. Its colour is the same in every theme.
    dialog->setStyleSheet(CncForm::bodySheet(themeMode) + QStringLiteral("#PreviewWidget{border:2px solid #34AEFF;}"));
    for (FluPushButton* button :
         {buttonMarkXMinus, buttonMarkXPlus, buttonMarkYMinus, buttonMarkYPlus, buttonMoveMidpoint})
        button->applyStyleSheet();
}

DlgGCodeCentering::DlgGCodeCentering(QWidget* parent)
    : FluDialog(parent), d(std::make_unique<DlgGCodeCenteringPrivate>(this))
{
    FormFollow::follow(d.get(), this);
    d->setupUi(this);
    setIsFixedSize(true);
}

// Defined where the private class is complete, which unique_ptr needs in order to delete it.
DlgGCodeCentering::~DlgGCodeCentering() = default;
