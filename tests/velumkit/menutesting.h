// Drives a widget's context menu in a test: opens it, reads its entries, and chooses one or closes it.
#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>
#include <ostream>

namespace MenuTesting {
struct MenuEntry {
    QString text;
    bool enabled;
    bool operator==(const MenuEntry& other) const { return text == other.text && enabled == other.enabled; }
};

inline void PrintTo(const MenuEntry& entry, std::ostream* out)
{
    *out << entry.text.toStdString() << (entry.enabled ? " (on)" : " (off)");
}

// Sends the widget a context-menu event at local point at, from the mouse or the keyboard; once the menu runs,
// reads its entries (separators as "-") and where it opened, then chooses the entry whose text is choose, or closes
// the menu when choose is empty.
inline QList<MenuEntry> runContextMenu(QWidget* widget, QPoint at, const QString& choose,
                                       QContextMenuEvent::Reason reason = QContextMenuEvent::Mouse,
                                       QPoint* openedAt = nullptr)
{
    QList<MenuEntry> entries;
    QTimer::singleShot(0, widget, [&entries, choose, openedAt] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) {
            ADD_FAILURE() << "no menu open";
            return;
        }
        if (openedAt)
            *openedAt = menu->pos();
        QAction* chosen = nullptr;
        for (QAction* action : menu->actions()) {
            entries.append({action->isSeparator() ? QStringLiteral("-") : action->text(), action->isEnabled()});
            if (!choose.isEmpty() && action->text() == choose)
                chosen = action;
        }
        if (!chosen) {
            menu->close();
            return;
        }
        // Return on the active entry chooses it and ends the menu's loop.
        menu->setActiveAction(chosen);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(menu, &enter);
    });
    QContextMenuEvent event(reason, at, widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &event);
    return entries;
}
} // namespace MenuTesting
