// The layer parameter form of the layer settings dialog.
#include "producesettingssider.h"

#include <QEvent>
#include <QImage>
#include <QPixmap>
#include <iterator>

#include "flucheckbox.h"
#include "flucombobox.h"
#include "fluscale.h"
#include "fludoublespinbox.h"
#include "flugridlayout.h"
#include "fluhboxlayout.h"
#include "flulineedit.h"
#include "flulocale.h"
#include "flutext.h"
#include "fluthemefollow.h"
#include "flutoolbutton.h"
#include "fluvboxlayout.h"
#include "materiallibrary.h"
#include "materialwindow.h"
#include "producesettingssiderprivate.h"
#include "projectwindow.h"
#include "qc_applicationwindow.h"

namespace {
// Builds and runs a form that shows and edits one layer's name, mode, speed, power and Z offset,
// along with its colour. Callers push values in through the setLayer methods and read edited ones
// back through the getters, which query the widgets directly; nothing here writes to a layer. The
// layer mode decides which entries the mode box holds and whether the dithering box and its sample
// picture are visible. A chosen material entry can overwrite several fields at once, while the
// expand button only signals that the browser should open or close.
constexpr int kSiderFieldWidth = 120;
constexpr int kSiderFieldHeight = 32;
constexpr int kDitherPictureWidth = 200;
constexpr int kDitherPictureHeight = 226;
constexpr int kSiderImageMode = 2;
// The dithering entries in the order of RS2::DitheringMode, whose value the layer stores.
const char* const kDitheringNames[] = {"Atkinson", "Jarvis", "Random", "Stucki", "Ordered", "Newsprint", "GrayScale"};
// Index into kDitheringNames, so it has to move along if the entries are ever reordered.
constexpr int kNewsprint = 5;


FluDoubleSpinBox* siderSpinBox(QWidget* parent, double minimum, double maximum, double value)
{
    auto* box = new FluDoubleSpinBox(parent);
    FluScale::setFixedSize(box, kSiderFieldWidth, kSiderFieldHeight);
    // The range goes first because a spin box clamps its value: under Qt's default maximum of
    // 99.99, a speed of 100 would end up as 99.99.
    box->setRange(minimum, maximum);
    box->setValue(value);
    return box;
}

FluComboBox* siderComboBox(QWidget* parent)
{
    auto* box = new FluComboBox(parent);
    FluScale::setFixedSize(box, kSiderFieldWidth, kSiderFieldHeight);
    box->setContentsMargins(8, 6, 6, 8);
    return box;
}
} // namespace

