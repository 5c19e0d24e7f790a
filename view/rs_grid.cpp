// Grid spacing, nodes and meta grid of a view, recomputed when the view's zoom or extent changes.
#include "rs_grid.h"

#include <cmath>

#include "lc_rect.h"
#include "rs_graphicview.h"
#include "rs_math.h"
#include "rs_vectorsolutions.h"

namespace {
// Below this a spacing or cell counts as no grid.
constexpr double GridMinSpacing = 1e-8;
// snapGrid returns the point unchanged when a cell side is below this. That covers the zero cell a
// new grid starts with, by which std::remainder would give NaN.
constexpr double GridMinCell = 1e-10;
// A grid or meta line closer than this to the next one is not drawn.
constexpr double GridMinScreenSpacing = 2.0;
// Smallest spacing tried, in canvas units; it grows by tens until a cell is wide enough on screen.
constexpr double GridFinestSpacing = 1e-8;
// Spacings grow by tens, so one that starts too narrow ends up between 10 and just under 100
// pixels wide on screen.
constexpr int GridMinCellPixels = 10;
// Every tenth grid line coincides with a meta line.
constexpr double GridMetaFactor = 10.0;
// An isometric cell is this many times as wide as it is high.
constexpr double GridSqrt3 = 1.7320508075688772;
// Spacing of the imperial grid when none is asked for: 1/1024 inch.
constexpr double GridImperialDefault = 1.0 / 1024.0;

// The extents passed in are meant to be whole multiples of the spacing, but the division may give
// 5.9999999 instead of 6. Truncating that would lose the last line.
double gridRound(double v) { return static_cast<double>(RS_Math::round(v)); }

// The grid line a whole number of spacings from the origin next to v, towards the origin.
double gridLine(double v, double origin, double spacing)
{
    // With origin 0 and spacing 10, 27 gives 20 and -27 gives -20. The result may therefore lie
    // inside the visible area, which is why the callers add or subtract one more spacing to get
    // outside it.
    return origin + spacing * std::trunc((v - origin) / spacing);
}
} // namespace

bool RS_Grid::ViewState::operator==(const ViewState& o) const
{
    // The comparison is exact: any difference, however small, leads to a new grid. A value that
    // decides where the lines fall has to be listed here and in currentViewState, or a change to
    // it goes unnoticed.
    return factorX == o.factorX && factorY == o.factorY && offsetX == o.offsetX && offsetY == o.offsetY
        && width == o.width && height == o.height && unitLength == o.unitLength && originX == o.originX
        && originY == o.originY;
}

// Nothing is computed here; the lists stay empty until updatePointArray runs with a view.
RS_Grid::RS_Grid(RS_GraphicView* v) : view(v) {}

void RS_Grid::setIsometric(bool on) { isometric = on; }

// The new length takes effect at the next updatePointArray, which finds it in the view state.
// Zero, negative, infinite and NaN lengths are all replaced.
void RS_Grid::setUnitLength(double length)
{
    // A unit of no length would give no grid at all: millimetres then.
    unitLength = length > 0.0 && std::isfinite(length) ? length : 1.0;
}

// The z of the point is dropped. Like the unit, a new origin is picked up by the next
// updatePointArray.
void RS_Grid::setOrigin(const RS_Vector& point)
{
    // A point that is no number would give no grid at all: the drawing's zero then.
    origin =
        std::isfinite(point.x) && std::isfinite(point.y) ? RS_Vector(point.x, point.y, 0.0) : RS_Vector(0.0, 0.0, 0.0);
}

// Unit and origin are included although they belong to the grid, so their setters need not mark
// the grid as outdated. The view must not be null here.
RS_Grid::ViewState RS_Grid::currentViewState() const
{
    ViewState s;
    const RS_Vector f = view->getFactor();
    s.factorX = f.x;
    s.factorY = f.y;
    s.offsetX = view->getOffsetX();
    s.offsetY = view->getOffsetY();
    s.width = view->getWidth();
    s.height = view->getHeight();
    s.unitLength = unitLength;
    s.originX = origin.x;
    s.originY = origin.y;
    return s;
}

