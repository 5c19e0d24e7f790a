// The rows of a loaded or streamed G-code program for a table view: "#", command, state, response, source line
// and words. Owners fill the row list in bulk through data() and then tell the view (insertRow, clear, or by
// setting the model again).
#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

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

    // The row list itself, for filling in bulk; edits through it notify nobody.
    QList<GCodeTableItem>* data() { return &rows; }
    // Tells the views that rows first to last (clipped to the list) changed through data().
    void rowsEdited(int first, int last);
    // The row's words; a row filled without them (a large program keeps only its commands) gives the words of
    // its command.
    static QList<QString> argsOf(const GCodeTableItem& row);

private:
    QList<GCodeTableItem> rows;
    QStringList headers;
};