// Creates the form in one grid, labels or checkboxes in column 0 and fields in column 1. Signals
// are connected later by the constructor, so initial values set here trigger no slot.
void ProduceSettingsSiderPrivate::setupUi()
{
    QWidget* q = q_ptr;
    q->setObjectName(QStringLiteral("ProduceSettingsSider"));
    // A QWidget subclass does not paint a style sheet background unless this attribute is set. The
    // object name above is what the rule in applyStyleSheet selects.
    q->setAttribute(Qt::WA_StyledBackground);
    layout = new FluVBoxLayout(q);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    grid = new FluGridLayout();
    grid->setSpacing(0);
    // Has to follow setSpacing, which sets both directions and would reset this 8 to 0.
    grid->setVerticalSpacing(8);
    grid->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(grid);

    labTitle = new FluText(q);
    labTitle->setBold(true);
    titleRow = new FluHBoxLayout();
    titleRow->setSpacing(8);
    titleRow->setContentsMargins(0, 0, 0, 0);
    // The title spans both columns: a long bold title must not push the fields out of the fixed-width form.
    titleRow->addWidget(labTitle);
    titleRow->addStretch();
    labMaterial = new FluText(q);
    titleRow->addWidget(labMaterial);
    btnExpand = new FluToolButton(q);
    FluScale::setFixedSize(btnExpand, 16, 16);
    btnExpand->setIcon(FluIconType::Expand);
    btnExpand->setToolButtonStyle(Qt::ToolButtonIconOnly);
    titleRow->addWidget(btnExpand);
    grid->addLayout(titleRow, 0, 0, 1, 2);

    labColor = new FluText(q);
    colorValue = new FluText(q);
    colorValue->setObjectName(QStringLiteral("LabColorValue"));
    FluScale::setFixedSize(colorValue, kSiderFieldWidth, 24);
    grid->addWidget(labColor, 1, 0);
    grid->addWidget(colorValue, 1, 1);

    labName = new FluText(q);
    edtName = new FluLineEdit(q);
    FluScale::setFixedSize(edtName, kSiderFieldWidth, kSiderFieldHeight);
    // Initial text only; setLayerName replaces it.
    edtName->setText(QStringLiteral("C00"));
    grid->addWidget(labName, 2, 0);
    grid->addWidget(edtName, 2, 1);

    labMode = new FluText(q);
    cmbMode = siderComboBox(q);
    grid->addWidget(labMode, 3, 0);
    grid->addWidget(cmbMode, 3, 1);

    labSpeed = new FluText(q);
    spbSpeed = siderSpinBox(q, 0, 1000, 100);
    grid->addWidget(labSpeed, 4, 0);
    grid->addWidget(spbSpeed, 4, 1);

    labPower = new FluText(q);
    spbPower = siderSpinBox(q, 0, 100, 20);
    grid->addWidget(labPower, 5, 0);
    grid->addWidget(spbPower, 5, 1);

    labInterval = new FluText(q);
    spbInterval = siderSpinBox(q, 0, 1, 0.1);
    // The default step of 1 would jump across the whole range from 0 to 1 in a single click.
    spbInterval->setSingleStep(0.1);
    grid->addWidget(labInterval, 6, 0);
    grid->addWidget(spbInterval, 6, 1);

    labImageMode = new FluText(q);
    cmbImageMode = siderComboBox(q);
    QList<QString> names;
    for (const char* name : kDitheringNames)
        names << QString::fromLatin1(name);
    // The item index is used directly as the dithering mode, so the entries must keep the order of
    // the table.
    cmbImageMode->setItemTexts(names);
    cmbImageMode->setIndex(kNewsprint);
    grid->addWidget(labImageMode, 7, 0);
    grid->addWidget(cmbImageMode, 7, 1);

    chkZOffset = new FluCheckBox(q);
    chkZOffset->setChecked(true);
    spbZOffset = siderSpinBox(q, 0, 100, 0.5);
    grid->addWidget(chkZOffset, 8, 0);
    grid->addWidget(spbZOffset, 8, 1);

    chkOvercut = new FluCheckBox(q);
    chkOvercut->setChecked(true);
    spbOvercut = siderSpinBox(q, 0, 100, 2.5);
    grid->addWidget(chkOvercut, 9, 0);
    grid->addWidget(spbOvercut, 9, 1);

    chkOverscan = new FluCheckBox(q);
    chkOverscan->setChecked(true);
    spbOverscan = siderSpinBox(q, 0, 100, 2.5);
    grid->addWidget(chkOverscan, 10, 0);
    grid->addWidget(spbOverscan, 10, 1);

    chkBridge = new FluCheckBox(q);
    grid->addWidget(chkBridge, 11, 0);
    labBridgeSize = new FluText(q);
    spbBridgeSize = siderSpinBox(q, 0, 10, 0.5);
    grid->addWidget(labBridgeSize, 12, 0);
    grid->addWidget(spbBridgeSize, 12, 1);
    labBridgeSpacing = new FluText(q);
    spbBridgeSpacing = siderSpinBox(q, 0, 10, 0.5);
    grid->addWidget(labBridgeSpacing, 13, 0);
    grid->addWidget(spbBridgeSpacing, 13, 1);
    // Matches the unchecked bridge box. It is done by hand because the slot that normally switches
    // these fields is not connected yet.
    for (QWidget* w : {static_cast<QWidget*>(labBridgeSize), static_cast<QWidget*>(spbBridgeSize),
                       static_cast<QWidget*>(labBridgeSpacing), static_cast<QWidget*>(spbBridgeSpacing)})
        w->setEnabled(false);
    chkAir = new FluCheckBox(q);
    chkAir->setChecked(true);
    grid->addWidget(chkAir, 14, 0);
    const int spacer = FluScale::scaled(24);
    // The expanding spacer in the last row takes up spare height, so the rows above stay together.
    grid->addItem(new QSpacerItem(spacer, spacer, QSizePolicy::Minimum, QSizePolicy::Expanding), 15, 0);

    // Built for later use; not loaded from the layer nor written to it.
    for (QWidget* w :
         {static_cast<QWidget*>(labInterval), static_cast<QWidget*>(spbInterval), static_cast<QWidget*>(chkOvercut),
          static_cast<QWidget*>(spbOvercut), static_cast<QWidget*>(chkOverscan), static_cast<QWidget*>(spbOverscan),
          static_cast<QWidget*>(chkBridge), static_cast<QWidget*>(labBridgeSize), static_cast<QWidget*>(spbBridgeSize),
          static_cast<QWidget*>(labBridgeSpacing), static_cast<QWidget*>(spbBridgeSpacing),
          static_cast<QWidget*>(chkAir), static_cast<QWidget*>(labImageMode), static_cast<QWidget*>(cmbImageMode)})
        w->setVisible(false);

    ditherPicture = new FluText(q);
    FluScale::setFixedSize(ditherPicture, kDitherPictureWidth, kDitherPictureHeight);
    ditherPicture->setAlignment(Qt::AlignCenter);
    // Hidden until setLayerMode selects image mode.
    ditherPicture->setVisible(false);
    layout->addWidget(ditherPicture);
    layout->addStretch();

    // Needs every label, checkbox and the mode box to exist, so it follows their creation.
    retranslateUi();
    FluThemeFollow::follow(this, &themeMode, [this] { applyStyleSheet(); });
    // Applies the first style directly, so the form does not have to wait for a theme change.
    applyStyleSheet();
}

