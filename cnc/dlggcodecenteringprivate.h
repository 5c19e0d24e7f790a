// Children of the centering dialog and the theme and language it last applied.
#pragma once

#include <QObject>

#include "flulocaletype.h"
#include "fluthemetype.h"

// Keeps the centering dialog's widget pointers, theme and language out of its public header, which
// forward-declares this type and owns it through a unique_ptr. The widget pointers start null and
// must not be followed until they have been set.
class DlgGCodeCentering;
class FluPushButton;
class QWidget;

class DlgGCodeCenteringPrivate : public QObject {
    Q_OBJECT
public:
    // q_ptr is a plain back pointer: the dialog owns this object, not the reverse.
    explicit DlgGCodeCenteringPrivate(DlgGCodeCentering* q) : q_ptr(q) {}

    void setupUi(QWidget* dialog);
    void retranslateUi(QWidget* dialog);
    void applyStyleSheet(QWidget* dialog);

    DlgGCodeCentering* q_ptr = nullptr;
    QWidget* body = nullptr;
    FluPushButton* buttonMarkXMinus = nullptr;
    FluPushButton* buttonMarkXPlus = nullptr;
    FluPushButton* buttonMarkYMinus = nullptr;
    FluPushButton* buttonMarkYPlus = nullptr;
    QWidget* previewWidget = nullptr;
    FluPushButton* buttonMoveMidpoint = nullptr;
    FluThemeType::ThemeMode themeMode = FluThemeType::Light;
    FluLocaleType::LocaleMode localeMode = FluLocaleType::en_US;
};
