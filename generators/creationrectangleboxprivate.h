// Children of the rectangular box form.
#pragma once

#include <QObject>

#include "flulocaletype.h"
#include "fluthemetype.h"

// Carries the child widgets, the theme and locale modes and the facade reference behind one
// rectangular box form. The form owns this object through its unique_ptr, so q_ptr is a plain back
// pointer, and the facade must outlive both.
class CreationBoxFields;
class CreationRectangleBox;
class FluText;
class QC_ApplicationWindow;
class QWidget;

class CreationRectangleBoxPrivate : public QObject {
    Q_OBJECT
public:
    CreationRectangleBoxPrivate(CreationRectangleBox* form, QC_ApplicationWindow& facade) : q_ptr(form), facade(facade)
    {}

    void setupUi(QWidget* form);
    void retranslateUi(QWidget* form);
    void applyStyleSheet(QWidget* form);
    void createConnections();

    CreationRectangleBox* q_ptr;
    QC_ApplicationWindow& facade;
    FluThemeType::ThemeMode themeMode = FluThemeType::Light;
    FluLocaleType::LocaleMode localeMode = FluLocaleType::zh_CN;

    QWidget* body = nullptr;
    FluText* heading = nullptr;
    CreationBoxFields* fields = nullptr;
};