// Also rebuilds the mode box for the current layerMode, which is why setLayerMode calls it as well
// as the language change.
void ProduceSettingsSiderPrivate::retranslateUi()
{
    labTitle->setText(ProduceSettingsSider::tr("图层参数"));
    labMaterial->setText(ProduceSettingsSider::tr("材料"));
    labColor->setText(ProduceSettingsSider::tr("图层色值"));
    labName->setText(ProduceSettingsSider::tr("图层名称"));
    labMode->setText(ProduceSettingsSider::tr("加工模式"));
    labSpeed->setText(ProduceSettingsSider::tr("速度(mm/s)"));
    labPower->setText(ProduceSettingsSider::tr("最大功率(100%)"));
    labInterval->setText(ProduceSettingsSider::tr("线条间隔(mm)"));
    labImageMode->setText(ProduceSettingsSider::tr("图像模式"));
    chkZOffset->setText(ProduceSettingsSider::tr("Z轴偏移"));
    chkOvercut->setText(ProduceSettingsSider::tr("过切"));
    chkOverscan->setText(ProduceSettingsSider::tr("过扫描"));
    chkBridge->setText(ProduceSettingsSider::tr("桥设置"));
    labBridgeSize->setText(ProduceSettingsSider::tr("桥尺寸(mm)"));
    labBridgeSpacing->setText(ProduceSettingsSider::tr("均匀间隔(mm)"));
    chkAir->setText(ProduceSettingsSider::tr("气体辅助"));
    // The mode entries follow the language; the chosen index stays.
    const int index = cmbMode->getIndex();
    // An image layer offers a single entry, others two. The index therefore means different
    // things: 0 is 图像 for an image layer and 线条 otherwise.
    if (layerMode == kSiderImageMode)
        cmbMode->setItemTexts({ProduceSettingsSider::tr("图像")});
    else
        cmbMode->setItemTexts({ProduceSettingsSider::tr("线条"), ProduceSettingsSider::tr("填充")});
    // The index was read before the entries were replaced and is restored here; -1, meaning
    // nothing chosen, becomes 0.
    cmbMode->setIndex(index < 0 ? 0 : index);
}

