// A project tab of the real facade for the design page's panels: a drawing with one engrave layer, shapes
// added selected, the device matrix restored afterwards, and the boxes the facade publishes written down.
#pragma once

#include <vector>

#include "lc_device.h"
#include "lc_devicetestdoor.h"
#include "qc_applicationwindow.h"
#include "qg_graphicview.h"
#include "rs_engraveconfig.h"
#include "rs_engravelayerlist.h"
#include "rs_graphic.h"
#include "rs_line.h"
#include "rs_polyline.h"
#include "rs_previewactioninterface.h"
#include "test_main_window.h"

// The published selection boxes (x, y on the machine; w, h; count), newest last.
class BoxRecorder : public TestMainWindowX {
public:
    struct Box {
        double x, y, w, h, count;
    };
    void setEntityParams(double x, double y, double w, double h, double count, double, double) override
    {
        boxes.push_back({x, y, w, h, count});
    }
    std::vector<Box> boxes;
};

class FacadeTab {
public:
    FacadeTab() : deviceBefore(LC_Device::snapshot())
    {
        facade = QC_ApplicationWindow::getAppWindow();
        facade->setMainWindowX(&recorder);
        facade->slotFileNew(nullptr);
        facade->setCurrentWindowIndex(facade->getWindowCount() - 1);
        view = facade->getCurrentWindowGraphicView();
        graphic = facade->getCurrentWindowDocument();
        view->resizeEvent(400, 300);
        layer = new RS_EngraveConfig(2);
        layer->name = "C01";
        graphic->getEngraveLayerList()->add(layer);
        graphic->getEngraveLayerList()->activate(layer);
    }
    ~FacadeTab()
    {
        view->killAllActions();
        RS_PreviewActionInterface::selectedEntities().clear();
        facade->setMainWindowX(nullptr);
        facade->setCurrentWindowIndex(-1);
        LC_DeviceTestDoor::restore(deviceBefore);
    }
    FacadeTab(const FacadeTab&) = delete;
    FacadeTab& operator=(const FacadeTab&) = delete;

    // A closed rectangle from its lower-left corner, selected.
    RS_Polyline* addRectangle(const RS_Vector& corner, double w, double h)
    {
        auto* outline = new RS_Polyline(graphic);
        outline->addVertex(corner);
        outline->addVertex(corner + RS_Vector(w, 0));
        outline->addVertex(corner + RS_Vector(w, h));
        outline->addVertex(corner + RS_Vector(0, h));
        outline->setClosed(true);
        return addSelected(outline);
    }
    RS_Line* addLine(const RS_Vector& a, const RS_Vector& b) { return addSelected(new RS_Line(graphic, a, b)); }

    // The visible top-level entities in drawing order.
    std::vector<RS_Entity*> visible() const
    {
        std::vector<RS_Entity*> out;
        for (RS_Entity* e : *graphic) {
            if (e->isVisible())
                out.push_back(e);
        }
        return out;
    }
    // The visible, selected top-level entities in drawing order.
    std::vector<RS_Entity*> selected() const
    {
        std::vector<RS_Entity*> out;
        for (RS_Entity* e : *graphic) {
            if (e->isVisible() && e->isSelected())
                out.push_back(e);
        }
        return out;
    }
    // The box around the selection: min then max.
    std::pair<RS_Vector, RS_Vector> selectionBox() const
    {
        RS_Vector min(RS_Const::NoDistance, RS_Const::NoDistance);
        RS_Vector max(-RS_Const::NoDistance, -RS_Const::NoDistance);
        for (RS_Entity* e : selected()) {
            min = RS_Vector::minimum(min, e->getMin());
            max = RS_Vector::maximum(max, e->getMax());
        }
        return {min, max};
    }
    int undoSteps() const { return graphic->countUndoCycles(); }

    QC_ApplicationWindow* facade = nullptr;
    QG_GraphicView* view = nullptr;
    RS_Graphic* graphic = nullptr;
    RS_EngraveConfig* layer = nullptr;
    BoxRecorder recorder;

private:
    template <class E> E* addSelected(E* e)
    {
        e->setEngraveConfig(layer);
        graphic->addEntity(e);
        e->setSelected(true);
        return e;
    }

    LC_Device::Settings deviceBefore;
};
