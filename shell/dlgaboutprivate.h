// Children of the About dialog and the theme it was last styled for.
#pragma once

#include <QObject>

#include "fluthemetype.h"

// Holds the dialog's widgets and the steps that build, caption and colour them; setupUi must run
// before the other two, which use its widgets.
class DlgAbout;
class FluText;
class FluToolButton;
class QPlainTextEdit;
class QWidget;

class DlgAboutPrivate : public QObject {
    Q_OBJECT
public:
    explicit DlgAboutPrivate(DlgAbout* q) : q_ptr(q) {}

    void setupUi();
    void retranslateUi();
    void applyStyleSheet();

    DlgAbout* q_ptr = nullptr;
    // The pointers are null until setupUi; the widgets belong to their Qt parents, not to this
    // object.
    QWidget* body = nullptr;
    FluText* logo = nullptr;
    FluText* productName = nullptr;
    FluText* version = nullptr;
    FluToolButton* closeButton = nullptr;
    FluText* description = nullptr;
    QPlainTextEdit* changelog = nullptr;
    FluText* footer = nullptr;
    FluThemeType::ThemeMode themeMode = FluThemeType::Light;
};
