// Children of the tool-change dialog and the theme and language it last applied.
#pragma once

#include <QObject>

#include "flulocaletype.h"
#include "fluthemetype.h"

// The widget pointers stay null until setupUi creates the children, so retranslateUi and
// applyStyleSheet may run only after it. Both can be repeated, since they change existing widgets
// and create none. The dialog owns this object, and q_ptr merely points back to it.
class DlgChangeTool;
class FluPushButton;
class FluText;
class FluToolButton;
class QWidget;

class DlgChangeToolPrivate : public QObject {
    Q_OBJECT
public:
    explicit DlgChangeToolPrivate(DlgChangeTool* q) : q_ptr(q) {}

    void setupUi(QWidget* dialog);
    void retranslateUi(QWidget* dialog);
    void applyStyleSheet(QWidget* dialog);

    DlgChangeTool* q_ptr = nullptr;
    QWidget* body = nullptr;
    FluText* textQuestion = nullptr;
    FluToolButton* buttonToolCNC = nullptr;
    FluToolButton* buttonToolLaser = nullptr;
    FluPushButton* buttonCancel = nullptr;
    FluPushButton* buttonConfirm = nullptr;
    FluThemeType::ThemeMode themeMode = FluThemeType::Light;
    FluLocaleType::LocaleMode localeMode = FluLocaleType::en_US;
};
