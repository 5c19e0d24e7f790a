// The rows of a loaded or streamed G-code program for a table view: "#", command, state, response, source line
// and words. Owners fill the rows in bulk (reserve, append) and then tell the view (insertRow, clear, or by
// setting the model again). A million-row program is held compactly: the commands back to back in one UTF-8
// buffer, a small fixed record per row, replies shared between the rows that got the same one; the cells are
// made when a view asks for them.
#pragma once

#include <QAbstractTableModel>
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <cstdint>

#include "gcodetableitem.h"

class GCodeTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { ColumnNumber, ColumnCommand, ColumnState, ColumnResponse, ColumnLine, ColumnArgs, ColumnCount };

    explicit GCodeTableModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // Edit role only, columns 1 to 5 of an existing row; one dataChanged for the cell.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    // A default row at row (row count appends); false past the end.
    bool insertRow(int row, const QModelIndex& parent = QModelIndex());
    // False for rows outside the list.
    bool removeRow(int row, const QModelIndex& parent = QModelIndex());
    bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
    void clear();
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Filling in bulk: these notify nobody, the owner tells the views when it is done.
    // Room for this many rows whose commands take about this many UTF-8 bytes in all.
    void reserve(qsizetype rowCount, qsizetype commandBytes = 0);
    // False when the commands would outgrow what the rows can point at (4 GiB of text).
    bool append(QStringView command, qint32 line, GCodeTableItem::State state = GCodeTableItem::InQueue);
    bool append(const GCodeTableItem& item);
    // A machine's reply to a row; false for rows outside the list.
    bool setReply(int row, GCodeTableItem::State state, const QString& response);
    // Tells the views that rows first to last (clipped to the list) changed through the calls above.
    void rowsEdited(int first, int last);

    // The row as a value (a default one outside the list); its words as filled, see argsOf.
    GCodeTableItem item(int row) const;
    QString command(int row) const;
    GCodeTableItem::State state(int row) const;
    QString response(int row) const;
    // Bytes the rows hold, for measuring.
    qsizetype heldBytes() const;

    // The state of a program line's row before its job runs: Skipped for a line that gives the machine nothing (blank,
    // comments alone, a tape mark), which a job leaves out; In queue for any other.
    static GCodeTableItem::State stateBeforeJob(const QString& command);

    // The row's words; a row filled without them (a large program keeps only its commands) gives the words of
    // its command as the machine reads them (none for a line it would refuse).
    static QList<QString> argsOf(const GCodeTableItem& row);

private:
    struct Row {
        quint32 start = 0;
        quint32 length = 0;
        qint32 line = 0;
        // Index into replies, 0 for none; index into argLists, 0 for words not filled.
        quint32 reply = 0;
        quint32 words = 0;
        std::uint8_t state = GCodeTableItem::InQueue;
    };

    bool storeCommand(Row& row, QStringView command);
    quint32 replyIndex(const QString& response);
    void storeWords(Row& row, const QList<QString>& words);
    QString commandOf(const Row& row) const;
    QList<QString> wordsOf(const Row& row) const;

    QList<Row> rows;
    QByteArray commands;
    QList<QString> replies{QString()};
    QHash<QString, quint32> replyIndexes;
    QList<QList<QString>> argLists{QList<QString>()};
};
