// One glyph of a text as an entity: the glyph's outline turned into path contours.
#pragma once

#include "rs_entitycontainer.h"
#include "rs_font.h"

class RS_Polybezier;

// Children: one RS_Polybezier per glyph contour, in the font's contour order, built on the first update().
class RS_Character : public RS_EntityContainer {
public:
    explicit RS_Character(RS_EntityContainer* parent);
    // A null glyph (one the font could not load) makes a character that never gets contours.
    RS_Character(RS_EntityContainer* parent, const RS_GlyphPtr& glyph);
    ~RS_Character() override = default;

    // A deep copy with a new id; it shares the glyph.
    RS_Entity* clone() const override;
    RS2::EntityType rtti() const override { return RS2::EntityCharacter; }
    // Builds the contours once; later calls only refresh them.
    void update() override;
    // The whole glyph as one stroked screen path.
    void draw(RS_Painter* painter, RS_GraphicView* view, double& patternOffset) override;

    const RS_GlyphPtr& getGlyph() const { return glyph; }
    // The contour made last by update(), or null.
    RS_Polybezier* getLastContour() const { return lastContour; }

private:
    RS_GlyphPtr glyph;
    RS_Polybezier* lastContour = nullptr;
};
