// Children of the delete-layer dialog.
#pragma once

#include <QObject>
#include <QString>

#include "fluthemetype.h"

// Holds the dialog's widgets, theme mode and layer name, and builds, labels and colours the
// widgets. Their pointers are null until setupUi, and mask stays null when the dialog has no
// parent.
class DlgDeleteLayer;
class FluMaskWidget;
class QLabel;
class QPushButton;
class QWidget;

class DlgDeleteLayerPrivate : public QObject {
    Q_OBJECT
public:
    explicit DlgDeleteLayerPrivate(DlgDeleteLayer* q) : q_ptr(q) {}

    void setupUi(QWidget* dialog);
    void retranslateUi();
    void applyStyleSheet(QWidget* dialog);

    DlgDeleteLayer* q_ptr = nullptr;
    FluThemeType::ThemeMode themeMode = FluThemeType::Light;
    QWidget* body = nullptr;
    QLabel* icon = nullptr;
    QLabel* title = nullptr;
    QLabel* tip = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnDelete = nullptr;
    FluMaskWidget* mask = nullptr;
    QString layerName;
};
