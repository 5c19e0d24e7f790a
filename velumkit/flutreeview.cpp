// Tree view with a transparent background, the library's scroll bars, glyph branch arrows, its own check boxes
// and rounded item plates.
#include "flutreeview.h"

#include "fluitemviews.h"
#include "fluscrollbar.h"
#include "flutreeviewprivate.h"
#include "flutreeviewstyle.h"

FluTreeView::FluTreeView(QWidget* parent) : QTreeView(parent), d(std::make_unique<FluTreeViewPrivate>(this))
{
    setObjectName(QStringLiteral("FluTreeView"));
    setStyleSheet(QStringLiteral(
        "#FluTreeView{background-color:transparent;}QHeaderView{background-color:transparent;border:0px;}"));
    setAnimated(true);
    setMouseTracking(true);

    // The bars climb to a grown range smoothly; the rows are laid out again once they got there.
    for (Qt::Orientation orientation : {Qt::Horizontal, Qt::Vertical}) {
        auto* bar = new FluScrollBar(orientation, this);
        bar->setIsAnimation(true);
        connect(bar, &FluScrollBar::rangeAnimationFinished, this, &QTreeView::doItemsLayout);
        if (orientation == Qt::Horizontal) {
            setHorizontalScrollBar(bar);
            setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        } else {
            setVerticalScrollBar(bar);
            setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        }
    }

    d->style = new FluTreeViewStyle(style());
    // One style per view, going with it.
    d->style->setParent(this);
    setStyle(d->style);
}

FluTreeView::~FluTreeView() = default;

void FluTreeView::setItemHeight(int height) { FluItemViews::setItemHeight(this, d->style, height); }

int FluTreeView::getItemHeight() const { return d->style->getItemHeight(); }

void FluTreeView::setHeaderMargin(int margin)
{
    if (margin < 0)
        return;
    d->style->setHeaderMargin(margin);
    doItemsLayout();
}

int FluTreeView::getHeaderMargin() const { return d->style->getHeaderMargin(); }
