// The toolpath tree view and its context menu.
#include "toolpathtreeview.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <array>

#include "flulocale.h"
#include "flumenu.h"
#include "toolpathtreeviewmodel.h"
#include "toolpathtreeviewprivate.h"

namespace {
// Gives the toolpath tree a context menu and reports the chosen entry as a signal instead of
// acting on it. A right-click over an item stores that item, sets the check on Disable and opens
// the menu; the entry picked is emitted with the stored item. A text's position here is also the
// index of its action and the Entry value emitted, so array and enum must keep the same order.
constexpr std::array<const char*, 7> kToolpathMenuTexts{
    QT_TRANSLATE_NOOP("ToolpathTreeView", "Bring to front"), QT_TRANSLATE_NOOP("ToolpathTreeView", "Send to back"),
    QT_TRANSLATE_NOOP("ToolpathTreeView", "Edit"),           QT_TRANSLATE_NOOP("ToolpathTreeView", "Delete"),
    QT_TRANSLATE_NOOP("ToolpathTreeView", "Disable"),        QT_TRANSLATE_NOOP("ToolpathTreeView", "Copy"),
    QT_TRANSLATE_NOOP("ToolpathTreeView", "Rename")};
}

void ToolpathTreeViewPrivate::setupUi(ToolpathTreeView* view)
{
    menu = new FluMenu(view);
    for (size_t i = 0; i < kToolpathMenuTexts.size(); ++i) {
        auto* action = new QAction(view);
        actions.append(action);
        menu->addAction(action);
        QObject::connect(action, &QAction::triggered, view, [view, i, this] {
            // The item may have gone while the menu was open: nothing then.
            if (menuItem.isValid())
                emit view->entryChosen(static_cast<int>(i), menuItem);
        });
    }
    // Checked, the toolpath is disabled: choosing the entry again enables it.
    actions[ToolpathTreeView::Disable]->setCheckable(true);
    retranslateUi();
}

void ToolpathTreeViewPrivate::retranslateUi()
{
    for (int i = 0; i < actions.size(); ++i)
        actions[i]->setText(
            QCoreApplication::translate("ToolpathTreeView", kToolpathMenuTexts[static_cast<size_t>(i)]));
}

ToolpathTreeView::ToolpathTreeView(QWidget* parent)
    : FluTreeView(parent), d(std::make_unique<ToolpathTreeViewPrivate>(this))
{
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    d->setupUi(this);
    connect(FluLocale::getInstance(), &FluLocale::localeModeChanged, this, [this] { d->retranslateUi(); });
}

ToolpathTreeView::~ToolpathTreeView() = default;

QList<QAction*> ToolpathTreeView::getMenuActions() const { return d->actions; }

bool ToolpathTreeView::hasMenuAt(const QPoint& pos) const
{
    const QModelIndex index = indexAt(pos);
    return index.isValid() && index.row() >= 0 && index.column() >= 0 && model() != nullptr;
}

void ToolpathTreeView::readyMenuFor(const QModelIndex& index)
{
    // Stored as a persistent index, so it follows the item when rows move and turns invalid when
    // the item is removed.
    d->menuItem = index;
    // A model without this role returns an invalid value, which leaves the entry unchecked: only a
    // valid false sets the check.
    const QVariant enabled = index.data(ToolpathTreeViewModel::EnabledRole);
    d->actions[Disable]->setChecked(enabled.isValid() && !enabled.toBool());
}

void ToolpathTreeView::contextMenuEvent(QContextMenuEvent* event)
{
    if (!hasMenuAt(event->pos()))
        return;
    // Has to come before exec, which returns only once the menu has closed: the choice is emitted
    // with the item stored here.
    readyMenuFor(indexAt(event->pos()));
    d->menu->exec(event->globalPos());
}
