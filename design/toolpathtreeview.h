// The CNC palette's toolpath tree: the styled tree view with a seven-entry context menu on items.
#pragma once

#include <memory>

#include "flutreeview.h"

class QAction;
class ToolpathTreeViewPrivate;

class ToolpathTreeView : public FluTreeView {
    Q_OBJECT
public:
    // The menu's entries, in its order.
    enum Entry { BringToFront, SendToBack, Edit, Delete, Disable, Copy, Rename, EntryCount };

    // Names are edited only when Rename asks for it (edit()), never on a click.
    explicit ToolpathTreeView(QWidget* parent = nullptr);
    ~ToolpathTreeView() override;

    // The menu's entries in order: "Bring to front", "Send to back", "Edit", "Delete", "Disable", "Copy",
    // "Rename". "Disable" carries a check mark while the item's toolpath is disabled (the model's EnabledRole
    // false): chosen then, it enables it again.
    QList<QAction*> getMenuActions() const;
    // Whether a right-click at pos (viewport coordinates) opens the menu: only over an item.
    bool hasMenuAt(const QPoint& pos) const;
    // Readies the menu for the item at index (the check on "Disable"); the menu opens on the item it was readied
    // for, and its entries name that one.
    void readyMenuFor(const QModelIndex& index);

signals:
    // An entry of the menu was chosen for the item it opened on.
    void entryChosen(int entry, const QModelIndex& index);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    friend class ToolpathTreeViewPrivate;
    std::unique_ptr<ToolpathTreeViewPrivate> d;
};
