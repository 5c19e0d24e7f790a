// One node of the CNC palette's toolpath tree: a title, a random key, a checked flag and owned children.
#pragma once

#include <QList>
#include <QObject>
#include <QString>

class ToolpathTreeItem : public QObject {
    Q_OBJECT
    Q_PROPERTY(QList<ToolpathTreeItem*> pChildrenItems MEMBER children NOTIFY pChildrenItemsChanged)
    Q_PROPERTY(bool pIsChecked MEMBER checked NOTIFY pIsCheckedChanged)
public:
    // parent (null for the root) is both the parent item and the QObject parent.
    ToolpathTreeItem(const QString& title, ToolpathTreeItem* parent);
    ~ToolpathTreeItem() override;

    QString getItemKey() const { return key; }
    QString getItemTitle() const { return title; }
    ToolpathTreeItem* getParentItem() const { return parentItem; }
    const QList<ToolpathTreeItem*>& getChildItems() const { return children; }
    bool getIsChecked() const { return checked; }
    void setIsChecked(bool on);

    // Takes item, already made with this item as parent.
    void appendChildItem(ToolpathTreeItem* item);
    bool getIsHasChild() const { return !children.isEmpty(); }
    // Place among the parent's children; 0 without parent, -1 when the parent does not list it.
    int getRow() const;
    // Sets every descendant's flag (not this item's own).
    void setChildChecked(bool on);
    // Qt::CheckState values of the children: 2 all (or none to check), 1 some, 0 none.
    int getChildCheckState() const;

signals:
    void pChildrenItemsChanged();
    void pIsCheckedChanged();

private:
    QList<ToolpathTreeItem*> children;
    bool checked = false;
    ToolpathTreeItem* parentItem = nullptr;
    QString key;
    QString title;
};
