// Children of the create-device summary page.
#pragma once

#include <QObject>

// Holds the summary page's widgets and the steps that build, caption, style and connect them; the
// page owns this object, which points back to it through q_ptr.
class DlgCreateDeviceAbstract;
class FluPushButton;
class QLabel;
class QWidget;

class DlgCreateDeviceAbstractPrivate : public QObject {
    Q_OBJECT
public:
    explicit DlgCreateDeviceAbstractPrivate(DlgCreateDeviceAbstract* q) : q_ptr(q) {}

    void setupUi();
    void retranslateUi();
    void applyStyleSheet();
    void createConnections();

    DlgCreateDeviceAbstract* q_ptr = nullptr;
    QWidget* body = nullptr;
    QLabel* headline = nullptr;
    QLabel* controllerCaption = nullptr;
    QWidget* controlIcon = nullptr;
    QLabel* controlText = nullptr;
    QLabel* nameText = nullptr;
    QLabel* dimensionText = nullptr;
    QLabel* originCaption = nullptr;
    QLabel* originText = nullptr;
    FluPushButton* cancelButton = nullptr;
    FluPushButton* okButton = nullptr;
    // A LaserDef::LaserOrigin value once setOrigin has run; -1 until then.
    int origin = -1;
};
