// The transformations, painting and copy bookkeeping that paths and polylines share.
#include "lc_chain.h"

#include <QPainterPath>

#include "rs_painter.h"

// Carries every transformation of a chain through the object from ends(), so that pieces and
// recorded end points change together. Drawing goes the other way: the derived class appends its
// pieces to one screen path, which is painted as a whole or handed to the caller.
void LC_Chain::move(const RS_Vector& offset) { ends().move(offset); }

// Becomes a direction vector, so both rotations end in the same code.
void LC_Chain::rotate(const RS_Vector& center, const double& angle) { rotate(center, RS_Vector(angle)); }

void LC_Chain::rotate(const RS_Vector& center, const RS_Vector& angleVector) { ends().rotate(center, angleVector); }

void LC_Chain::scale(const RS_Vector& center, const RS_Vector& factor) { ends().scale(center, factor); }

void LC_Chain::mirror(const RS_Vector& axisPoint1, const RS_Vector& axisPoint2)
{
    ends().mirror(axisPoint1, axisPoint2);
}

void LC_Chain::stretch(const RS_Vector& firstCorner, const RS_Vector& secondCorner, const RS_Vector& offset)
{
    ends().stretch(firstCorner, secondCorner, offset);
}

void LC_Chain::transform(const RS_Matrix& m) { ends().transform(m); }

void LC_Chain::moveRef(const RS_Vector& ref, const RS_Vector& offset, const double& tolerance)
{
    ends().moveRef(ref, offset, tolerance);
}

void LC_Chain::draw(RS_Painter* painter, RS_GraphicView* view, double& /*patternOffset*/)
{
    if (view == nullptr) {
        return;
    }
    QPainterPath path;
    appendScreenPath(path, view);
    // Without a painter only the outline is skipped; the preview hook still runs and must accept
    // null.
    if (painter != nullptr) {
        painter->drawPath(path, RS2::Outline);
    }
    drawToolpathPreview(painter, view);
}

void LC_Chain::createDrawPath(QPainterPath& path, RS_GraphicView* view, double& /*patternOffset*/)
{
    if (view == nullptr) {
        return;
    }
    appendScreenPath(path, view);
}

long LC_Chain::slotInCopy(const RS_Entity* piece) const
{
    if (piece == nullptr) {
        return -1;
    }
    long slot = 0;
    for (const RS_Entity* e : *this) {
        // Skipped before the comparison, so a temporary piece itself yields -1. For pieces A,
        // temporary T and B, asking for B gives 1.
        if (e == nullptr || e->getFlag(RS2::FlagTemporary)) {
            continue;
        }
        if (e == piece) {
            return slot;
        }
        ++slot;
    }
    return -1;
}
