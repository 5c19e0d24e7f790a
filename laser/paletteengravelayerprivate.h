// Children of the engrave-layer palette.
#pragma once

#include <QObject>

#include "flulocaletype.h"
#include "fluthemetype.h"

class EngraveLayerHeader;
class FluToolButton;
class LayerRowCommands;
class PaletteEngraveLayer;
class QListWidget;
class QWidget;

class PaletteEngraveLayerPrivate : public QObject {
    Q_OBJECT
public:
    explicit PaletteEngraveLayerPrivate(PaletteEngraveLayer* palette) : q_ptr(palette) {}

    void setupUi(QWidget* palette);
    // The palette's texts live in its rows and header, which translate themselves.
    void retranslateUi(QWidget*) {}
    void applyStyleSheet(QWidget* palette);
    void createConnections();

    PaletteEngraveLayer* q_ptr;
    FluThemeType::ThemeMode themeMode = FluThemeType::Light;
    FluLocaleType::LocaleMode localeMode = FluLocaleType::zh_CN;

    QWidget* body = nullptr;
    EngraveLayerHeader* header = nullptr;
    QListWidget* listWidget = nullptr;
    QWidget* control = nullptr;
    FluToolButton* buttonUp = nullptr;
    FluToolButton* buttonDown = nullptr;
    FluToolButton* buttonDelete = nullptr;
    // Which row Up, Down and Delete act on, and the commands themselves.
    LayerRowCommands* rowCommands = nullptr;
};
