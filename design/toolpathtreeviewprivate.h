// The toolpath tree's context menu and its entries.
#pragma once

#include <QList>
#include <QObject>
#include <QPersistentModelIndex>

class FluMenu;
class QAction;
class ToolpathTreeView;

class ToolpathTreeViewPrivate : public QObject {
    Q_OBJECT
public:
    explicit ToolpathTreeViewPrivate(ToolpathTreeView* q) : q_ptr(q) {}

    void setupUi(ToolpathTreeView* view);
    void retranslateUi();

    ToolpathTreeView* q_ptr = nullptr;
    FluMenu* menu = nullptr;
    QList<QAction*> actions;
    // The item the menu was readied for: what a chosen entry acts on.
    QPersistentModelIndex menuItem;
};
