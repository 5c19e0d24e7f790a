// What the main window asks of a job page (the laser and the CNC workflow), and the makers of the job pages and
// the console that the higher folders register.
#pragma once

#include <QDialog>
#include <QWidget>
#include <functional>

class WorkflowPageBase : public QWidget {
    Q_OBJECT
public:
    using Factory = std::function<WorkflowPageBase*(QWidget* parent)>;

    explicit WorkflowPageBase(QWidget* parent = nullptr) : QWidget(parent) {}

    // The laser folder registers the laser job page, the CNC folder the CNC one; empty unregisters.
    static void setLaserPageFactory(Factory factory);
    static void setCNCPageFactory(Factory factory);
    // Null while no maker is registered.
    static WorkflowPageBase* createLaserPage(QWidget* parent);
    static WorkflowPageBase* createCNCPage(QWidget* parent);
    // The console dialog of the devices folder, shown beside the job pages.
    static void setConsoleFactory(std::function<QDialog*(QWidget* parent)> factory);
    static QDialog* createConsole(QWidget* parent);
    // The device control panel of the laser folder, seeded with a device's cut origin and job origin.
    using PanelFactory = std::function<QDialog*(QWidget* parent, int cutOrigin, int alignH, int alignV)>;
    static void setDeviceControlFactory(PanelFactory factory);
    static QDialog* createDeviceControl(QWidget* parent, int cutOrigin, int alignH, int alignV);

signals:
    void buttonBackClicked();
    void buttonConsoleClicked();
};
