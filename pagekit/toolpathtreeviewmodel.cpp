// The toolpath tree model: indexes carry their item; adding a row announces the insertion.
#include "toolpathtreeviewmodel.h"

#include <QIcon>

#include "toolpathtreeitem.h"

namespace {
// Serves a tree of ToolpathTreeItem nodes to Qt views: each valid index carries its node as
// internal pointer, and an invalid index stands for the hidden root. Rows come from addItem(),
// which announces one insertion at the end, or from showToolpaths(), which rebuilds the tree
// inside a model reset. Only showToolpaths() fills toolpathOfRow, the map that decides a row's id,
// greyed look and editability, so rows added by title count as enabled and have no id. A rename
// leaves as a signal, and titles change when showToolpaths() gets a new list.
const char* const kToolpathThumbnail = ":/res/drawable/img_toolpath_contour_thumbnail.png";
// The side of a greyed thumbnail for a picture that names no size of its own.
constexpr int kGreyedSide = 64;
} // namespace

ToolpathTreeViewModel::ToolpathTreeViewModel(QObject* parent)
    : QAbstractItemModel(parent), root(std::make_unique<ToolpathTreeItem>(QStringLiteral("root"), nullptr))
{}

ToolpathTreeViewModel::~ToolpathTreeViewModel() = default;

ToolpathTreeItem* ToolpathTreeViewModel::itemOf(const QModelIndex& index) const
{
    // The pointer is the one createIndex() stored. It dies with the old root in showToolpaths(),
    // so neither items nor plain indexes may be kept across a reset.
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
    // Top-level rows report an invalid parent, because the root is never handed out as an index.
    if (parentItem == nullptr || parentItem == root.get())
        return {};
    return createIndex(parentItem->getRow(), 0, parentItem);
}

int ToolpathTreeViewModel::rowCount(const QModelIndex& parent) const
{
    // Only column 0 has children. An invalid index has column -1, so it passes this test and
    // counts the root's rows.
    if (parent.column() > 0)
        return 0;
    return static_cast<int>(itemOf(parent)->getChildItems().size());
}

int ToolpathTreeViewModel::columnCount(const QModelIndex&) const { return 1; }

const ToolpathTreeViewModel::Toolpath* ToolpathTreeViewModel::shownAt(const QModelIndex& index) const
{
    if (!index.isValid())
        return nullptr;
    const auto row = toolpathOfRow.constFind(itemOf(index));
    // The result points into toolpathOfRow and holds only until showToolpaths() clears that map.
    return row != toolpathOfRow.constEnd() ? &row.value() : nullptr;
}

int ToolpathTreeViewModel::toolpathAt(const QModelIndex& index) const
{
    const Toolpath* toolpath = shownAt(index);
    return toolpath != nullptr ? toolpath->id : -1;
}

QVariant ToolpathTreeViewModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const Toolpath* toolpath = shownAt(index);
    const bool enabled = toolpath == nullptr || toolpath->enabled;
    switch (role) {
    case Qt::DisplayRole:
        // The view paints every row alike: a disabled one says so in its text.
        return enabled ? itemOf(index)->getItemTitle() : tr("%1 (disabled)").arg(itemOf(index)->getItemTitle());
    // The editor gets the bare title; otherwise the "(disabled)" suffix would become part of the
    // new name.
    case Qt::EditRole:
        return itemOf(index)->getItemTitle();
    case Qt::DecorationRole: {
        const QIcon icon(QString::fromLatin1(kToolpathThumbnail));
        if (enabled)
            return icon;
        const QSize size = icon.availableSizes().value(0, QSize(kGreyedSide, kGreyedSide));
        return QIcon(icon.pixmap(size, QIcon::Disabled));
    }
    case Qt::ToolTipRole:
        return enabled ? QVariant() : QVariant(tr("Left out of the job. Choose Disable again to enable it."));
    case EnabledRole:
        return enabled;
    default:
        return {};
    }
}

bool ToolpathTreeViewModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role == Qt::EditRole) {
        if (const Toolpath* toolpath = shownAt(index))
            emit renameAsked(toolpath->id, value.toString());
        // False even after the signal, since the model itself has not changed and the row keeps
        // its old title.
        return false;
    }
    if (role != Qt::CheckStateRole || !index.isValid())
        return QAbstractItemModel::setData(index, value, role);
    ToolpathTreeItem* item = itemOf(index);
    item->setIsChecked(!item->getIsChecked());
    // Runs after the toggle, so the descendants get the new flag: clearing a checked item clears
    // its whole subtree, whatever mix was below.
    item->setChildChecked(item->getIsChecked());
    emit dataChanged(index, index, {Qt::CheckStateRole});
    return true;
}

Qt::ItemFlags ToolpathTreeViewModel::flags(const QModelIndex& index) const
{
    // The root (an invalid index) is no item and cannot be checked; a toolpath's row can be renamed.
    if (!index.isValid())
        return QAbstractItemModel::flags(index);
    const Qt::ItemFlags flags = QAbstractItemModel::flags(index) | Qt::ItemIsUserCheckable;
    return shownAt(index) != nullptr ? flags | Qt::ItemIsEditable : flags;
}

ToolpathTreeItem* ToolpathTreeViewModel::addItem(const QString& title, ToolpathTreeItem* parent)
{
    ToolpathTreeItem* parentItem = parent != nullptr ? parent : root.get();
    const int row = static_cast<int>(parentItem->getChildItems().size());
    const QModelIndex parentIndex =
        parentItem == root.get() ? QModelIndex() : createIndex(parentItem->getRow(), 0, parentItem);
    // Must come before the child list grows, as Qt requires. With three children present, the new
    // row is announced as 3 to 3.
    beginInsertRows(parentIndex, row, row);
    auto* item = new ToolpathTreeItem(title, parentItem);
    parentItem->appendChildItem(item);
    items.insert(item->getItemKey(), item);
    endInsertRows();
    return item;
}

bool ToolpathTreeViewModel::showToolpaths(const std::vector<Toolpath>& toolpaths)
{
    // The row count catches rows that addItem() put in since: three toolpaths shown but four rows
    // means a rebuild, even for an equal list.
    if (toolpaths == shown && rowCount() == static_cast<int>(shown.size()))
        return false;
    // Saved by id before the reset, because the old items are destroyed with their root and the
    // new ones get new keys.
    QMap<int, bool> checked;
    for (ToolpathTreeItem* row : root->getChildItems()) {
        const auto toolpath = toolpathOfRow.constFind(row);
        if (toolpath != toolpathOfRow.constEnd())
            checked.insert(toolpath.value().id, row->getIsChecked());
    }
    beginResetModel();
    // The rows go with the root, a fresh one takes their place.
    root = std::make_unique<ToolpathTreeItem>(QStringLiteral("root"), nullptr);
    // Both maps still hold pointers to the destroyed items, so they are emptied before the new
    // rows go in.
    items.clear();
    toolpathOfRow.clear();
    for (const Toolpath& toolpath : toolpaths) {
        auto* item = new ToolpathTreeItem(toolpath.title, root.get());
        // An id that was not shown before starts unchecked.
        item->setIsChecked(checked.value(toolpath.id, false));
        root->appendChildItem(item);
        items.insert(item->getItemKey(), item);
        toolpathOfRow.insert(item, toolpath);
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
        // Rows added by title are not in the map and are skipped; if two rows share an id, the
        // first wins.
        if (shown != toolpathOfRow.constEnd() && shown.value().id == id)
            return createIndex(row, 0, rows.at(row));
    }
    return {};
}
