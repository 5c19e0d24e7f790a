// A project tab that records what the main window forwards to it.
#pragma once

#include <QStringList>

#include "mainprojecttabbase.h"

// Stands in for the project tab and notes forwarded calls as short texts in calls, in order of
// arrival, so that a test can compare a whole sequence. Redraw requests are only counted,
// coordinate updates leave no trace, and the two getters answer with fixed values.
// ProjectTabDoubleScope registers a factory that builds this double, so the scope has to exist
// before the window under test makes its tabs.
class ProjectTabDouble : public MainProjectTabBase {
    Q_OBJECT
public:
    explicit ProjectTabDouble(QWidget* parent) : MainProjectTabBase(parent) {}

    // The bool is written as a number: enabling reads "undo 1", disabling "undo 0".
    void setUndoEnable(bool enable) override { calls << QStringLiteral("undo %1").arg(enable); }
    void setRedoEnable(bool enable) override { calls << QStringLiteral("redo %1").arg(enable); }
    void setParamsWidgetShow(bool show) override { calls << QStringLiteral("params %1").arg(show); }
    void setParamsWidgetDoneShow(bool show) override { calls << QStringLiteral("done %1").arg(show); }
    void setEntityParams(double x, double y, double w, double h, double count, double, double) override
    {
        // The last two values are dropped: (0, 0, 10, 10, 1, 0, 0) is noted as "entity 0 0 10 10
        // 1". Doubles keep six significant digits, so 1234.5678 reads 1234.57.
        calls << QStringLiteral("entity %1 %2 %3 %4 %5").arg(x).arg(y).arg(w).arg(h).arg(count);
    }
    void switchSelectTool() override { calls << QStringLiteral("select"); }
    void onEditKillAllActions() override { calls << QStringLiteral("kill"); }
    void onDrawText(bool checked) override { calls << QStringLiteral("text %1").arg(checked); }
    void onDrawClipart(bool checked) override { calls << QStringLiteral("clipart %1").arg(checked); }
    void requestRedraw() override { ++redraws; }
    void requestLayerInfos() override { calls << QStringLiteral("layers"); }
    void setCameraButtonsVisible(bool visible) override { calls << QStringLiteral("camera %1").arg(visible); }
    void setTouchButtonVisible(bool visible) override { calls << QStringLiteral("touch %1").arg(visible); }
    void setModeNames(const QList<QString>& names) override { calls << QStringLiteral("modes ") + names.join(','); }
    void setModeVisible(bool visible) override { calls << QStringLiteral("modevisible %1").arg(visible); }
    void setCurrentMode(int index) override { calls << QStringLiteral("mode %1").arg(index); }
    void switchLaserMode() override { calls << QStringLiteral("laser"); }
    void switchCNCMode() override { calls << QStringLiteral("cnc"); }
    QRect getCanvasWidgetRect() const override { return QRect(0, 0, 800, 600); }
    QPointF getGraphicCoord() const override { return QPointF(12.5, -3.0); }
    void updateGraphicCoordInfo() override {}

    QStringList calls;
    int redraws = 0;
};

// Registers the double as the project tab for one test.
struct ProjectTabDoubleScope {
    ProjectTabDoubleScope()
    {
        MainProjectTabBase::setFactory([](QWidget* parent) { return new ProjectTabDouble(parent); });
    }
    // Leaves an empty factory behind; one that was registered before the scope is not put back.
    ~ProjectTabDoubleScope() { MainProjectTabBase::setFactory({}); }
};
