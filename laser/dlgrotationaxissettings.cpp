// The rotary settings dialog.
#include "dlgrotationaxissettings.h"

#include <QEvent>
#include <QPixmap>

#include "dialogbody.h"
#include "dlgrotationaxissettingsprivate.h"
#include "flucheckbox.h"
#include "flucombobox.h"
#include "fluscale.h"
#include "fludoublespinbox.h"
#include "fluhboxlayout.h"
#include "flupushbutton.h"
#include "fluradiobutton.h"
#include "flutext.h"
#include "fluthemefollow.h"
#include "fluvboxlayout.h"
#include "laserdevicesettings.h"

namespace {
constexpr int kRotaryWidth = 560;
constexpr int kRotaryHeight = 640;
// Shown until fill or setObjDiameter puts another value in its place.
constexpr double kStartDiameter = 17.0;

} // namespace

// Builds two columns, the settings on the left and the picture on the right, with the centred
// buttons below. The start state, chuck checked and the diameter visible, is the one
// onItemClicked(0) would produce, so that method need not be called here.
void DlgRotationAxisSettingsPrivate::setupUi(QWidget* dialog)
{
    FluScale::setFixedSize(dialog, kRotaryWidth, kRotaryHeight);
    body = addDialogBody(dialog);
    auto* bodyLayout = new FluVBoxLayout(body);
    bodyLayout->setSpacing(1);
    bodyLayout->setContentsMargins(20, 25, 15, 30);
    auto* content = new FluHBoxLayout();
    content->setSpacing(18);
    content->setContentsMargins(0, 0, 0, 0);
    bodyLayout->addLayout(content);
    bodyLayout->addStretch();

    auto* leftColumn = new FluVBoxLayout();
    leftColumn->setSpacing(25);
    leftColumn->setContentsMargins(0, 0, 0, 0);
    auto* enableGroup = new FluVBoxLayout();
    enableGroup->setSpacing(10);
    enableGroup->setContentsMargins(0, 0, 0, 0);
    chkEnable = new FluCheckBox(body);
    labModel = new FluText(body);
    cmbModel = new FluComboBox(body);
    FluScale::setFixedSize(cmbModel, 160, 32);
    cmbModel->setText(QStringLiteral("Rotaxa"));
    enableGroup->addWidget(chkEnable);
    enableGroup->addWidget(labModel);
    enableGroup->addWidget(cmbModel);
    leftColumn->addLayout(enableGroup);

    auto* modeGroup = new FluVBoxLayout();
    modeGroup->setSpacing(10);
    modeGroup->setContentsMargins(0, 0, 0, 0);
    labMode = new FluText(body);
    rdoChuck = new FluRadioButton(body);
    rdoChuck->setChecked(true);
    rdoRoller = new FluRadioButton(body);
    // Each button is checked by hand; the group only keeps the two exclusive.
    rdoChuck->setAutoExclusive(true);
    rdoRoller->setAutoExclusive(true);
    modeGroup->addWidget(labMode);
    modeGroup->addWidget(rdoChuck);
    modeGroup->addWidget(rdoRoller);
    leftColumn->addLayout(modeGroup);

    // Label and spin box share a widget of their own so that onItemClicked can hide both at once
    // and the layout closes the gap.
    diameterBox = new QWidget(body);
    auto* diameterLayout = new FluVBoxLayout(diameterBox);
    diameterLayout->setSpacing(10);
    diameterLayout->setContentsMargins(0, 0, 0, 0);
    labDiameter = new FluText(diameterBox);
    spbDiameter = new FluDoubleSpinBox(diameterBox);
    FluScale::setFixedSize(spbDiameter, 160, 32);
    // Values set later are rounded to two decimals and held between 0 and kMaxObjDiameter. What is
    // read back can therefore differ from what was set, and fill takes this into account.
    spbDiameter->setDecimals(2);
    spbDiameter->setRange(0.0, DlgRotationAxisSettings::kMaxObjDiameter);
    spbDiameter->setValue(kStartDiameter);
    diameterLayout->addWidget(labDiameter);
    diameterLayout->addWidget(spbDiameter);
    leftColumn->addWidget(diameterBox);

    auto* hint = new FluHBoxLayout();
    hint->setSpacing(10);
    hint->setContentsMargins(0, 0, 0, 0);
    promptIcon = new FluText(body);
    promptIcon->setObjectName(QStringLiteral("PromptIcon"));
    FluScale::setFixedSize(promptIcon, 16, 16);
    promptIcon->setTextSize(16, true);
    promptIcon->setIcon(FluIconType::MessageInfo);
    labPrompt = new FluText(body);
    labPrompt->setWordWrap(true);
    hint->addWidget(promptIcon, 0, Qt::AlignTop);
    hint->addWidget(labPrompt, 1);
    leftColumn->addLayout(hint);
    leftColumn->addStretch();
    content->addLayout(leftColumn, 1);

    auto* rightColumn = new FluVBoxLayout();
    rightColumn->setSpacing(0);
    rightColumn->setContentsMargins(0, 0, 0, 0);
    preview = new FluText(body);
    preview->setObjectName(QStringLiteral("Preview"));
    FluScale::setFixedSize(preview, 220, 140);
    preview->setAlignment(Qt::AlignCenter);
    // The picture is fitted into 140 x 100 without distortion: one of 280 x 100 would become 140 x
    // 50. QPixmap works in real pixels, so the limits are scaled by hand, and the larger label
    // centres the result.
    preview->setPixmap(
        QPixmap(QStringLiteral(":/res/drawable/img_rotation.png"))
            .scaled(FluScale::scaled(140), FluScale::scaled(100), Qt::KeepAspectRatio, Qt::FastTransformation));
    rightColumn->addWidget(preview);
    rightColumn->addStretch();
    content->addLayout(rightColumn);

    auto* buttons = new FluHBoxLayout();
    buttons->setSpacing(0);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addStretch();
    auto* inner = new FluHBoxLayout();
    inner->setSpacing(12);
    inner->setContentsMargins(0, 0, 0, 0);
    btnCancel = new FluPushButton(body);
    FluScale::setFixedSize(btnCancel, 80, 32);
    btnCancel->setButtonType(FluPushButtonType::General);
    btnOk = new FluPushButton(body);
    FluScale::setFixedSize(btnOk, 80, 32);
    btnOk->setButtonType(FluPushButtonType::Highlight);
    btnCancel->applyStyleSheet();
    btnOk->applyStyleSheet();
    inner->addWidget(btnCancel);
    inner->addWidget(btnOk);
    buttons->addLayout(inner);
    bodyLayout->addLayout(buttons);
    // Needs the labels, buttons and check boxes created above, so it stays at the end.
    retranslateUi();
    applyStyleSheet(dialog);
}

