// The G-code table's rows and columns.
#include "gcodetablemodel.h"

#include <QByteArrayView>
#include <QLocale>
#include <QStringDecoder>
#include <algorithm>
#include <limits>

#include "largepages.h"
#include "machineline.h"

namespace {
// Row records point into the commands with 32-bit offsets.
constexpr qsizetype kMaxCommandBytes = std::numeric_limits<quint32>::max();
// The columns' titles, translated when a view asks: a table kept across a change of language follows it.
const char* const kHeaders[GCodeTableModel::ColumnCount] = {
    QT_TRANSLATE_NOOP("GCodeTableModel", "#"),     QT_TRANSLATE_NOOP("GCodeTableModel", "Command"),
    QT_TRANSLATE_NOOP("GCodeTableModel", "State"), QT_TRANSLATE_NOOP("GCodeTableModel", "Response"),
    QT_TRANSLATE_NOOP("GCodeTableModel", "Line"),  QT_TRANSLATE_NOOP("GCodeTableModel", "Args")};
} // namespace

GCodeTableModel::GCodeTableModel(QObject* parent) : QAbstractTableModel(parent) {}

// A cell has no rows or columns under it: a view asking of one would otherwise nest the table in itself.
int GCodeTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(rows.size());
}

int GCodeTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QString GCodeTableModel::commandOf(const Row& row) const
{
    if (row.length == 0)
        return QString();
    // A command that starts with U+FEFF keeps it: a plain UTF-8 decode would take it for a byte-order mark.
    QStringDecoder decode(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    return decode(QByteArrayView(commands.constData() + row.start, row.length));
}

QList<QString> GCodeTableModel::wordsOf(const Row& row) const { return argLists.value(row.words); }

QVariant GCodeTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rows.size())
        return QVariant();
    if (role == Qt::TextAlignmentRole) {
        return index.column() == ColumnNumber ? int(Qt::AlignCenter) : int(Qt::AlignVCenter);
    }
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return QVariant();
    const Row& row = rows.at(index.row());
    // The last row is the blank entry row: no number and no state.
    const bool last = index.row() == rows.size() - 1;
    switch (index.column()) {
    case ColumnNumber:
        return last ? QString() : QString::number(index.row() + 1);
    case ColumnCommand:
        return commandOf(row);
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
        return replies.at(row.reply);
    case ColumnLine:
        return row.line;
    case ColumnArgs:
        return QStringList(argsOf(GCodeTableItem{commandOf(row), row.state, QString(), row.line, wordsOf(row)}));
    default:
        return QVariant();
    }
}

QList<QString> GCodeTableModel::argsOf(const GCodeTableItem& row)
{
    if (!row.args.isEmpty() || row.command.isEmpty())
        return row.args;
    // As the machine reads the line: comments as it ends them, and no words of a line it would refuse.
    const MachineLine::Words words = MachineLine::wordsOf(row.command);
    QList<QString> args;
    if (!words.readable)
        return args;
    args.reserve(words.list.size());
    for (const MachineLine::Word& word : words.list)
        args.append(QLatin1Char(word.letter) + QString::number(word.value, 'f', QLocale::FloatingPointShortest));
    return args;
}

GCodeTableItem::State GCodeTableModel::stateBeforeJob(const QString& command)
{
    return MachineLine::holdsNothing(command) ? GCodeTableItem::Skipped : GCodeTableItem::InQueue;
}

bool GCodeTableModel::storeCommand(Row& row, QStringView command)
{
    // Most programs are plain ASCII: copied byte by byte without an encoder's temporary.
    const bool ascii = std::all_of(command.begin(), command.end(), [](QChar c) { return c.unicode() < 0x80; });
    const QByteArray encoded = ascii ? QByteArray() : command.toUtf8();
    const qsizetype bytes = ascii ? command.size() : encoded.size();
    if (commands.size() + bytes > kMaxCommandBytes)
        return false;
    row.start = static_cast<quint32>(commands.size());
    row.length = static_cast<quint32>(bytes);
    if (ascii) {
        const qsizetype at = commands.size();
        commands.resize(at + bytes);
        char* out = commands.data() + at;
        for (const QChar c : command)
            *out++ = static_cast<char>(c.unicode());
    } else {
        commands.append(encoded);
    }
    return true;
}

