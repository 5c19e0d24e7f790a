// The design page of one project tab: the main and drawing tool bars, the canvas host with the status bar under
// it, the properties panel, and the floating panels laid over the canvas. It hands each of the main window's
// calls to the child that owns the control, and publishes the cursor position in drawing coordinates.
#pragma once

#include <QList>
#include <QPointF>
#include <QRect>
#include <QString>
#include <QWidget>
#include <memory>

class MainProjectTabPrivate;

class MainProjectTab : public QWidget {
    Q_OBJECT
public:
    explicit MainProjectTab(QWidget* parent = nullptr);
    ~MainProjectTab() override;

    QRect getCanvasWidgetRect() const;
    void setUndoEnable(bool enable);
    void setRedoEnable(bool enable);
    void setParamsWidgetShow(bool show);
    void setParamsWidgetDoneShow(bool show);
    // x, y, width, height and the selection count; the ungroup and picture flags are not shown here.
    void setEntityParams(double x, double y, double w, double h, double count, double, double);
    void setCameraButtonsVisible(bool visible);
    void setTouchButtonVisible(bool visible);
    void setModeVisible(bool visible);
    void setCurrentMode(int index);
    void setModeNames(const QList<QString>& names);
    QPointF getGraphicCoord() const;
    void requestRedraw();
    void requestLayerInfos();
    void switchSelectTool();
    void switchLaserMode();
    void switchCNCMode();
    // Shows the machine's modes as the main window holds them: the selector's entries, visibility and current
    // mode, the laser or CNC palette, the camera and touch buttons. Reports nothing back.
    void followDeviceModes();
    // Posts "GraphicCoordInfo"; the status bar reads the position back through the main window.
    void updateGraphicCoordInfo();

public slots:
    void onEditKillAllActions();
    void onDrawText(bool checked);
    void onDrawClipart(bool checked);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class MainProjectTabPrivate;
    void onCanvasMousePosition(double x, double y);

    std::unique_ptr<MainProjectTabPrivate> d;
    double graphicX = 0.0;
    double graphicY = 0.0;
};
