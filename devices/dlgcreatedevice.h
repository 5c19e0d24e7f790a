// The dialog that creates a device of the user's own making (then a summary page confirms it) or edits a device
// of the device list, whose kept answers about the machine's laser mode it shows and can forget.
#pragma once

#include <QStringList>
#include <memory>

#include "fludialog.h"
#include "laserdef.h"

class DlgCreateDevicePrivate;

class DlgCreateDevice : public FluDialog {
    Q_OBJECT
public:
    // The controller texts offered, in list order, as the device list names the control types; the mill has none
    // of its own.
    static const QStringList& controllerTexts();
    // The same list as the user reads it: the controllers' own names, and the words in the interface language.
    static QStringList shownControllerTexts();
    // The list position that shows a control type.
    static int controllerPosition(LaserDef::ControlType type);

    explicit DlgCreateDevice(QWidget* parent = nullptr);
    ~DlgCreateDevice() override;

    // Edits device index of the main window's list (its laser-mode answers shown below its origin); an index outside
    // it leaves the dialog in create mode.
    void setModifyDeviceIndex(int index);
    int getModifyDeviceIndex() const { return modifyIndex; }

public slots:
    void onBtnConfirmClicked();

protected:
    void showEvent(QShowEvent* event) override;

private:
    friend class DlgCreateDevicePrivate;
    std::unique_ptr<DlgCreateDevicePrivate> d;
    int modifyIndex = -1;
    // The list position the edited device showed: left alone, the device keeps its own control type.
    int shownPosition = -1;
};
