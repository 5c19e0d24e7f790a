// Callback interface through which the drawing core reaches the main window; the main window implements it.
#pragma once

class QC_MainWindowX {
public:
    virtual ~QC_MainWindowX() = default;

    virtual void setUndoEnable(bool enable) = 0;
    virtual void setRedoEnable(bool enable) = 0;
    virtual void setParamsWidgetShow(bool show) = 0;
    virtual void setEntityParams(double x, double y, double w, double h, double count, double isUngroup,
                                 double isImage) = 0;
    virtual void setContextMenuShow(bool show) = 0;
    virtual void switchSelectTool() = 0;
    virtual void requestRedraw() = 0;
    virtual void requestCreationRedraw() = 0;
    virtual void requestLayerInfos() = 0;
    // The head to a machine point (mm): a point on the bed as the canvas draws it.
    virtual void requestDeviceMove(double x, double y) = 0;
};