// The create functions append to these lists, so without this a second build would add its lines
// to those of the first.
void RS_Grid::clearLists()
{
    nodes.clear();
    metaX.clear();
    metaY.clear();
    columnX.clear();
    rowY.clear();
}

void RS_Grid::updatePointArray()
{
    if (view == nullptr) {
        return;
    }
    // The painters ask on every repaint of the background and overlay layers; the answer only changes
    // with the zoom, the offsets or the size.
    const ViewState state = currentViewState();
    // The built flag makes the first call compute the grid whatever the default state holds.
    if (built && state == builtFor) {
        return;
    }
    // The state is stored before the checks below, so a view that gets no grid is not tried again
    // on every repaint.
    builtFor = state;
    built = true;

    clearLists();
    // Negative requests mean that no spacing is asked for, so both axes start at the finest one.
    // The call also sets metaGridWidth, which createOrthogonalGrid reads, so it has to come first.
    const RS_Vector gw = getMetricGridWidth(RS_Vector(-1.0, -1.0), true, GridMinCellPixels);
    // Written as a negated "greater than" so that NaN, which fails every comparison, also ends
    // here.
    if (!(gw.x > GridMinSpacing && gw.y > GridMinSpacing && view->toGuiDX(gw.x) > GridMinScreenSpacing
          && view->toGuiDY(gw.y) > GridMinScreenSpacing)) {
        return;
    }
    // One cell beyond the visible area on every side.
    const double left = gridLine(view->toGraphX(0), origin.x, gw.x) - gw.x;
    const double right = gridLine(view->toGraphX(state.width), origin.x, gw.x) + gw.x;
    // Screen y runs downwards and drawing y upwards, so screen row 0 is the top edge and gets the
    // larger y.
    const double top = gridLine(view->toGraphY(0), origin.y, gw.y) + gw.y;
    const double bottom = gridLine(view->toGraphY(state.height), origin.y, gw.y) - gw.y;
    createOrthogonalGrid(LC_Rect(RS_Vector(left, bottom), RS_Vector(right, top)), gw);
}

// A positive request is the starting value, otherwise the finest spacing times the unit. For
// inches the steps are thus 2.54, 25.4 and 254, which read as 0.1, 1 and 10. Without scale, an
// axis with a usable request keeps it, while one without still grows.
RS_Vector RS_Grid::getMetricGridWidth(const RS_Vector& requested, bool scale, int minPixels)
{
    double gx = requested.x > 0.0 ? requested.x : GridFinestSpacing * unitLength;
    double gy = requested.y > 0.0 ? requested.y : GridFinestSpacing * unitLength;
    if (scale || requested.x <= GridMinSpacing || requested.y <= GridMinSpacing) {
        // A zero factor ends the loop too: the spacing overflows and the comparison with NaN fails.
        if (scale || requested.x <= GridMinSpacing) {
            // If a spacing of 1 is 5 pixels wide, it is too narrow for a minimum of 10; the next
            // step, 10, is 50 pixels wide and ends the loop.
            while (view->toGuiDX(gx) < minPixels) {
                gx *= 10.0;
            }
        }
        if (scale || requested.y <= GridMinSpacing) {
            while (view->toGuiDY(gy) < minPixels) {
                gy *= 10.0;
            }
        }
    }
    metaGridWidth = RS_Vector(GridMetaFactor * gx, GridMetaFactor * gy, 0.0);
    return RS_Vector(gx, gy, 0.0);
}

// This spacing does not follow the zoom, and metaGridWidth is left as it is.
RS_Vector RS_Grid::getImperialGridWidth(const RS_Vector& requested, bool, int) const
{
    return RS_Vector(requested.x > 0.0 ? requested.x : GridImperialDefault,
                     requested.y > 0.0 ? requested.y : GridImperialDefault, 0.0);
}

