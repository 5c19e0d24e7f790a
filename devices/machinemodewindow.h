// The main window's work-mode role: the device's modes as the window last set them, and the work area it hands the
// canvas and the drawing-to-machine matrix the CNC stock places the work by, as the design page and the CNC stock
// read and set them.
#pragma once

#include <QList>
#include <QString>

#include "installedwindow.h"

class MachineModeWindow : public InstalledWindow<MachineModeWindow> {
public:
    virtual ~MachineModeWindow();

    virtual bool getDeviceModeVisible() const = 0;
    virtual QList<QString> getDeviceModeNames() const = 0;
    virtual int getDeviceCurrentMode() const = 0;
    // Laser work (true) or CNC work.
    virtual bool getDeviceSwitchLaser() const = 0;
    virtual bool getDeviceCameraButtonsVisible() const = 0;
    virtual bool getDeviceTouchButtonVisible() const = 0;
    // Works on the device the pages are laid out for: the connected one, otherwise the selected one (no connection
    // needed).
    virtual void onDeviceModeIndexChanged(int index) = 0;

    // Hands the facade the current mode's work area (the matrix is the machine's settings, which the canvas reads).
    virtual void applyDeviceRect() = 0;
    // The work area's size on the canvas once it is first laid out.
    virtual void setPageRectInitedSize(double w, double h) = 0;
    // The current mode's work area in mm, kept by the window and handed to the facade (the CNC stock set-up's: the
    // stock's rectangle around the origin it chose; the device station hears the stock placed itself).
    virtual void setDeviceRect(double x, double y, double w, double h) = 0;
};