void DlgRotationAxisSettingsPrivate::retranslateUi()
{
    q_ptr->setWindowTitle(DlgRotationAxisSettings::tr("旋转设置"));
    chkEnable->setText(DlgRotationAxisSettings::tr("启用旋转"));
    labModel->setText(DlgRotationAxisSettings::tr("旋转轴型号"));
    labMode->setText(DlgRotationAxisSettings::tr("旋转轴模式"));
    rdoChuck->setText(DlgRotationAxisSettings::tr("卡盘式"));
    rdoRoller->setText(DlgRotationAxisSettings::tr("滚轴式"));
    labDiameter->setText(DlgRotationAxisSettings::tr("工作直径（mm）"));
    labPrompt->setText(DlgRotationAxisSettings::tr("设计图案的最长边应小于加工对象的周长"));
    btnCancel->setText(DlgRotationAxisSettings::tr("取消"));
    btnOk->setText(DlgRotationAxisSettings::tr("确定"));
}

// Only the body colour depends on the theme. The preview keeps its light background in the dark
// theme too.
void DlgRotationAxisSettingsPrivate::applyStyleSheet(QWidget* dialog)
{
    const bool dark = themeMode == FluThemeType::Dark;
    dialog->setStyleSheet(QStringLiteral("#Body{background:%1;}#Preview{background:#F7F7F7;}"
                                         "#PromptIcon{color:#34AEFF;}")
                              .arg(dark ? QStringLiteral("#434343") : QStringLiteral("#FFF")));
}

