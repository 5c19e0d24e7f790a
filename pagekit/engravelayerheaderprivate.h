// Children of the engrave-layer header and the theme and language it last applied.
#pragma once

#include <QObject>

#include "flulocaletype.h"
#include "fluthemetype.h"

// Keeps the header's labels and layout apart from its public class: setupUi makes them once and
// ends by calling retranslateUi and applyStyleSheet, which can run again later but not before it.
class EngraveLayerHeader;
class QHBoxLayout;
class QLabel;
class QWidget;

class EngraveLayerHeaderPrivate : public QObject {
    Q_OBJECT
public:
    explicit EngraveLayerHeaderPrivate(EngraveLayerHeader* q) : q_ptr(q) {}

    void setupUi(QWidget* header);
    void retranslateUi(QWidget* header);
    void applyStyleSheet(QWidget* header);

    // A back pointer, not a QObject parent; the header owns this object through its unique_ptr.
    EngraveLayerHeader* q_ptr = nullptr;
    QHBoxLayout* layout = nullptr;
    QLabel* labelName = nullptr;
    QLabel* labelMode = nullptr;
    QLabel* labelSpeed = nullptr;
    QLabel* labelPower = nullptr;
    QLabel* labelOutput = nullptr;
    FluThemeType::ThemeMode themeMode = FluThemeType::Light;
    FluLocaleType::LocaleMode localeMode = FluLocaleType::en_US;
};
