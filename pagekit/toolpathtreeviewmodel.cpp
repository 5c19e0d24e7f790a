// The toolpath tree model: indexes carry their item; adding a row announces the insertion.
#include "toolpathtreeviewmodel.h"

#include <QIcon>

#include "toolpathtreeitem.h"

namespace {
const char* const kToolpathThumbnail = ":/res/drawable/img_toolpath_contour_thumbnail.png";
}

ToolpathTreeViewModel::ToolpathTreeViewModel(QObject* parent)
    : QAbstractItemModel(parent), root(std::make_unique<ToolpathTreeItem>(QStringLiteral("root"), nullptr))
{}

ToolpathTreeViewModel::~ToolpathTreeViewModel() = default;

ToolpathTreeItem* ToolpathTreeViewModel::itemOf(const QModelIndex& index) const
{
    return index.isValid() ? static_cast<ToolpathTreeItem*>(index.internalPointer()) : root.get();
}

QModelIndex ToolpathTreeViewModel::index(int row, int column, const QModelIndex& parent) const
{
    if (!hasIndex(row, column, parent))
        return {};
    const ToolpathTreeItem* parentItem = itemOf(parent);
    if (row < 0 || row >= parentItem->getChildItems().size())
        return {};
    ToolpathTreeItem* child = parentItem->getChildItems().at(row);
    return child != nullptr ? createIndex(row, column, child) : QModelIndex();
}

QModelIndex ToolpathTreeViewModel::parent(const QModelIndex& index) const
{
    if (!index.isValid())
        return {};
    ToolpathTreeItem* parentItem = itemOf(index)->getParentItem();
    if (parentItem == nullptr || parentItem == root.get())
        return {};
    return createIndex(parentItem->getRow(), 0, parentItem);
}

int ToolpathTreeViewModel::rowCount(const QModelIndex& parent) const
{
    if (parent.column() > 0)
        return 0;
    return static_cast<int>(itemOf(parent)->getChildItems().size());
}

int ToolpathTreeViewModel::columnCount(const QModelIndex&) const { return 1; }

QVariant ToolpathTreeViewModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole)
        return itemOf(index)->getItemTitle();
    if (role == Qt::DecorationRole)
        return QIcon(QString::fromLatin1(kToolpathThumbnail));
    return {};
}

bool ToolpathTreeViewModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::CheckStateRole || !index.isValid())
        return QAbstractItemModel::setData(index, value, role);
    ToolpathTreeItem* item = itemOf(index);
    item->setIsChecked(!item->getIsChecked());
    item->setChildChecked(item->getIsChecked());
    emit dataChanged(index, index, {Qt::CheckStateRole});
    return true;
}

Qt::ItemFlags ToolpathTreeViewModel::flags(const QModelIndex& index) const
{
    // The root (an invalid index) is no item and cannot be checked.
    return index.isValid() ? QAbstractItemModel::flags(index) | Qt::ItemIsUserCheckable
                           : QAbstractItemModel::flags(index);
}

ToolpathTreeItem* ToolpathTreeViewModel::addItem(const QString& title, ToolpathTreeItem* parent)
{
    ToolpathTreeItem* parentItem = parent != nullptr ? parent : root.get();
    const int row = static_cast<int>(parentItem->getChildItems().size());
    const QModelIndex parentIndex =
        parentItem == root.get() ? QModelIndex() : createIndex(parentItem->getRow(), 0, parentItem);
    beginInsertRows(parentIndex, row, row);
    auto* item = new ToolpathTreeItem(title, parentItem);
    parentItem->appendChildItem(item);
    items.insert(item->getItemKey(), item);
    endInsertRows();
    return item;
}

bool ToolpathTreeViewModel::showToolpaths(const std::vector<Toolpath>& toolpaths)
{
    if (toolpaths == shown && rowCount() == static_cast<int>(shown.size()))
        return false;
    QMap<int, bool> checked;
    for (ToolpathTreeItem* row : root->getChildItems()) {
        const auto id = toolpathOfRow.constFind(row);
        if (id != toolpathOfRow.constEnd())
            checked.insert(id.value(), row->getIsChecked());
    }
    beginResetModel();
    // The rows go with the root, a fresh one takes their place.
    root = std::make_unique<ToolpathTreeItem>(QStringLiteral("root"), nullptr);
    items.clear();
    toolpathOfRow.clear();
    for (const Toolpath& toolpath : toolpaths) {
        auto* item = new ToolpathTreeItem(toolpath.second, root.get());
        item->setIsChecked(checked.value(toolpath.first, false));
        root->appendChildItem(item);
        items.insert(item->getItemKey(), item);
        toolpathOfRow.insert(item, toolpath.first);
    }
    shown = toolpaths;
    endResetModel();
    return true;
}

QModelIndex ToolpathTreeViewModel::indexOfToolpath(int id) const
{
    const QList<ToolpathTreeItem*>& rows = root->getChildItems();
    for (int row = 0; row < rows.size(); ++row) {
        const auto shown = toolpathOfRow.constFind(rows.at(row));
        if (shown != toolpathOfRow.constEnd() && shown.value() == id)
            return createIndex(row, 0, rows.at(row));
    }
    return {};
}
