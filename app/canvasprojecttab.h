// The project tab the program shows until the design page is registered: the project's canvas alone, its
// paint, size, mouse and wheel events handed to the project's view.
#pragma once

#include <QPointF>

#include "mainprojecttabbase.h"

class QG_GraphicView;

class CanvasProjectTab : public MainProjectTabBase {
    Q_OBJECT
public:
    explicit CanvasProjectTab(QWidget* parent = nullptr);

    // This tab has no tool bars or panels: what they would show has no place here.
    void setUndoEnable(bool) override {}
    void setRedoEnable(bool) override {}
    void setParamsWidgetShow(bool) override {}
    void setParamsWidgetDoneShow(bool) override {}
    void setEntityParams(double, double, double, double, double, double, double) override {}
    void switchSelectTool() override {}
    void onEditKillAllActions() override {}
    void onDrawText(bool) override {}
    void onDrawClipart(bool) override {}
    void requestRedraw() override { update(); }
    void requestLayerInfos() override {}
    void setCameraButtonsVisible(bool) override {}
    void setTouchButtonVisible(bool) override {}
    void setModeNames(const QList<QString>&) override {}
    void setModeVisible(bool) override {}
    void setCurrentMode(int) override {}
    void switchLaserMode() override {}
    void switchCNCMode() override {}
    QRect getCanvasWidgetRect() const override { return geometry(); }
    QPointF getGraphicCoord() const override { return graphicCoord; }
    void updateGraphicCoordInfo() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    // The current tab's view; this tab is the visible one whenever it receives events.
    QG_GraphicView* view() const;

    QPointF graphicCoord;
};
