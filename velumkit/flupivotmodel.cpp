// The tab texts of a pivot, in tab order; duplicates are allowed.
#include "flupivotmodel.h"

FluPivotModel::FluPivotModel(QObject* parent) : QAbstractListModel(parent) {}

void FluPivotModel::appendPivot(const QString& text)
{
    if (text.isEmpty())
        return;
    const int row = static_cast<int>(m_pivots.size());
    beginInsertRows(QModelIndex(), row, row);
    m_pivots.append(text);
    endInsertRows();
}

void FluPivotModel::removePivot(const QString& text)
{
    const int row = static_cast<int>(m_pivots.lastIndexOf(text));
    if (row < 0)
        return;
    beginRemoveRows(QModelIndex(), row, row);
    m_pivots.removeAt(row);
    endRemoveRows();
}

int FluPivotModel::getPivotListCount() const { return static_cast<int>(m_pivots.size()); }

int FluPivotModel::rowCount(const QModelIndex& parent) const
{
    // A list has no children: the tabs hang from the root only.
    return parent.isValid() ? 0 : static_cast<int>(m_pivots.size());
}

QVariant FluPivotModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= m_pivots.size())
        return QVariant();
    return m_pivots.at(index.row());
}
