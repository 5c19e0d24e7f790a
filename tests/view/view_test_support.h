// Shared set-up of the canvas suite: a sized view over a drawing, a main window that counts repaints,
// device settings put back after each test, and small actions that record what reaches them.
#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

#include "lc_device.h"
#include "lc_devicetestdoor.h"
#include "qc_applicationwindow.h"
#include "qg_graphicview.h"
#include "rs_actioninterface.h"
#include "rs_eventhandler.h"
#include "rs_graphic.h"
#include "rs_grid.h"
#include "rs_system.h"
#include "test_main_window.h"

// Readable failures for points.
inline void PrintTo(const RS_Vector& v, std::ostream* os)
{
    *os << "(" << v.x << ", " << v.y << (v.valid ? ")" : ", invalid)");
}

// Counts the canvas repaints the view asks of the main window.
class ViewMainWindowSpy : public TestMainWindowX {
public:
    void requestRedraw() override { ++redrawRequests; }

    int redrawRequests = 0;
};

// A view of the given size over an empty drawing; the machine settings, the display density and the
// main window are put back when the test ends.
class ViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        deviceBefore = LC_Device::snapshot();
        dpiBefore = RS_System::instance()->getLogicalDpi();
        QC_ApplicationWindow::getAppWindow()->setMainWindowX(&mainWindow);
        view = std::make_unique<QG_GraphicView>(&graphic);
    }

    void TearDown() override
    {
        view.reset();
        QC_ApplicationWindow::getAppWindow()->setMainWindowX(nullptr);
        RS_System::instance()->setLogicalDpi(dpiBefore);
        LC_DeviceTestDoor::restore(deviceBefore);
    }

    // Sizes the view without fitting a page: drawing (0, 0) at the bottom-left, one pixel per unit.
    void size(int w, int h)
    {
        view->resizeEvent(w, h);
        view->setOffset(0, 0);
    }

    RS_Graphic graphic;
    ViewMainWindowSpy mainWindow;
    std::unique_ptr<QG_GraphicView> view;

private:
    LC_Device::Settings deviceBefore;
    int dpiBefore = 160;
};

// An action that writes down what reaches it; finishInInit makes it end inside init, as one-shot tools do.
class LoggingAction : public RS_ActionInterface {
public:
    LoggingAction(const char* name, RS_EntityContainer& c, QG_GraphicView& v, std::vector<std::string>& entries,
                  bool finishInInit = false, RS2::ActionType type = RS2::ActionNone)
        : RS_ActionInterface(name, c, v), log(entries), finishInInit(finishInInit)
    {
        actionType = type;
    }
    ~LoggingAction() override { log.push_back(getName() + " deleted"); }

    void init(int s) override
    {
        RS_ActionInterface::init(s);
        log.push_back(getName() + " init");
        if (finishInInit) {
            finish(false);
        }
    }
    void suspend() override
    {
        RS_ActionInterface::suspend();
        log.push_back(getName() + " suspend");
    }
    void resume() override
    {
        RS_ActionInterface::resume();
        log.push_back(getName() + " resume");
    }
    void mousePressEvent(double, double, RS2::MouseButtons, RS2::Modifiers) override
    {
        log.push_back(getName() + " press");
    }
    void mouseMoveEvent(double, double, RS2::MouseButtons, RS2::Modifiers) override
    {
        log.push_back(getName() + " move");
    }
    void mouseReleaseEvent(double, double, RS2::MouseButtons, RS2::Modifiers) override
    {
        log.push_back(getName() + " release");
    }

private:
    std::vector<std::string>& log;
    bool finishInInit;
};

// Where painted results go for a person to look at.
inline QString viewOutputPath(const QString& fileName)
{
    QDir().mkpath(QStringLiteral(TK_TEST_OUTPUT_DIR));
    return QStringLiteral(TK_TEST_OUTPUT_DIR "/") + fileName;
}