// follow may come before setupUi because applyStyleSheet touches only the dialog and themeMode.
// The two lambdas turn the radio buttons into the mode numbers of onItemClicked, 0 for chuck and 1
// for roller.
DlgRotationAxisSettings::DlgRotationAxisSettings(QWidget* parent)
    : FluDialog(parent), d(std::make_unique<DlgRotationAxisSettingsPrivate>(this))
{
    FluThemeFollow::follow(d.get(), &d->themeMode, [this] { d->applyStyleSheet(this); });
    d->setupUi(this);
    connect(d->rdoChuck, &QRadioButton::clicked, this, [this] { onItemClicked(0); });
    connect(d->rdoRoller, &QRadioButton::clicked, this, [this] { onItemClicked(1); });
    connect(d->btnCancel, &FluPushButton::clicked, this, &QDialog::reject);
    connect(d->btnOk, &FluPushButton::clicked, this, &QDialog::accept);
}

// Placed here, where the private class is complete, as the unique_ptr needs that to delete it.
DlgRotationAxisSettings::~DlgRotationAxisSettings() = default;

void DlgRotationAxisSettings::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        d->retranslateUi();
    FluDialog::changeEvent(event);
}

void DlgRotationAxisSettings::setEnableRotation(bool on) { d->chkEnable->setChecked(on); }
bool DlgRotationAxisSettings::getEnableRotation() const { return d->chkEnable->isChecked(); }
// Goes through onItemClicked rather than the button itself, because setChecked does not emit
// clicked and the diameter would keep its old visibility.
void DlgRotationAxisSettings::setIsChuck(bool chuck) { onItemClicked(chuck ? 0 : 1); }
bool DlgRotationAxisSettings::getIsChuck() const { return d->rdoChuck->isChecked(); }
void DlgRotationAxisSettings::setObjDiameter(double mm) { d->spbDiameter->setValue(mm); }
double DlgRotationAxisSettings::getObjDiameter() const { return d->spbDiameter->value(); }

// Shared by user clicks and setIsChuck, so the buttons and the visibility of the diameter cannot
// drift apart. Modes other than 0 count as roller.
void DlgRotationAxisSettings::onItemClicked(int mode)
{
    // Qt ignores unchecking the checked button of an exclusive pair. Going from chuck to roller,
    // this line has no effect and the next one, by checking the roller, unchecks the chuck. Going
    // back, this line does the work.
    d->rdoChuck->setChecked(mode == 0);
    d->rdoRoller->setChecked(mode != 0);
    // Read after both buttons are settled. The diameter is shown for the chuck and hidden for the
    // roller; hidden, it keeps its value.
    d->diameterBox->setVisible(!d->rdoRoller->isChecked());
}

// Copies the rotary settings into the widgets. It belongs before writeChanges, which compares with
// the diameter remembered here.
void DlgRotationAxisSettings::fill(const LaserDeviceSettings& settings)
{
    setEnableRotation(settings.getRotaryMode());
    setIsChuck(settings.getRotaryIsChuck());
    setObjDiameter(settings.getRotaryObjDiameter());
    // Read back from the spin box instead of taken from the settings, because the box may have
    // rounded or limited it. A stored 12.3456 is shown as 12.35, and 12.35 is what an untouched
    // box has to be compared with.
    filledDiameter = getObjDiameter();
}

// Switch and mode are written each time, while the diameter is written only after a change.
void DlgRotationAxisSettings::writeChanges(LaserDeviceSettings& settings) const
{
    settings.setRotaryMode(getEnableRotation());
    settings.setRotaryIsChuck(getIsChuck());
    // Keeps the finer stored value when the user left the box alone: with 12.3456 stored and 12.35
    // shown, both sides are 12.35 and the settings keep 12.3456. Exact comparison of doubles works
    // here because both values come from the same box.
    if (getObjDiameter() != filledDiameter)
        settings.setRotaryObjDiameter(getObjDiameter());
}
