// Full circle: placed by the circle tool and used as a temporary by tangent and offset constructions.
#pragma once

#include "rs_atomicentity.h"

// Nothing is checked on construction: a default or zero-radius circle can be held, and isValid()
// tells it apart.
struct RS_CircleData {
    RS_CircleData() = default;
    RS_CircleData(const RS_Vector& c, double r) : center(c), radius(r) {}

    // A centre and a radius above 1e-10.
    bool isValid() const;
    // Same centre within 1e-10 and same radius within 1e-10.
    bool operator==(const RS_CircleData& other) const;
    bool operator!=(const RS_CircleData& other) const { return !(*this == other); }

    RS_Vector center;
    double radius = 0.0;
};

// Only centre and radius are kept; the box in borderMin and borderMax is worked out from them, so
// each method that changes either has to bring the box up to date.
class RS_Circle : public RS_AtomicEntity {
public:
    RS_Circle(RS_EntityContainer* parent, const RS_CircleData& d);

    RS_Entity* clone() const override;
    RS2::EntityType rtti() const override { return RS2::EntityCircle; }
    RS_Vector getCenter() const override { return data.center; }
    double getRadius() const override { return data.radius; }
    double getLength() const override;
    bool isEdge() const override { return true; }
    // Where the tangents from point touch the circle: two points, the point itself on the circle, none inside.
    RS_VectorSolutions getTangentPoint(const RS_Vector& point) const override;
    RS_Vector getTangentDirection(const RS_Vector& point) const override;
    RS_VectorSolutions getRefPoints() const override;
    RS_Vector getNearestEndpoint(const RS_Vector& coord, double* dist = nullptr) const override;
    // onEntity has no effect. A coord at the centre gives an invalid vector and leaves dist as it
    // was, so check the result before using dist.
    RS_Vector getNearestPointOnEntity(const RS_Vector& coord, bool onEntity = true, double* dist = nullptr,
                                      RS_Entity** entity = nullptr) const override;
    RS_Vector getNearestCenter(const RS_Vector& coord, double* dist = nullptr) const override;
    // A closed curve has no single middle, so the vector is invalid; getNearestMiddle() gives
    // division points instead.
    RS_Vector getMiddlePoint() const override { return RS_Vector(false); }
    // middlePoints counts per quadrant, not for the whole circle: 1 offers the points at 45°,
    // 135°, 225° and 315°, and 0 the quadrant points.
    RS_Vector getNearestMiddle(const RS_Vector& coord, double* dist = nullptr, int middlePoints = 1) const override;
    // A full circle has no end to measure from, so both overloads return an invalid vector; this
    // one also sets dist to NoDistance.
    RS_Vector getNearestDist(double distance, const RS_Vector& coord, double* dist = nullptr) const override;
    RS_Vector getNearestDist(double distance, bool startp) const override;
    void move(const RS_Vector& offset) override;
    void rotate(const RS_Vector& center, const double& angle) override;
    void rotate(const RS_Vector& center, const RS_Vector& angleVector) override;
    void scale(const RS_Vector& center, const RS_Vector& factor) override;
    using RS_Entity::scale;
    void mirror(const RS_Vector& axisPoint1, const RS_Vector& axisPoint2) override;
    void transform(const RS_Matrix& m) override;
    // patternOffset is neither read nor changed.
    void draw(RS_Painter* painter, RS_GraphicView* view, double& patternOffset) override;
    void createDrawPath(QPainterPath& path, RS_GraphicView* view, double& patternOffset) override;
    void calculateBorders() override;
    LC_Quadratic getQuadratic() const override;

    RS_CircleData getData() const { return data; }

private:
    RS_CircleData data;
};
