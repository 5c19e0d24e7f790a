// The layer settings pages.
#include "layersettingsform.h"

#include <QEvent>
#include <QLabel>

#include "flucheckbox.h"
#include "fluscale.h"
#include "fludoublespinbox.h"
#include "flugridlayout.h"
#include "flulineedit.h"
#include "fluthemefollow.h"
#include "fluutils.h"
#include "fluvboxlayout.h"
#include "layersettingsformprivate.h"

namespace {
// Builds a settings page in setupUi, which creates the widgets for the page's kind, then fills
// their texts through retranslateUi and colours them through applyStyleSheet. The swatch colour is
// kept as text and reaches the screen only through the generated style sheet, so a change to it
// needs applyStyleSheet afterwards. A language change reruns retranslateUi from changeEvent. The
// public methods use the widgets unchecked, so setupUi has to run in the constructor.
const char* const kDefaultSwatch = "#5b8ff9";


// Works on a copy of the base font, so the family and other attributes carry over and only size
// and weight change.
QFont formPixelFont(const QFont& base, int pixels, int weight)
{
    QFont font = base;
    font.setPixelSize(FluScale::scaled(pixels));
    font.setWeight(static_cast<QFont::Weight>(weight));
    return font;
}

FluDoubleSpinBox* formValueBox(QWidget* parent)
{
    auto* box = new FluDoubleSpinBox(parent);
    FluScale::setFixedSize(box, 96, 32);
    box->setValue(20);
    return box;
}
} // namespace

void LayerSettingsFormPrivate::setupUi()
{
    QWidget* q = q_ptr;
    const bool line = kind == LayerSettingsForm::Kind::Line;
    swatch = QString::fromLatin1(kDefaultSwatch);
    auto* layout = new FluVBoxLayout(q);
    layout->setSpacing(20);
    // The right inset of 10 sits on the grid for the line page and on the outer layout for the
    // others: the rows are inset either way, but the line page's title is not.
    if (line)
        layout->setContentsMargins(0, 0, 0, 0);
    else
        layout->setContentsMargins(0, 0, 10, 0);
    title = new QLabel(q);
    title->setFont(formPixelFont(q->font(), 16, 700));
    layout->addWidget(title);
    auto* grid = new FluGridLayout();
    grid->setSpacing(line ? 15 : 20);
    if (line)
        grid->setContentsMargins(0, 0, 10, 0);
    else
        grid->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(grid);
    const QFont small = formPixelFont(q->font(), 13, 400);
    // Captures small by reference, so small must be set before the first call. The labels start
    // empty and get their texts in retranslateUi.
    auto label = [&](const char* objectName = nullptr) {
        auto* l = new QLabel(q);
        l->setFont(small);
        if (objectName != nullptr)
            l->setObjectName(QString::fromLatin1(objectName));
        return l;
    };
    labColor = label();
    colorRect = label("ColorRect");
    FluScale::setFixedSize(colorRect, 96, 24);
    grid->addWidget(labColor, 0, 0);
    grid->addWidget(colorRect, 0, 1);
    labName = label();
    name = new FluLineEdit(q);
    name->setObjectName(QStringLiteral("EditName"));
    FluScale::setFixedHeight(name, 32);
    name->setFont(small);
    name->setText(QStringLiteral("COO"));
    grid->addWidget(labName, 1, 0);
    grid->addWidget(name, 1, 1, 1, 4);
    labSpeed = label();
    speed = formValueBox(q);
    labPower = label();
    power = formValueBox(q);
    const int spacerWidth = line ? 40 : FluScale::scaled(40);
    const int spacerHeight = line ? 20 : FluScale::scaled(20);
    // Row 2 sets the grid's five columns: speed in 0 and 1, the expanding spacer in 2, power in 3
    // and 4. The spans of the name edit and the air box match this.
    grid->addWidget(labSpeed, 2, 0);
    grid->addWidget(speed, 2, 1);
    grid->addItem(new QSpacerItem(spacerWidth, spacerHeight, QSizePolicy::Expanding, QSizePolicy::Minimum), 2, 2);
    grid->addWidget(labPower, 2, 3);
    grid->addWidget(power, 2, 4);
    air = new FluCheckBox(q);
    air->setChecked(true);
    grid->addWidget(air, 4, 0, 1, 5);
    if (line) {
        labZAxis = label("LabZAxis");
        grid->addWidget(labZAxis, 5, 0, 1, 5);
        labZOffset = label();
        zOffset = formValueBox(q);
        zOffset->setValue(0);
        grid->addWidget(labZOffset, 6, 0);
        grid->addWidget(zOffset, 6, 1);
    }
    layout->addStretch();
    // Has to follow the creation of the widgets, whose pointers it uses.
    retranslateUi();
    FluThemeFollow::follow(this, &themeMode, [this] {
        // colorName() reports the default too after this, so a caller that wants the layer's
        // colour back must call setColor again.
        swatch = QString::fromLatin1(kDefaultSwatch);
        applyStyleSheet();
    });
    applyStyleSheet();
}

