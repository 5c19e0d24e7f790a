// The alert the user faces now: the modal one, or else one that opened on its own and stands beside the window.
#pragma once

#include <QApplication>
#include <QCoreApplication>
#include <QStringList>
#include <QWidget>

#include "dlgalertdialog.h"
#include "flutext.h"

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

// The notice the user faces now, read (its title and message) and confirmed as a person does, pictured first where a
// picture is named; empty when none stands.
inline QStringList confirmOpenNotice(const QString& picture = QString())
{
    DlgAlertDialog* notice = openAlert();
    if (!notice || !notice->isNotice() || !notice->isVisible())
        return {};
    if (!picture.isEmpty())
        notice->grab().save(picture);
    // The frame's title bar has texts of its own: only the body's count, in this order: icon, title, message.
    const QList<FluText*> texts = notice->findChild<QWidget*>(QStringLiteral("Body"))->findChildren<FluText*>();
    const QStringList said{texts.value(1)->text(), texts.value(2)->text()};
    notice->accept();
    QCoreApplication::processEvents();
    return said;
}
