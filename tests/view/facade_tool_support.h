// Shared set-up of the tool suites that go through the program's facade: a new tab of the facade, its view
// sized at two pixels per millimetre, the action handler bound to it, a main window that writes down what the
// tools report, and mouse gestures given in drawing points.
#pragma once

#include <string>
#include <vector>

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include "lc_device.h"
#include "lc_devicetestdoor.h"
#include "qc_applicationwindow.h"
#include "qg_actionhandler.h"
#include "qg_graphicview.h"
#include "rs_engraveconfig.h"
#include "rs_engravelayerlist.h"
#include "rs_eventhandler.h"
#include "rs_graphic.h"
#include "rs_polyline.h"
#include "rs_grid.h"
#include "rs_previewactioninterface.h"
#include "rs_system.h"
#include "test_main_window.h"
#include "view_test_support.h"

// Every call the tools make on the main window, in order.
class ToolMainWindow : public TestMainWindowX {
public:
    struct Params {
        double x, y, w, h, count, isUngroup, isImage;
    };
    void setParamsWidgetShow(bool show) override { paramsShown.push_back(show); }
    void setEntityParams(double x, double y, double w, double h, double count, double isUngroup,
                         double isImage) override
    {
        params.push_back({x, y, w, h, count, isUngroup, isImage});
    }
    void switchSelectTool() override { ++selectToolSwitches; }
    void requestDeviceMove(double x, double y) override { deviceMoves.emplace_back(x, y); }

    std::vector<bool> paramsShown;
    std::vector<Params> params;
    int selectToolSwitches = 0;
    std::vector<RS_Vector> deviceMoves;
};

class FacadeToolTest : public ::testing::Test {
protected:
    // Drawing (x, y) is at screen (2x, 300 - 2y).
    static constexpr double Zoom = 2.0;

    void SetUp() override
    {
        deviceBefore = LC_Device::snapshot();
        dpiBefore = RS_System::instance()->getLogicalDpi();
        app = QC_ApplicationWindow::getAppWindow();
        app->setMainWindowX(&mainWindow);
        // The facade never drops a tab: each test opens its own, with a drawing the tab owns.
        app->slotFileNew(nullptr);
        app->setCurrentWindowIndex(app->getWindowCount() - 1);
        view = app->getCurrentWindowGraphicView();
        graphic = app->getCurrentWindowDocument();
        view->resizeEvent(400, 300);
        view->setOffset(0, 0);
        view->setFactor(Zoom);
        view->getGrid()->updatePointArray();
        cut = new RS_EngraveConfig(2);
        cut->name = "C01";
        fill = new RS_EngraveConfig(4);
        fill->name = "C02";
        fill->mode = RS2::EngraveFill;
        graphic->getEngraveLayerList()->add(cut);
        graphic->getEngraveLayerList()->add(fill);
        graphic->getEngraveLayerList()->activate(cut);
    }

    void TearDown() override
    {
        view->killAllActions();
        RS_PreviewActionInterface::selectedEntities().clear();
        app->setMainWindowX(nullptr);
        RS_System::instance()->setLogicalDpi(dpiBefore);
        LC_DeviceTestDoor::restore(deviceBefore);
    }

    QG_ActionHandler& handler() const { return *app->getActionHandler(); }
    // The tool of that type made current through the handler; fails the test when another one is current.
    template <class T> T* start(RS2::ActionType type)
    {
        handler().setCurrentAction(type);
        RS_ActionInterface* current = handler().getCurrentAction();
        if (current == nullptr || current->rtti() != type) {
            ADD_FAILURE() << "no tool of type " << type << " became current";
            return nullptr;
        }
        return static_cast<T*>(current);
    }
    // Whether only the view's default tool is left.
    bool onlyDefaultToolLeft() const { return handler().getCurrentAction() == view->getDefaultAction(); }

