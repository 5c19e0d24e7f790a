// The entity under the mouse, shown as a highlighted clone in the view's hover overlay.
#pragma once

#include "rs_entitycontainer.h"

class LC_Highlight : public RS_EntityContainer {
public:
    // Owns its clones; has no parent.
    LC_Highlight();

    RS2::EntityType rtti() const override { return RS2::EntityHighlight; }
    void addEntity(RS_Entity* e) override;
    // Each clone with its pen, so in the selection colour (the clones are marked highlighted).
    void draw(RS_Painter* painter, RS_GraphicView* view, double& patternOffset) override;
};
