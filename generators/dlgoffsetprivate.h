// Children of the offset dialog.
#pragma once

#include <QObject>

#include "flulocaletype.h"
#include "fluthemetype.h"

// Holds the offset dialog's widget pointers and display modes apart from its public class.
// DlgOffset owns the object through a unique_ptr and makes it a friend, so it can reach the
// dialog's private part through the pointer back.
class DlgOffset;
class FluDoubleSpinBox;
class FluPushButton;
class FluRadioButton;
class FluText;
class QC_ApplicationWindow;
class QWidget;

class DlgOffsetPrivate : public QObject {
    Q_OBJECT
public:
    DlgOffsetPrivate(DlgOffset* dialog, QC_ApplicationWindow& facade) : q_ptr(dialog), facade(facade) {}

    void setupUi(QWidget* dialog);
    void retranslateUi(QWidget* dialog);
    void applyStyleSheet(QWidget* dialog);
    void createConnections();

    DlgOffset* q_ptr;
    // A reference, not owned: the facade has to outlive the dialog.
    QC_ApplicationWindow& facade;
    FluThemeType::ThemeMode themeMode = FluThemeType::Light;
    FluLocaleType::LocaleMode localeMode = FluLocaleType::zh_CN;

    // Construction builds no widget, so these pointers are null until they are assigned.
    QWidget* body = nullptr;
    FluText* labelDistance = nullptr;
    FluDoubleSpinBox* distance = nullptr;
    FluText* labelDirection = nullptr;
    FluRadioButton* radioOutward = nullptr;
    FluRadioButton* radioInward = nullptr;
    FluText* labelCorner = nullptr;
    FluRadioButton* radioCorner = nullptr;
    FluRadioButton* radioBevel = nullptr;
    FluRadioButton* radioRound = nullptr;
    FluPushButton* buttonCancel = nullptr;
    FluPushButton* buttonConfirm = nullptr;
};
