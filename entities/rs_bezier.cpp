// Bézier piece: flattening to line children by recursive halving, transforms of the control points, painting.
#include "rs_bezier.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include <QPainterPath>

#include "rs_graphicview.h"
#include "rs_line.h"
#include "rs_matrix.h"
#include "rs_painter.h"

namespace {
// A point of the flattening: only the plane's two coordinates, so that halving a piece costs a few multiplications.
struct FlatPoint {
    double x;
    double y;
};
using FlatCubic = std::array<FlatPoint, 4>;

RS_Vector lerpPoint(const RS_Vector& a, const RS_Vector& b, double t)
{
    return RS_Vector((1.0 - t) * a.x + t * b.x, (1.0 - t) * a.y + t * b.y, 0.0);
}

FlatPoint lerpFlat(const FlatPoint& a, const FlatPoint& b, double t)
{
    return FlatPoint{(1.0 - t) * a.x + t * b.x, (1.0 - t) * a.y + t * b.y};
}

// Coordinates within this reach keep every square and product of the flatness test finite; a curve reaching
// farther, or not a number, cannot be measured and is cut as its chord, which no halving would change.
constexpr double MeasurableReach = 1e150;

// Whether p lies within tolerance of the chord from a, along (dx, dy) of squared length chord, to b (beside it;
// before or after it, from its nearer end), by squared lengths and without a division, as it is asked of every
// piece.
bool nearChord(const FlatPoint& p, const FlatPoint& a, const FlatPoint& b, double dx, double dy, double chord,
               double squaredTolerance)
{
    const double px = p.x - a.x;
    const double py = p.y - a.y;
    const double along = px * dx + py * dy;
    if (along <= 0.0 || chord <= 0.0) {
        return px * px + py * py <= squaredTolerance;
    }
    if (along >= chord) {
        const double qx = p.x - b.x;
        const double qy = p.y - b.y;
        return qx * qx + qy * qy <= squaredTolerance;
    }
    // The squared distance from the chord's line, times the chord's squared length.
    const double across = px * dy - py * dx;
    return across * across <= squaredTolerance * chord;
}

// Whether the piece may be cut as its chord: the curve lies in the hull of its control points, so no point of it
// is farther from the chord than the inner control points are (at most three quarters as far, as its Bernstein
// weights 3(1-t)²t + 3(1-t)t² never pass 3/4).
bool isFlat(const FlatCubic& p, double squaredTolerance)
{
    const double dx = p[3].x - p[0].x;
    const double dy = p[3].y - p[0].y;
    const double chord = dx * dx + dy * dy;
    return nearChord(p[1], p[0], p[3], dx, dy, chord, squaredTolerance)
        && nearChord(p[2], p[0], p[3], dx, dy, chord, squaredTolerance);
}

bool measurable(const FlatCubic& p)
{
    return std::all_of(p.begin(), p.end(), [](const FlatPoint& q) {
        return std::fabs(q.x) <= MeasurableReach && std::fabs(q.y) <= MeasurableReach;
    });
}

// Halves the piece until each part is flat or maxDepth deep and hands the end of each part to take, in order:
// only points on the curve, never inner control points. Nothing is allocated: the caller decides what a point
// becomes (a corner of the box, a line piece).
template <class Take> void halvePieces(const FlatCubic& p, int depth, int maxDepth, double squaredTolerance, Take& take)
{
    if (depth >= maxDepth || isFlat(p, squaredTolerance)) {
        take(p[3]);
        return;
    }
    const double t = RS_Bezier::SplitParameter;
    const FlatPoint a1 = lerpFlat(p[0], p[1], t);
    const FlatPoint b1 = lerpFlat(p[1], p[2], t);
    const FlatPoint c1 = lerpFlat(p[2], p[3], t);
    const FlatPoint a2 = lerpFlat(a1, b1, t);
    const FlatPoint b2 = lerpFlat(b1, c1, t);
    const FlatPoint mid = lerpFlat(a2, b2, t);
    halvePieces(FlatCubic{p[0], a1, a2, mid}, depth + 1, maxDepth, squaredTolerance, take);
    halvePieces(FlatCubic{mid, b2, c1, p[3]}, depth + 1, maxDepth, squaredTolerance, take);
}

// The halving of a whole curve; one that reaches too far to be measured is its chord.
template <class Take>
void flattenPieces(const FlatCubic& p, int depth, int maxDepth, double squaredTolerance, Take& take)
{
    if (!measurable(p)) {
        take(p[3]);
        return;
    }
    halvePieces(p, depth, maxDepth, squaredTolerance, take);
}

FlatPoint flat(const RS_Vector& v) { return FlatPoint{v.x, v.y}; }

// Equal to the last bit: a step shared by two curves must do to each exactly what it would have done alone.
bool sameBits(const RS_Vector& a, const RS_Vector& b)
{
    return std::memcmp(&a.x, &b.x, sizeof a.x) == 0 && std::memcmp(&a.y, &b.y, sizeof a.y) == 0
        && std::memcmp(&a.z, &b.z, sizeof a.z) == 0 && a.valid == b.valid;
}
} // namespace

