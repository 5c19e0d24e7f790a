// Self-styled buttons show their enabled, checked or type change only once their owner re-applies the look: a
// button disabled without it still looks clickable. Finds the shown buttons whose sheet is not the one their
// state gives now.
#pragma once

#include <QList>
#include <QWidget>

#include "flupushbutton.h"
#include "flutoolbutton.h"
#include "visible_texts.h"

namespace stale_looks_detail {
template <typename Button> void checkButton(Button* button, QList<ShownText>& stale)
{
    const QString shown = button->styleSheet();
    if (shown.isEmpty())
        return; // never styled: its owner styles it as a whole later, or it takes the parent's look
    button->applyStyleSheet();
    if (button->styleSheet() != shown) {
        const QString state = button->isEnabled() ? QStringLiteral("enabled") : QStringLiteral("disabled");
        stale.push_back({QStringLiteral("%1 (%2)").arg(button->text(), state), visible_texts_detail::placeOf(button)});
    }
}
} // namespace stale_looks_detail

// Buttons of root shown with a look their state no longer gives (each is re-styled as it is checked).
inline QList<ShownText> staleLooks(QWidget* root)
{
    QList<ShownText> stale;
    for (auto* button : root->findChildren<FluPushButton*>()) {
        if (button->isVisibleTo(root))
            stale_looks_detail::checkButton(button, stale);
    }
    for (auto* button : root->findChildren<FluToolButton*>()) {
        if (button->isVisibleTo(root))
            stale_looks_detail::checkButton(button, stale);
    }
    return stale;
}
