// Children and item lists of the material popup.
#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include "fluthemetype.h"

// Plain holder for the popup's widgets, item lists and current index; construction stores only the
// back pointer. Icons and texts are separate lists, and nothing here keeps them equally long or
// the index within them.
class FluMaterialPopup;
class QListWidget;
class QVBoxLayout;
class QWidget;

class FluMaterialPopupPrivate : public QObject {
    Q_OBJECT
public:
    explicit FluMaterialPopupPrivate(FluMaterialPopup* q) : q_ptr(q) {}

    FluMaterialPopup* q_ptr = nullptr;
    QVBoxLayout* outerLayout = nullptr;
    QWidget* body = nullptr;
    QVBoxLayout* bodyLayout = nullptr;
    QListWidget* listWidget = nullptr;
    QList<QString> itemIcons;
    QList<QString> itemTexts;
    int itemIconSize = 40;
    int index = 0;
    FluThemeType::ThemeMode themeMode = FluThemeType::Light;
};
