// Straight segment of the drawing: the simplest atomic entity.
#pragma once

#include <cstdint>
#include <vector>

#include "rs_atomicentity.h"

// How a line is painted; any other value paints nothing.
enum RS_LineType : std::int32_t { GeneralLine = 0, ControlLine = 1 };

// The order of the two points matters: swapping them reverses the tangent and the normal, and
// changes which end wins a tie in the nearest-point searches.
struct RS_LineData {
    RS_LineData() = default;
    RS_LineData(const RS_Vector& start, const RS_Vector& end, RS_LineType type = GeneralLine)
        : lineType(type), startpoint(start), endpoint(end)
    {}

    // Members are initialised in the order of declaration, which is why the constructor's list
    // starts with the type although it is the last parameter.
    RS_LineType lineType = GeneralLine;
    RS_Vector startpoint;
    RS_Vector endpoint;
};

// Keeps the inherited borders in step with the two end points: each method that changes a point
// also refreshes them. A new method that writes to the points directly must do the same, or the
// box will describe the old position.
class RS_Line : public RS_AtomicEntity {
public:
    RS_Line(RS_EntityContainer* parent, const RS_LineData& d);
    RS_Line(RS_EntityContainer* parent, const RS_Vector& start, const RS_Vector& end);
    // A parentless temporary.
    RS_Line(const RS_Vector& start, const RS_Vector& end);

    RS_Entity* clone() const override;
    RS2::EntityType rtti() const override { return RS2::EntityLine; }
    double getLength() const override;
    bool isEdge() const override { return true; }
    RS_Vector getStartpoint() const override { return data.startpoint; }
    RS_Vector getEndpoint() const override { return data.endpoint; }
    RS_Vector getTangentDirection(const RS_Vector& point) const override;
    RS_VectorSolutions getRefPoints() const override;
    RS_Vector getNearestEndpoint(const RS_Vector& coord, double* dist = nullptr) const override;
    // With onEntity false the line counts as endless in both directions. The out-parameters dist
    // and entity may be null.
    RS_Vector getNearestPointOnEntity(const RS_Vector& coord, bool onEntity = true, double* dist = nullptr,
                                      RS_Entity** entity = nullptr) const override;
    RS_Vector getNearestCenter(const RS_Vector& coord, double* dist = nullptr) const override;
    RS_Vector getMiddlePoint() const override;
    // The count is of division points, not of parts, so the default 1 asks for the middle of the
    // line.
    RS_Vector getNearestMiddle(const RS_Vector& coord, double* dist = nullptr, int middlePoints = 1) const override;
    RS_Vector getNearestDist(double distance, const RS_Vector& coord, double* dist = nullptr) const override;
    RS_Vector getNearestDist(double distance, bool startp) const override;
    std::vector<RS_Entity*> offsetTwoSides(const double& distance) const override;
    void move(const RS_Vector& offset) override;
    void rotate(const RS_Vector& center, const double& angle) override;
    void rotate(const RS_Vector& center, const RS_Vector& angleVector) override;
    void scale(const RS_Vector& center, const RS_Vector& factor) override;
    // Declaring scale in this class hides the base class's overloads of that name, so the using
    // declaration that follows is needed to keep them callable.
    void scale(const RS_Vector& factor) override;
    using RS_Entity::scale;
    void mirror(const RS_Vector& axisPoint1, const RS_Vector& axisPoint2) override;
    void stretch(const RS_Vector& firstCorner, const RS_Vector& secondCorner, const RS_Vector& offset) override;
    void transform(const RS_Matrix& m) override;
    void moveRef(const RS_Vector& ref, const RS_Vector& offset, const double& tolerance) override;
    void draw(RS_Painter* painter, RS_GraphicView* view, double& patternOffset) override;
    void createDrawPath(QPainterPath& path, RS_GraphicView* view, double& patternOffset) override;
    void calculateBorders() override;
    LC_Quadratic getQuadratic() const override;
    void moveStartpoint(const RS_Vector& pos) override;
    void moveEndpoint(const RS_Vector& pos) override;

    // Returns a copy: editing it leaves the line unchanged, so the borders cannot fall out of step
    // this way.
    RS_LineData getData() const { return data; }
    void setStartpoint(const RS_Vector& p);
    void setEndpoint(const RS_Vector& p);
    // The angle of the direction from start to end; getAngle2 looks the opposite way, from end to
    // start.
    double getAngle1() const;
    double getAngle2() const;
    // The left-hand unit normal of start → end; invalid for a line shorter than 1e-10.
    RS_Vector getNormalVector() const;
    // Rotates both points about the origin.
    void rotate(double angle);
    // The type affects painting alone, so the borders need no refresh.
    void setLineType(RS_LineType type) { data.lineType = type; }
    RS_LineType getLineType() const { return data.lineType; }

private:
    RS_LineData data;
};