struct RS_Bezier::PieceSteps {
    // A move by offset, or a turn about a centre by the angle's unit vector.
    struct Step {
        bool turn = false;
        RS_Vector offsetOrCentre;
        RS_Vector angleVector;

        bool operator==(const Step& other) const
        {
            return turn == other.turn && sameBits(offsetOrCentre, other.offsetOrCentre)
                && sameBits(angleVector, other.angleVector);
        }
        // The very operation a line piece does to its end points.
        void apply(RS_Vector& p) const
        {
            if (turn) {
                p.rotate(offsetOrCentre, angleVector);
            } else {
                p.move(offsetOrCentre);
            }
        }
    };

    std::vector<Step> list;

    // before's steps and then step. Curves moved one after another by the same step after the same steps (every
    // curve of a drawing placed on the page) get the one list made for the first of them.
    static std::shared_ptr<const PieceSteps> then(const std::shared_ptr<const PieceSteps>& before, const Step& step)
    {
        struct Last {
            // Held, so that its address names it as long as it is compared with.
            std::shared_ptr<const PieceSteps> before;
            Step step;
            std::shared_ptr<const PieceSteps> made;
        };
        thread_local Last last;
        if (last.made && last.before == before && last.step == step) {
            return last.made;
        }
        auto made = std::make_shared<PieceSteps>();
        if (before) {
            made->list = before->list;
        }
        made->list.push_back(step);
        last = Last{before, step, made};
        return made;
    }
};

RS_Bezier::RS_Bezier(RS_EntityContainer* parentContainer, RS_BezierData d)
    : RS_EntityContainer(parentContainer, true), data(std::move(d))
{
    calculateBorders();
}

RS_Entity* RS_Bezier::clone() const
{
    auto* copy = new RS_Bezier(*this);
    copy->initId();
    return copy;
}

void RS_Bezier::setDegree(int n)
{
    if (n >= 1 && n <= 3) {
        // Pending pieces are made from the degree they were flattened with.
        ensureChildren();
        data.degree = static_cast<std::uint64_t>(n);
    }
}

RS_Vector RS_Bezier::placed(const RS_Vector& p) const
{
    RS_Vector q = p;
    if (steps) {
        for (const PieceSteps::Step& step : steps->list) {
            step.apply(q);
        }
    }
    return q;
}

void RS_Bezier::place(std::vector<RS_Vector>& points) const
{
    if (steps) {
        for (RS_Vector& p : points) {
            p = placed(p);
        }
    }
}

void RS_Bezier::takeSteps()
{
    place(data.controlPoints);
    steps.reset();
}

RS_BezierData RS_Bezier::getData() const
{
    RS_BezierData d = data;
    place(d.controlPoints);
    return d;
}

std::vector<RS_Vector> RS_Bezier::getControlPoints() const { return getData().controlPoints; }

