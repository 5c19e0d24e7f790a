// Shared set-up of the tool suites: a sized view at two pixels per millimetre over a drawing with two engrave
// layers, a main window that records what the tools report, and mouse gestures given in drawing points.
#pragma once

#include <string>
#include <vector>

#include "rs_engraveconfig.h"
#include "rs_engravelayerlist.h"
#include "rs_previewactioninterface.h"
#include "view_test_support.h"

// What the tools report to the main window through the facade.
class ReportingMainWindow : public ViewMainWindowSpy {
public:
    struct Params {
        double x, y, w, h, count, isUngroup, isImage;
    };
    void setEntityParams(double x, double y, double w, double h, double count, double isUngroup,
                         double isImage) override
    {
        params.push_back({x, y, w, h, count, isUngroup, isImage});
    }
    void setParamsWidgetShow(bool show) override { paramsWidget.push_back(show); }
    void setContextMenuShow(bool show) override { contextMenu.push_back(show); }

    std::vector<Params> params;
    std::vector<bool> paramsWidget;
    std::vector<bool> contextMenu;
};

class CanvasToolTest : public ViewTest {
protected:
    // Drawing (x, y) is at screen (2x, 300 - 2y).
    static constexpr double Zoom = 2.0;

    void SetUp() override
    {
        ViewTest::SetUp();
        QC_ApplicationWindow::getAppWindow()->setMainWindowX(&reports);
        size(400, 300);
        view->setFactor(Zoom);
        view->getGrid()->updatePointArray();
        cut = new RS_EngraveConfig(2);
        fill = new RS_EngraveConfig(4);
        fill->mode = RS2::EngraveFill;
        graphic.getEngraveLayerList()->add(cut);
        graphic.getEngraveLayerList()->add(fill);
    }
    void TearDown() override
    {
        RS_PreviewActionInterface::selectedEntities().clear();
        ViewTest::TearDown();
    }

    template <class E> E* add(E* e)
    {
        e->setEngraveConfig(cut);
        graphic.addEntity(e);
        return e;
    }

    RS_Vector pixel(const RS_Vector& p) const { return view->toGui(p); }
    void press(const RS_Vector& p, RS2::Modifiers m = RS2::NoModifier, RS2::MouseButtons b = RS2::LeftButton)
    {
        const RS_Vector s = pixel(p);
        view->mousePressEvent(s.x, s.y, b, m);
    }
    void move(const RS_Vector& p, RS2::Modifiers m = RS2::NoModifier, RS2::MouseButtons b = RS2::LeftButton)
    {
        const RS_Vector s = pixel(p);
        view->mouseMoveEvent(s.x, s.y, b, m);
    }
    void release(const RS_Vector& p, RS2::Modifiers m = RS2::NoModifier, RS2::MouseButtons b = RS2::LeftButton)
    {
        const RS_Vector s = pixel(p);
        view->mouseReleaseEvent(s.x, s.y, b, m);
    }
    void click(const RS_Vector& p, RS2::Modifiers m = RS2::NoModifier)
    {
        press(p, m);
        release(p, m);
    }
    // Press, four moves with the button held, release.
    void drag(const RS_Vector& from, const RS_Vector& to, RS2::Modifiers m = RS2::NoModifier)
    {
        press(from, m);
        for (int i = 1; i <= 4; ++i) {
            move(from + (to - from) * (i / 4.0), m);
        }
        release(to, m);
    }
    // The visible selected top-level entities, in drawing order.
    std::vector<RS_Entity*> selected()
    {
        std::vector<RS_Entity*> out;
        for (RS_Entity* e : graphic) {
            if (e->isSelected()) {
                out.push_back(e);
            }
        }
        return out;
    }
    std::vector<RS_Entity*> listed() const
    {
        std::vector<RS_Entity*> out;
        for (RS_Entity* e : RS_PreviewActionInterface::selectedEntities()) {
            out.push_back(e);
        }
        return out;
    }

    ReportingMainWindow reports;
    RS_EngraveConfig* cut = nullptr;
    RS_EngraveConfig* fill = nullptr;
};
