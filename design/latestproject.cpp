// The recent-project grid: twenty cards in whole columns that share the width left over, filled once.
#include "latestproject.h"

#include <QSpacerItem>
#include <cmath>

#include "flugridlayout.h"
#include "latestprojectitem.h"
#include "latestprojectprivate.h"

namespace {
constexpr int kGridCardMinWidth = 280;
constexpr int kGridCardHeight = 200;
constexpr int kGridColumnGap = 24;
constexpr int kGridRowGap = 16;
// One column is a card and the gap before the next; the last card needs no gap after it.
constexpr int kGridColumnPitch = kGridCardMinWidth + kGridColumnGap;
// Above this width the row holds a column more than there are cards: the cards keep their least width and a
// spacer takes what is left.
constexpr int kGridOneRowWidth = (LatestProject::kCardCount + 1) * kGridColumnPitch - kGridColumnGap - 1;
constexpr int kGridSpacerSide = 24;
} // namespace

LatestProject::Layout LatestProject::layoutFor(int width)
{
    Layout layout;
    layout.columns = (width + kGridColumnGap) / kGridColumnPitch;
    if (layout.columns <= 0) {
        layout.columns = 0;
        return layout;
    }
    layout.trailingSpacer = width > kGridOneRowWidth;
    layout.cardWidth = layout.trailingSpacer
        ? kGridCardMinWidth
        : kGridCardMinWidth + ((width + kGridColumnGap) % kGridColumnPitch) / layout.columns;
    layout.spacerRow = static_cast<int>(std::ceil(static_cast<double>(kCardCount) / layout.columns));
    return layout;
}

void LatestProjectPrivate::setupUi(QWidget* grid)
{
    gridLayout = new FluGridLayout(grid);
    gridLayout->setSpacing(0);
    gridLayout->setContentsMargins(0, 0, 0, 0);
}

bool LatestProjectPrivate::fill(QWidget* grid)
{
    const LatestProject::Layout layout = LatestProject::layoutFor(grid->width());
    if (layout.columns == 0)
        return false;
    gridLayout->setHorizontalSpacing(kGridColumnGap);
    gridLayout->setVerticalSpacing(kGridRowGap);
    for (int i = 0; i < LatestProject::kCardCount; ++i) {
        auto* card = new LatestProjectItem(grid);
        // Cards keep their pixel size on every screen.
        card->setFixedSize(layout.cardWidth, kGridCardHeight);
        gridLayout->addWidget(card, i / layout.columns, i % layout.columns);
        // Shown now rather than on a later turn of the event loop, so the grid's height (and the scroll area
        // above it) counts the cards at once.
        card->show();
    }
    if (layout.trailingSpacer)
        gridLayout->addItem(
            new QSpacerItem(kGridSpacerSide, kGridSpacerSide, QSizePolicy::Expanding, QSizePolicy::Preferred), 0,
            LatestProject::kCardCount);
    gridLayout->addItem(
        new QSpacerItem(kGridSpacerSide, kGridSpacerSide, QSizePolicy::Preferred, QSizePolicy::Expanding),
        layout.spacerRow, 0);
    return true;
}

LatestProject::LatestProject(QWidget* parent) : QWidget(parent), d(std::make_unique<LatestProjectPrivate>(this))
{
    d->setupUi(this);
}

LatestProject::~LatestProject() = default;

void LatestProject::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A later show (the home tab left and shown again) finds the cards in place: adding them again would stack
    // a second set into the same cells.
    if (d->filled || d->fillQueued)
        return;
    // A page of a tab widget is shown before the tab widget lays it out, so the width read now is not the one the
    // grid is shown at; the fill reads it once the show has settled.
    d->fillQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            d->fillQueued = false;
            if (isVisible())
                d->filled = d->fill(this);
        },
        Qt::QueuedConnection);
}
