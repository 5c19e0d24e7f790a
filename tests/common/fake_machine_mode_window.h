// A stand-in main window in its work-mode role for page tests: answers the modes from fields the test sets and
// records the work-area commands. Installed while it lives.
#pragma once

#include <QList>
#include <QString>

#include "machinemodewindow.h"
#include "recorded_calls.h"

class FakeMachineModeWindow : public RecordingFake<MachineModeWindow> {
public:
    using RecordingFake::RecordingFake;

    bool modeVisible = false;
    QList<QString> modeNames;
    int currentMode = 0;
    bool switchLaser = true;
    bool cameraButtonsVisible = false;
    bool touchButtonVisible = true;

    bool getDeviceModeVisible() const override { return modeVisible; }
    QList<QString> getDeviceModeNames() const override { return modeNames; }
    int getDeviceCurrentMode() const override { return currentMode; }
    bool getDeviceSwitchLaser() const override { return switchLaser; }
    bool getDeviceCameraButtonsVisible() const override { return cameraButtonsVisible; }
    bool getDeviceTouchButtonVisible() const override { return touchButtonVisible; }
    void onDeviceModeIndexChanged(int index) override { log.record("onDeviceModeIndexChanged", index); }

    void applyDeviceRect() override { log.record("applyDeviceRect"); }
    void setPageRectInitedSize(double w, double h) override { log.record("setPageRectInitedSize", w, h); }
    void setDeviceRect(double x, double y, double w, double h) override { log.record("setDeviceRect", x, y, w, h); }
};
