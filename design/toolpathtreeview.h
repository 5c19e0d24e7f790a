// The CNC palette's toolpath tree: the styled tree view with a seven-entry context menu on items.
#pragma once

#include <memory>

#include "flutreeview.h"

class QAction;
class ToolpathTreeViewPrivate;

class ToolpathTreeView : public FluTreeView {
    Q_OBJECT
public:
    explicit ToolpathTreeView(QWidget* parent = nullptr);
    ~ToolpathTreeView() override;

    // The menu's entries in order: "Bring to front", "Send to back", "Edit", "Delete", "Disable", "Copy",
    // "Rename".
    QList<QAction*> getMenuActions() const;
    // Whether a right-click at pos (viewport coordinates) opens the menu: only over an item.
    bool hasMenuAt(const QPoint& pos) const;

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    friend class ToolpathTreeViewPrivate;
    std::unique_ptr<ToolpathTreeViewPrivate> d;
};
