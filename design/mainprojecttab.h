// The design page of one project tab: the main and drawing tool bars, the canvas host with the status bar under
// it, the properties panel, and the floating panels laid over the canvas. It hands each of the main window's
// calls to the child that owns the control, and publishes the cursor position in drawing coordinates.
#pragma once

#include <memory>

#include "mainprojecttabbase.h"

class MainProjectTabPrivate;

class MainProjectTab : public MainProjectTabBase {
    Q_OBJECT
public:
    explicit MainProjectTab(QWidget* parent = nullptr);
    ~MainProjectTab() override;

    QRect getCanvasWidgetRect() const override;
    void setUndoEnable(bool enable) override;
    void setRedoEnable(bool enable) override;
    void setParamsWidgetShow(bool show) override;
    void setParamsWidgetDoneShow(bool show) override;
    // x, y, width, height and the selection count; the ungroup and picture flags are not shown here.
    void setEntityParams(double x, double y, double w, double h, double count, double, double) override;
    void setCameraButtonsVisible(bool visible) override;
    void setTouchButtonVisible(bool visible) override;
    void setModeVisible(bool visible) override;
    void setCurrentMode(int index) override;
    void setModeNames(const QList<QString>& names) override;
    QPointF getGraphicCoord() const override;
    void requestRedraw() override;
    void requestLayerInfos() override;
    void switchSelectTool() override;
    void switchLaserMode() override;
    void switchCNCMode() override;
    // Posts "GraphicCoordInfo"; the status bar reads the position back through the main window.
    void updateGraphicCoordInfo() override;

public slots:
    void onEditKillAllActions() override;
    void onDrawText(bool checked) override;
    void onDrawClipart(bool checked) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class MainProjectTabPrivate;
    void onCanvasMousePosition(double x, double y);

    std::unique_ptr<MainProjectTabPrivate> d;
    double graphicX = 0.0;
    double graphicY = 0.0;
};
