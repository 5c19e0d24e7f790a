// List view with a transparent background, the library's scroll bars, a fixed item height and rounded item plates.
#include "flulistview.h"

#include "flulistviewprivate.h"
#include "flulistviewstyle.h"
#include "fluscrollbar.h"

FluListView::FluListView(QWidget* parent) : QListView(parent), d(std::make_unique<FluListViewPrivate>(this))
{
    setObjectName(QStringLiteral("FluListView"));
    setStyleSheet(QStringLiteral("#FluListView{background-color:transparent;}"));
    d->style = new FluListViewStyle(style());
    // One style per view, going with it.
    d->style->setParent(this);
    setStyle(d->style);
    setAttribute(Qt::WA_MouseTracking);

    setVerticalScrollBar(new FluScrollBar(Qt::Vertical, this));
    setHorizontalScrollBar(new FluScrollBar(Qt::Horizontal, this));
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
}

FluListView::~FluListView() = default;

void FluListView::setItemHeight(int height)
{
    if (height < 1)
        return;
    // Announced on every accepted call, also when the height stays.
    if (height == d->style->getItemHeight())
        emit d->style->pItemHeightChanged();
    else
        d->style->setItemHeight(height);
    doItemsLayout();
}

int FluListView::getItemHeight() const { return d->style->getItemHeight(); }

void FluListView::setIsTransparent(bool transparent)
{
    d->style->setIsTransparent(transparent);
    update();
}

bool FluListView::getIsTransparent() const { return d->style->getIsTransparent(); }
