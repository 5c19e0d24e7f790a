// Texts on a body that stays white in both themes keep black letters, also after a theme change: the library's
// texts turn white in the dark theme, which would leave them invisible there.
#pragma once

#include <QList>
#include <QObject>

#include "flutext.h"
#include "flutheme.h"

inline void keepTextsBlack(QObject* context, const QList<FluText*>& texts)
{
    const auto paint = [texts] {
        for (FluText* text : texts)
            text->setStyleSheet(QStringLiteral("color:#000000;"));
    };
    paint();
    // Connected after the texts' own theme hooks, so this runs last.
    QObject::connect(FluTheme::getInstance(), &FluTheme::themeModeChanged, context, paint);
}