void ProduceSettingsSiderPrivate::applyStyleSheet()
{
    const QString background = themeMode == FluThemeType::Dark ? QStringLiteral("#434343") : QStringLiteral("#FFF");
    q_ptr->setStyleSheet(QStringLiteral("#ProduceSettingsSider{background:%1;}").arg(background));
    // arg() replaces both places marked %1, so fill and border take the same colour.
    colorValue->setStyleSheet(
        QStringLiteral("#LabColorValue{background:%1;border:1px solid %1;border-radius:2px;}").arg(colorName));
}

ProduceSettingsSider::ProduceSettingsSider(QWidget* parent)
    : QWidget(parent), d(std::make_unique<ProduceSettingsSiderPrivate>(this))
{
    d->setupUi();
    // Brings the mode box and the visibility of the dithering widgets into line with a line layer
    // before the form is shown.
    setLayerMode(0);
    // The dithering index was set in setupUi before any connection existed, so the first sample
    // picture has to be rendered by a direct call.
    onCmbImageModeChanged(kNewsprint);
    connect(d->btnExpand, &FluToolButton::clicked, this, &ProduceSettingsSider::onBtnExpandClicked);
    connect(d->chkBridge, &QCheckBox::stateChanged, this, &ProduceSettingsSider::onChkBridgeStateChanged);
    connect(d->cmbImageMode, &FluComboBox::indexChanged, this, &ProduceSettingsSider::onCmbImageModeChanged);
}

ProduceSettingsSider::~ProduceSettingsSider() = default;

void ProduceSettingsSider::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        d->retranslateUi();
    QWidget::changeEvent(event);
}

void ProduceSettingsSider::setLayerName(const QString& name) { d->edtName->setText(name); }

void ProduceSettingsSider::setLayerColor(unsigned int argb)
{
    // The alpha part is dropped: 0x80FF8000 gives "#FF8000". The text is kept because
    // applyStyleSheet inserts it into the rule each time.
    d->colorName = QColor::fromRgb(argb).name(QColor::HexRgb).toUpper();
    d->applyStyleSheet();
}

void ProduceSettingsSider::setLayerMode(int mode)
{
    // Stored before retranslateUi runs, since that method reads it to choose the entries.
    d->layerMode = mode;
    const bool image = mode == kSiderImageMode;
    // Resets the index first, so retranslateUi does not carry a choice from the old entries over
    // to the new ones.
    d->cmbMode->setIndex(0);
    d->retranslateUi();
    // Modes 0 and 1 are themselves the entry index, whereas mode 2 maps to 0, the only entry of an
    // image layer.
    d->cmbMode->setIndex(image ? 0 : mode);
    // Undoes the hiding done in setupUi, but for image mode only; the other hidden fields stay out
    // of sight.
    d->labImageMode->setVisible(image);
    d->cmbImageMode->setVisible(image);
    d->ditherPicture->setVisible(image);
}

void ProduceSettingsSider::setLayerImageMode(int mode)
{
    d->cmbImageMode->setIndex(mode);
    // The direct call renders the sample whether or not setIndex signals a change, for instance
    // when the same mode is set again.
    onCmbImageModeChanged(d->cmbImageMode->getIndex());
}

// The fields clamp to their ranges, so a speed of 1200 is shown, and later returned by getSpeed,
// as 1000.
void ProduceSettingsSider::setLayerSpeed(double mmPerSecond) { d->spbSpeed->setValue(mmPerSecond); }
void ProduceSettingsSider::setLayerPower(double percent) { d->spbPower->setValue(percent); }
void ProduceSettingsSider::setLayerUseZOffset(bool use) { d->chkZOffset->setChecked(use); }
void ProduceSettingsSider::setLayerZOffset(double offset) { d->spbZOffset->setValue(offset); }

QString ProduceSettingsSider::getName() const { return d->edtName->text(); }
// Returns the entry index, not the layer mode: after setLayerMode(2) it is 0, so a caller has to
// know that the layer is an image layer.
int ProduceSettingsSider::getMode() const { return d->cmbMode->getIndex(); }
int ProduceSettingsSider::getImageMode() const { return d->cmbImageMode->getIndex(); }
double ProduceSettingsSider::getSpeed() const { return d->spbSpeed->value(); }
double ProduceSettingsSider::getPower() const { return d->spbPower->value(); }
double ProduceSettingsSider::getZOffset() const { return d->spbZOffset->value(); }
bool ProduceSettingsSider::getUseZOffset() const { return d->chkZOffset->isChecked(); }

