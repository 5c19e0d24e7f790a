// Children of the properties panel, its event-bus subscription and the theme and language it last applied.
#pragma once

#include <QObject>
#include <QVariantMap>

#include "flulocaletype.h"
#include "fluthemetype.h"

class FluEvent;
class FluProgressBar;
class FluPushButton;
class PaletteCard;
class PaletteCNC;
class PaletteLaser;
class PropertiesPanel;
class QHBoxLayout;
class QStackedWidget;
class QVBoxLayout;
class QWidget;

class PropertiesPanelPrivate : public QObject {
    Q_OBJECT
public:
    explicit PropertiesPanelPrivate(PropertiesPanel* q) : q_ptr(q) {}

    void setupUi(QWidget* panel);
    void retranslateUi(QWidget* panel);
    void applyStyleSheet(QWidget* panel);

    // "FileLineCountInfo": the bar shows the sent lines of the total; the map is not read.
    Q_INVOKABLE void onDeviceFileInfoEvent(QVariantMap data);

    PropertiesPanel* q_ptr = nullptr;
    QVBoxLayout* layout = nullptr;
    QWidget* body = nullptr;
    QVBoxLayout* bodyLayout = nullptr;
    PaletteCard* card = nullptr;
    QStackedWidget* stack = nullptr;
    PaletteLaser* paletteLaser = nullptr;
    PaletteCNC* paletteCNC = nullptr;
    QHBoxLayout* buttonRow = nullptr;
    FluPushButton* buttonPreview = nullptr;
    FluProgressBar* progress = nullptr;
    FluEvent* fileEvent = nullptr;
    FluThemeType::ThemeMode themeMode = FluThemeType::Light;
    FluLocaleType::LocaleMode localeMode = FluLocaleType::en_US;
};
