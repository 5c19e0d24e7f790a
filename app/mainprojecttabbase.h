// What the main window asks of a project tab's design page; the design folder implements it and registers
// its maker, which the main window uses for every new project tab.
#pragma once

#include <QList>
#include <QPointF>
#include <QRect>
#include <QString>
#include <QWidget>
#include <functional>

class MainProjectTabBase : public QWidget {
    Q_OBJECT
public:
    using Factory = std::function<MainProjectTabBase*(QWidget* parent)>;

    explicit MainProjectTabBase(QWidget* parent = nullptr) : QWidget(parent) {}

    // The design folder registers its page at start; without one a tab shows its canvas alone.
    static void setFactory(Factory factory);
    static MainProjectTabBase* create(QWidget* parent);
    // The home page (the main tab widget's first page) is made the same way.
    static void setHomePageFactory(std::function<QWidget*(QWidget* parent)> factory);
    static QWidget* createHomePage(QWidget* parent);

    virtual void setUndoEnable(bool enable) = 0;
    virtual void setRedoEnable(bool enable) = 0;
    virtual void setParamsWidgetShow(bool show) = 0;
    virtual void setParamsWidgetDoneShow(bool show) = 0;
    // x, y, width, height and the selection count; the last two values are not shown.
    virtual void setEntityParams(double x, double y, double w, double h, double count, double, double) = 0;
    virtual void switchSelectTool() = 0;
    virtual void onEditKillAllActions() = 0;
    virtual void onDrawText(bool checked) = 0;
    virtual void onDrawClipart(bool checked) = 0;
    virtual void requestRedraw() = 0;
    virtual void requestLayerInfos() = 0;
    virtual void setCameraButtonsVisible(bool visible) = 0;
    virtual void setTouchButtonVisible(bool visible) = 0;
    virtual void setModeNames(const QList<QString>& names) = 0;
    virtual void setModeVisible(bool visible) = 0;
    virtual void setCurrentMode(int index) = 0;
    virtual void switchLaserMode() = 0;
    virtual void switchCNCMode() = 0;
    virtual QRect getCanvasWidgetRect() const = 0;
    virtual QPointF getGraphicCoord() const = 0;
    virtual void updateGraphicCoordInfo() = 0;
};
