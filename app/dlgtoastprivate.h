// Children of the toast and its current theme mode.
#pragma once

#include <QObject>

#include "fluthemetype.h"

// Keeps the toast's widgets, null until setupUi(), and the theme mode, which must be set before
// applyStyleSheet() picks dark or light colours.
class DlgToast;
class QLabel;
class QWidget;

class DlgToastPrivate : public QObject {
    Q_OBJECT
public:
    explicit DlgToastPrivate(DlgToast* q) : q_ptr(q) {}

    void setupUi();
    void applyStyleSheet();

    DlgToast* q_ptr = nullptr;
    QWidget* body = nullptr;
    QLabel* iconLabel = nullptr;
    QLabel* textLabel = nullptr;
    FluThemeType::ThemeMode themeMode = FluThemeType::Light;
};
