// Children of the device manager.
#pragma once

#include <QObject>

// Keeps the device manager's child widgets together with the steps that build, label, style and
// connect them; the dialog owns this object through its unique_ptr.
class DlgDeviceManage;
class FluPushButton;
class FluText;
class FluToolButton;
class QListWidget;
class QWidget;

class DlgDeviceManagePrivate : public QObject {
    Q_OBJECT
public:
    explicit DlgDeviceManagePrivate(DlgDeviceManage* q) : q_ptr(q) {}

    void setupUi();
    void retranslateUi();
    void applyStyleSheet();
    void createConnections();
    void setEditEnabled(bool enabled);

    // Points back without owning: this object is a member of the dialog and is destroyed with it,
    // so the pointer needs no null check.
    DlgDeviceManage* q_ptr = nullptr;
    QWidget* body = nullptr;
    FluText* header = nullptr;
    FluToolButton* refreshButton = nullptr;
    QListWidget* list = nullptr;
    FluPushButton* presetButton = nullptr;
    FluPushButton* editButton = nullptr;
    FluPushButton* importButton = nullptr;
    FluPushButton* createButton = nullptr;
    FluPushButton* removeButton = nullptr;
    FluPushButton* exportButton = nullptr;
    FluPushButton* okButton = nullptr;
};