template <class Visit> void RS_Bezier::walkPieces(Visit&& visit) const
{
    const std::uint64_t degree = data.degree;
    const std::vector<RS_Vector>& cp = data.controlPoints;
    if (degree < 1 || degree > 3 || cp.size() <= degree) {
        return;
    }
    auto visitPlaced = [this, &visit](const RS_Vector& p) {
        const RS_Vector q = placed(p);
        visit(q.x, q.y);
    };
    if (degree == 1) {
        // A degree-1 record chains through all its points.
        for (const RS_Vector& p : cp) {
            visitPlaced(p);
        }
        return;
    }
    visitPlaced(cp.front());
    FlatCubic cubic;
    if (degree == 2) {
        // The quadratic raised to the cubic with the same curve.
        cubic = FlatCubic{flat(cp[0]), flat((cp[0] + cp[1] * 2.0) / 3.0), flat((cp[2] + cp[1] * 2.0) / 3.0),
                          flat(cp.back())};
    } else {
        cubic = FlatCubic{flat(cp[0]), flat(cp[1]), flat(cp[2]), flat(cp.back())};
    }
    constexpr double squaredTolerance = FlatnessTolerance * FlatnessTolerance;
    if (!steps) {
        auto take = [&visit](const FlatPoint& p) { visit(p.x, p.y); };
        flattenPieces(cubic, 0, MaxSplitDepth, squaredTolerance, take);
    } else {
        // Each point moved and turned as a made piece's end would be.
        auto take = [&visitPlaced](const FlatPoint& p) { visitPlaced(RS_Vector(p.x, p.y, 0.0)); };
        flattenPieces(cubic, 0, MaxSplitDepth, squaredTolerance, take);
    }
}

unsigned RS_Bezier::measurePieces()
{
    resetBorders();
    double lowX = borderMin.x;
    double lowY = borderMin.y;
    double highX = borderMax.x;
    double highY = borderMax.y;
    unsigned points = 0;
    walkPieces([&](double x, double y) {
        ++points;
        lowX = std::min(lowX, x);
        lowY = std::min(lowY, y);
        highX = std::max(highX, x);
        highY = std::max(highY, y);
    });
    borderMin = RS_Vector(lowX, lowY, 0.0);
    borderMax = RS_Vector(highX, highY, 0.0);
    return points;
}

void RS_Bezier::takeNothingHandedDown()
{
    pendingSelected = isSelected();
    pendingPenOfCurve = false;
    pendingLayer = nullptr;
    pendingEngraveConfig = nullptr;
}

void RS_Bezier::update()
{
    if (hasPendingChildren() && !steps && !isUndone()) {
        // The pending pieces were flattened from these very control points: only what they take starts afresh.
        takeNothingHandedDown();
        return;
    }
    flattenAgain();
}

void RS_Bezier::flattenAgain()
{
    takeSteps();
    clear();
    pendingPointCount = 0;
    if (isUndone()) {
        return;
    }
    const std::uint64_t degree = data.degree;
    if (degree < 1 || degree > 3 || data.controlPoints.size() <= degree) {
        return;
    }
    const unsigned points = measurePieces();
    if (points >= 2) {
        // A large drawing holds hundreds of thousands of pieces that nothing reads until it is painted or
        // turned into a job: they are made then, from the control points and the steps given since, into a list
        // of the size counted here.
        pendingPointCount = points;
        takeNothingHandedDown();
        setChildrenPending(true);
    }
}

void RS_Bezier::makePendingChildren()
{
    if (pendingPointCount >= 2) {
        getEntityList().reserve(pendingPointCount - 1);
    }
    pendingPointCount = 0;
    RS_Vector previous(false);
    bool first = true;
    walkPieces([&](double x, double y) {
        const RS_Vector p(x, y, 0.0);
        if (!first) {
            auto* line = new RS_Line(this, RS_LineData(previous, p, GeneralLine));
            line->setSelected(pendingSelected);
            line->setLayer(pendingLayer);
            line->setEngraveConfig(pendingEngraveConfig);
            if (pendingPenOfCurve) {
                line->setPen(pen);
            }
            // Appended without the per-child border update: the box came from the same points.
            push_back(line);
        }
        previous = p;
        first = false;
    });
    takeSteps();
}

unsigned RS_Bezier::count() const { return hasPendingChildren() ? pendingPointCount - 1 : RS_EntityContainer::count(); }

unsigned RS_Bezier::countDeep() const
{
    // Each piece is one line.
    return hasPendingChildren() ? count() : RS_EntityContainer::countDeep();
}

void RS_Bezier::calculateBorders()
{
    if (!hasPendingChildren()) {
        RS_EntityContainer::calculateBorders();
        return;
    }
    // The pieces' boxes joined: the box of the points they join, measured at the flattening and kept by every
    // move and turn since.
    checkBorders();
    clearBordersPending();
}

void RS_Bezier::setLayer(RS_Layer* l)
{
    if (hasPendingChildren()) {
        pendingLayer = l;
        RS_Entity::setLayer(l);
    } else {
        RS_EntityContainer::setLayer(l);
    }
}