quint32 GCodeTableModel::replyIndex(const QString& response)
{
    if (response.isEmpty())
        return 0;
    // A job's rows mostly get one of a few replies: each is kept once.
    const auto found = replyIndexes.constFind(response);
    if (found != replyIndexes.constEnd())
        return found.value();
    const auto index = static_cast<quint32>(replies.size());
    replies.append(response);
    replyIndexes.insert(response, index);
    return index;
}

void GCodeTableModel::storeWords(Row& row, const QList<QString>& words)
{
    if (words.isEmpty() && row.words == 0)
        return;
    if (row.words == 0) {
        row.words = static_cast<quint32>(argLists.size());
        argLists.append(words);
    } else {
        argLists[row.words] = words;
    }
}

void GCodeTableModel::reserve(qsizetype rowCount, qsizetype commandBytes)
{
    rows.reserve(rowCount);
    commands.reserve(std::min(commandBytes, kMaxCommandBytes));
    // Filled once while a program loads: in huge pages the first touches fault far less often.
    LargePages::advise(rows.constData(), static_cast<std::size_t>(rows.capacity()) * sizeof(Row));
    LargePages::advise(commands.constData(), static_cast<std::size_t>(commands.capacity()));
}

bool GCodeTableModel::append(QStringView command, qint32 line, GCodeTableItem::State state)
{
    Row row;
    if (!storeCommand(row, command))
        return false;
    row.line = line;
    row.state = state;
    rows.append(row);
    return true;
}

bool GCodeTableModel::append(const GCodeTableItem& item)
{
    if (!append(item.command, item.line, static_cast<GCodeTableItem::State>(item.state)))
        return false;
    Row& row = rows.last();
    row.reply = replyIndex(item.response);
    storeWords(row, item.args);
    return true;
}

bool GCodeTableModel::setReply(int row, GCodeTableItem::State state, const QString& response)
{
    if (row < 0 || row >= rows.size())
        return false;
    Row& edited = rows[row];
    edited.state = state;
    edited.reply = replyIndex(response);
    return true;
}

GCodeTableItem GCodeTableModel::item(int row) const
{
    if (row < 0 || row >= rows.size())
        return GCodeTableItem();
    const Row& at = rows.at(row);
    return GCodeTableItem{commandOf(at), at.state, replies.at(at.reply), at.line, wordsOf(at)};
}

QString GCodeTableModel::command(int row) const
{
    return row >= 0 && row < rows.size() ? commandOf(rows.at(row)) : QString();
}

GCodeTableItem::State GCodeTableModel::state(int row) const
{
    return row >= 0 && row < rows.size() ? static_cast<GCodeTableItem::State>(rows.at(row).state)
                                         : GCodeTableItem::InQueue;
}

QString GCodeTableModel::response(int row) const
{
    return row >= 0 && row < rows.size() ? replies.at(rows.at(row).reply) : QString();
}

qsizetype GCodeTableModel::heldBytes() const
{
    qsizetype bytes = rows.capacity() * static_cast<qsizetype>(sizeof(Row)) + commands.capacity();
    for (const QString& reply : replies)
        bytes += reply.capacity() * static_cast<qsizetype>(sizeof(QChar));
    for (const QList<QString>& words : argLists) {
        for (const QString& word : words)
            bytes += word.capacity() * static_cast<qsizetype>(sizeof(QChar));
    }
    return bytes;
}

bool GCodeTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || index.column() == ColumnNumber || index.row() >= rows.size())
        return false;
    Row& row = rows[index.row()];
    switch (index.column()) {
    case ColumnCommand: {
        // The new text goes after the others; the old stays unused until the table is cleared.
        Row edited = row;
        if (!storeCommand(edited, value.toString()))
            return false;
        row = edited;
        break;
    }
    case ColumnState:
        row.state = static_cast<std::uint8_t>(value.toInt());
        break;
    case ColumnResponse:
        row.reply = replyIndex(value.toString());
        break;
    case ColumnLine:
        row.line = value.toInt();
        break;
    case ColumnArgs:
        storeWords(row, value.toStringList());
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
    rows.insert(row, Row());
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
    // A cleared million-row table gives its memory back.
    rows = QList<Row>();
    commands.clear();
    replies = {QString()};
    replyIndexes.clear();
    argLists = {QList<QString>()};
    endResetModel();
}

QVariant GCodeTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QVariant();
    if (orientation == Qt::Horizontal)
        return section >= 0 && section < ColumnCount ? tr(kHeaders[section]) : QString();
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
