// Children, font map and state of the font combo box.
#pragma once

#include <QMap>
#include <QObject>
#include <QString>

#include "flubuttonstate.h"
#include "flucomboframe.h"
#include "fluthemetype.h"

class FluFontComboBox;
class FluFontPopup;

class FluFontComboBoxPrivate : public QObject {
    Q_OBJECT
public:
    explicit FluFontComboBoxPrivate(FluFontComboBox* q) : q_ptr(q) {}

    FluFontComboBox* q_ptr = nullptr;
    // Layout, glyph label, text label and arrow.
    FluComboFrame frame;
    FluFontPopup* popup = nullptr;
    // Font name to absolute file path, in name order.
    QMap<QString, QString> fontMap;
    // The width the longest name needs in the popup.
    int namesWidth = 0;
    int index = 0;
    int popupFixedWidth = 98;
    QString currentPath;
    FluThemeType::ThemeMode themeMode = FluThemeType::Light;
    FluButtonState state;
};
