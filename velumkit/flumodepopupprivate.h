// Children and item lists of the mode popup.
#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include "fluicontype.h"
#include "fluthemetype.h"

// Keeps a mode popup's widgets together with its item lists, current position and theme. The icon
// and text lists are separate, so a position has to be checked against the length of each.
class FluModePopup;
class QListWidget;
class QVBoxLayout;
class QWidget;

class FluModePopupPrivate : public QObject {
    Q_OBJECT
public:
    explicit FluModePopupPrivate(FluModePopup* q) : q_ptr(q) {}

    FluModePopup* q_ptr = nullptr;
    QVBoxLayout* outerLayout = nullptr;
    QWidget* body = nullptr;
    QVBoxLayout* bodyLayout = nullptr;
    QListWidget* listWidget = nullptr;
    QList<FluIconType::IconName> itemIcons;
    QList<QString> itemTexts;
    int itemIconSize = 13;
    int index = 0;
    FluThemeType::ThemeMode themeMode = FluThemeType::Light;
};