// The sides of rect should be whole multiples of gw, as updatePointArray makes them. Nodes are
// stored row by row from the bottom, each row from left to right, so node j of row i has index i *
// columns + j.
void RS_Grid::createOrthogonalGrid(const LC_Rect& rect, const RS_Vector& gw)
{
    const double left = rect.minP().x;
    const double bottom = rect.minP().y;
    const double right = rect.maxP().x;
    const double top = rect.maxP().y;
    // snapGrid compares the cell with a positive minimum, so the sign of the spacing is removed.
    cellVector = RS_Vector(std::fabs(gw.x), std::fabs(gw.y), 0.0);
    // This counts intervals, not lines: from -30 to 30 with spacing 10 it is 6, which makes 7
    // columns.
    const double nx = gridRound((right - left) / gw.x);
    const double ny = gridRound((top - bottom) / gw.y);
    basePoint = RS_Vector(left, bottom, 0.0);
    // The product is formed in double and checked before any conversion, since a dense grid could
    // exceed the range of int. Cell and base point are already set, so snapping works even when
    // the limit leaves the lists empty.
    const double count = (nx + 1.0) * (ny + 1.0);
    if (!(count >= 1.0 && count <= MaxNodes)) {
        return;
    }
    const int columns = static_cast<int>(nx) + 1;
    const int rows = static_cast<int>(ny) + 1;
    nodes.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < rows; ++i) {
        const double y = bottom + i * gw.y;
        double x = left;
        for (int j = 0; j < columns; ++j) {
            nodes.emplace_back(x, y, 0.0);
            x += gw.x;
        }
    }
    columnX.reserve(columns);
    for (int i = 0; i < columns; ++i) {
        columnX.push_back(left + i * gw.x);
    }
    rowY.reserve(rows);
    for (int j = 0; j < rows; ++j) {
        rowY.push_back(bottom + j * gw.y);
    }

    const RS_Vector meta = metaGridWidth;
    if (!(meta.x > GridMinSpacing && meta.y > GridMinSpacing && view->toGuiDX(meta.x) > GridMinScreenSpacing
          && view->toGuiDY(meta.y) > GridMinScreenSpacing)) {
        return;
    }
    const int width = view->getWidth();
    const int height = view->getHeight();
    // Meta lines are counted from the origin over the view itself, as the edges of rect need not
    // lie on one. With meta width 100 and a view from 130 to 270 the first is 0 and the end 300,
    // so nmx is 3 and the lines are 0, 100, 200 and 300.
    const double mx0 = gridLine(view->toGraphX(0), origin.x, meta.x) - meta.x;
    const double nmx = gridRound((gridLine(view->toGraphX(width), origin.x, meta.x) + meta.x - mx0) / meta.x);
    const double my0 = gridLine(view->toGraphY(height), origin.y, meta.y) - meta.y;
    const double nmy = gridRound((gridLine(view->toGraphY(0), origin.y, meta.y) + meta.y - my0) / meta.y);
    if (!(nmx >= 0.0 && nmy >= 0.0)) {
        return;
    }
    for (int i = 0; i <= static_cast<int>(nmx); ++i) {
        metaX.push_back(mx0 + i * meta.x);
    }
    for (int j = 0; j <= static_cast<int>(nmy); ++j) {
        metaY.push_back(my0 + j * meta.y);
    }
}

