// Children and item lists of a combo box's popup.
#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include "fluicontype.h"
#include "fluthemetype.h"

// Bundles a popup's layout and list widget with separate lists of icons and texts; the lists start
// empty and the widget pointers null until something fills them.
class FluPopup;
class QListWidget;
class QVBoxLayout;

class FluPopupPrivate : public QObject {
    Q_OBJECT
public:
    explicit FluPopupPrivate(FluPopup* q) : q_ptr(q) {}

    FluPopup* q_ptr = nullptr;
    QVBoxLayout* layout = nullptr;
    QListWidget* listWidget = nullptr;
    QList<FluIconType::IconName> itemIcons;
    QList<QString> itemTexts;
    FluThemeType::ThemeMode themeMode = FluThemeType::Light;
};
