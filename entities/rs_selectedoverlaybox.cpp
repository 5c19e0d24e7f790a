// Frame around the current selection with corner, side and rotate handles.
#include "rs_selectedoverlaybox.h"

#include "rs_graphicview.h"
#include "rs_painter.h"

RS_SelectedOverlayBox::RS_SelectedOverlayBox(RS_EntityContainer* parent, const RS_SelectedOverlayBoxData& d)
    : RS_AtomicEntity(parent), data(d)
{}

RS_Entity* RS_SelectedOverlayBox::clone() const
{
    auto* copy = new RS_SelectedOverlayBox(*this);
    copy->initId();
    return copy;
}

// The nearest-point queries return an invalid vector and leave dist and entity unwritten, so a
// caller has to check the result before using either.
RS_Vector RS_SelectedOverlayBox::getNearestEndpoint(const RS_Vector&, double*) const { return RS_Vector(false); }

RS_Vector RS_SelectedOverlayBox::getNearestPointOnEntity(const RS_Vector&, bool, double*, RS_Entity**) const
{
    return RS_Vector(false);
}

RS_Vector RS_SelectedOverlayBox::getNearestCenter(const RS_Vector&, double*) const { return RS_Vector(false); }

RS_Vector RS_SelectedOverlayBox::getNearestMiddle(const RS_Vector&, double*, int) const { return RS_Vector(false); }

RS_Vector RS_SelectedOverlayBox::getNearestDist(double, const RS_Vector&, double*) const { return RS_Vector(false); }

double RS_SelectedOverlayBox::getDistanceToPoint(const RS_Vector&, RS_Entity**, RS2::ResolveLevel, double) const
{
    // A negative value cannot be a real distance, so it marks that there is no answer; the entity
    // pointer is not set.
    return -1.0;
}

// Turns the angle into a direction vector once, so that the four corners share it.
void RS_SelectedOverlayBox::rotate(const RS_Vector& center, const double& angle) { rotate(center, RS_Vector(angle)); }

void RS_SelectedOverlayBox::rotate(const RS_Vector& center, const RS_Vector& angleVector)
{
    data.topLeft.rotate(center, angleVector);
    data.topRight.rotate(center, angleVector);
    data.bottomRight.rotate(center, angleVector);
    data.bottomLeft.rotate(center, angleVector);
}

// Moving, scaling, mirroring and transforming leave the stored points as they are; a frame for
// changed geometry needs new data.
void RS_SelectedOverlayBox::move(const RS_Vector&) {}
void RS_SelectedOverlayBox::scale(const RS_Vector&, const RS_Vector&) {}
void RS_SelectedOverlayBox::mirror(const RS_Vector&, const RS_Vector&) {}
void RS_SelectedOverlayBox::transform(const RS_Matrix&) {}

void RS_SelectedOverlayBox::draw(RS_Painter* painter, RS_GraphicView* view, double&)
{
    // Both are needed: the view converts drawing coordinates to screen positions, and the painter
    // draws the frame from them.
    if (painter == nullptr || view == nullptr) {
        return;
    }
    painter->drawSelectedOverlayBox(view->toGui(data.topLeft), view->toGui(data.topRight),
                                    view->toGui(data.bottomRight), view->toGui(data.bottomLeft),
                                    view->toGui(data.rotateCtrl));
}

// Adds nothing to the path, so the frame appears only through draw().
void RS_SelectedOverlayBox::createDrawPath(QPainterPath&, RS_GraphicView*, double&) {}

// The frame does not compute a box, so rotating it leaves the inherited borders untouched.
void RS_SelectedOverlayBox::calculateBorders() {}
