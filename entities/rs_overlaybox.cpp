// Rubber-band rectangle that the canvas shows while the user drags a selection window.
#include "rs_overlaybox.h"

#include "rs_graphicview.h"
#include "rs_painter.h"

namespace {
// What every geometric query of an overlay answers: all-zero and not a point.
RS_Vector noOverlayPoint() { return RS_Vector(false); }
} // namespace

// The corners are kept in the order given, not sorted into minimum and maximum, and no borders are
// derived from them.
RS_OverlayBox::RS_OverlayBox(RS_EntityContainer* parent, const RS_OverlayBoxData& d) : RS_AtomicEntity(parent), data(d)
{}

RS_Entity* RS_OverlayBox::clone() const
{
    // Copy construction duplicates the corners along with the inherited state; initId() then gives
    // the copy an id of its own.
    auto* copy = new RS_OverlayBox(*this);
    copy->initId();
    return copy;
}

RS_Vector RS_OverlayBox::getNearestEndpoint(const RS_Vector&, double*) const { return noOverlayPoint(); }

RS_Vector RS_OverlayBox::getNearestPointOnEntity(const RS_Vector&, bool, double*, RS_Entity**) const
{
    // Neither dist nor entity is written, so a caller must look at the returned vector's validity
    // before using either.
    return noOverlayPoint();
}

RS_Vector RS_OverlayBox::getNearestCenter(const RS_Vector&, double*) const { return noOverlayPoint(); }

RS_Vector RS_OverlayBox::getNearestMiddle(const RS_Vector&, double*, int) const { return noOverlayPoint(); }

RS_Vector RS_OverlayBox::getNearestDist(double, const RS_Vector&, double*) const { return noOverlayPoint(); }

double RS_OverlayBox::getDistanceToPoint(const RS_Vector&, RS_Entity**, RS2::ResolveLevel, double) const
{
    // No real distance is negative, so this value means there is nothing to measure; entity stays
    // unwritten.
    return -1.0;
}

void RS_OverlayBox::move(const RS_Vector&) {}
void RS_OverlayBox::rotate(const RS_Vector&, const double&) {}
void RS_OverlayBox::rotate(const RS_Vector&, const RS_Vector&) {}
void RS_OverlayBox::scale(const RS_Vector&, const RS_Vector&) {}
void RS_OverlayBox::mirror(const RS_Vector&, const RS_Vector&) {}
void RS_OverlayBox::transform(const RS_Matrix&) {}

void RS_OverlayBox::draw(RS_Painter* painter, RS_GraphicView* view, double&)
{
    if (painter == nullptr || view == nullptr) {
        return;
    }
    // The corners are stored in drawing coordinates and converted at each paint, so the box
    // follows zooming and panning without being updated.
    painter->drawOverlayBox(view->toGui(data.corner1), view->toGui(data.corner2));
}

void RS_OverlayBox::createDrawPath(QPainterPath&, RS_GraphicView*, double&) {}

void RS_OverlayBox::calculateBorders() {}
