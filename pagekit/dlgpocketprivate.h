// Children of the pocket toolpath dialog and the theme and language it last applied.
#pragma once

#include <QObject>

#include "flulocaletype.h"
#include "fluthemetype.h"
#include "toolpathform.h"

class ClampedSpinBox;
class DlgPocket;
class FluHBoxLayout;
class FluText;
class FluToolButton;
class FluVBoxLayout;
class QWidget;

// The widget pointers are null until setupUi() has run, so the other methods must not be called
// before it.
class DlgPocketPrivate : public QObject {
    Q_OBJECT
public:
    explicit DlgPocketPrivate(DlgPocket* q) : q_ptr(q) {}

    void setupUi(QWidget* dialog);
    void retranslateUi(QWidget* dialog);
    void applyStyleSheet(QWidget* dialog);

    DlgPocket* q_ptr = nullptr;
    QWidget* body = nullptr;
    FluVBoxLayout* bodyLayout = nullptr;
    // Holds the parts shared with other toolpath forms; its editedToolpath tells whether the
    // dialog makes a toolpath or changes one.
    ToolpathForm form;
    FluHBoxLayout* patternRow = nullptr;
    FluToolButton* buttonPathFill = nullptr;
    FluToolButton* buttonPathOffsetFill = nullptr;
    FluHBoxLayout* scanRow = nullptr;
    FluText* textScanAngle = nullptr;
    ClampedSpinBox* spinScanAngle = nullptr;
    FluText* unitScanAngle = nullptr;
    // Read by applyStyleSheet(), so it must be current before setupUi(), which ends by applying
    // the styles.
    FluThemeType::ThemeMode themeMode = FluThemeType::Light;
    FluLocaleType::LocaleMode localeMode = FluLocaleType::en_US;
};
