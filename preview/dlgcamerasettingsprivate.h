// Children of the camera settings.
#pragma once

#include <QObject>

// Groups the widget pointers of a camera settings dialog behind a pointer back to it; only
// pointers are stored, so forward declarations are enough here.
class DlgCameraSettings;
class FluCheckBox;
class FluComboBox;
class FluLineEdit;
class FluPushButton;
class FluToolButton;
class QLabel;
class QWidget;

class DlgCameraSettingsPrivate : public QObject {
    Q_OBJECT
public:
    explicit DlgCameraSettingsPrivate(DlgCameraSettings* q) : q_ptr(q) {}

    void setupUi();
    void retranslateUi();
    void applyStyleSheet();

    // Set by the constructor, while the widget pointers below start as null.
    DlgCameraSettings* q_ptr = nullptr;
    QWidget* body = nullptr;
    QLabel* prompt = nullptr;
    FluComboBox* camera = nullptr;
    FluToolButton* refresh = nullptr;
    FluCheckBox* opacityCheck = nullptr;
    FluLineEdit* opacityEdit = nullptr;
    FluPushButton* alignButton = nullptr;
    FluPushButton* importButton = nullptr;
};
