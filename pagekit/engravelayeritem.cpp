// An engrave-layer row: binding to a layer id, showing its values and sending edits to the facade.
#include "engravelayeritem.h"

#include <QHBoxLayout>
#include <QLabel>
#include <algorithm>
#include <array>
#include <cmath>

#include "engravelayeritemprivate.h"
#include "flucombobox.h"
#include "fluicon.h"
#include "fluscale.h"
#include "flulineedit.h"
#include "flutoolbutton.h"
#include "fluutils.h"
#include "formfollow.h"
#include "iconbutton.h"
#include "projectwindow.h"
#include "qc_applicationwindow.h"
#include "rs_units.h"

namespace {
// Shows one engraving layer as a row of controls and passes the user's changes to the application
// window. setLayerId binds the row, and the other setters fill in values already known to the
// caller. The id's lowest bit marks an image layer and the bits above it give the colour slot.
// Speed and power edits are parsed, limited, written back to the field and sent only if their text
// differs from the last applied text, which the setters record too. The window is looked up at the
// time of each change, and without one nothing is sent.
constexpr int kRowHeight = 28;
constexpr double kSpeedMaximumMmPerSecond = 1000.0;
constexpr double kPowerMaximumPercent = 100.0;
// The picture an image layer's swatch shows in place of the pair's number, inside the 20-pixel swatch.
constexpr int kPictureNameSide = 14;
// Swatches of colour slots 1 to 5; slot 0 and slots past 5 are black.
constexpr std::array<QRgb, 5> kSlotSwatches{0xFF0000, 0xFF8000, 0x8800F2, 0x0000FB, 0xFB00FB};

QString twoDecimals(double value) { return QString::asprintf("%.2f", value); }

FluToolButton* makeToggle(QWidget* parent, FluIconType::IconName icon, FluToolButtonType::ButtonMode type)
{
    FluToolButton* button = IconButton::make(parent, icon, 20, 16, type);
    button->setCheckable(true);
    button->setChecked(true);
    button->applyStyleSheet();
    return button;
}
} // namespace

void EngraveLayerItemPrivate::setupUi(QWidget* row)
{
    const float r = FluScale::ratio();
    FluScale::setFixedHeight(row, kRowHeight);
    layout = new QHBoxLayout(row);
    layout->setSpacing(FluScale::scaled(6, r));
    layout->setContentsMargins(FluScale::scaled(12, r), 0, FluScale::scaled(12, r), 0);

    nameWidget = new QWidget(row);
    nameWidget->setObjectName(QStringLiteral("NameWidget"));
    FluScale::setFixedSize(nameWidget, 44, 24);
    nameLayout = new QHBoxLayout(nameWidget);
    nameLayout->setSpacing(FluScale::scaled(4, r));
    nameLayout->setContentsMargins(0, 0, 0, 0);
    buttonView = makeToggle(nameWidget, FluIconType::LayerVisible, FluToolButtonType::LayerShow);
    labelName = new QLabel(QStringLiteral("00"), nameWidget);
    labelName->setObjectName(QStringLiteral("Text"));
    FluScale::setFixedSize(labelName, 20, 20);
    labelName->setAlignment(Qt::AlignCenter);
    QFont font = row->font();
    font.setPixelSize(FluScale::scaled(13, r));
    labelName->setFont(font);
    nameLayout->addWidget(buttonView);
    nameLayout->addWidget(labelName);

    comboMode = new FluComboBox(row);
    FluScale::setFixedSize(comboMode, 110, 24);
    comboMode->setIcon(FluIconType::LayerLine);
    comboMode->applyStyleSheet();
    editSpeed = new FluLineEdit(row);
    FluScale::setFixedHeight(editSpeed, 24);
    // Fills the field until setLayerSpeed supplies the layer's value; appliedSpeed is not set
    // here.
    editSpeed->setText(QStringLiteral("80.00"));
    editSpeed->applyStyleSheet();
    editPower = new FluLineEdit(row);
    FluScale::setFixedHeight(editPower, 24);
    editPower->setText(QStringLiteral("40.00"));
    editPower->applyStyleSheet();
    buttonOutput = makeToggle(row, FluIconType::LayerOutput, FluToolButtonType::LayerOutput);
    buttonOutput->hide();

    layout->addWidget(nameWidget);
    layout->addWidget(comboMode);
    layout->addWidget(editSpeed);
    layout->addWidget(editPower);
    layout->addWidget(buttonOutput);
    retranslateUi(row);
    applyStyleSheet(row);
}

