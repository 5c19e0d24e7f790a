// Line tool.
#include "rs_actiondrawline.h"

#include <cmath>

#include "rs_entitycontainerbuilder.h"
#include "rs_line.h"
#include "rs_math.h"

namespace {
// Shift keeps a line's direction to multiples of this many degrees.
constexpr double LineAngleStep = 15.0;
} // namespace

RS_ActionDrawLine::RS_ActionDrawLine(RS_EntityContainer& c, QG_GraphicView& view)
    : LC_ActionDragShape("Draw lines", c, view)
{
    actionType = RS2::ActionDrawLine;
}

// Rounds the direction but keeps the length, so the end can lie off the given point. From (0, 0)
// to (10, 4) the angle is about 21.8 degrees; 21.8 / 15 rounds to 1, giving 15 degrees and an end
// near (10.40, 2.79).
RS_Vector RS_ActionDrawLine::constrained(const RS_Vector& first, const RS_Vector& second) const
{
    const double degrees = RS_Math::rad2deg((second - first).angle());
    const double stepped = std::round(degrees / LineAngleStep) * LineAngleStep;
    return first + RS_Vector::polar(first.distanceTo(second), RS_Math::deg2rad(stepped));
}

void RS_ActionDrawLine::addRubberBand(RS_EntityContainerBuilder& builder, const RS_Vector& first,
                                      const RS_Vector& second) const
{
    builder.addLine(first, second);
}

// Uses both points as they come, without applying the angle step itself; the caller receives the
// new line as a raw pointer.
RS_Entity* RS_ActionDrawLine::createShape(const RS_Vector& first, const RS_Vector& second)
{
    return new RS_Line(&container, RS_LineData(first, second));
}
