// The item model over the CNC palette's toolpath tree: one column of titles under an owned root.
#pragma once

#include <QAbstractItemModel>
#include <QMap>
#include <QString>
#include <memory>
#include <vector>

class ToolpathTreeItem;

class ToolpathTreeViewModel : public QAbstractItemModel {
    Q_OBJECT
public:
    explicit ToolpathTreeViewModel(QObject* parent = nullptr);
    ~ToolpathTreeViewModel() override;

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& index) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // The check role toggles the item (the value is not read) and passes the new flag to its descendants.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    int getItemCount() const { return static_cast<int>(items.size()); }
    // A null parent means the root; returns the new item, owned by its parent.
    ToolpathTreeItem* addItem(const QString& title, ToolpathTreeItem* parent);
    // Appends a top-level row with that title.
    void addToolpath(const QString& title) { addItem(title, nullptr); }
    // A toolpath as the list shows it: its id, its title (its name), and whether the job mills it.
    struct Toolpath {
        int id = -1;
        QString title;
        bool enabled = true;
        bool operator==(const Toolpath& other) const
        {
            return id == other.id && title == other.title && enabled == other.enabled;
        }
    };
    // Data a toolpath's row gives besides its text: whether the job mills it (a row added by title: true).
    static constexpr int EnabledRole = Qt::UserRole + 1;
    // One top-level row per toolpath, in order, in place of the rows there were; a toolpath shown before keeps its
    // check. Nothing changes when these are the toolpaths shown; true when the rows were made again. A disabled
    // toolpath's row says so and shows its picture greyed; a toolpath's name can be edited in its row.
    bool showToolpaths(const std::vector<Toolpath>& toolpaths);
    ToolpathTreeItem* itemOf(const QModelIndex& index) const;
    // The row showToolpaths() made for the toolpath of that id; invalid when none shows it.
    QModelIndex indexOfToolpath(int id) const;
    // The id of the toolpath the row shows; -1 for none.
    int toolpathAt(const QModelIndex& index) const;

signals:
    // A name typed into the row of the toolpath of that id. The rows stay as they are: they show the drawing's
    // toolpaths, and change when those do.
    void renameAsked(int id, const QString& name);

private:
    // What the row shows, when showToolpaths() made it.
    const Toolpath* shownAt(const QModelIndex& index) const;

    QMap<QString, ToolpathTreeItem*> items;
    // What showToolpaths last showed, and the toolpath of each of its rows.
    std::vector<Toolpath> shown;
    QMap<ToolpathTreeItem*, Toolpath> toolpathOfRow;
    std::unique_ptr<ToolpathTreeItem> root;
};
