// Circular arc between two angles, running counter-clockwise or clockwise: the bulged segment of polylines.
#pragma once

#include <vector>

#include "rs_atomicentity.h"

struct RS_ArcData {
    RS_ArcData() = default;
    RS_ArcData(const RS_Vector& c, double r, double a1, double a2, bool rev)
        : center(c), radius(r), angle1(a1), angle2(a2), reversed(rev)
    {}

    void reset() { *this = RS_ArcData(); }
    // A centre, a radius above 1e-10 and angles that differ modulo a full turn.
    bool isValid() const;

    RS_Vector center;
    double radius = 0.0;
    // Radians.
    double angle1 = 0.0;
    double angle2 = 0.0;
    // false: counter-clockwise from angle1 to angle2; true: clockwise.
    bool reversed = false;
};

class RS_Arc : public RS_AtomicEntity {
public:
    // A parentless arc without a centre.
    RS_Arc();
    RS_Arc(RS_EntityContainer* parent, const RS_ArcData& d);

    RS_Entity* clone() const override;
    RS2::EntityType rtti() const override { return RS2::EntityArc; }
    RS_Vector getCenter() const override { return data.center; }
    double getRadius() const override { return data.radius; }
    double getLength() const override;
    bool isEdge() const override { return true; }
    RS_Vector getStartpoint() const override;
    RS_Vector getEndpoint() const override;
    // Tangent directions at the two ends, each pointing from its end into the arc.
    double getDirection1() const override;
    double getDirection2() const override;
    RS_VectorSolutions getRefPoints() const override;
    RS_Vector getNearestEndpoint(const RS_Vector& coord, double* dist = nullptr) const override;
    RS_Vector getNearestPointOnEntity(const RS_Vector& coord, bool onEntity = true, double* dist = nullptr,
                                      RS_Entity** entity = nullptr) const override;
    RS_Vector getNearestMiddle(const RS_Vector& coord, double* dist = nullptr, int middlePoints = 1) const override;
    RS_Vector getNearestDist(double distance, const RS_Vector& coord, double* dist = nullptr) const override;
    RS_Vector getNearestDist(double distance, bool startp) const override;
    bool offset(const RS_Vector& coord, const double& distance) override;
    std::vector<RS_Entity*> offsetTwoSides(const double& distance) const override;
    void revertDirection() override;
    void move(const RS_Vector& offset) override;
    void rotate(const RS_Vector& center, const double& angle) override;
    void rotate(const RS_Vector& center, const RS_Vector& angleVector) override;
    void scale(const RS_Vector& center, const RS_Vector& factor) override;
    using RS_Entity::scale;
    void mirror(const RS_Vector& axisPoint1, const RS_Vector& axisPoint2) override;
    void stretch(const RS_Vector& firstCorner, const RS_Vector& secondCorner, const RS_Vector& offset) override;
    void transform(const RS_Matrix& m) override;
    // The polyline that holds an arc paints it; an arc paints nothing by itself.
    void draw(RS_Painter* painter, RS_GraphicView* view, double& patternOffset) override;
    void createDrawPath(QPainterPath& path, RS_GraphicView* view, double& patternOffset) override;
    void calculateBorders() override;
    void moveStartpoint(const RS_Vector& pos) override;
    void moveEndpoint(const RS_Vector& pos) override;

    RS_ArcData getData() const { return data; }
    // Plain stores: callers recalculate the borders.
    void setData(const RS_ArcData& d) { data = d; }
    void setCenter(const RS_Vector& c) { data.center = c; }
    void setRadius(double r) { data.radius = r; }
    void setAngle1(double a) { data.angle1 = a; }
    void setAngle2(double a) { data.angle2 = a; }
    void setReversed(bool r) { data.reversed = r; }
    double getAngle1() const { return data.angle1; }
    double getAngle2() const { return data.angle2; }
    bool isReversed() const { return data.reversed; }

    double getArcAngle(const RS_Vector& point) const;
    // Included angle in (0, 2π]; angles that coincide make a full turn.
    double getAngleLength() const;
    // tan(included angle / 4), negative for a clockwise arc.
    double getBulge() const;
    // Keeps the end angle less than a turn from the start angle; an empty arc becomes a full turn.
    void correctAngles();
    // The arc from p1 to p2 with the given bulge (included angle 4·atan(bulge), clockwise when negative).
    bool createFrom2PBulge(const RS_Vector& p1, const RS_Vector& p2, double bulge);

private:
    RS_ArcData data;
};
