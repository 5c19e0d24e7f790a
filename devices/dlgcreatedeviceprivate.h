// Children of the create-device dialog.
#pragma once

#include <QObject>

class DlgCreateDevice;
class FluComboBox;
class FluLineEdit;
class FluOrigin;
class FluPushButton;
class FluToolButton;
class LaserModeAnswers;
class QLabel;
class QWidget;

class DlgCreateDevicePrivate : public QObject {
    Q_OBJECT
public:
    explicit DlgCreateDevicePrivate(DlgCreateDevice* q) : q_ptr(q) {}

    void setupUi();
    // The texts are fixed Chinese ones, never re-translated; only the edit mode's title and button are.
    void retranslateUi();
    void applyStyleSheet();
    void createConnections();
    void fillControllers(int position);
    // The edited device's kept answers as the list holds them now.
    void showLaserModeAnswers();

    DlgCreateDevice* q_ptr = nullptr;
    QWidget* body = nullptr;
    QLabel* controllerCaption = nullptr;
    FluComboBox* controllerCombo = nullptr;
    FluToolButton* refreshButton = nullptr;
    QLabel* nameCaption = nullptr;
    FluLineEdit* nameEdit = nullptr;
    QLabel* areaCaption = nullptr;
    FluLineEdit* widthEdit = nullptr;
    QLabel* byLabel = nullptr;
    FluLineEdit* heightEdit = nullptr;
    QLabel* mmLabel = nullptr;
    QLabel* originCaption = nullptr;
    FluOrigin* origin = nullptr;
    // Editing a device: its kept answers about the machine's laser mode, which Ask again forgets.
    LaserModeAnswers* laserModeAnswers = nullptr;
    FluPushButton* cancelButton = nullptr;
    FluPushButton* confirmButton = nullptr;
};
