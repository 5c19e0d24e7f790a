// List view with a transparent background, the library's scroll bars, a fixed item height and rounded item plates.
#include "flulistview.h"

#include "flulistviewprivate.h"
#include "flulistviewstyle.h"
#include "fluitemviews.h"

FluListView::FluListView(QWidget* parent) : QListView(parent), d(std::make_unique<FluListViewPrivate>(this))
{
    setObjectName(QStringLiteral("FluListView"));
    setStyleSheet(QStringLiteral("#FluListView{background-color:transparent;}"));
    d->style = new FluListViewStyle(style());
    // One style per view, going with it.
    d->style->setParent(this);
    setStyle(d->style);
    setAttribute(Qt::WA_MouseTracking);

    FluItemViews::installScrollBars(this);
}

FluListView::~FluListView() = default;

void FluListView::setItemHeight(int height) { FluItemViews::setItemHeight(this, d->style, height); }

int FluListView::getItemHeight() const { return d->style->getItemHeight(); }

void FluListView::setIsTransparent(bool transparent)
{
    d->style->setIsTransparent(transparent);
    update();
}

bool FluListView::getIsTransparent() const { return d->style->getIsTransparent(); }
