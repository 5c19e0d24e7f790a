// Children of the rounded box form.
#pragma once

#include <QObject>

#include "flulocaletype.h"
#include "fluthemetype.h"

// Carries the widgets, the theme and locale modes and the facade reference behind one rounded box
// form. The box sizes live in the shared CreationBoxFields, while the four label and field pairs
// here are this form's own. The pointers stay null until setupUi has run, so the text, style and
// connection steps must come after it.
class CreationBoxFields;
class CreationRoundBox;
class FluDoubleSpinBox;
class FluText;
class QC_ApplicationWindow;
class QWidget;

class CreationRoundBoxPrivate : public QObject {
    Q_OBJECT
public:
    CreationRoundBoxPrivate(CreationRoundBox* form, QC_ApplicationWindow& facade) : q_ptr(form), facade(facade) {}

    void setupUi(QWidget* form);
    void retranslateUi(QWidget* form);
    void applyStyleSheet(QWidget* form);
    void createConnections();

    CreationRoundBox* q_ptr;
    QC_ApplicationWindow& facade;
    FluThemeType::ThemeMode themeMode = FluThemeType::Light;
    FluLocaleType::LocaleMode localeMode = FluLocaleType::zh_CN;

    QWidget* body = nullptr;
    FluText* heading = nullptr;
    CreationBoxFields* fields = nullptr;
    FluText* labelRadius = nullptr;
    FluText* labelHorizontal = nullptr;
    FluText* labelVertical = nullptr;
    FluText* labelCount = nullptr;
    FluDoubleSpinBox* radius = nullptr;
    FluDoubleSpinBox* horizontalSeparation = nullptr;
    FluDoubleSpinBox* verticalSeparation = nullptr;
    FluDoubleSpinBox* verticalCount = nullptr;
};
