// Children, item texts and settings of a picker's popup.
#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include "flupickerpopup.h"
#include "fluthemetype.h"

class QListWidget;
class QVBoxLayout;
class QWidget;

class FluPickerPopupPrivate : public QObject {
    Q_OBJECT
public:
    explicit FluPickerPopupPrivate(FluPickerPopup* q) : q_ptr(q) {}

    FluPickerPopup* q_ptr = nullptr;
    QVBoxLayout* outerLayout = nullptr;
    // Null in popups whose list sits directly in the window.
    QWidget* body = nullptr;
    QVBoxLayout* bodyLayout = nullptr;
    QListWidget* listWidget = nullptr;
    FluPickerPopup::Look look{};
    QList<QString> itemTexts;
    int itemIconSize = 0;
    int index = 0;
    FluThemeType::ThemeMode themeMode = FluThemeType::Light;
};
