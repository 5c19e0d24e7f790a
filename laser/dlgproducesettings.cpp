// The layer settings dialog.
#include "dlgproducesettings.h"

#include <QEvent>
#include <QScreen>

#include "dialogbody.h"
#include "fluscale.h"
#include "flupushbutton.h"
#include "fluthemefollow.h"
#include "fluvboxlayout.h"
#include "dlgproducesettingsprivate.h"
#include "producesettingsexpand.h"
#include "producesettingssider.h"
#include "projectwindow.h"
#include "qc_applicationwindow.h"
#include "rs_units.h"

namespace {
// The form's 230 plus the body's side margins of 2 x 20. The three numbers have to change
// together.
constexpr int kProduceClosedWidth = 270;
// Opened, the browser gets what is left: 962 less 40 for the margins, 230 for the form and 24 for
// the gap, which is 668.
constexpr int kProduceOpenWidth = 962;
constexpr int kProduceHeight = 640;
constexpr int kProduceFormWidth = 230;

} // namespace

// Builds the dialog in its closed state: the browser exists from the start but is hidden, and the
// width is the closed one. This agrees with the initial expanded = false, so no toggle is needed
// before the first showing.
void DlgProduceSettingsPrivate::setupUi()
{
    q_ptr->setObjectName(QStringLiteral("DlgProduceSettings"));
    body = addDialogBody(q_ptr);
    bodyLayout = new FluVBoxLayout(body);
    bodyLayout->setSpacing(32);
    bodyLayout->setContentsMargins(20, 20, 20, 32);
    contentRow = new FluHBoxLayout();
    contentRow->setSpacing(24);
    contentRow->setContentsMargins(0, 0, 0, 0);
    sider = new ProduceSettingsSider(body);
    FluScale::setFixedWidth(sider, kProduceFormWidth);
    expand = new ProduceSettingsExpand(body);
    expand->setVisible(false);
    contentRow->addWidget(sider);
    contentRow->addWidget(expand, 1);
    bodyLayout->addLayout(contentRow, 1);
    buttonRow = new FluHBoxLayout();
    buttonRow->setContentsMargins(0, 0, 0, 0);
    buttonInner = new FluHBoxLayout();
    buttonInner->setSpacing(16);
    buttonInner->setContentsMargins(0, 0, 0, 0);
    btnCancel = new FluPushButton(body);
    FluScale::setFixedSize(btnCancel, 80, 32);
    btnConfirm = new FluPushButton(body);
    FluScale::setFixedSize(btnConfirm, 80, 32);
    btnConfirm->setButtonType(FluPushButtonType::Highlight);
    btnCancel->applyStyleSheet();
    btnConfirm->applyStyleSheet();
    buttonInner->addWidget(btnCancel);
    buttonInner->addWidget(btnConfirm);
    buttonRow->addStretch();
    buttonRow->addLayout(buttonInner);
    buttonRow->addStretch();
    bodyLayout->addLayout(buttonRow);
    // resize takes real pixels, hence the explicit scaling, while FluScale::setFixedWidth takes
    // design units. Only the width is fixed; 640 is just the starting height.
    q_ptr->resize(FluScale::scaled(kProduceClosedWidth), FluScale::scaled(kProduceHeight));
    FluScale::setFixedWidth(q_ptr, kProduceClosedWidth);
    retranslateUi();
    FluThemeFollow::follow(this, &themeMode, [this] { applyStyleSheet(); });
    applyStyleSheet();
}

void DlgProduceSettingsPrivate::retranslateUi()
{
    q_ptr->setWindowTitle(DlgProduceSettings::tr("加工设置"));
    btnCancel->setText(DlgProduceSettings::tr("取消"));
    btnConfirm->setText(DlgProduceSettings::tr("确定"));
}

void DlgProduceSettingsPrivate::applyStyleSheet()
{
    const bool dark = themeMode == FluThemeType::Dark;
    q_ptr->setStyleSheet(dark ? QStringLiteral("#Body{background:#434343;border:1px solid #434343;}")
                              : QStringLiteral("#Body{background:#FFF;border:1px solid #F7F7F7;}"));
}

// The form's expand signal opens and closes the browser. A setting chosen in the browser goes
// directly into the form's slot and reaches the layer only through Confirm.
DlgProduceSettings::DlgProduceSettings(QWidget* parent)
    : FluDialog(parent), d(std::make_unique<DlgProduceSettingsPrivate>(this))
{
    d->setupUi();
    connect(d->sider, &ProduceSettingsSider::expand, this, &DlgProduceSettings::onExpandToggled);
    connect(d->expand, &ProduceSettingsExpand::materialParamsApply, d->sider,
            &ProduceSettingsSider::onMaterialParamsApply);
    connect(d->btnCancel, &FluPushButton::clicked, this, &DlgProduceSettings::onBtnCancelClicked);
    connect(d->btnConfirm, &FluPushButton::clicked, this, &DlgProduceSettings::onBtnConfirmClicked);
}