void ProduceSettingsSider::onBtnExpandClicked()
{
    // Chosen from the state before the flip: when the browser is closed, the click shows Collapse,
    // sets browserOpen to true and emits expand(true).
    d->btnExpand->setIcon(browserOpen ? FluIconType::Expand : FluIconType::Collapse);
    browserOpen = !browserOpen;
    emit expand(browserOpen);
}

void ProduceSettingsSider::onChkBridgeStateChanged(int state)
{
    for (QWidget* w : {static_cast<QWidget*>(d->labBridgeSize), static_cast<QWidget*>(d->spbBridgeSize),
                       static_cast<QWidget*>(d->labBridgeSpacing), static_cast<QWidget*>(d->spbBridgeSpacing)})
        w->setEnabled(state != 0);
    // The spin boxes are styled again now that their enabled state has changed.
    d->spbBridgeSize->applyStyleSheet();
    d->spbBridgeSpacing->applyStyleSheet();
}

QImage ProduceSettingsSider::ditheringSample(int mode, const QSize& size)
{
    // Keeping the aspect ratio can make the picture smaller than the requested size in one
    // direction, so later code uses its own width and height. ARGB32 gives one 32-bit value per
    // pixel with no padding between rows, as the cast to int* below requires.
    QImage picture = QImage(QStringLiteral(":/res/drawable/img_dithering_sample.png"))
                         .scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                         .convertToFormat(QImage::Format_ARGB32);
    QC_ApplicationWindow* facade = ProjectWindow::installedFacade();
    // Without a picture or a facade the sample is returned undithered, possibly null, so the form
    // still works.
    if (picture.isNull() || facade == nullptr)
        return picture;
    // The facade receives the image's own pixel buffer, so picture must stay alive and unresized
    // during the call.
    facade->slotPreviewDithering(reinterpret_cast<int*>(picture.bits()), picture.width(), picture.height(), mode);
    return picture;
}

void ProduceSettingsSider::onCmbImageModeChanged(int index)
{
    // An index outside the seven names falls back to Newsprint: 3 stays 3, while -1 and 7 both
    // become 5.
    const int mode = index >= 0 && index < int(std::size(kDitheringNames)) ? index : kNewsprint;
    const QSize size(FluScale::scaled(kDitherPictureWidth), FluScale::scaled(kDitherPictureHeight));
    d->ditherPicture->setPixmap(QPixmap::fromImage(ditheringSample(mode, size)));
}

// Resolves the three row numbers sent by the material browser against the window's current library
// and copies the cut setting found into the form. Name, dithering choice and the Z offset checkbox
// keep their values.
void ProduceSettingsSider::onMaterialParamsApply(int materialIndex, int thicknessIndex, int engraveIndex)
{
    MaterialWindow* window = MaterialWindow::get();
    const MaterialLibrary* library = window != nullptr ? window->getDeviceMaterialLibrary() : nullptr;
    const CutSetting* setting =
        library != nullptr ? library->cutSetting(materialIndex, thicknessIndex, engraveIndex) : nullptr;
    // No window, no library or no matching setting leaves the form as it was.
    if (setting == nullptr)
        return;
    // The indices refer to the two entries of a line or fill layer, so "Cut" selects 0 and "Scan"
    // selects 1.
    if (setting->type == QLatin1String("Cut"))
        d->cmbMode->setIndex(0);
    else if (setting->type == QLatin1String("Scan"))
        d->cmbMode->setIndex(1);
    else if (setting->type == QLatin1String("Image"))
        d->cmbMode->setIndex(d->layerMode == kSiderImageMode ? 0 : 2);
    // The spin boxes clamp here too, so a maxPower above 100 would be shown as 100.
    d->spbSpeed->setValue(setting->speed);
    d->spbPower->setValue(setting->maxPower);
    d->spbZOffset->setValue(setting->zOffset);
}