void LayerSettingsFormPrivate::retranslateUi()
{
    const char* titles[] = {QT_TRANSLATE_NOOP("LayerSettingsForm", "线条设置"),
                            QT_TRANSLATE_NOOP("LayerSettingsForm", "填充设置"),
                            QT_TRANSLATE_NOOP("LayerSettingsForm", "图像设置")};
    // The kind's value is the index, so the titles must keep the order of the enum: Image is 2 and
    // takes the third entry.
    title->setText(LayerSettingsForm::tr(titles[static_cast<int>(kind)]));
    labColor->setText(LayerSettingsForm::tr("图层色值"));
    labName->setText(LayerSettingsForm::tr("图层名称"));
    labSpeed->setText(LayerSettingsForm::tr("速度（mm/sec）"));
    labPower->setText(LayerSettingsForm::tr("最大功率（100%）"));
    air->setText(LayerSettingsForm::tr("气体辅助"));
    // Both Z labels are created together and only on the line page, so one test covers the two.
    if (labZAxis != nullptr) {
        labZAxis->setText(LayerSettingsForm::tr("Z轴设置"));
        labZOffset->setText(LayerSettingsForm::tr("Z轴偏移（mm）"));
    }
}

void LayerSettingsFormPrivate::applyStyleSheet()
{
    const QString text = FluUtils::colorToARGB(themeMode == FluThemeType::Dark ? QColor(Qt::white) : QColor(Qt::black));
    QString sheet = QStringLiteral("#ColorRect{background:%1;border-radius:2px;}").arg(swatch);
    if (kind == LayerSettingsForm::Kind::Line)
        sheet += QStringLiteral("#LabZAxis{margin-top:24px;margin-bottom:4px;}#LabBridge{margin-top:24px;"
                                "margin-bottom:4px;}");
    // Each piece has its own %1 filled before it is joined, so the swatch and the text colour
    // cannot mix.
    sheet += QStringLiteral("QLabel {color:%1;}").arg(text);
    q_ptr->setStyleSheet(sheet);
}

LayerSettingsForm::LayerSettingsForm(Kind kind, QWidget* parent)
    : QWidget(parent), d(std::make_unique<LayerSettingsFormPrivate>(this, kind))
{
    d->setupUi();
}

LayerSettingsForm::~LayerSettingsForm() = default;

void LayerSettingsForm::setName(const QString& name) { d->name->setText(name); }
QString LayerSettingsForm::getName() const { return d->name->text(); }
QString LayerSettingsForm::colorName() const { return d->swatch; }

void LayerSettingsForm::setColor(unsigned int argb)
{
    // The alpha byte is dropped: 0x80FF0000 becomes "#ff0000".
    d->swatch = QColor::fromRgb(argb).name(QColor::HexRgb);
    d->applyStyleSheet();
}

void LayerSettingsForm::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        d->retranslateUi();
    QWidget::changeEvent(event);
}
