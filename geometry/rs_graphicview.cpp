// Drawing-to-screen mapping and the drawing of one entity with its pen and grips.
#include "rs_graphicview.h"

#include <cmath>

#include <QPen>

#include "rs_engraveconfig.h"
#include "rs_engravelayerlist.h"
#include "rs_entitycontainer.h"
#include "rs_graphic.h"
#include "rs_math.h"
#include "rs_painter.h"

namespace {
// Entities are outlined one pixel wide whatever their pen says.
constexpr int ViewEntityPenWidth = 1;
} // namespace

// Converts between drawing units and screen pixels and draws single entities. Both directions
// share the factor and the offsets, so a change to one formula needs the matching change in its
// inverse. The drawEntity overloads with a painter set the pen, let the entity draw itself through
// this view and then put its reference points on top; those without a painter only ask for the
// drawing layer to be repainted.
RS_Graphic* RS_GraphicView::getGraphic() const
{
    if (container != nullptr && container->rtti() == RS2::EntityGraphic) {
        return static_cast<RS_Graphic*>(container);
    }
    return nullptr;
}

void RS_GraphicView::setOffset(int ox, int oy)
{
    offsetX = ox;
    offsetY = oy;
}

// The magnitude is kept, so a negative scale cannot mirror the drawing. The toGraph functions
// divide by the factor, so it must not be zero.
void RS_GraphicView::setFactor(double f)
{
    factor.x = std::fabs(f);
    factor.y = std::fabs(f);
}

void RS_GraphicView::setFactorX(double f) { factor.x = std::fabs(f); }
void RS_GraphicView::setFactorY(double f) { factor.y = std::fabs(f); }

double RS_GraphicView::toGuiX(double x) const { return x * factor.x + offsetX; }
// With height 600, factor 2 and offset 50, y = 100 maps to 600 - 200 - 50 = 350, and toGraphY(350)
// gives back 100.
double RS_GraphicView::toGuiY(double y) const { return getHeight() - y * factor.y - offsetY; }

RS_Vector RS_GraphicView::toGui(const RS_Vector& v) const { return RS_Vector(toGuiX(v.x), toGuiY(v.y), 0.0); }

double RS_GraphicView::toGraphX(int x) const { return (x - offsetX) / factor.x; }
double RS_GraphicView::toGraphY(int y) const { return (getHeight() - y - offsetY) / factor.y; }

RS_Vector RS_GraphicView::toGraph(int x, int y) const { return RS_Vector(toGraphX(x), toGraphY(y), 0.0); }

RS_Vector RS_GraphicView::toGraph(const RS_Vector& v) const
{
    // Rounding to a whole pixel first means the result can be up to half a pixel away from the
    // exact inverse of toGui.
    return toGraph(static_cast<int>(RS_Math::round(v.x)), static_cast<int>(RS_Math::round(v.y)));
}

double RS_GraphicView::toGraphDX(int d) const { return d / factor.x; }
double RS_GraphicView::toGraphDY(int d) const { return d / factor.y; }

void RS_GraphicView::setPenForEntity(RS_Painter* painter, RS_Entity* e)
{
    if (painter == nullptr || e == nullptr) {
        return;
    }
    QColor colour;
    // Selection and highlight win over the layer colour; black is left for an entity without an
    // engrave config.
    if (e->isSelected() || e->isHighlighted()) {
        colour = QColor(selectedColor.red(), selectedColor.green(), selectedColor.blue());
    } else if (RS_EngraveConfig* config = e->getEngraveConfig(true)) {
        colour = QColor::fromRgba(RS_EngraveLayerList::getLayerColor(config->id));
    } else {
        colour = QColor(0, 0, 0);
    }
    painter->setPaint(QPen(colour, ViewEntityPenWidth));
}

void RS_GraphicView::deleteEntity(RS_Entity* e)
{
    drawEntity(e);
    redraw(RS2::RedrawDrawing);
}

void RS_GraphicView::drawEntity(RS_Entity*, double&) { redraw(RS2::RedrawDrawing); }

void RS_GraphicView::drawEntity(RS_Entity*) { redraw(RS2::RedrawDrawing); }

void RS_GraphicView::drawEntity(RS_Painter* painter, RS_Entity* e, double& patternOffset)
{
    if (e == nullptr || !e->isVisible()) {
        return;
    }
    setPenForEntity(painter, e);
    drawEntityPlain(painter, e, patternOffset);
    if (painter != nullptr && e->isEditable()) {
        for (const RS_Vector& ref : e->getRefPoints()) {
            painter->drawGeneralPoint(toGui(ref));
        }
    }
}

void RS_GraphicView::drawEntity(RS_Painter* painter, RS_Entity* e)
{
    // A single entity starts at offset 0; the overload taking a reference lets a caller carry the
    // offset from one entity to the next.
    double patternOffset = 0.0;
    drawEntity(painter, e, patternOffset);
}

void RS_GraphicView::drawEntityPlain(RS_Painter* painter, RS_Entity* e)
{
    double patternOffset = 0.0;
    drawEntityPlain(painter, e, patternOffset);
}

void RS_GraphicView::drawEntityPlain(RS_Painter* painter, RS_Entity* e, double& patternOffset)
{
    if (e != nullptr) {
        e->draw(painter, this, patternOffset);
    }
}
