// Children of the jog pad and the theme and language it last applied.
#pragma once

#include <QObject>

#include "flulocaletype.h"
#include "fluthemetype.h"

class FluComboBox;
class FluDoubleSpinBox;
class FluText;
class FluToolButton;
class JogWidget;
class QWidget;

class JogWidgetPrivate : public QObject {
    Q_OBJECT
public:
    explicit JogWidgetPrivate(JogWidget* q) : q_ptr(q) {}

    void setupUi(QWidget* pad);
    void retranslateUi(QWidget* pad);
    void applyStyleSheet(QWidget* pad);
    // The step's and the feed's units, in the canvas unit and the feed's time, in the interface language.
    void showUnits();

    JogWidget* q_ptr = nullptr;
    FluToolButton* buttonAMinus = nullptr;
    FluToolButton* buttonYPlus = nullptr;
    FluToolButton* buttonAPlus = nullptr;
    FluToolButton* buttonXMinus = nullptr;
    FluToolButton* buttonStop = nullptr;
    FluToolButton* buttonXPlus = nullptr;
    FluToolButton* buttonZPlus = nullptr;
    FluToolButton* buttonYMinus = nullptr;
    FluToolButton* buttonZMinus = nullptr;
    FluText* textStep = nullptr;
    FluText* textStepUnit = nullptr;
    FluComboBox* comboStep = nullptr;
    FluText* textFeed = nullptr;
    FluText* textFeedUnit = nullptr;
    FluDoubleSpinBox* spinFeed = nullptr;
    FluThemeType::ThemeMode themeMode = FluThemeType::Light;
    FluLocaleType::LocaleMode localeMode = FluLocaleType::en_US;
};
