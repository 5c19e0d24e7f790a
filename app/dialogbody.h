// The "Body" widget that the dialogs' style sheets address: edge to edge in the alert and the notification, a
// shadowed card in the frameless popups.
#pragma once

#include <QGraphicsDropShadowEffect>
#include <QWidget>

#include "fluhboxlayout.h"
#include "fluscale.h"

inline QWidget* addDialogBody(QWidget* dialog)
{
    auto* outer = new FluHBoxLayout(dialog);
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* body = new QWidget(dialog);
    body->setObjectName(QStringLiteral("Body"));
    outer->addWidget(body);
    return body;
}

// A card inset in its frameless popup (About, the user notice) by the reach of the black shadow blurred around it.
inline QWidget* addShadowedDialogBody(QWidget* dialog)
{
    constexpr int shadowReach = 8;
    auto* outer = new FluHBoxLayout(dialog);
    outer->setSpacing(0);
    outer->setContentsMargins(shadowReach, shadowReach, shadowReach, shadowReach);
    auto* body = new QWidget(dialog);
    body->setObjectName(QStringLiteral("Body"));
    body->setAttribute(Qt::WA_StyledBackground);
    auto* shadow = new QGraphicsDropShadowEffect(body);
    shadow->setOffset(0, 0);
    shadow->setColor(Qt::black);
    shadow->setBlurRadius(FluScale::scaled(shadowReach, FluScale::ratio()));
    body->setGraphicsEffect(shadow);
    outer->addWidget(body);
    return body;
}