// Also refreshes the mode selector, so setLayerId and setLayerMode call it after storing their
// value. The caption is set after the entries and thus follows layerMode, not the entry list.
void EngraveLayerItemPrivate::retranslateUi(QWidget* row)
{
    row->setToolTip(EngraveLayerItem::tr("双击进入参数设置"));
    // An image layer's mode is fixed: without entries its selector opens no list.
    if ((layerId & 1) == 0)
        comboMode->setItemTexts({EngraveLayerItem::tr("线条"), EngraveLayerItem::tr("填充")});
    else
        comboMode->setItemTexts({});
    switch (layerMode) {
    case kModeNotShown:
        comboMode->setText(EngraveLayerItem::tr("线条雕刻"));
        break;
    case 1:
        comboMode->setText(EngraveLayerItem::tr("填充"));
        break;
    case 2:
        comboMode->setText(EngraveLayerItem::tr("图像"));
        break;
    default:
        comboMode->setText(EngraveLayerItem::tr("线条"));
        break;
    }
}

void EngraveLayerItemPrivate::applyStyleSheet(QWidget*)
{
    // On the swatch only: a sheet on the whole row would restyle every control of every row each time the
    // palette makes its rows. The output toggle stays hidden and needs none.
    labelName->setStyleSheet(QStringLiteral("#Text{background:%1;border:1px solid %1;border-radius:2px;color:#FFF;}")
                                 .arg(FluUtils::colorToARGB(EngraveLayerItem::swatchColor(layerId))));
}

EngraveLayerItem::EngraveLayerItem(QWidget* parent)
    : QWidget(parent), d(std::make_unique<EngraveLayerItemPrivate>(this))
{
    // The controls must exist before createConnections uses them, and the starting texts are set
    // before any handler could take them for edits.
    d->setupUi(this);
    createConnections();
    FormFollow::follow(d.get(), this);
}

// The member d is destroyed before the QWidget base deletes the child controls, and the handlers
// read d. A control newly connected to this row belongs in this list too.
EngraveLayerItem::~EngraveLayerItem()
{
    // A focused field reports losing the focus while the row is torn down; the row is gone by then.
    for (QObject* control : std::initializer_list<QObject*>{d->comboMode, d->editSpeed, d->editPower, d->buttonView})
        control->disconnect(this);
}

double EngraveLayerItem::mRound(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

// Ids 2 and 3 share slot 1 and get the first swatch; ids 0 and 1 (slot 0) and 12 (slot 6) give
// black.
QColor EngraveLayerItem::swatchColor(int id)
{
    const int slot = id >> 1;
    return slot >= 1 && slot <= static_cast<int>(kSlotSwatches.size())
        ? QColor(kSlotSwatches[static_cast<size_t>(slot - 1)])
        : QColor(0, 0, 0);
}

// The number itemEntered reports when the pointer enters; it is independent of the layer id.
void EngraveLayerItem::setRow(int newRow) { row = newRow; }

// Stores the id first because applyStyleSheet and retranslateUi read it. Id 7 shows 03 and, being
// odd, offers no modes. The number replaces a picture in the swatch, so setPictureName belongs
// after this call.
void EngraveLayerItem::setLayerId(int id)
{
    d->layerId = id;
    d->labelName->setText(QString::asprintf("%02d", id >> 1));
    d->applyStyleSheet(this);
    if ((id & 1) == 0)
        d->comboMode->setItemIcons({FluIconType::LayerLine, FluIconType::LayerFill});
    else
        d->comboMode->setItemIcons({});
    d->retranslateUi(this);
}

int EngraveLayerItem::getLayerId() const { return d->layerId; }

void EngraveLayerItem::setPictureName(bool picture)
{
    if (!picture) {
        d->labelName->setText(QString::asprintf("%02d", d->layerId >> 1));
        return;
    }
    const int side = FluScale::scaled(kPictureNameSide);
    d->labelName->setPixmap(
        FluIcon::getFluIcon(FluIconType::LayerImage, side, QColor(Qt::white)).pixmap(QSize(side, side)));
}

void EngraveLayerItem::setLayerMode(int mode)
{
    // Any mode other than fill (1) or image (2) is kept as 0, line.
    d->layerMode = mode == 1 || mode == 2 ? mode : 0;
    d->comboMode->setIcon(mode == 1       ? FluIconType::LayerFill
                              : mode == 2 ? FluIconType::LayerImage
                                          : FluIconType::LayerLine);
    d->retranslateUi(this);
}

// The scale is mm/min per shown unit: 1 for mm/min, 60 for mm/s. Zero, negative or non-finite
// values leave the old scale, since the speed limit is divided by it. The field is not converted;
// setLayerSpeed must supply the value in the new unit.
void EngraveLayerItem::setSpeedUnitScale(double mmPerMinutePerUnit)
{
    if (mmPerMinutePerUnit > 0.0 && std::isfinite(mmPerMinutePerUnit))
        d->speedScale = mmPerMinutePerUnit;
}

void EngraveLayerItem::setLayerSpeed(double speed)
{
    // Recorded as applied, so leaving the untouched field sends nothing back.
    d->appliedSpeed = twoDecimals(speed);
    d->editSpeed->setText(d->appliedSpeed);
}

void EngraveLayerItem::setLayerPower(double power)
{
    d->appliedPower = twoDecimals(power);
    d->editPower->setText(d->appliedPower);
}

void EngraveLayerItem::setLayerView(bool visible)
{
    // In Qt setChecked does not emit clicked, so showing a state does not toggle the layer again.
    d->buttonView->setChecked(visible);
    d->buttonView->applyStyleSheet();
}

void EngraveLayerItem::setLayerOutput(bool output)
{
    d->buttonOutput->setChecked(output);
    d->buttonOutput->applyStyleSheet();
}

void EngraveLayerItem::onParamsSpeedEditFinished(const QString& value)
{
    bool ok = false;
    double shown = value.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(shown))
        return;
    // The limit holds in mm/s, whatever unit the row shows.
    const double shownMaximum = RS_Units::perSecondToPerMinute(kSpeedMaximumMmPerSecond) / d->speedScale;
    shown = std::clamp(mRound(shown, 2), 0.0, shownMaximum);
    // At the limit the constant itself is sent, free of rounding from the conversion. With a scale
    // of 25.4 the limit is about 2362.2047: typing 3000 shows 2362.20 and sends exactly 1000 mm/s.
    const double mmPerSecond =
        shown >= shownMaximum ? kSpeedMaximumMmPerSecond : RS_Units::perMinuteToPerSecond(shown * d->speedScale);
    const QString text = twoDecimals(shown);
    // Written back even when nothing changed, so "80" becomes "80.00" before the comparison ends
    // the call.
    d->editSpeed->setText(text);
    if (text == d->appliedSpeed)
        return;
    // Stored before the call, so a focus loss during or after it finds the same text and does not
    // send twice.
    d->appliedSpeed = text;
    if (QC_ApplicationWindow* facade = ProjectWindow::installedFacade())
        facade->slotLayerModifySpeed(static_cast<unsigned>(d->layerId), mmPerSecond);
}

