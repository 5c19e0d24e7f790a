// The items of a drop-down picker: a glyph or picture and a text each, by position, and the current position.
#pragma once

#include <QList>
#include <QString>

template <typename Icon> struct FluPickerItems {
    // Independent lists: an item has a glyph or picture only where the icon list has an entry at its position.
    QList<Icon> icons;
    QList<QString> texts;
    int index = 0;

    void add(const Icon& icon, const QString& text)
    {
        icons.append(icon);
        texts.append(text);
    }
    void add(const QString& text) { texts.append(text); }

    // Stores the position and shows its entries, where the lists have them, through the picker's own setters.
    template <typename ShowIcon, typename ShowText> void select(int position, ShowIcon showIcon, ShowText showText)
    {
        index = position;
        if (position < 0)
            return;
        if (position < icons.size())
            showIcon(icons.at(position));
        if (position < texts.size())
            showText(texts.at(position));
    }

    // Hands the lists, the icons' size and the current position to the popup, then has it rebuild and restyle
    // its rows; without icons the popup keeps whatever icons it had.
    template <typename Popup> void fill(Popup* popup, int iconSize) const
    {
        if (!icons.isEmpty()) {
            popup->setItemIcons(icons);
            popup->setItemIconSize(iconSize);
        }
        popup->setItemTexts(texts);
        popup->setIndex(index);
        popup->applyItemData();
        popup->applyStyleSheet();
    }

    // A pick in the popup: as select, but the glyph or picture changes only when the picker had icons at its
    // popup's first opening.
    template <typename ShowIcon, typename ShowText>
    void pick(int position, bool hadIcons, ShowIcon showIcon, ShowText showText)
    {
        if (hadIcons)
            select(position, showIcon, showText);
        else
            select(
                position, [](const Icon&) {}, showText);
    }
};
