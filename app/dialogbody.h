// The "Body" widget that fills the alert and the notification edge to edge; their style sheets address it.
#pragma once

#include <QWidget>

#include "fluhboxlayout.h"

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
