// Children of the circular array dialog.
#pragma once

#include <QObject>

#include "flulocaletype.h"
#include "fluthemetype.h"

class DlgArrayCircular;
class FluDoubleSpinBox;
class FluPushButton;
class FluText;
class QC_ApplicationWindow;
class QWidget;

class DlgArrayCircularPrivate : public QObject {
    Q_OBJECT
public:
    DlgArrayCircularPrivate(DlgArrayCircular* dialog, QC_ApplicationWindow& facade) : q_ptr(dialog), facade(facade) {}

    void setupUi(QWidget* dialog);
    void retranslateUi(QWidget* dialog);
    void applyStyleSheet(QWidget* dialog);
    void createConnections();

    // Writes a field that follows another one without its own handler running; the field clamps the value into
    // its range, and a value that is not a number leaves the field as it was.
    static void follow(FluDoubleSpinBox* field, double value);

    DlgArrayCircular* q_ptr;
    QC_ApplicationWindow& facade;
    FluThemeType::ThemeMode themeMode = FluThemeType::Light;
    FluLocaleType::LocaleMode localeMode = FluLocaleType::zh_CN;

    QWidget* body = nullptr;
    FluText* labelStart = nullptr;
    FluText* labelEnd = nullptr;
    FluText* labelStep = nullptr;
    FluText* labelCopies = nullptr;
    FluText* labelCenterX = nullptr;
    FluText* labelCenterY = nullptr;
    FluDoubleSpinBox* start = nullptr;
    FluDoubleSpinBox* end = nullptr;
    FluDoubleSpinBox* step = nullptr;
    FluDoubleSpinBox* copies = nullptr;
    FluDoubleSpinBox* centerX = nullptr;
    FluDoubleSpinBox* centerY = nullptr;
    FluPushButton* buttonCancel = nullptr;
    FluPushButton* buttonConfirm = nullptr;
};