    template <class E> E* add(E* e, RS_EngraveConfig* layer = nullptr)
    {
        e->setEngraveConfig(layer != nullptr ? layer : cut);
        graphic->addEntity(e);
        return e;
    }
    // A closed square polyline from its lower-left corner, selected.
    RS_Polyline* selectedSquare(const RS_Vector& corner, double side)
    {
        auto* square = add(new RS_Polyline(graphic));
        square->addVertex(corner);
        square->addVertex(corner + RS_Vector(side, 0));
        square->addVertex(corner + RS_Vector(side, side));
        square->addVertex(corner + RS_Vector(0, side));
        square->setClosed(true);
        square->setSelected(true);
        return square;
    }
    // The visible top-level entities, in drawing order.
    std::vector<RS_Entity*> visible() const
    {
        std::vector<RS_Entity*> out;
        for (RS_Entity* e : *graphic) {
            if (e->isVisible()) {
                out.push_back(e);
            }
        }
        return out;
    }
    std::vector<RS_Entity*> selected() const
    {
        std::vector<RS_Entity*> out;
        for (RS_Entity* e : *graphic) {
            if (e->isVisible() && e->isSelected()) {
                out.push_back(e);
            }
        }
        return out;
    }

    RS_Vector pixel(const RS_Vector& p) const { return view->toGui(p); }
    void press(const RS_Vector& p, RS2::Modifiers m = RS2::NoModifier, RS2::MouseButtons b = RS2::LeftButton)
    {
        const RS_Vector s = pixel(p);
        view->mousePressEvent(s.x, s.y, b, m);
    }
    void move(const RS_Vector& p, RS2::Modifiers m = RS2::NoModifier, RS2::MouseButtons b = RS2::NoButton)
    {
        const RS_Vector s = pixel(p);
        view->mouseMoveEvent(s.x, s.y, b, m);
    }
    void release(const RS_Vector& p, RS2::Modifiers m = RS2::NoModifier, RS2::MouseButtons b = RS2::LeftButton)
    {
        const RS_Vector s = pixel(p);
        view->mouseReleaseEvent(s.x, s.y, b, m);
    }
    void click(const RS_Vector& p, RS2::MouseButtons b = RS2::LeftButton)
    {
        press(p, RS2::NoModifier, b);
        release(p, RS2::NoModifier, b);
    }
    // Press, four moves with the left button held, release.
    void drag(const RS_Vector& from, const RS_Vector& to, RS2::Modifiers m = RS2::NoModifier)
    {
        press(from, m);
        for (int i = 1; i <= 4; ++i) {
            move(from + (to - from) * (i / 4.0), m, RS2::LeftButton);
        }
        release(to, m);
    }

    // The canvas as the view paints it now, saved under the test output folder as name.png.
    QImage grabCanvas(const char* name) const
    {
        QImage canvas(400, 300, QImage::Format_ARGB32);
        QPainter painter(&canvas);
        view->onDraw(&painter);
        painter.end();
        EXPECT_TRUE(canvas.save(viewOutputPath(QStringLiteral("%1.png").arg(QLatin1String(name)))));
        return canvas;
    }
    // Whether the canvas at drawing point p differs from a point that shows only the page (off the grid lines).
    bool drawnAt(const QImage& canvas, const RS_Vector& p, const RS_Vector& blank) const
    {
        const RS_Vector s = pixel(p);
        const RS_Vector b = pixel(blank);
        return canvas.pixel(int(s.x), int(s.y)) != canvas.pixel(int(b.x), int(b.y));
    }

    QC_ApplicationWindow* app = nullptr;
    QG_GraphicView* view = nullptr;
    RS_Graphic* graphic = nullptr;
    ToolMainWindow mainWindow;
    RS_EngraveConfig* cut = nullptr;
    RS_EngraveConfig* fill = nullptr;

private:
    LC_Device::Settings deviceBefore;
    int dpiBefore = 160;
};
