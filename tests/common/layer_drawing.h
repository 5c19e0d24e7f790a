// A drawing with chosen engrave layers made the facade's current project drawing, for tests of the pages that
// read and edit layers through the facade.
#pragma once

#include <initializer_list>
#include <memory>

#include "qc_applicationwindow.h"
#include "rs_engraveconfig.h"
#include "rs_engravelayerlist.h"
#include "rs_graphic.h"

struct LayerSpec {
    int id;
    int speed = 4800; // mm/min
    int power = 40;   // percent
    int mode = 0;
};

class LayerDrawing {
public:
    explicit LayerDrawing(std::initializer_list<LayerSpec> layers)
    {
        for (const LayerSpec& spec : layers) {
            auto* config = new RS_EngraveConfig(spec.id);
            config->speed = spec.speed;
            config->maxPower = spec.power;
            config->mode = static_cast<RS2::EngraveMode>(spec.mode);
            config->order = static_cast<std::uint16_t>(drawing.getEngraveLayerList()->count());
            drawing.getEngraveLayerList()->add(config);
        }
        QC_ApplicationWindow* facade = QC_ApplicationWindow::getAppWindow();
        facade->slotFileNew(&drawing);
        facade->setCurrentWindowIndex(facade->getWindowCount() - 1);
    }
    ~LayerDrawing() { QC_ApplicationWindow::getAppWindow()->setCurrentWindowIndex(-1); }

    RS_EngraveConfig* layer(int id) { return drawing.getEngraveLayerList()->getLayerParam(id); }
    // The ids in list order.
    std::vector<int> order()
    {
        std::vector<int> ids;
        for (const RS_EngraveConfig* c : *drawing.getEngraveLayerList())
            ids.push_back(c->id);
        return ids;
    }

    RS_Graphic drawing;
};
