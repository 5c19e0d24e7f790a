// Children of the text panel, the size validator and the theme and language it last applied.
#pragma once

#include <QObject>

#include "flulocaletype.h"
#include "fluthemetype.h"

// Holds the form's widgets as plain pointers for TextWidget, which owns this object through a
// unique_ptr. setupUi creates them and must run before the other three methods can be called from
// outside; Qt's parent tree, with the panel at its root, deletes them.
class FluComboBox;
class FluFontComboBox;
class FluHBoxLayout;
class FluLineEdit;
class FluPlainTextEdit;
class FluPushButton;
class FluText;
class FluVBoxLayout;
class QDoubleValidator;
class QWidget;
class TextWidget;

class TextWidgetPrivate : public QObject {
    Q_OBJECT
public:
    explicit TextWidgetPrivate(TextWidget* q) : q_ptr(q) {}

    void setupUi(QWidget* panel);
    void retranslateUi(QWidget* panel);
    void applyStyleSheet(QWidget* panel);
    void createConnections();

    TextWidget* q_ptr = nullptr;
    FluVBoxLayout* panelLayout = nullptr;
    QWidget* head = nullptr;
    FluVBoxLayout* headLayout = nullptr;
    FluText* textTitle = nullptr;
    QWidget* body = nullptr;
    FluVBoxLayout* bodyLayout = nullptr;
    FluText* textContent = nullptr;
    FluPlainTextEdit* editContent = nullptr;
    FluText* textFont = nullptr;
    FluFontComboBox* comboFont = nullptr;
    FluText* textStyle = nullptr;
    FluComboBox* comboStyle = nullptr;
    FluText* textSize = nullptr;
    FluLineEdit* editSize = nullptr;
    FluHBoxLayout* buttonLayout = nullptr;
    FluPushButton* buttonAdd = nullptr;
    // Owned by the panel, not by editSize, which only uses it.
    QDoubleValidator* sizeValidator = nullptr;
    // Picks the colours in applyStyleSheet, so it has to be set before that call.
    FluThemeType::ThemeMode themeMode = FluThemeType::Light;
    FluLocaleType::LocaleMode localeMode = FluLocaleType::en_US;
};