void RS_Bezier::setEngraveConfig(RS_EngraveConfig* c)
{
    if (hasPendingChildren()) {
        pendingEngraveConfig = c;
        RS_Entity::setEngraveConfig(c);
    } else {
        RS_EntityContainer::setEngraveConfig(c);
    }
}

void RS_Bezier::setLayerToActive(bool recurse)
{
    if (!recurse || !hasPendingChildren()) {
        RS_EntityContainer::setLayerToActive(recurse);
        return;
    }
    // What the container hands its children, kept for the pieces.
    RS_Entity::setLayerToActive(recurse);
    setEngraveConfig(engraveConfig);
    pendingLayer = layer;
}

void RS_Bezier::setPenToActive(bool recurse)
{
    if (!recurse || !hasPendingChildren()) {
        RS_EntityContainer::setPenToActive(recurse);
        return;
    }
    RS_Entity::setPenToActive(recurse);
    // Without a document neither the curve nor its pieces take a pen.
    if (getDocument() != nullptr) {
        pendingPenOfCurve = true;
    }
}

bool RS_Bezier::setSelected(bool select)
{
    if (!hasPendingChildren()) {
        return RS_EntityContainer::setSelected(select);
    }
    pendingSelected = select;
    return RS_Entity::setSelected(select);
}

RS_Vector RS_Bezier::getStartpoint() const
{
    return data.controlPoints.empty() ? RS_Vector(false) : placed(data.controlPoints.front());
}

RS_Vector RS_Bezier::getEndpoint() const
{
    return data.controlPoints.empty() ? RS_Vector(false) : placed(data.controlPoints.back());
}

RS_Vector RS_Bezier::getNearestEndpoint(const RS_Vector& coord, double* dist) const
{
    const RS_Vector start = getStartpoint();
    const RS_Vector end = getEndpoint();
    const double toStart = coord.distanceTo(start);
    const double toEnd = coord.distanceTo(end);
    // A tie gives the end point.
    if (toStart < toEnd) {
        if (dist != nullptr) {
            *dist = toStart;
        }
        return start;
    }
    if (dist != nullptr) {
        *dist = toEnd;
    }
    return end;
}

RS_Vector RS_Bezier::getNearestCenter(const RS_Vector&, double* dist) const
{
    if (dist != nullptr) {
        *dist = NoDistance;
    }
    return RS_Vector(false);
}

RS_Vector RS_Bezier::getNearestMiddle(const RS_Vector&, double* dist, int) const
{
    if (dist != nullptr) {
        *dist = NoDistance;
    }
    return RS_Vector(false);
}

void RS_Bezier::move(const RS_Vector& offset)
{
    if (hasPendingChildren()) {
        steps = PieceSteps::then(steps, PieceSteps::Step{false, offset, RS_Vector()});
        // Adding one number keeps the order of the coordinates: the box moves with the points.
        moveBorders(offset);
        return;
    }
    RS_EntityContainer::move(offset);
    for (RS_Vector& p : data.controlPoints) {
        p.move(offset);
    }
}

void RS_Bezier::rotate(const RS_Vector& center, const double& angle) { rotate(center, RS_Vector(angle)); }

void RS_Bezier::rotate(const RS_Vector& center, const RS_Vector& angleVector)
{
    if (hasPendingChildren()) {
        steps = PieceSteps::then(steps, PieceSteps::Step{true, center, angleVector});
        // A turned box is not the box of the turned points: they are measured again, as made pieces would be.
        measurePieces();
        checkBorders();
        return;
    }
    RS_EntityContainer::rotate(center, angleVector);
    for (RS_Vector& p : data.controlPoints) {
        p.rotate(center, angleVector);
    }
}

// The transforms below flatten the curve again from its new control points, made pieces or not.

void RS_Bezier::scale(const RS_Vector& center, const RS_Vector& factor)
{
    takeSteps();
    for (RS_Vector& p : data.controlPoints) {
        p.scale(center, factor);
    }
    flattenAgain();
}

void RS_Bezier::mirror(const RS_Vector& axisPoint1, const RS_Vector& axisPoint2)
{
    takeSteps();
    for (RS_Vector& p : data.controlPoints) {
        p.mirror(axisPoint1, axisPoint2);
    }
    flattenAgain();
}

