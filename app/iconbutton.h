// The square glyph-only tool button the panels put beside their texts.
#pragma once

#include "fluscale.h"
#include "flutoolbutton.h"

namespace IconButton {
// side and iconSize in logical pixels; styled at once.
inline FluToolButton* make(QWidget* parent, FluIconType::IconName icon, int side, int iconSize,
                           FluToolButtonType::ButtonMode type)
{
    auto* button = new FluToolButton(parent);
    FluScale::setFixedSize(button, side, side);
    button->setIcon(icon);
    button->setIconSize(iconSize);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setButtonType(type);
    button->applyStyleSheet();
    return button;
}
} // namespace IconButton
