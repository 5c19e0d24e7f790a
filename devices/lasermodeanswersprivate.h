// Children of the laser-mode answers and the theme and language they last applied.
#pragma once

#include <QObject>

#include "flulocaletype.h"
#include "fluthemetype.h"
#include "laserdevicesettings.h"

// Holds the two kept answers beside the labels that show them, so that the text can be rebuilt at
// any time without the caller giving the answers again.
class FluPushButton;
class FluText;
class LaserModeAnswers;
class QWidget;

class LaserModeAnswersPrivate : public QObject {
    Q_OBJECT
public:
    // q is not passed to QObject as a parent: the widget's unique_ptr alone owns this object.
    explicit LaserModeAnswersPrivate(LaserModeAnswers* q) : q_ptr(q) {}

    void setupUi();
    void retranslateUi(QWidget* answers);
    void applyStyleSheet(QWidget* answers);

    LaserModeAnswers* q_ptr = nullptr;
    // Null until setupUi, which must run before the other two methods; the widget owns them as its
    // children.
    FluText* caption = nullptr;
    FluText* laserCaption = nullptr;
    FluText* laserAnswer = nullptr;
    FluText* millingCaption = nullptr;
    FluText* millingAnswer = nullptr;
    FluPushButton* askAgain = nullptr;
    LaserDeviceSettings::LaserModeChoice laserWork = LaserDeviceSettings::LaserModeChoice::Ask;
    LaserDeviceSettings::LaserModeOffChoice milling = LaserDeviceSettings::LaserModeOffChoice::Ask;
    FluThemeType::ThemeMode themeMode = FluThemeType::Light;
    FluLocaleType::LocaleMode localeMode = FluLocaleType::en_US;
};
