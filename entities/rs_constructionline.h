// An infinite straight line through two points, never drawn: snapping intersects it with the drawing.
#pragma once

#include "rs_atomicentity.h"

// The two points only fix the line's position and direction. Both start out invalid, so a default
// record describes no line until they are set.
struct RS_ConstructionLineData {
    RS_ConstructionLineData() = default;
    RS_ConstructionLineData(const RS_Vector& p1, const RS_Vector& p2) : point1(p1), point2(p2) {}

    RS_Vector point1{false};
    RS_Vector point2{false};
};

// Point1 and point2 are the whole state. Their order sets the two directions, while the nearest
// point and the distance treat the line as running on past both of them.
class RS_ConstructionLine : public RS_AtomicEntity {
public:
    RS_ConstructionLine(RS_EntityContainer* parent, const RS_ConstructionLineData& d);

    // Returns a new object with its own id, which the caller has to take over.
    RS_Entity* clone() const override;
    RS2::EntityType rtti() const override { return RS2::EntityConstructionLine; }
    // The defining points stand in as start and end, although the line does not stop there.
    RS_Vector getStartpoint() const override { return data.point1; }
    RS_Vector getEndpoint() const override { return data.point2; }
    double getDirection1() const override;
    double getDirection2() const override;
    RS_Vector getNearestEndpoint(const RS_Vector& coord, double* dist = nullptr) const override;
    // The foot of the perpendicular on the infinite line, whatever onEntity says.
    RS_Vector getNearestPointOnEntity(const RS_Vector& coord, bool onEntity = true, double* dist = nullptr,
                                      RS_Entity** entity = nullptr) const override;
    // An infinite line has no centre, middle or point at a given distance from an end, so these
    // queries answer with an invalid point and set dist to NoDistance.
    RS_Vector getNearestCenter(const RS_Vector& coord, double* dist = nullptr) const override;
    RS_Vector getMiddlePoint() const override { return RS_Vector(false); }
    RS_Vector getNearestMiddle(const RS_Vector& coord, double* dist = nullptr, int middlePoints = 1) const override;
    RS_Vector getNearestDist(double distance, const RS_Vector& coord, double* dist = nullptr) const override;
    using RS_Entity::getNearestDist;
    // The perpendicular distance from the infinite line.
    double getDistanceToPoint(const RS_Vector& coord, RS_Entity** entity = nullptr,
                              RS2::ResolveLevel level = RS2::ResolveNone, double solidDist = NoDistance) const override;
    // Moves leave the borders as they were: the line is only ever used unmoved, as a temporary.
    void move(const RS_Vector& offset) override;
    void rotate(const RS_Vector& center, const double& angle) override;
    void rotate(const RS_Vector& center, const RS_Vector& angleVector) override;
    void scale(const RS_Vector& center, const RS_Vector& factor) override;
    using RS_Entity::scale;
    void mirror(const RS_Vector& axisPoint1, const RS_Vector& axisPoint2) override;
    void transform(const RS_Matrix&) override {}
    void draw(RS_Painter*, RS_GraphicView*, double&) override {}
    void createDrawPath(QPainterPath&, RS_GraphicView*, double&) override {}
    // Called by the constructor. The resulting box covers the two defining points only, so it must
    // not be used to rule out hits elsewhere on the line.
    void calculateBorders() override;
    LC_Quadratic getQuadratic() const override;

    // Returned by value: changing the result does not change the line.
    RS_ConstructionLineData getData() const { return data; }
    RS_Vector getPoint1() const { return data.point1; }
    RS_Vector getPoint2() const { return data.point2; }

private:
    RS_ConstructionLineData data;
};
