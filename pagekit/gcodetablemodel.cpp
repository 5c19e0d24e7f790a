// The G-code table's rows and columns.
#include "gcodetablemodel.h"

#include <algorithm>

#include "gcodepreprocessorutils.h"

GCodeTableModel::GCodeTableModel(QObject* parent) : QAbstractTableModel(parent)
{
    headers << tr("#") << tr("Command") << tr("State") << tr("Response") << tr("Line") << tr("Args");
}

// A cell has no rows or columns under it: a view asking of one would otherwise nest the table in itself.
int GCodeTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(rows.size());
}

int GCodeTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant GCodeTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rows.size())
        return QVariant();
    if (role == Qt::TextAlignmentRole) {
        return index.column() == ColumnNumber ? int(Qt::AlignCenter) : int(Qt::AlignVCenter);
    }
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return QVariant();
    const GCodeTableItem& row = rows.at(index.row());
    // The last row is the blank entry row: no number and no state.
    const bool last = index.row() == rows.size() - 1;
    switch (index.column()) {
    case ColumnNumber:
        return last ? QString() : QString::number(index.row() + 1);
    case ColumnCommand:
        return row.command;
    case ColumnState:
        if (last)
            return QString();
        switch (row.state) {
        case GCodeTableItem::InQueue:
            return tr("In queue");
        case GCodeTableItem::Sent:
            return tr("Sent");
        case GCodeTableItem::Processed:
            return tr("Processed");
        case GCodeTableItem::Skipped:
            return tr("Skipped");
        default:
            return tr("Unknown");
        }
    case ColumnResponse:
        return row.response;
    case ColumnLine:
        return row.line;
    case ColumnArgs:
        return QStringList(argsOf(row));
    default:
        return QVariant();
    }
}

QList<QString> GCodeTableModel::argsOf(const GCodeTableItem& row)
{
    if (!row.args.isEmpty() || row.command.isEmpty())
        return row.args;
    return GCodePreprocessorUtils::splitCommand(GCodePreprocessorUtils::removeComment(row.command));
}

bool GCodeTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || index.column() == ColumnNumber || index.row() >= rows.size())
        return false;
    GCodeTableItem& row = rows[index.row()];
    switch (index.column()) {
    case ColumnCommand:
        row.command = value.toString();
        break;
    case ColumnState:
        row.state = static_cast<std::uint8_t>(value.toInt());
        break;
    case ColumnResponse:
        row.response = value.toString();
        break;
    case ColumnLine:
        row.line = value.toInt();
        break;
    case ColumnArgs:
        row.args = value.toStringList();
        break;
    default:
        break;
    }
    emit dataChanged(index, index);
    return true;
}

void GCodeTableModel::rowsEdited(int first, int last)
{
    first = std::max(first, 0);
    last = std::min(last, static_cast<int>(rows.size()) - 1);
    if (first <= last)
        emit dataChanged(index(first, 0), index(last, ColumnCount - 1));
}

bool GCodeTableModel::insertRow(int row, const QModelIndex& parent)
{
    if (row < 0 || row > rows.size())
        return false;
    beginInsertRows(parent, row, row);
    rows.insert(row, GCodeTableItem());
    endInsertRows();
    // The row before an appended one is no longer the blank last row: its number and state show now.
    if (row > 0 && row == rows.size() - 1)
        emit dataChanged(index(row - 1, ColumnNumber), index(row - 1, ColumnState));
    return true;
}

bool GCodeTableModel::removeRow(int row, const QModelIndex& parent) { return removeRows(row, 1, parent); }

bool GCodeTableModel::removeRows(int row, int count, const QModelIndex& parent)
{
    if (row < 0 || count < 1 || row + count > rows.size())
        return false;
    beginRemoveRows(parent, row, row + count - 1);
    rows.remove(row, count);
    endRemoveRows();
    // The row before the removed end is the blank last row now.
    if (row > 0 && row == rows.size())
        emit dataChanged(index(row - 1, ColumnNumber), index(row - 1, ColumnState));
    return true;
}

void GCodeTableModel::clear()
{
    beginResetModel();
    rows.clear();
    endResetModel();
}

QVariant GCodeTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QVariant();
    if (orientation == Qt::Horizontal)
        return headers.value(section);
    return QString::number(section + 1);
}

Qt::ItemFlags GCodeTableModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags result = QAbstractTableModel::flags(index);
    if (index.column() == ColumnCommand)
        result |= Qt::ItemIsEditable;
    return result;
}
