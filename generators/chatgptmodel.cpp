// The chat as a list model.
#include "chatgptmodel.h"

// Keeps the chat's entries in one list, where an entry's position is its row. addChat appends,
// data reads an entry by role and setData sets its action flag, with changes signalled to the
// views.
ChatGPTModel::ChatGPTModel(QObject* parent) : QAbstractListModel(parent) {}

void ChatGPTModel::addChat(const QString& sender, const QString& content)
{
    // Views learn of the new row from the insertion itself.
    const int row = static_cast<int>(entries.size());
    // First and last are both the old size: with two entries, the new one is row 2. The append
    // must stand between the begin and end calls.
    beginInsertRows(QModelIndex(), row, row);
    entries.append({sender, content, false});
    endInsertRows();
}

int ChatGPTModel::rowCount(const QModelIndex& parent) const
{
    // A list: no row has children.
    return parent.isValid() ? 0 : static_cast<int>(entries.size());
}

QVariant ChatGPTModel::data(const QModelIndex& index, int role) const
{
    // Turns away invalid, foreign and out-of-range indexes, so at() below stays in bounds.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Entry& entry = entries.at(index.row());
    switch (role) {
    case SenderRole:
        return entry.sender;
    case ContentRole:
        return entry.content;
    case ActionsShownRole:
        return entry.actionsShown;
    default:
        return {};
    }
}

bool ChatGPTModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != ActionsShownRole
        || !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return false;
    Entry& entry = entries[index.row()];
    // An unchanged flag counts as success but sends no signal.
    if (entry.actionsShown == value.toBool())
        return true;
    entry.actionsShown = value.toBool();
    emit dataChanged(index, index, {ActionsShownRole});
    return true;
}
