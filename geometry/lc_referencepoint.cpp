// Where each of the nine reference points of a box lies on it.
#include "lc_referencepoint.h"

namespace {
// Thirds of the numbering: the column and the row from the top, each 0, 1 or 2.
int referenceColumn(int point) { return (point - 1) % 3; }
int referenceRowFromTop(int point) { return (point - 1) / 3; }
} // namespace

double LC_ReferencePoint::across(int point) { return isPoint(point) ? 0.5 * referenceColumn(point) : 0.0; }

double LC_ReferencePoint::up(int point) { return isPoint(point) ? 1.0 - 0.5 * referenceRowFromTop(point) : 0.0; }

RS_Vector LC_ReferencePoint::on(int point, const RS_Vector& corner, double width, double height)
{
    return RS_Vector(corner.x + width * across(point), corner.y + height * up(point));
}

RS_Vector LC_ReferencePoint::cornerOf(int point, const RS_Vector& place, double width, double height)
{
    return RS_Vector(place.x - width * across(point), place.y - height * up(point));
}
