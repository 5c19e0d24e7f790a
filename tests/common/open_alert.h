// The alert the user faces now: the modal one, or else one that opened on its own and stands beside the window.
#pragma once

#include <QApplication>
#include <QWidget>

#include "dlgalertdialog.h"

inline DlgAlertDialog* openAlert()
{
    if (auto* modal = qobject_cast<DlgAlertDialog*>(QApplication::activeModalWidget()))
        return modal;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* standing = qobject_cast<DlgAlertDialog*>(window);
        if (standing && standing->isStanding())
            return standing;
    }
    return nullptr;
}
