// What a person does on the way to a mill job with the real main window and the scripted machine: a GRBL mill with
// a laser and a CNC mode connected and switched to CNC, a circle and a square on a cut layer, a shape picked on the
// canvas; and the window's test that puts back what a mill road changes. Shared by the main window's and the CNC
// suite's road tests.
#pragma once

#include <QTest>
#include <gtest/gtest.h>
#include <cmath>
#include <initializer_list>

#include "../devices/scriptedmachine.h"
#include "alertrecorder.h"
#include "canvaswidget.h"
#include "cnctoollibrary.h"
#include "devicewindowtest.h"
#include "laserdevice.h"
#include "laserdevicemode.h"
#include "laserdevicesettings.h"
#include "lc_device.h"
#include "lc_devicetestdoor.h"
#include "lc_stock.h"
#include "main_window_road.h"
#include "qc_applicationwindow.h"
#include "qg_graphicview.h"
#include "rs_circle.h"
#include "rs_engraveconfig.h"
#include "rs_engravelayerlist.h"
#include "rs_graphic.h"
#include "rs_polyline.h"
#include "shell_test_support.h"

// The main window of a mill road: the machine and stock settings and the tool library as they were before it.
class MillWindowTest : public DeviceWindowTest {
protected:
    void SetUp() override
    {
        CncToolLibrary::getInstance()->reset();
        DeviceWindowTest::SetUp();
        stock = LC_Stock::snapshot();
        device = LC_Device::snapshot();
    }
    void TearDown() override
    {
        DeviceWindowTest::TearDown();
        LC_Stock::restore(stock);
        LC_DeviceTestDoor::restore(device);
        CncToolLibrary::getInstance()->reset();
    }

    LC_Stock::Settings stock;
    LC_Device::Settings device;
};

// A GRBL bench mill of 300 x 200 mm with a laser mode and a CNC mode, on a new project tab of the shown window,
// connected to the machine, whose work zero is in the middle of its bed, and switched to CNC; false, with the step
// named, where that did not come about. The user takes the machine's power range for the device when asked, and
// turns laser mode off to mill.
inline bool connectMillInCncMode(MainWindow& window, ScriptedMachine& machine, AlertRecorder& alerts)
{
    machine.peer.setWorkOffset(150, 100, 0);
    alerts.confirmTitles << QStringLiteral("The machine's power scale differs")
                         << QStringLiteral("The machine's laser mode is on");
    window.addDeviceToDeviceList(QStringLiteral("GRBL"), QStringLiteral("Own"), QStringLiteral("Bench mill"), 300, 200,
                                 LaserDef::FRONT_LEFT);
    const std::shared_ptr<LaserDevice> mill = window.getDeviceList().first();
    LaserDeviceSettings settings = mill->getDeviceSettings();
    LaserDeviceMode cncMode;
    cncMode.setName(QStringLiteral("CNC"));
    settings.setDeviceModes({LaserDeviceMode(), cncMode});
    mill->setDeviceSettings(settings);
    window.resize(1400, 1000);
    window.show();
    window.onProjectTabAddClicked();
    if (window.getCurrentMainProjectTab() == nullptr) {
        ADD_FAILURE() << "no project tab was made";
        return false;
    }
    window.connectUSBDevice(0, machine.pty.programEnd());
    // The link is open once the machine's settings are read and it reports its state.
    if (!QTest::qWaitFor([&] { return window.getDeviceMachineState() == LaserDef::IDLE; }, kRoadWaitMs)) {
        ADD_FAILURE() << "waiting for the link to open";
        return false;
    }
    window.onDeviceModeIndexChanged(1);
    if (LC_Device::getProcessType() != RS2::ProcessCNC) {
        ADD_FAILURE() << "the CNC mode was not taken";
        return false;
    }
    return true;
}

// A 40 mm circle left of the origin and a 30 mm square right of it, on the cut layer "C01" of the drawing.
struct CircleAndSquare {
    RS_Circle* circle = nullptr;
    RS_Polyline* square = nullptr;
};

inline CircleAndSquare addCircleAndSquare(RS_Graphic& drawing)
{
    auto* layer = new RS_EngraveConfig(2);
    layer->name = "C01";
    layer->speed = 600;
    drawing.getEngraveLayerList()->add(layer);
    CircleAndSquare shapes;
    shapes.circle = new RS_Circle(&drawing, RS_CircleData(RS_Vector(-50, 0), 20));
    shapes.square = new RS_Polyline(&drawing, RS_PolylineData(RS_Vector(false), RS_Vector(false), true));
    shapes.square->appendVertexs(
        {{RS_Vector(20, -15), 0.0}, {RS_Vector(50, -15), 0.0}, {RS_Vector(50, 15), 0.0}, {RS_Vector(20, 15), 0.0}});
    for (RS_Entity* shape : std::initializer_list<RS_Entity*>{shapes.circle, shapes.square}) {
        shape->setEngraveConfig(layer);
        shape->calculateBorders();
        drawing.addEntity(shape);
    }
    return shapes;
}

// A click where the drawing point shows on the current project's canvas, as a person picks a shape.
inline void clickDrawingPoint(MainWindow& window, const RS_Vector& point)
{
    auto* canvas = onPage<CanvasWidget>(window);
    const RS_Vector at = QC_ApplicationWindow::getAppWindow()->getCurrentWindowGraphicView()->toGui(point);
    const QPoint pixel(static_cast<int>(std::lround(at.x)), static_cast<int>(std::lround(at.y)));
    QTest::mouseMove(canvas, pixel);
    QTest::mouseClick(canvas, Qt::LeftButton, {}, pixel);
    QCoreApplication::processEvents();
}
