// One row of a list of scan offsets.
#include "scanwidgetitem.h"

#include <QLabel>

#include "fluhboxlayout.h"
#include "fluscale.h"
#include "scanwidgetitemprivate.h"

namespace {
// Shows three numbers side by side in labels of fixed width and remembers a layer id for its
// owner. The setters write straight into the labels, so the text is the only copy of a value and
// texts() returns it as rounded for display. The id is stored without changing what is shown.
constexpr int kScanPixelSize = 13;
// In label order: speed, line offset, initial offset.
constexpr int kScanWidths[3] = {90, 100, 80};
const char* const kScanPlaceholder = "100.00";
// With the 'g' format this counts significant digits, not decimals: 1234.5678 becomes 1234.57.
constexpr int kScanPrecision = 6;
} // namespace

void ScanWidgetItemPrivate::setupUi(QWidget* row)
{
    auto* layout = new FluHBoxLayout(row);
    layout->setSpacing(0);
    layout->setContentsMargins(10, 0, 0, 0);
    const float r = FluScale::ratio();
    // Derived from the row's own font with the pixel size replaced, and shared by the three
    // labels.
    const QFont font = FluScale::withPixelSize(row->font(), FluScale::scaled(kScanPixelSize, r));
    for (int i = 0; i < 3; ++i) {
        labels[i] = new QLabel(QString::fromLatin1(kScanPlaceholder), row);
        labels[i]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        labels[i]->setFont(font);
        FluScale::setFixedWidth(labels[i], kScanWidths[i]);
        layout->addWidget(labels[i]);
    }
}

ScanWidgetItem::ScanWidgetItem(QWidget* parent) : QWidget(parent), d(std::make_unique<ScanWidgetItemPrivate>())
{
    d->setupUi(this);
}

ScanWidgetItem::~ScanWidgetItem() = default;

void ScanWidgetItem::setLayerId(int id) { d->layerId = id; }
int ScanWidgetItem::getLayerId() const { return d->layerId; }

void ScanWidgetItem::setSpeed(double speed) { d->labels[0]->setText(QString::number(speed, 'g', kScanPrecision)); }

void ScanWidgetItem::setLineOffset(double offset)
{
    d->labels[1]->setText(QString::number(offset, 'g', kScanPrecision));
}

void ScanWidgetItem::setInitialOffset(double offset)
{
    d->labels[2]->setText(QString::number(offset, 'g', kScanPrecision));
}

QStringList ScanWidgetItem::texts() const { return {d->labels[0]->text(), d->labels[1]->text(), d->labels[2]->text()}; }
