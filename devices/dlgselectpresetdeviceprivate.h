// Children of the preset device dialog.
#pragma once

#include <QObject>

class DlgSelectPresetDevice;
class FluPushButton;
class FluText;
class QListWidget;
class QWidget;

class DlgSelectPresetDevicePrivate : public QObject {
    Q_OBJECT
public:
    // No QObject parent is passed on, so the dialog's unique_ptr alone decides when this object is
    // deleted.
    explicit DlgSelectPresetDevicePrivate(DlgSelectPresetDevice* q) : q_ptr(q) {}

    void setupUi();
    void retranslateUi();
    void applyStyleSheet();
    void createConnections();

    // Not owned: the dialog holds this object and so outlives it.
    DlgSelectPresetDevice* q_ptr = nullptr;
    // The constructor creates no widgets: this pointer and those below stay null until they are
    // assigned.
    QWidget* body = nullptr;
    FluText* header = nullptr;
    QListWidget* list = nullptr;
    FluPushButton* cancelButton = nullptr;
    FluPushButton* okButton = nullptr;
};