void EngraveLayerItem::onParamsPowerEditFinished(const QString& value)
{
    bool ok = false;
    double power = value.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(power))
        return;
    // The layer keeps whole percent, the part of one dropped, and the job writes that: the field shows it.
    power = std::min(std::max(0.0, std::trunc(power)), kPowerMaximumPercent);
    // 45.9 gives 45.00 and 120 gives 100.00; -0.4 gives 0.00 without a minus sign, because
    // std::max returns its first argument, 0.0, when both compare equal.
    const QString text = twoDecimals(power);
    d->editPower->setText(text);
    if (text == d->appliedPower)
        return;
    d->appliedPower = text;
    if (QC_ApplicationWindow* facade = ProjectWindow::installedFacade())
        facade->slotLayerModifyPower(static_cast<unsigned>(d->layerId), power);
}

// Leaving the field counts as finishing the edit; after Enter has applied the same text, the
// comparison stops a second send.
void EngraveLayerItem::onParamsSpeedFocusOut() { onParamsSpeedEditFinished(d->editSpeed->text()); }

void EngraveLayerItem::onParamsPowerFocusOut() { onParamsPowerEditFinished(d->editPower->text()); }

void EngraveLayerItem::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    emit itemEntered(row);
}

void EngraveLayerItem::createConnections()
{
    // The entry index is sent as the mode itself, so the order of the texts and icons, line then
    // fill, must match modes 0 and 1.
    connect(d->comboMode, &FluComboBox::indexChanged, this, [this](int index) {
        if (QC_ApplicationWindow* facade = ProjectWindow::installedFacade())
            facade->slotLayerModifyMode(static_cast<unsigned>(d->layerId), index);
    });
    connect(d->editSpeed, &FluLineEdit::editFinished, this, &EngraveLayerItem::onParamsSpeedEditFinished);
    connect(d->editSpeed, &FluLineEdit::focusOut, this, &EngraveLayerItem::onParamsSpeedFocusOut);
    connect(d->editPower, &FluLineEdit::editFinished, this, &EngraveLayerItem::onParamsPowerEditFinished);
    connect(d->editPower, &FluLineEdit::focusOut, this, &EngraveLayerItem::onParamsPowerFocusOut);
    // Only the layer id is sent, not the button's state; setLayerView is the way to bring the
    // button in line with the layer.
    connect(d->buttonView, &FluToolButton::clicked, this, [this] {
        if (QC_ApplicationWindow* facade = ProjectWindow::installedFacade())
            facade->slotLayerToggleView(static_cast<unsigned>(d->layerId));
    });
}
