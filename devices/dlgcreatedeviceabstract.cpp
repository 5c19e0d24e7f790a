// The summary page that follows the create-device dialog.
#include "dlgcreatedeviceabstract.h"

#include <QGridLayout>
#include <QLabel>

#include "dialogbody.h"
#include "dialogbuttons.h"
#include "dlgcreatedeviceabstractprivate.h"
#include "fluhboxlayout.h"
#include "flupushbutton.h"
#include "fluscale.h"
#include "flutheme.h"
#include "fluutils.h"
#include "fluvboxlayout.h"

namespace {
// Shows the values of a device about to be added and ends accepted or rejected; it changes no
// device itself. The constructor builds the widgets and connects the buttons, then the caller
// fills in the values through the setters before running the dialog. Controller, name and
// dimension live in their labels alone, and the getters read the labels back. The origin is also
// kept as a number, so that its word can be looked up again.
constexpr int kSummaryWidth = 560;
constexpr int kSummaryHeight = 320;
constexpr int kIconSide = 24;
} // namespace

void DlgCreateDeviceAbstractPrivate::setupUi()
{
    body = addDialogBody(q_ptr);
    auto* column = new FluVBoxLayout(body);
    column->setContentsMargins(20, 24, 20, 32);
    column->setSpacing(12);
    headline = new QLabel(body);
    column->addWidget(headline);

    auto* grid = new QGridLayout();
    // A plain QGridLayout does not go through FluScale, so its gaps are scaled by hand.
    grid->setHorizontalSpacing(FluScale::scaled(24));
    grid->setVerticalSpacing(FluScale::scaled(15));
    QFont bold = q_ptr->font();
    bold.setBold(true);
    controllerCaption = new QLabel(body);
    controllerCaption->setFont(bold);
    grid->addWidget(controllerCaption, 0, 0, Qt::AlignTop | Qt::AlignHCenter);
    // Controller, name and dimension share one cell, stacked in a column of their own, so one bold
    // caption stands for all three rows.
    auto* values = new FluVBoxLayout();
    values->setSpacing(15);
    auto* controlRow = new FluHBoxLayout();
    controlRow->setSpacing(8);
    controlIcon = new QWidget(body);
    controlIcon->setObjectName(QStringLiteral("ControlIcon"));
    // Has the bare widget paint the background that the #ControlIcon rule gives it.
    controlIcon->setAttribute(Qt::WA_StyledBackground, true);
    FluScale::setFixedSize(controlIcon, kIconSide, kIconSide);
    controlText = new QLabel(body);
    controlRow->addWidget(controlIcon);
    controlRow->addWidget(controlText);
    controlRow->addStretch();
    values->addLayout(controlRow);
    nameText = new QLabel(body);
    values->addWidget(nameText);
    dimensionText = new QLabel(body);
    values->addWidget(dimensionText);
    grid->addLayout(values, 0, 1);
    grid->addItem(new QSpacerItem(FluScale::scaled(20), FluScale::scaled(40)), 0, 2);
    originCaption = new QLabel(body);
    originCaption->setFont(bold);
    grid->addWidget(originCaption, 1, 0, Qt::AlignTop | Qt::AlignHCenter);
    originText = new QLabel(body);
    grid->addWidget(originText, 1, 1);
    // The third column takes the spare width and keeps captions and values together at the left.
    grid->setColumnStretch(2, 1);
    column->addLayout(grid);
    column->addStretch();

    cancelButton = dialogButton(FluPushButtonType::General, body);
    okButton = dialogButton(FluPushButtonType::Highlight, body);
    column->addLayout(centredDialogButtons(cancelButton, okButton));

    q_ptr->setWindowTitle(DlgCreateDeviceAbstract::tr("Device Summary"));
    FluScale::setFixedSize(q_ptr, kSummaryWidth, kSummaryHeight);
    q_ptr->setIsFixedSize(true);
    // Gives the labels and buttons their texts, so it runs after all of them exist. No origin is
    // set yet, and the label holds a provisional word until setOrigin.
    retranslateUi();
    applyStyleSheet();
}