DlgProduceSettings::~DlgProduceSettings() = default;

ProduceSettingsSider* DlgProduceSettings::form() const { return d->sider; }
ProduceSettingsExpand* DlgProduceSettings::browser() const { return d->expand; }

// Stores the id and nothing more. Call it before showing the dialog, because the form is filled in
// showEvent while Confirm writes to the id held at that moment.
void DlgProduceSettings::setLayerId(int id) { layerId = id; }

void DlgProduceSettings::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        d->retranslateUi();
    FluDialog::changeEvent(event);
}

// Centres over the parent's top-level window, or on the screen when there is no parent. For a
// window at x = 100 and 1200 wide, the closed dialog of 270 goes to 100 + 930 / 2 = 565, and the
// open one of 962 to 100 + 238 / 2 = 219, taking the scale as 1.
void DlgProduceSettings::centreOverWindow()
{
    const QWidget* window = parentWidget() != nullptr ? parentWidget()->window() : nullptr;
    const QRect area =
        window != nullptr ? window->frameGeometry() : (screen() != nullptr ? screen()->availableGeometry() : QRect());
    move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2);
}

// Reads the layer anew on each showing, so values left in the form by a cancelled edit, such as
// name or power, are replaced by the layer's own. Without a facade the dialog still opens, with
// the form as it was. The base class comes last, after the form is filled.
void DlgProduceSettings::showEvent(QShowEvent* event)
{
    centreOverWindow();
    const QC_ApplicationWindow* facade = ProjectWindow::installedFacade();
    if (facade == nullptr) {
        FluDialog::showEvent(event);
        return;
    }
    layerMode = facade->getLayerMode(layerId);
    ProduceSettingsSider* form = d->sider;
    form->setLayerMode(layerMode);
    form->setLayerName(QString::fromStdString(facade->getLayerName(layerId)));
    form->setLayerColor(facade->getLayerColor(layerId));
    form->setLayerSpeed(RS_Units::perMinuteToPerSecond(facade->getLayerSpeed(layerId)));
    form->setLayerPower(facade->getLayerPower(layerId));
    form->setLayerUseZOffset(facade->getLayerUseZOffset(layerId));
    form->setLayerZOffset(facade->getLayerZOffset(layerId));
    // The facade has no reading of a layer's dithering: Confirm writes the choice only when the user made one.
    shownImageMode = form->getImageMode();
    // The browser is given the same mode as the form, so both work on the same kind of engraving.
    d->expand->setLayerMode(layerMode);
    FluDialog::showEvent(event);
}

void DlgProduceSettings::onExpandToggled(bool open)
{
    // The lists are filled while hidden: rows added to a shown list are laid out and polished one by one.
    if (open && !materialLibraryLoaded) {
        d->expand->loadMaterialLibrary();
        materialLibraryLoaded = true;
    }
    // The width has to be set before centring, which uses width(). The browser is shown last, when
    // its lists are filled and there is room for it.
    FluScale::setFixedWidth(this, open ? kProduceOpenWidth : kProduceClosedWidth);
    centreOverWindow();
    d->expand->setVisible(open);
    expanded = open;
}

void DlgProduceSettings::onBtnCancelClicked() { reject(); }

// With no layer chosen or no facade there is nothing to write to, and the dialog just closes as
// accepted.
void DlgProduceSettings::onBtnConfirmClicked()
{
    QC_ApplicationWindow* facade = ProjectWindow::installedFacade();
    if (layerId != -1 && facade != nullptr) {
        const ProduceSettingsSider* form = d->sider;
        // Converted only after the test against -1, which as unsigned would become the largest
        // possible id.
        const auto id = static_cast<unsigned>(layerId);
        facade->slotLayerModifyName(id, form->getName().toStdString());
        facade->slotLayerModifyMode(id, form->getMode());
        // Compares with the value at the time of showing, so a choice that was changed and then
        // set back is not written either.
        if (form->getImageMode() != shownImageMode)
            facade->slotLayerModifyImageMode(id, form->getImageMode());
        facade->slotLayerModifySpeed(id, form->getSpeed());
        facade->slotLayerModifyPower(id, form->getPower());
        facade->slotLayerModifyUseZOffset(id, form->getUseZOffset());
        facade->slotLayerModifyZOffset(id, form->getZOffset());
    }
    accept();
}
