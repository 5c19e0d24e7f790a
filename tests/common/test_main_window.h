// Test double of the main window's callback interface: every call does nothing; doubles override what
// they observe.
#pragma once

#include "qc_mainwindowx.h"

class TestMainWindowX : public QC_MainWindowX {
public:
    void setUndoEnable(bool) override {}
    void setRedoEnable(bool) override {}
    void setParamsWidgetShow(bool) override {}
    void setEntityParams(double, double, double, double, double, double, double) override {}
    void setContextMenuShow(bool) override {}
    void switchSelectTool() override {}
    void requestRedraw() override {}
    void requestCreationRedraw() override {}
    void requestLayerInfos() override {}
    void requestDeviceMove(double, double) override {}
};
