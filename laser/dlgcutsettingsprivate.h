// Children of the layer parameter dialog and of the scan-offset entry.
#pragma once

#include <QObject>

#include "fluthemetype.h"

// Holds the child widgets of both dialogs and the code that builds, labels and colours them. The
// widget pointers are null until setupUi has run, so setting texts and connecting signals have to
// wait for it. The widgets belong to their Qt parents, not to these objects.
class DlgCutSettings;
class DlgScanOffsetAdd;
class FluDoubleSpinBox;
class QDialog;
class FluPushButton;
class LayerSettingsForm;
class QStackedWidget;
class QWidget;

class DlgCutSettingsPrivate : public QObject {
    Q_OBJECT
public:
    explicit DlgCutSettingsPrivate(DlgCutSettings* q) : q_ptr(q) {}

    void setupUi();
    void retranslateUi();
    void applyStyleSheet();

    DlgCutSettings* q_ptr = nullptr;
    FluThemeType::ThemeMode themeMode = FluThemeType::Light;
    QWidget* body = nullptr;
    QStackedWidget* stack = nullptr;
    // Indexed by engrave mode: 0 line, 1 fill, 2 image, the same order as in stack.
    LayerSettingsForm* pages[3] = {nullptr, nullptr, nullptr};
    FluPushButton* btnCancel = nullptr;
    FluPushButton* btnConfirm = nullptr;
};

class DlgScanOffsetAddPrivate : public QObject {
    Q_OBJECT
public:
    explicit DlgScanOffsetAddPrivate(DlgScanOffsetAdd* q) : q_ptr(q) {}

    void setupUi(QDialog* dialog);
    void retranslateUi();
    void applyStyleSheet();

    DlgScanOffsetAdd* q_ptr = nullptr;
    FluDoubleSpinBox* speed = nullptr;
    FluDoubleSpinBox* lineOffset = nullptr;
    FluDoubleSpinBox* initialOffset = nullptr;
    FluPushButton* btnCancel = nullptr;
    FluPushButton* btnConfirm = nullptr;
};