void DlgCreateDeviceAbstractPrivate::retranslateUi()
{
    headline->setText(DlgCreateDeviceAbstract::tr("That's it - you're done. Here's a summary:"));
    controllerCaption->setText(DlgCreateDeviceAbstract::tr("Laser or controller"));
    originCaption->setText(DlgCreateDeviceAbstract::tr("Origin"));
    cancelButton->setText(DlgCreateDeviceAbstract::tr("Cancel"));
    okButton->setText(DlgCreateDeviceAbstract::tr("Ok"));
    switch (origin) {
    case LaserDef::REAR_RIGHT:
        originText->setText(DlgCreateDeviceAbstract::tr("Rear Right"));
        break;
    case LaserDef::FRONT_LEFT:
        originText->setText(DlgCreateDeviceAbstract::tr("Front Left"));
        break;
    case LaserDef::FRONT_RIGHT:
        originText->setText(DlgCreateDeviceAbstract::tr("Front Right"));
        break;
    // Rear left has no case of its own: each value not named above reads as it.
    default:
        originText->setText(DlgCreateDeviceAbstract::tr("Rear Left"));
        break;
    }
}

void DlgCreateDeviceAbstractPrivate::applyStyleSheet()
{
    const bool dark = FluTheme::getInstance()->getThemeMode() == FluThemeType::Dark;
    const QString background = dark ? QStringLiteral("#434343") : FluUtils::colorToARGB(Qt::white);
    const QString text = FluUtils::colorToARGB(dark ? Qt::white : Qt::black);
    const QString icon = dark ? QStringLiteral("#7B7B7B") : QStringLiteral("#DCDCDC");
    q_ptr->setStyleSheet(QStringLiteral("#Body{background:%1;}#Body QLabel{color:%2;}#ControlIcon{background:%3;}")
                             .arg(background, text, icon));
    cancelButton->applyStyleSheet();
    okButton->applyStyleSheet();
}

void DlgCreateDeviceAbstractPrivate::createConnections()
{
    connect(cancelButton, &FluPushButton::clicked, q_ptr, &QDialog::reject);
    connect(okButton, &FluPushButton::clicked, q_ptr, &QDialog::accept);
    // The private object is the context, so the connection ends with it and a later theme change
    // does not reach deleted widgets.
    connect(FluTheme::getInstance(), &FluTheme::themeModeChanged, this, [this] { applyStyleSheet(); });
}

DlgCreateDeviceAbstract::DlgCreateDeviceAbstract(QWidget* parent)
    : FluDialog(parent), d(std::make_unique<DlgCreateDeviceAbstractPrivate>(this))
{
    d->setupUi();
    d->createConnections();
}

DlgCreateDeviceAbstract::~DlgCreateDeviceAbstract() = default;

// The text is shown as given, so the caller passes the word already translated.
void DlgCreateDeviceAbstract::setControl(const QString& text) { d->controlText->setText(text); }

void DlgCreateDeviceAbstract::setName(const QString& text) { d->nameText->setText(text); }

void DlgCreateDeviceAbstract::setDimension(double width, double height)
{
    // Three decimals each: 400 and 300.5 give "400.000mm X 300.500mm".
    d->dimensionText->setText(QString::asprintf("%.3fmm X %.3fmm", width, height));
}

void DlgCreateDeviceAbstract::setOrigin(LaserDef::LaserOrigin origin)
{
    // Kept before the redraw, because retranslateUi chooses the word from this field.
    d->origin = origin;
    d->retranslateUi();
}

QString DlgCreateDeviceAbstract::getControl() const { return d->controlText->text(); }

QString DlgCreateDeviceAbstract::getName() const { return d->nameText->text(); }

// The formatted text with its units, not the two numbers.
QString DlgCreateDeviceAbstract::getDimension() const { return d->dimensionText->text(); }

// The translated word on the label, so it differs by language and is no LaserOrigin value.
QString DlgCreateDeviceAbstract::getOrigin() const { return d->originText->text(); }
