// The font combo box's popup: every font name, each drawn in its own typeface.
#include "flufontpopup.h"

#include <QCloseEvent>
#include <QListView>
#include <QPointer>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include "flufontdelegate.h"
#include "flufontpopupprivate.h"
#include "flupicker.h"
#include "fluthemefollow.h"

FluFontPopup::FluFontPopup(QWidget* parent) : QDialog(parent), d(std::make_unique<FluFontPopupPrivate>(this))
{
    // The rows keep one look in both themes; the mode is only kept.
    FluThemeFollow::follow(this, &d->themeMode, [] {});
    setObjectName(QStringLiteral("FluPopup"));
    FluPicker::setupPopupWindow(this);

    d->layout = new QVBoxLayout(this);
    d->layout->setSpacing(0);
    d->layout->setContentsMargins(0, 0, 0, 0);
    d->listView = new QListView(this);
    d->listView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Every row is the same height, so the view need not ask each of hundreds of rows for its size.
    d->listView->setUniformItemSizes(true);
    // Rows are as wide as the list; a long name ends at its edge rather than scrolling sideways.
    d->listView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    d->layout->addWidget(d->listView);
    connect(d->listView, &QListView::clicked, this, &FluFontPopup::onItemClicked);
}

FluFontPopup::~FluFontPopup() = default;

void FluFontPopup::setFontInfos(QMap<QString, QString>* fontInfos)
{
    d->fontInfos = fontInfos;
    d->modelStale = true;
}

void FluFontPopup::applyItemData()
{
    if (!d->itemModel) {
        d->itemModel = new QStandardItemModel(this);
        d->delegate = new FluFontDelegate(this);
        d->listView->setModel(d->itemModel);
        d->listView->setItemDelegate(d->delegate);
    }
    if (!d->modelStale)
        return;
    d->modelStale = false;
    d->itemModel->setRowCount(0);
    if (!d->fontInfos)
        return;
    QList<QStandardItem*> rows;
    rows.reserve(d->fontInfos->size());
    for (auto it = d->fontInfos->cbegin(); it != d->fontInfos->cend(); ++it) {
        auto* row = new QStandardItem(it.key());
        row->setData(it.value(), Qt::UserRole);
        rows.append(row);
    }
    d->itemModel->invisibleRootItem()->appendRows(rows);
}

void FluFontPopup::applyStyleSheet() {}

void FluFontPopup::onItemClicked(QModelIndex index)
{
    QPointer<FluFontPopup> self(this);
    emit itemClicked(index.data(Qt::DisplayRole).toString());
    if (self)
        close();
}

void FluFontPopup::showEvent(QShowEvent* /*event*/) { applyItemData(); }

void FluFontPopup::closeEvent(QCloseEvent* event)
{
    emit collapsed();
    QDialog::closeEvent(event);
}
