// Box edge steps and their placement along a path.
#include "lc_boxedge.h"

#include "rs_polybezier.h"

// Records an edge as relative steps and replays them along whatever direction the caller gives.
// Unusable steps are stored too and the flag is never set back, so callers check isUsable() before
// drawing.
void LC_BoxEdge::run(double length)
{
    // Written as a negation so that NaN is caught as well.
    if (!(length > 0.0)) {
        usable = false;
    }
    steps.push_back({length, 0.0});
}

void LC_BoxEdge::tooth(double depth, double width)
{
    if (!(width > 0.0) || depth == 0.0) {
        usable = false;
    }
    steps.push_back({0.0, depth});
    steps.push_back({width, 0.0});
    steps.push_back({0.0, -depth});
}

// With count 2, endRun 5, between 6 and width 10 the edge covers 5 + 10 + 6 + 10 + 5 = 36.
void LC_BoxEdge::teeth(int count, double endRun, double between, double depth, double width)
{
    run(endRun);
    for (int i = 0; i < count; ++i) {
        if (i > 0) {
            run(between);
        }
        tooth(depth, width);
    }
    run(endRun);
}

double LC_BoxEdge::length() const
{
    double total = 0.0;
    for (const Step& s : steps) {
        total += s.along;
    }
    return total;
}

void LC_BoxEdge::appendTo(RS_Polybezier& path, const RS_Vector& direction) const
{
    const RS_Vector outside(direction.y, -direction.x);
    for (const Step& s : steps) {
        path.lineToR(direction * s.along + outside * s.out);
    }
}
