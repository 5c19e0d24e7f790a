// A toolpath tree node and the check state it passes down and reads up.
#include "toolpathtreeitem.h"

#include <QUuid>

ToolpathTreeItem::ToolpathTreeItem(const QString& itemTitle, ToolpathTreeItem* parent)
    : QObject(parent), parentItem(parent), key(QUuid::createUuid().toString(QUuid::Id128)), title(itemTitle)
{}

// The children are QObject children too: they go with this item.
ToolpathTreeItem::~ToolpathTreeItem() = default;

void ToolpathTreeItem::setIsChecked(bool on)
{
    if (checked == on)
        return;
    checked = on;
    emit pIsCheckedChanged();
}

void ToolpathTreeItem::appendChildItem(ToolpathTreeItem* item) { children.append(item); }

int ToolpathTreeItem::getRow() const
{
    if (parentItem == nullptr)
        return 0;
    return static_cast<int>(parentItem->children.indexOf(const_cast<ToolpathTreeItem*>(this)));
}

void ToolpathTreeItem::setChildChecked(bool on)
{
    for (ToolpathTreeItem* child : children) {
        // Checking goes down from the top; clearing clears the deepest items first.
        if (on) {
            child->setIsChecked(true);
            child->setChildChecked(true);
        } else {
            child->setChildChecked(false);
            child->setIsChecked(false);
        }
    }
}

int ToolpathTreeItem::getChildCheckState() const
{
    if (children.isEmpty())
        return Qt::Checked;
    bool all = true;
    bool any = false;
    for (const ToolpathTreeItem* child : children) {
        const int below = child->getChildCheckState();
        if (below == Qt::PartiallyChecked)
            return Qt::PartiallyChecked;
        any = any || child->checked;
        all = all && child->checked && below == Qt::Checked;
    }
    return all ? Qt::Checked : any ? Qt::PartiallyChecked : Qt::Unchecked;
}
