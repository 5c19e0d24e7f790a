// Segmented tab strip: equal cells in a row, the current one filled with the accent colour.
#include "flutabbar.h"

#include <QHBoxLayout>
#include <QListWidget>

#include "fluscale.h"
#include "flustylesheet.h"
#include "flutabbaritem.h"
#include "flutabbarprivate.h"
#include "fluthemefollow.h"

namespace {
// Tabs are first collected as texts; applyItemData() then turns them into cell widgets laid over
// the items of a left-to-right list, sized from the strip's width and height at that moment. The
// strip therefore needs its tabs and its size before that call, and setCurrentIndex() has to come
// after it to mark a cell. A click goes through onItemClicked(), which selects the cell and then
// emits currentChanged().
const char* const kStripTemplate =
    "#FluTabBar{background:transparent;}#FluTabBar QListWidget{background:%2;border:1px solid %1;border-radius:%3px;}";
constexpr int kStripRadius = 2;
// The list's one-pixel border on either side is not cell space.
constexpr int kStripBorderWidth = 2;
// Room on either side of a cell's text.
constexpr int kCellTextMargin = 6;

// Gives null when the row has no cell widget, so callers test the result.
FluTabBarItem* cellOf(QListWidget* list, int row)
{
    return qobject_cast<FluTabBarItem*>(list->itemWidget(list->item(row)));
}
} // namespace

FluTabBar::FluTabBar(QWidget* parent) : QFrame(parent), d(std::make_unique<FluTabBarPrivate>(this))
{
    // Each cell follows the theme by itself.
    FluThemeFollow::follow(this, &d->themeMode, [this] { applyStyleSheet(); });
    setObjectName(QStringLiteral("FluTabBar"));
    d->layout = new QHBoxLayout(this);
    d->layout->setSpacing(0);
    d->layout->setContentsMargins(0, 0, 0, 0);
    d->listWidget = new QListWidget(this);
    d->listWidget->setViewMode(QListView::ListMode);
    d->listWidget->setFlow(QListView::LeftToRight);
    d->listWidget->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    d->listWidget->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    d->layout->addWidget(d->listWidget);
    // itemClicked comes from the mouse and not from setCurrentRow(), so an index set in code emits
    // no currentChanged().
    connect(d->listWidget, &QListWidget::itemClicked, this, &FluTabBar::onItemClicked);
}

FluTabBar::~FluTabBar() = default;

void FluTabBar::addTab(const QString& text) { d->models.append({QString(), text}); }

void FluTabBar::addTab(const QString& first, const QString& text) { d->models.append({first, text}); }

// Measures all cells first, then shares out the width. With a width of 304 and three tabs, 302
// pixels are usable: per is 100 and rest is 2, so the cells get 101, 101 and 100 and leave no gap.
void FluTabBar::applyItemData()
{
    const int n = d->models.size();
    // Also keeps the divisions by n below from dividing by zero.
    if (n == 0)
        return;
    QList<FluTabBarItem*> cells;
    int widest = 0;
    for (int i = 0; i < n; ++i) {
        auto* cell = new FluTabBarItem(this);
        cell->setIndex(i);
        cell->setText(d->models.at(i).text);
        cell->setSeparator(i != n - 1);
        widest = qMax(widest, cell->minimumSizeHint().width() + 2 * FluScale::scaled(kCellTextMargin));
        cells << cell;
    }
    // A longer text widens the strip rather than being cut: every cell holds the widest.
    if (widest * n + kStripBorderWidth > width())
        setFixedWidth(widest * n + kStripBorderWidth);
    // Read after the possible widening, so that the new width is the one divided.
    const int usable = width() - kStripBorderWidth;
    const int per = usable / n;
    const int rest = usable % n;
    const int cellHeight = height() - kStripBorderWidth;
    for (int i = 0; i < n; ++i) {
        auto* item = new QListWidgetItem(d->listWidget);
        FluTabBarItem* cell = cells.at(i);
        const QSize size(i < rest ? per + 1 : per, cellHeight);
        cell->setOriginalFixedSize(size.width(), size.height());
        cell->applyStyleSheet();
        // The list takes the cell over here; the item's size hint must match the cell's fixed
        // size, or the two would drift apart along the row.
        d->listWidget->setItemWidget(item, cell);
        item->setSizeHint(size);
    }
}

// The index is stored even when no such cell exists yet, but building the cells does not apply it.
// An index of -1 passes the check and leaves every cell unchecked.
void FluTabBar::setCurrentIndex(int index)
{
    d->currentIndex = index;
    const int count = d->listWidget->count();
    if (index >= count)
        return;
    d->listWidget->setCurrentRow(index);
    // With four cells and index 2, only cell 0 keeps its separator: 1 and 2 touch the selection
    // and 3 is the last.
    for (int i = 0; i < count; ++i) {
        FluTabBarItem* cell = cellOf(d->listWidget, i);
        if (!cell)
            continue;
        // No separator touches the selected cell.
        cell->setSeparator(i != count - 1 && i != index && i != index - 1);
        cell->setChecked(i == index);
        cell->applyStyleSheet();
    }
}

int FluTabBar::currentIndex() const { return d->currentIndex; }

void FluTabBar::clearTabs()
{
    d->models.clear();
    // Runs backwards, because taking a row out renumbers the rows after it.
    for (int row = d->listWidget->count() - 1; row >= 0; --row) {
        QListWidgetItem* item = d->listWidget->item(row);
        // Fetched before removeItemWidget(), after which the item no longer leads to its cell.
        QWidget* cell = d->listWidget->itemWidget(item);
        d->listWidget->removeItemWidget(item);
        delete cell;
        // takeItem() hands the item to the caller, who has to delete it.
        delete d->listWidget->takeItem(row);
    }
}

void FluTabBar::applyStyleSheet()
{
    const int theme = FluThemeFollow::index(d->themeMode);
    // Whatever the lambda reads must be in the key, or a sheet built for other values would be
    // returned; the key adds the pixel ratio itself.
    FluStyleSheet::apply(this, FluStyleSheet::cached({kStripTemplate, {theme}}, [&] {
                             return QString::fromLatin1(kStripTemplate)
                                 .arg(FluStyleSheet::argb(theme ? "#666666" : "#E8E8E8"))
                                 .arg(FluStyleSheet::argb(theme ? "#3F3F3F" : "#FFFFFF"))
                                 .arg(FluScale::scaled(kStripRadius));
                         }));
}

void FluTabBar::onItemClicked(QListWidgetItem* item)
{
    const int row = d->listWidget->row(item);
    FluTabBarItem* cell = cellOf(d->listWidget, row);
    const int index = cell ? cell->getIndex() : row;
    // Selects before emitting, so a listener that calls currentIndex() already gets the new value.
    setCurrentIndex(index);
    emit currentChanged(index);
}
