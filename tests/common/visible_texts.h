// The texts a person can read on a window: labels, buttons, tabs, picker items, window titles, placeholders, tool
// tips, the entries of the menus the window opens and the headers and cells of its views. Language tests walk a
// window (or a dialog added later) with it and look for words of the other language.
#pragma once

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QTabBar>
#include <QTableView>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QTimer>
#include <QTreeView>
#include <functional>

#include "flucombobox.h"

struct ShownText {
    QString text;
    // The widget's class and object name, to find the text's place in a failure message.
    QString where;
};

namespace visible_texts_detail {
inline QString placeOf(const QObject* object)
{
    QString place = QString::fromLatin1(object->metaObject()->className());
    if (!object->objectName().isEmpty())
        place += QLatin1Char('#') + object->objectName();
    for (const QObject* up = object->parent(); up; up = up->parent()) {
        if (up->isWidgetType() && static_cast<const QWidget*>(up)->isWindow()) {
            place += QStringLiteral(" in ") + QString::fromLatin1(up->metaObject()->className());
            break;
        }
    }
    return place;
}

inline QString plain(const QString& text)
{
    return Qt::mightBeRichText(text) ? QTextDocumentFragment::fromHtml(text).toPlainText() : text;
}

inline void addMenu(const QMenu* menu, QList<ShownText>& texts)
{
    for (const QAction* action : menu->actions()) {
        if (action->isSeparator() || !action->isVisible())
            continue;
        texts.push_back({action->text(), placeOf(menu)});
        if (const QMenu* sub = action->menu())
            addMenu(sub, texts);
    }
}

// Every row of a model (and its children, for trees), limited so that a long G-code table stays quick.
inline void addModel(const QAbstractItemModel* model, const QModelIndex& parent, const QString& place,
                     QList<ShownText>& texts, int& budget)
{
    for (int row = 0; row < model->rowCount(parent) && budget > 0; ++row) {
        for (int column = 0; column < model->columnCount(parent); ++column, --budget) {
            const QModelIndex index = model->index(row, column, parent);
            texts.push_back({model->data(index, Qt::DisplayRole).toString(), place});
            texts.push_back({model->data(index, Qt::ToolTipRole).toString(), place});
            if (column == 0 && model->hasChildren(index))
                addModel(model, index, place, texts, budget);
        }
    }
}

inline void addView(const QAbstractItemView* view, QList<ShownText>& texts)
{
    const QAbstractItemModel* model = view->model();
    if (!model)
        return;
    const QString place = placeOf(view);
    const QHeaderView* horizontal = nullptr;
    const QHeaderView* vertical = nullptr;
    if (auto* table = qobject_cast<const QTableView*>(view)) {
        horizontal = table->horizontalHeader();
        vertical = table->verticalHeader();
    } else if (auto* tree = qobject_cast<const QTreeView*>(view)) {
        horizontal = tree->header();
    }
    if (horizontal && !horizontal->isHidden()) {
        for (int column = 0; column < model->columnCount(); ++column)
            texts.push_back({model->headerData(column, Qt::Horizontal).toString(), place});
    }
    if (vertical && !vertical->isHidden()) {
        for (int row = 0; row < std::min(model->rowCount(), 50); ++row)
            texts.push_back({model->headerData(row, Qt::Vertical).toString(), place});
    }
    int budget = 2000;
    addModel(model, view->rootIndex(), place, texts, budget);
}

inline void addWidget(const QWidget* widget, QList<ShownText>& texts)
{
    const QString place = placeOf(widget);
    auto add = [&](const QString& text) { texts.push_back({plain(text), place}); };
    if (widget->isWindow())
        add(widget->windowTitle());
    add(widget->toolTip());
    if (auto* label = qobject_cast<const QLabel*>(widget))
        add(label->text());
    if (auto* button = qobject_cast<const QAbstractButton*>(widget))
        add(button->text());
    if (auto* box = qobject_cast<const QGroupBox*>(widget))
        add(box->title());
    if (auto* edit = qobject_cast<const QLineEdit*>(widget))
        add(edit->placeholderText());
    if (auto* edit = qobject_cast<const QTextEdit*>(widget))
        add(edit->placeholderText());
    if (auto* edit = qobject_cast<const QPlainTextEdit*>(widget))
        add(edit->placeholderText());
    if (auto* tabs = qobject_cast<const QTabBar*>(widget)) {
        for (int tab = 0; tab < tabs->count(); ++tab) {
            add(tabs->tabText(tab));
            add(tabs->tabToolTip(tab));
        }
    }
    if (auto* combo = qobject_cast<const QComboBox*>(widget)) {
        for (int item = 0; item < combo->count(); ++item)
            add(combo->itemText(item));
    }
    if (auto* combo = qobject_cast<const FluComboBox*>(widget)) {
        for (const QString& item : combo->getItemTexts())
            add(item);
    }
    if (auto* view = qobject_cast<const QAbstractItemView*>(widget))
        addView(view, texts);
}
} // namespace visible_texts_detail

// The texts of root and of its shown descendants, and the entries of every menu they own (a menu is read
// whether or not it is open: it is what the window opens on a click). Empty texts are left out.
inline QList<ShownText> visibleTexts(const QWidget* root)
{
    using namespace visible_texts_detail;
    QList<ShownText> texts;
    QList<const QWidget*> widgets{root};
    for (const QWidget* child : root->findChildren<QWidget*>())
        widgets.push_back(child);
    for (const QWidget* widget : widgets) {
        if (auto* menu = qobject_cast<const QMenu*>(widget)) {
            addMenu(menu, texts);
            continue;
        }
        if (widget != root && !widget->isVisibleTo(root))
            continue;
        addWidget(widget, texts);
        for (const QAction* action : widget->actions()) {
            if (const QMenu* menu = action->menu())
                addMenu(menu, texts);
        }
    }
    texts.removeIf([](const ShownText& shown) { return shown.text.trimmed().isEmpty(); });
    return texts;
}

// Chinese characters (the unified ideographs and the full-width punctuation around them).
inline bool hasCjk(const QString& text)
{
    static const QRegularExpression cjk(QStringLiteral("[\\x{3000}-\\x{303f}\\x{4e00}-\\x{9fff}\\x{ff00}-\\x{ffef}]"));
    return cjk.match(text).hasMatch();
}

// An English word: two Latin letters in a row (a unit letter or an axis name alone is no word).
inline bool hasEnglishWord(const QString& text)
{
    static const QRegularExpression word(QStringLiteral("[A-Za-z]{2,}"));
    return word.match(text).hasMatch();
}

// Calls visit with the next modal window that opens (a dialog run with exec()), then closes it; call before the
// command that opens it. The watch ends after the visit; delete it to end it earlier.
inline QPointer<QTimer> onNextModal(std::function<void(QWidget*)> visit)
{
    auto* poll = new QTimer(qApp);
    poll->setInterval(20);
    QObject::connect(poll, &QTimer::timeout, [poll, visit = std::move(visit)] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        poll->stop();
        poll->deleteLater();
        visit(modal);
        modal->close();
    });
    poll->start();
    return poll;
}
