// The container and preview view a generator draws into; every run replaces the container's content.
#pragma once

#include <string>

#include "lc_generatorresult.h"

class RS_Entity;
class RS_EntityContainer;
class RS_GraphicView;

class LC_GeneratorTarget {
public:
    LC_GeneratorTarget(RS_EntityContainer& container, RS_GraphicView& view) : container(container), view(view) {}

    RS_EntityContainer& getContainer() const { return container; }
    // Empties the container.
    void begin();
    // Puts e on the active layer with the active pen and hands it to the container.
    void add(RS_Entity* e);
    // Asks the view and the main window to repaint the preview.
    void finish();
    // Leaves the container empty, repaints and reports the reason.
    LC_GeneratorResult refuse(const std::string& reason);
    // Repaints and reports success.
    LC_GeneratorResult created();

private:
    RS_EntityContainer& container;
    RS_GraphicView& view;
};
