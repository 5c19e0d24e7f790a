// Table view with a transparent background, the library's scroll bars, a whole-row hover highlight and flat headers.
#include "flutableview.h"

#include <QMouseEvent>

#include "fluitemviews.h"
#include "flutableviewprivate.h"
#include "flutableviewstyle.h"

FluTableView::FluTableView(QWidget* parent) : QTableView(parent), d(std::make_unique<FluTableViewPrivate>(this))
{
    setMouseTracking(true);
    setObjectName(QStringLiteral("FluTableView"));
    setStyleSheet(QStringLiteral(
        "QTableView{background-color:transparent;}QHeaderView{background-color:transparent;border:0px;}"));
    setShowGrid(false);
    FluItemViews::installScrollBars(this);

    d->style = new FluTableViewStyle(style());
    // One style per view, going with it.
    d->style->setParent(this);
    setStyle(d->style);
}

FluTableView::~FluTableView() = default;

void FluTableView::setHeaderMargin(int margin)
{
    if (margin < 0)
        return;
    d->style->setHeaderMargin(margin);
    doItemsLayout();
}

int FluTableView::getHeaderMargin() const { return d->style->getHeaderMargin(); }

void FluTableView::showEvent(QShowEvent* event)
{
    emit tableViewShow();
    QTableView::showEvent(event);
}

void FluTableView::hideEvent(QHideEvent* event)
{
    emit tableViewHide();
    QTableView::hideEvent(event);
}

void FluTableView::setHoverRow(int row)
{
    // Only a table that selects whole rows lights up the row under the pointer.
    if (selectionBehavior() != QAbstractItemView::SelectRows)
        return;
    d->style->setCurrentHoverRow(row);
    viewport()->update();
}

void FluTableView::mouseMoveEvent(QMouseEvent* event)
{
    setHoverRow(indexAt(event->position().toPoint()).row());
    QTableView::mouseMoveEvent(event);
}

void FluTableView::leaveEvent(QEvent* event)
{
    setHoverRow(-1);
    QTableView::leaveEvent(event);
}
