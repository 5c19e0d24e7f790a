// The engrave-layer header: captions sized to the row columns below them.
#include "engravelayerheader.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>

#include "engravelayerheaderprivate.h"
#include "fluscale.h"
#include "fluutils.h"
#include "formfollow.h"

namespace {
// Column widths shared with the rows (logical pixels).
constexpr int kHeaderHeight = 28;
// Matches the fixed width the row gives its eye-and-number group, as kModeWidth matches the row's
// mode selector; changing one side alone shifts the captions off their columns.
constexpr int kNameWidth = 44;
constexpr int kModeWidth = 110;
constexpr int kNumberWidth = 80;

// The name becomes the object name that the id selectors in applyStyleSheet match; the visible
// caption comes from retranslateUi. A width of 0 leaves the label's width to the layout.
QLabel* makeHeaderLabel(QWidget* header, const char* name, int width, float ratio)
{
    auto* label = new QLabel(header);
    label->setObjectName(QLatin1String(name));
    QFont font = header->font();
    // A font sized in points reports a pixel size of -1, so 12 stands in for it.
    font.setPixelSize(FluScale::scaled(font.pixelSize() > 0 ? font.pixelSize() : 12, ratio));
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    if (width > 0)
        FluScale::setFixedWidth(label, width);
    return label;
}
} // namespace

void EngraveLayerHeaderPrivate::setupUi(QWidget* header)
{
    const float r = FluScale::ratio();
    FluScale::setFixedHeight(header, kHeaderHeight);
    // Spacing 6 and side margins 12 repeat the row's own layout, which keeps the columns in line.
    layout = new QHBoxLayout(header);
    layout->setSpacing(FluScale::scaled(6, r));
    layout->setContentsMargins(FluScale::scaled(12, r), 0, FluScale::scaled(12, r), 0);
    labelName = makeHeaderLabel(header, "Name", kNameWidth, r);
    labelMode = makeHeaderLabel(header, "Mode", kModeWidth, r);
    labelSpeed = makeHeaderLabel(header, "Speed", kNumberWidth, r);
    labelPower = makeHeaderLabel(header, "Power", kNumberWidth, r);
    labelOutput = makeHeaderLabel(header, "Output", 0, r);
    // A hidden widget takes no room in the layout; the row hides its output toggle likewise.
    labelOutput->hide();
    for (QLabel* label : {labelName, labelMode, labelSpeed, labelPower, labelOutput})
        layout->addWidget(label);
    // Both calls use the labels, so they come after all five are made.
    retranslateUi(header);
    applyStyleSheet(header);
}

// The context is spelled out because tr() in this class would look under
// EngraveLayerHeaderPrivate.
void EngraveLayerHeaderPrivate::retranslateUi(QWidget*)
{
    labelName->setText(QCoreApplication::translate("EngraveLayerHeader", "Name"));
    labelMode->setText(QCoreApplication::translate("EngraveLayerHeader", "Mode"));
    labelSpeed->setText(QCoreApplication::translate("EngraveLayerHeader", "Speed"));
    labelPower->setText(QCoreApplication::translate("EngraveLayerHeader", "Power%"));
    labelOutput->setText(QCoreApplication::translate("EngraveLayerHeader", "Output"));
}

void EngraveLayerHeaderPrivate::applyStyleSheet(QWidget* header)
{
    const QColor text = themeMode == FluThemeType::Dark ? QColor(0xFF, 0xFF, 0xFF) : QColor(0, 0, 0);
    header->setStyleSheet(
        QStringLiteral("#Mode,#Name,#Power,#Speed,#Output{color:%1;}").arg(FluUtils::colorToARGB(text)));
}

EngraveLayerHeader::EngraveLayerHeader(QWidget* parent)
    : QWidget(parent), d(std::make_unique<EngraveLayerHeaderPrivate>(this))
{
    FormFollow::follow(d.get(), this);
    d->setupUi(this);
}

// Defaulted here, where EngraveLayerHeaderPrivate is a complete type, as unique_ptr needs to
// delete it.
EngraveLayerHeader::~EngraveLayerHeader() = default;
