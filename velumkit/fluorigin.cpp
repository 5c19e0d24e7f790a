// Origin picker: which corner of the machine bed is the origin, as four radio-like items in a 2 x 2 grid.
#include "fluorigin.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <algorithm>

#include "flulocale.h"
#include "fluoriginleft.h"
#include "fluoriginprivate.h"
#include "fluoriginright.h"

namespace {
// Grid spacings, not scaled.
constexpr int kOriginColumnSpacing = 32;
constexpr int kOriginRowSpacing = 6;
const char* const kOriginTexts[4] = {QT_TRANSLATE_NOOP("FluOrigin", "左后方"), QT_TRANSLATE_NOOP("FluOrigin", "右后方"),
                                     QT_TRANSLATE_NOOP("FluOrigin", "正面左侧"),
                                     QT_TRANSLATE_NOOP("FluOrigin", "正面右侧")};
} // namespace

FluOrigin::FluOrigin(QWidget* parent) : QFrame(parent), d(std::make_unique<FluOriginPrivate>(this))
{
    d->layout = new QHBoxLayout(this);
    d->layout->setSpacing(0);
    d->layout->setContentsMargins(0, 0, 0, 0);
    d->grid = new QGridLayout();
    d->grid->setHorizontalSpacing(kOriginColumnSpacing);
    d->grid->setVerticalSpacing(kOriginRowSpacing);
    d->grid->setContentsMargins(0, 0, 0, 0);

    // The items take their text font from the picker, which has its parent's font (or the application's).
    for (int item = 0; item < int(d->items.size()); ++item) {
        // The left column carries its glyph at the right, the right column at the left.
        FluOriginItem* origin = item % 2 == 0 ? static_cast<FluOriginItem*>(new FluOriginLeft(this))
                                              : static_cast<FluOriginItem*>(new FluOriginRight(this));
        origin->setChecked(item == 0);
        origin->applyStyleSheet();
        d->items[item] = origin;
        d->grid->addWidget(origin, item / 2, item % 2);
        connect(origin, &FluOriginItem::clicked, this, [this, item] { onItemClicked(item); });
    }
    d->layout->addStretch();
    d->layout->addLayout(d->grid);
    d->layout->addStretch();
    d->retranslateUi();
    connect(FluLocale::getInstance(), &FluLocale::localeModeChanged, d.get(), [this] { d->retranslateUi(); });
}

void FluOriginPrivate::retranslateUi()
{
    if (textsGiven)
        return;
    for (int item = 0; item < int(items.size()); ++item)
        items[item]->setText(FluOrigin::tr(kOriginTexts[item]));
}

FluOrigin::~FluOrigin() = default;

void FluOrigin::setOriginTexts(const QList<QString>& texts)
{
    d->textsGiven = true;
    const int count = std::min(static_cast<int>(texts.size()), static_cast<int>(d->items.size()));
    for (int item = 0; item < count; ++item)
        d->items[item]->setText(texts.at(item));
}

void FluOrigin::setCurrentItem(int item)
{
    d->currentItem = item;
    for (int k = 0; k < int(d->items.size()); ++k) {
        d->items[k]->setChecked(k == item);
        d->items[k]->applyStyleSheet();
    }
}

int FluOrigin::getCurrentItem() const { return d->currentItem; }

void FluOrigin::onItemClicked(int item) { setCurrentItem(item); }
