// A marked position, shown only by tool previews as a plain, control or latest point.
#pragma once

#include <cstdint>

#include "rs_atomicentity.h"

// How a point is painted; any other value paints nothing.
enum RS_PointType : std::int32_t { GeneralPoint = 0, ControlPoint = 1, LatestPoint = 2 };

// The complete own state of a point; the marker type affects painting only, never the geometric
// queries.
struct RS_PointData {
    RS_PointData() = default;
    // Being explicit, it keeps a bare vector from silently turning into point data; without a type
    // the plain marker is used.
    explicit RS_PointData(const RS_Vector& position, RS_PointType type = GeneralPoint) : pointType(type), pos(position)
    {}

    RS_PointType pointType = GeneralPoint;
    RS_Vector pos;
};

// Start, end, center and middle all coincide in data.pos. The inherited borders are a second copy
// of that position, which the constructor and the moving methods refresh through
// calculateBorders().
class RS_Point : public RS_AtomicEntity {
public:
    RS_Point(RS_EntityContainer* parent, const RS_PointData& d);

    // Returns a newly allocated copy with its own id, which the caller has to take charge of.
    RS_Entity* clone() const override;
    RS2::EntityType rtti() const override { return RS2::EntityPoint; }
    RS_Vector getCenter() const override { return data.pos; }
    double getRadius() const override { return 0.0; }
    RS_Vector getStartpoint() const override { return data.pos; }
    RS_Vector getEndpoint() const override { return data.pos; }
    // One reference point, not two, although start and end are both defined.
    RS_VectorSolutions getRefPoints() const override { return RS_VectorSolutions({data.pos}); }
    RS_Vector getNearestEndpoint(const RS_Vector& coord, double* dist = nullptr) const override;
    RS_Vector getNearestPointOnEntity(const RS_Vector& coord, bool onEntity = true, double* dist = nullptr,
                                      RS_Entity** entity = nullptr) const override;
    RS_Vector getNearestCenter(const RS_Vector& coord, double* dist = nullptr) const override;
    RS_Vector getMiddlePoint() const override { return data.pos; }
    // The requested number of middle points makes no difference: the answer is the position
    // itself.
    RS_Vector getNearestMiddle(const RS_Vector& coord, double* dist = nullptr, int middlePoints = 1) const override;
    // A point has no length to measure along.
    RS_Vector getNearestDist(double distance, const RS_Vector& coord, double* dist = nullptr) const override;
    using RS_Entity::getNearestDist;
    // Plain distance to the position; level and solidDist have no influence, and entity, if given,
    // receives this point.
    double getDistanceToPoint(const RS_Vector& coord, RS_Entity** entity = nullptr,
                              RS2::ResolveLevel level = RS2::ResolveNone, double solidDist = NoDistance) const override;
    void move(const RS_Vector& offset) override;
    void rotate(const RS_Vector& center, const double& angle) override;
    void rotate(const RS_Vector& center, const RS_Vector& angleVector) override;
    void scale(const RS_Vector& center, const RS_Vector& factor) override;
    using RS_Entity::scale;
    void mirror(const RS_Vector& axisPoint1, const RS_Vector& axisPoint2) override;
    void transform(const RS_Matrix&) override {}
    void draw(RS_Painter* painter, RS_GraphicView* view, double& patternOffset) override;
    // Adds nothing to the path, so a point becomes visible only through draw().
    void createDrawPath(QPainterPath&, RS_GraphicView*, double&) override {}
    // Has to run after every change of data.pos, or the borders keep the previous position.
    void calculateBorders() override;
    // The point lies on the circle (the radius taken absolute).
    bool isTangent(const RS_CircleData& circle) const override;
    void moveStartpoint(const RS_Vector& pos) override;

    // Hands out a copy; changing it does not affect the point.
    RS_PointData getData() const { return data; }
    RS_Vector getPos() const { return data.pos; }
    // Stores the position only; the borders follow on the next calculateBorders().
    void setPos(const RS_Vector& p) { data.pos = p; }

private:
    RS_PointData data;
};