void RS_Bezier::stretch(const RS_Vector& firstCorner, const RS_Vector& secondCorner, const RS_Vector& offset)
{
    takeSteps();
    if (getMin().isInWindow(firstCorner, secondCorner) && getMax().isInWindow(firstCorner, secondCorner)) {
        for (RS_Vector& p : data.controlPoints) {
            p.move(offset);
        }
    }
    flattenAgain();
}

void RS_Bezier::transform(const RS_Matrix& m)
{
    takeSteps();
    for (RS_Vector& p : data.controlPoints) {
        p = m.map(p);
    }
    flattenAgain();
}

void RS_Bezier::moveRef(const RS_Vector& ref, const RS_Vector& offset, const double& tolerance)
{
    takeSteps();
    for (RS_Vector& p : data.controlPoints) {
        if (p.distanceTo(ref) < tolerance) {
            p.move(offset);
        }
    }
    flattenAgain();
}

void RS_Bezier::draw(RS_Painter* painter, RS_GraphicView* view, double& /*patternOffset*/)
{
    if (painter == nullptr || view == nullptr) {
        return;
    }
    // The pieces share one pattern run that starts afresh for this curve.
    double offset = 0.0;
    bool first = true;
    for (RS_Entity* child : *this) {
        if (child == nullptr) {
            continue;
        }
        if (first) {
            view->drawEntity(painter, child, offset);
            first = false;
        } else {
            view->drawEntityPlain(painter, child, offset);
        }
    }
}

void RS_Bezier::createDrawPath(QPainterPath& path, RS_GraphicView* view, double& /*patternOffset*/)
{
    if (view == nullptr || data.controlPoints.empty()) {
        return;
    }
    const RS_Vector p0 = view->toGui(getStartpoint());
    path.moveTo(p0.x, p0.y);
    appendScreenCurve(path, view);
}

void RS_Bezier::appendScreenCurve(QPainterPath& path, RS_GraphicView* view) const
{
    const std::vector<RS_Vector>& cp = data.controlPoints;
    switch (cp.size()) {
    case 2: {
        const RS_Vector p1 = view->toGui(placed(cp[1]));
        path.lineTo(p1.x, p1.y);
        break;
    }
    case 3: {
        const RS_Vector p1 = view->toGui(placed(cp[1]));
        const RS_Vector p2 = view->toGui(placed(cp[2]));
        path.quadTo(p1.x, p1.y, p2.x, p2.y);
        break;
    }
    case 4: {
        const RS_Vector p1 = view->toGui(placed(cp[1]));
        const RS_Vector p2 = view->toGui(placed(cp[2]));
        const RS_Vector p3 = view->toGui(placed(cp[3]));
        path.cubicTo(p1.x, p1.y, p2.x, p2.y, p3.x, p3.y);
        break;
    }
    default:
        break;
    }
}

double RS_Bezier::calculateTriangleArea(const RS_Vector& a, const RS_Vector& b, const RS_Vector& c)
{
    return 0.5 * std::fabs(a.x * b.y + b.x * c.y + c.x * a.y - a.y * b.x - b.y * c.x - c.y * a.x);
}

std::pair<std::vector<RS_Vector>, std::vector<RS_Vector>> RS_Bezier::splitCurveAtT(const std::vector<RS_Vector>& points,
                                                                                   double t)
{
    const std::size_t n = points.size();
    std::vector<RS_Vector> left;
    std::vector<RS_Vector> right;
    if (n == 0) {
        return {left, right};
    }
    left.reserve(n);
    right.resize(n);
    std::vector<RS_Vector> row = points;
    left.push_back(row.front());
    right[n - 1] = row.back();
    for (std::size_t i = 1; i < n; ++i) {
        for (std::size_t j = 0; j + i < n; ++j) {
            row[j] = lerpPoint(row[j], row[j + 1], t);
        }
        const std::size_t last = n - i - 1;
        left.push_back(row[0]);
        right[n - 1 - i] = row[last];
    }
    return {left, right};
}

std::vector<RS_Vector> RS_Bezier::flattenTo(const std::vector<RS_Vector>& points, int depth, int maxDepth,
                                            double tolerance)
{
    if (points.size() != 4) {
        return points;
    }
    std::vector<RS_Vector> out{points.front()};
    auto take = [&out](const FlatPoint& p) { out.emplace_back(p.x, p.y, 0.0); };
    flattenPieces(FlatCubic{flat(points[0]), flat(points[1]), flat(points[2]), flat(points[3])}, depth, maxDepth,
                  tolerance * tolerance, take);
    return out;
}
