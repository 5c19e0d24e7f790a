// One glyph of a text as an entity: the glyph's outline turned into path contours.
#include "rs_character.h"


#include FT_OUTLINE_H

#include "rs_graphicview.h"
#include "rs_painter.h"
#include "rs_polybezier.h"

namespace {

// FreeType outlines are in 26.6 fixed point; one pixel of the glyph's size is one drawing unit.
constexpr double FixedPointUnit = 64.0;

RS_Vector toDrawing(const FT_Vector* v)
{
    return RS_Vector(static_cast<double>(v->x) / FixedPointUnit, static_cast<double>(v->y) / FixedPointUnit);
}

int onMoveTo(const FT_Vector* to, void* user)
{
    static_cast<RS_Polybezier*>(user)->moveTo(toDrawing(to));
    return 0;
}

int onLineTo(const FT_Vector* to, void* user)
{
    static_cast<RS_Polybezier*>(user)->lineTo(toDrawing(to));
    return 0;
}

int onConicTo(const FT_Vector* control, const FT_Vector* to, void* user)
{
    static_cast<RS_Polybezier*>(user)->quadTo(toDrawing(control), toDrawing(to));
    return 0;
}

int onCubicTo(const FT_Vector* control1, const FT_Vector* control2, const FT_Vector* to, void* user)
{
    static_cast<RS_Polybezier*>(user)->cubicTo(toDrawing(control1), toDrawing(control2), toDrawing(to));
    return 0;
}

} // namespace

RS_Character::RS_Character(RS_EntityContainer* parent) : RS_EntityContainer(parent, true) {}

RS_Character::RS_Character(RS_EntityContainer* parent, const RS_GlyphPtr& g)
    : RS_EntityContainer(parent, true), glyph(g)
{
    calculateBorders();
}

RS_Entity* RS_Character::clone() const
{
    auto* copy = new RS_Character(*this);
    copy->initId();
    const int lastIndex = lastContour != nullptr ? const_cast<RS_Character*>(this)->findEntity(lastContour) : -1;
    // The copy's own last contour, never the source's.
    copy->lastContour = nullptr;
    if (lastIndex >= 0 && lastIndex < static_cast<int>(copy->count())) {
        RS_Entity* e = copy->entityAt(lastIndex);
        if (e != nullptr && e->rtti() == RS2::EntityPolybezier) {
            copy->lastContour = static_cast<RS_Polybezier*>(e);
        }
    }
    return copy;
}

void RS_Character::update()
{
    if (count() > 0) {
        RS_EntityContainer::update();
        return;
    }
    if (!glyph || glyph->format != FT_GLYPH_FORMAT_OUTLINE) {
        return;
    }
    auto* contour = new RS_Polybezier(this);
    lastContour = contour;

    FT_Outline_Funcs callbacks;
    callbacks.move_to = &onMoveTo;
    callbacks.line_to = &onLineTo;
    callbacks.conic_to = &onConicTo;
    callbacks.cubic_to = &onCubicTo;
    callbacks.shift = 0;
    callbacks.delta = 0;
    // Every contour but the last reaches this character through the path's moveTo; the last one is added here.
    FT_Outline_Decompose(&reinterpret_cast<FT_OutlineGlyph>(glyph.get())->outline, &callbacks, contour);
    if (contour->count() > 0) {
        addEntity(contour);
    } else {
        // An outline without contours (a blank glyph) leaves no empty path behind.
        delete contour;
        lastContour = nullptr;
    }

    RS_EntityContainer::update();
    calculateBorders();
}

void RS_Character::draw(RS_Painter* painter, RS_GraphicView* view, double&)
{
    RS_Polybezier::drawPathChildren(*this, painter, view);
}