// Only the y spacing counts; the cell width follows from it. Each step stores two nodes, a cell
// corner and the centre of that cell.
void RS_Grid::createIsometricGrid(const LC_Rect& rect, const RS_Vector& gw)
{
    const double left = rect.minP().x;
    const double bottom = rect.minP().y;
    const double right = rect.maxP().x;
    const double top = rect.maxP().y;
    const double s = gw.y * GridSqrt3;
    cellVector = RS_Vector(std::fabs(s), std::fabs(gw.y), 0.0);
    const double c = gridRound((right - left) / s);
    const double r = gridRound((top - bottom) / gw.y);
    // Moves the corner to the nearest multiple of the cell: a bottom of -27 with height 10 becomes
    // -30, one of -23 becomes -20.
    basePoint = RS_Vector(left + std::remainder(-left, s), bottom + std::remainder(-bottom, std::fabs(gw.y)), 0.0);
    const double count = (2.0 * c + 2.0) * (r + 1.0);
    if (!(count >= 1.0 && count <= MaxNodes)) {
        return;
    }
    nodes.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i <= static_cast<int>(r); ++i) {
        const double y = basePoint.y + i * gw.y;
        double x = basePoint.x;
        for (int j = 0; j <= static_cast<int>(c); ++j) {
            nodes.emplace_back(x, y, 0.0);
            // With height 10 the centre is offset by about 8.66 and 5, a distance of 10, so it is
            // as far from the corner as the next node above. This gives the equilateral triangles
            // of the pattern.
            nodes.emplace_back(x + s / 2.0, y + gw.y / 2.0, 0.0);
            x += s;
        }
    }

    RS_Vector meta = metaGridWidth;
    if (!(meta.y > GridMinSpacing && view->toGuiDY(meta.y) > GridMinScreenSpacing)) {
        return;
    }
    // The meta cell gets the same proportions as the small one, keeping the sign of its x, and is
    // stored back so that getMetaGridWidth returns the width in use.
    const double a = std::copysign(std::fabs(meta.y) * GridSqrt3, meta.x);
    meta.x = a;
    metaGridWidth = meta;
    const RS_Vector start(left + std::remainder(-left, a) - std::fabs(a),
                          bottom + std::remainder(-bottom, meta.y) - std::fabs(meta.y), 0.0);
    const double ca = gridRound((right - left) / a);
    const double ra = gridRound((top - bottom) / meta.y);
    if (!(ca >= 0.0 && ra >= 0.0)) {
        return;
    }
    for (int i = 0; i <= static_cast<int>(ca); ++i) {
        metaX.push_back(start.x + i * a);
    }
    for (int j = 0; j <= static_cast<int>(ra); ++j) {
        metaY.push_back(start.y + j * meta.y);
    }
}

RS_Vector RS_Grid::snapGrid(const RS_Vector& coord) const
{
    if (cellVector.x < GridMinCell || cellVector.y < GridMinCell) {
        return coord;
    }
    const RS_Vector v = coord - basePoint;
    if (!isometric) {
        // std::remainder gives the signed distance to the nearest multiple: with cell 10, 27 gives
        // -3 and so snaps to 30, while 23 gives 3 and snaps to 20.
        return coord - RS_Vector(std::remainder(v.x, cellVector.x), std::remainder(v.y, cellVector.y), 0.0);
    }
    const RS_Vector half = cellVector * 0.5;
    // Finds the lower left corner of the cell around v. With cell 10 and v at 27, the remainder of
    // 22 is 2, so 5 + 2 is taken off and 20 is left; 23 gives 20 as well.
    const RS_Vector corner = v
        - RS_Vector(half.x + std::remainder(v.x - half.x, cellVector.x),
                    half.y + std::remainder(v.y - half.y, cellVector.y), 0.0);
    // The nearest node is one of the four corners or the centre of this cell, so these five are
    // enough. They are relative to basePoint, which is added back at the end.
    RS_VectorSolutions candidates;
    candidates.push_back(corner);
    candidates.push_back(corner + cellVector);
    candidates.push_back(corner + half);
    candidates.push_back(corner + RS_Vector(cellVector.x, 0.0, 0.0));
    candidates.push_back(corner + RS_Vector(0.0, cellVector.y, 0.0));
    return basePoint + candidates.getClosest(v);
}
