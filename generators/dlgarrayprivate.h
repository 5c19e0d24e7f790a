// Children of the rectangular array dialog.
#pragma once

#include <QObject>

#include "flulocaletype.h"
#include "fluthemetype.h"

// Carries the widgets, the theme and locale modes and the facade reference behind one rectangular
// array dialog, with a matching set of heading, labels and fields for X and for Y. The dialog owns
// this object, and q_ptr merely points back. The pointers are null until setupUi has run, which
// must therefore precede the text, style and connection steps.
class DlgArray;
class FluDoubleSpinBox;
class FluPushButton;
class FluText;
class QC_ApplicationWindow;
class QWidget;

class DlgArrayPrivate : public QObject {
    Q_OBJECT
public:
    DlgArrayPrivate(DlgArray* dialog, QC_ApplicationWindow& facade) : q_ptr(dialog), facade(facade) {}

    void setupUi(QWidget* dialog);
    void retranslateUi(QWidget* dialog);
    void applyStyleSheet(QWidget* dialog);
    void createConnections();

    DlgArray* q_ptr;
    QC_ApplicationWindow& facade;
    FluThemeType::ThemeMode themeMode = FluThemeType::Light;
    FluLocaleType::LocaleMode localeMode = FluLocaleType::zh_CN;

    QWidget* body = nullptr;
    FluText* headingX = nullptr;
    FluText* labelCountX = nullptr;
    FluText* labelGapX = nullptr;
    FluText* headingY = nullptr;
    FluText* labelCountY = nullptr;
    FluText* labelGapY = nullptr;
    FluDoubleSpinBox* countX = nullptr;
    FluDoubleSpinBox* gapX = nullptr;
    FluDoubleSpinBox* countY = nullptr;
    FluDoubleSpinBox* gapY = nullptr;
    FluPushButton* buttonCancel = nullptr;
    FluPushButton* buttonConfirm = nullptr;
};
