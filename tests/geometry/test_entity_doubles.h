// Test entities: an atomic segment-like entity whose type can be chosen, and a container of a chosen type.
#pragma once

#include <cmath>
#include <vector>

#include <QPainterPath>

#include "rs_atomicentity.h"
#include "rs_entitycontainer.h"
#include "rs_graphicview.h"
#include "rs_matrix.h"
#include "rs_painter.h"

// Behaves like a straight segment from a to b but reports the type it is given (arc, image, solid, ...).
class StubSegment : public RS_AtomicEntity {
public:
    // The type defaults to RS2::EntityPoint, so a test that needs the segment treated as a line
    // has to pass RS2::EntityLine.
    StubSegment(RS_EntityContainer* parent, const RS_Vector& a, const RS_Vector& b,
                RS2::EntityType type = RS2::EntityPoint)
        : RS_AtomicEntity(parent), start(a), end(b), type(type)
    {
        // Runs in the body because it reads start and end, which the initializer list has set by
        // then.
        calculateBorders();
    }
    ~StubSegment() override
    {
        // Counting is off until a test sets the pointer. A clone copies the pointer too, so its
        // deletion is counted as well, and the counter must outlive the original and its clones.
        if (deletions != nullptr) {
            ++*deletions;
        }
    }

    RS_Entity* clone() const override
    {
        // The implicit copy constructor takes over the end points, the type and the deletions
        // pointer; initId() then runs on the copy alone.
        auto* c = new StubSegment(*this);
        c->initId();
        return c;
    }
    RS2::EntityType rtti() const override { return type; }
    bool isEdge() const override { return true; }
    RS_Vector getStartpoint() const override { return start; }
    RS_Vector getEndpoint() const override { return end; }
    RS_VectorSolutions getRefPoints() const override { return RS_VectorSolutions({start, end}); }
    RS_Vector getNearestEndpoint(const RS_Vector& c, double* dist) const override
    {
        // The comparison is strict, so a tie goes to the start: from (5, 0), both ends of (0, 0)
        // to (10, 0) are 5 away and start is returned.
        const bool useEnd = c.distanceTo(end) < c.distanceTo(start);
        if (dist != nullptr) {
            *dist = useEnd ? c.distanceTo(end) : c.distanceTo(start);
        }
        return useEnd ? end : start;
    }
    RS_Vector getNearestPointOnEntity(const RS_Vector& c, bool, double* dist, RS_Entity** e) const override
    {
        // The method is const but the out parameter wants a non-const entity, hence the cast. The
        // unnamed bool is ignored, so the answer stays on the segment whatever the caller asks.
        if (e != nullptr) {
            *e = const_cast<StubSegment*>(this);
        }
        const RS_Vector d = end - start;
        const double a = d.squared();
        // A segment of (nearly) no length would divide by zero; t = 0 makes its start the nearest
        // point.
        double t = a < 1e-20 ? 0.0 : RS_Vector::dotP(c - start, d) / a;
        // Holds the foot of the perpendicular between the ends. For (0, 0) to (10, 0) and c = (14,
        // 3), t is 140 / 100 = 1.4, held at 1, which gives (10, 0) at distance 5.
        t = std::max(0.0, std::min(1.0, t));
        const RS_Vector p = start + d * t;
        if (dist != nullptr) {
            *dist = p.distanceTo(c);
        }
        return p;
    }
    // The requested number of middle points is ignored; the answer is the single midpoint.
    RS_Vector getNearestMiddle(const RS_Vector& c, double* dist, int) const override
    {
        const RS_Vector m = (start + end) * 0.5;
        if (dist != nullptr) {
            *dist = m.distanceTo(c);
        }
        return m;
    }
    // Returns an invalid vector and leaves the distance argument unwritten, so callers must check
    // validity first.
    RS_Vector getNearestDist(double, const RS_Vector&, double*) const override { return RS_Vector(false); }
    void move(const RS_Vector& o) override
    {
        start.move(o);
        end.move(o);
        // A shift keeps the box's size, so the borders can move along; the other transformations
        // recompute them.
        moveBorders(o);
    }
    // Turns the angle into a vector and hands over to the overload below, which also updates the
    // borders.
    void rotate(const RS_Vector& c, const double& a) override { rotate(c, RS_Vector(a)); }
    void rotate(const RS_Vector& c, const RS_Vector& av) override
    {
        start.rotate(c, av);
        end.rotate(c, av);
        calculateBorders();
    }
    void scale(const RS_Vector& c, const RS_Vector& f) override
    {
        start.scale(c, f);
        end.scale(c, f);
        // A negative factor can swap which end is the minimum: x values 1 and 3 scaled by -1 about
        // 0 become -1 and -3.
        calculateBorders();
    }
    using RS_Entity::scale;
    void mirror(const RS_Vector& p1, const RS_Vector& p2) override
    {
        start.mirror(p1, p2);
        end.mirror(p1, p2);
        calculateBorders();
    }
    void transform(const RS_Matrix& m) override
    {
        start = m.map(start);
        end = m.map(end);
        calculateBorders();
    }
    // The borders stay as they are, since the minimum and maximum of two points do not depend on
    // their order.
    void revertDirection() override { std::swap(start, end); }
    void draw(RS_Painter* painter, RS_GraphicView* view, double&) override
    {
        if (painter != nullptr && view != nullptr) {
            painter->drawLine(view->toGui(start), view->toGui(end));
        }
    }
    void createDrawPath(QPainterPath& path, RS_GraphicView* view, double&) override
    {
        // Without a view nothing is added. The moveTo starts a new subpath, so segments added to
        // one path are not joined by it.
        if (view != nullptr) {
            path.moveTo(view->toGuiX(start.x), view->toGuiY(start.y));
            path.lineTo(view->toGuiX(end.x), view->toGuiY(end.y));
        }
    }
    void calculateBorders() override
    {
        // Works on each coordinate separately: (3, 1) and (0, 5) give borders (0, 1) and (3, 5),
        // neither of which is an end point.
        borderMin = RS_Vector::minimum(start, end);
        borderMax = RS_Vector::maximum(start, end);
    }

    RS_Vector start;
    RS_Vector end;
    RS2::EntityType type;
    int* deletions = nullptr;
};

// A plain container that reports the type it is given (group, insert, text, hatch, ...).
class StubContainer : public RS_EntityContainer {
public:
    StubContainer(RS_EntityContainer* parent, RS2::EntityType type, bool owner = true)
        : RS_EntityContainer(parent, owner), type(type)
    {}
    RS2::EntityType rtti() const override { return type; }
    RS_Entity* clone() const override
    {
        auto* c = new StubContainer(*this);
        c->initId();
        return c;
    }

    RS2::EntityType type;

private:
    // Private, so that code outside the class copies through clone(), which also calls initId() on
    // the copy.
    StubContainer(const StubContainer&) = default;
};
