// Transforms a chain container together with the start and end points it records, then renews its borders.
#include "lc_chainends.h"

#include "rs_entitycontainer.h"
#include "rs_matrix.h"

// The container's own versions are called, not the chain's overrides, which are what call these.

void LC_ChainEnds::move(const RS_Vector& offset)
{
    // The container moves its box with its pieces; measuring them again would make every drag of a large
    // selection cost a full recount.
    chain.RS_EntityContainer::move(offset);
    start.move(offset);
    end.move(offset);
    if (!RS_EntityContainer::isAutoUpdateBorders()) {
        chain.calculateBorders();
    }
}

void LC_ChainEnds::rotate(const RS_Vector& center, const RS_Vector& angleVector)
{
    chain.RS_EntityContainer::rotate(center, angleVector);
    start.rotate(center, angleVector);
    end.rotate(center, angleVector);
    chain.calculateBorders();
}

void LC_ChainEnds::scale(const RS_Vector& center, const RS_Vector& factor)
{
    chain.RS_EntityContainer::scale(center, factor);
    start.scale(center, factor);
    end.scale(center, factor);
    chain.calculateBorders();
}

void LC_ChainEnds::mirror(const RS_Vector& axisPoint1, const RS_Vector& axisPoint2)
{
    chain.RS_EntityContainer::mirror(axisPoint1, axisPoint2);
    start.mirror(axisPoint1, axisPoint2);
    end.mirror(axisPoint1, axisPoint2);
    chain.calculateBorders();
}

void LC_ChainEnds::stretch(const RS_Vector& firstCorner, const RS_Vector& secondCorner, const RS_Vector& offset)
{
    if (start.isInWindow(firstCorner, secondCorner)) {
        start.move(offset);
    }
    if (end.isInWindow(firstCorner, secondCorner)) {
        end.move(offset);
    }
    chain.RS_EntityContainer::stretch(firstCorner, secondCorner, offset);
    chain.calculateBorders();
}

void LC_ChainEnds::transform(const RS_Matrix& m)
{
    chain.RS_EntityContainer::transform(m);
    start = m.map(start);
    end = m.map(end);
    chain.calculateBorders();
}

void LC_ChainEnds::moveRef(const RS_Vector& ref, const RS_Vector& offset, double tolerance)
{
    chain.RS_EntityContainer::moveRef(ref, offset, tolerance);
    if (start.distanceTo(ref) < tolerance) {
        start.move(offset);
    }
    if (end.distanceTo(ref) < tolerance) {
        end.move(offset);
    }
    chain.calculateBorders();
}
