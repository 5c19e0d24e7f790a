// Ellipse, elliptic arc and circle-held-as-ellipse entity: measures, snapping, transforms and painting.
#pragma once

#include <vector>

#include "rs_atomicentity.h"
#include "rs_vector.h"

class LC_Quadratic;

// Geometry of an ellipse; the field names are the keys of the project file.
struct RS_EllipseData {
    RS_Vector center;
    // Major semi-axis from the centre; its length is the major radius, its angle the ellipse's rotation.
    RS_Vector majorP;
    // Minor radius / major radius.
    double ratio = 0.0;
    // Start and end parameters (eccentric angles from the major axis); both zero for a whole ellipse.
    double angle1 = 0.0;
    double angle2 = 0.0;
    // The arc runs clockwise from angle1 to angle2.
    bool reversed = false;
};

class RS_Ellipse : public RS_AtomicEntity {
public:
    RS_Ellipse(RS_EntityContainer* parent, const RS_EllipseData& d);
    // The whole ellipse that fills the box of two opposite corners, its major axis along the longer side (along y
    // for a square). A box without size has no ratio: callers refuse it first.
    static RS_EllipseData inBox(const RS_Vector& c1, const RS_Vector& c2);

    RS_Entity* clone() const override;
    RS2::EntityType rtti() const override { return RS2::EntityEllipse; }
    double getLength() const override;
    RS_Vector getCenter() const override { return data.center; }
    bool isEdge() const override { return true; }
    RS_Vector getStartpoint() const override;
    RS_Vector getEndpoint() const override;
    double getDirection1() const override;
    double getDirection2() const override;
    RS_VectorSolutions getTangentPoint(const RS_Vector& point) const override;
    RS_Vector getTangentDirection(const RS_Vector& point) const override;
    RS_VectorSolutions getRefPoints() const override;
    RS_Vector getNearestEndpoint(const RS_Vector& coord, double* dist = nullptr) const override;
    RS_Vector getNearestPointOnEntity(const RS_Vector& coord, bool onEntity = true, double* dist = nullptr,
                                      RS_Entity** entity = nullptr) const override;
    RS_Vector getNearestCenter(const RS_Vector& coord, double* dist = nullptr) const override;
    RS_Vector getMiddlePoint() const override;
    RS_Vector getNearestMiddle(const RS_Vector& coord, double* dist = nullptr, int middlePoints = 1) const override;
    RS_Vector getNearestQuadrantpoint(const RS_Vector& coord, double* dist = nullptr) const override;
    RS_Vector getNearestDist(double distance, const RS_Vector& coord, double* dist = nullptr) const override;
    using RS_Entity::getNearestDist;
    RS_Vector getNearestOrthTan(const RS_Vector& coord, const RS_Line& normal, bool onEntity = false) const override;
    bool isPointOnEntity(const RS_Vector& coord, double tolerance = 1e-10) const override;
    void move(const RS_Vector& offset) override;
    void rotate(const RS_Vector& center, const double& angle) override;
    void rotate(const RS_Vector& center, const RS_Vector& angleVector) override;
    void scale(const RS_Vector& center, const RS_Vector& factor) override;
    using RS_Entity::scale;
    void mirror(const RS_Vector& axisPoint1, const RS_Vector& axisPoint2) override;
    void transform(const RS_Matrix& m) override;
    void moveRef(const RS_Vector& ref, const RS_Vector& offset, const double& tolerance) override;
    bool isVisibleInWindow(RS_GraphicView* view) const override;
    void draw(RS_Painter* painter, RS_GraphicView* view, double& patternOffset) override;
    void createDrawPath(QPainterPath& path, RS_GraphicView* view, double& patternOffset) override;
    void calculateBorders() override;
    LC_Quadratic getQuadratic() const override;
    double areaLineIntegral() const override;
    void moveStartpoint(const RS_Vector& pos) override;
    void moveEndpoint(const RS_Vector& pos) override;
    int getTrimPoint(const RS_Vector& trimCoord, const RS_Vector& trimPoint) override;
    RS_Vector prepareTrim(const RS_Vector& trimCoord, const RS_VectorSolutions& trimSol) override;

    // --- Record access (setters leave the borders to the caller) ---
    RS_EllipseData getData() const { return data; }
    void setCenter(const RS_Vector& c) { data.center = c; }
    RS_Vector getMajorP() const { return data.majorP; }
    void setMajorP(const RS_Vector& p) { data.majorP = p; }
    double getRatio() const { return data.ratio; }
    void setRatio(double r) { data.ratio = r; }
    double getAngle1() const { return data.angle1; }
    void setAngle1(double a) { data.angle1 = a; }
    double getAngle2() const { return data.angle2; }
    void setAngle2(double a) { data.angle2 = a; }
    bool isReversed() const { return data.reversed; }
    void setReversed(bool r) { data.reversed = r; }

    double getAngle() const { return data.majorP.angle(); }
    double getMajorRadius() const { return data.majorP.magnitude(); }
    double getMinorRadius() const { return data.majorP.magnitude() * data.ratio; }
    RS_Vector getMajorPoint() const { return data.center + data.majorP; }
    RS_Vector getMinorPoint() const;
    // An arc when either angle is a normal floating-point number; both zero means a whole ellipse.
    bool isEllipticArc() const;
    // The swept parameter range in [0, 2π); a range below 1e-8 counts as a full turn.
    double getAngleLength() const;

    RS_Vector getEllipsePoint(double t) const;
    // Parameter of the ellipse point seen from the centre through p.
    double getEllipseAngle(const RS_Vector& p) const;
    RS_VectorSolutions getFoci() const;

    // Counter-clockwise arc length between two parameters; expects ratio ≤ 1.
    double getEllipseLength(double x1, double x2) const;
    double getEllipseLength(double x2) const { return getEllipseLength(data.angle1, x2); }

    // --- Construction: each fits the record to the geometry (a whole ellipse) and answers false when it cannot;
    // the borders are left to the caller ---
    // Axes parallel to x and y, through exactly four points.
    bool createFrom4P(const RS_VectorSolutions& sol);
    // The first point is the centre, the others (two or three) lie on the ellipse.
    bool createFromCenter3Points(const RS_VectorSolutions& sol);
    // {A, B, C} of the centred conic A·x² + B·x·y + C·y² = 1; the centre stays.
    bool createFromQuadratic(const std::vector<double>& coefficients);
    // A general conic; the centre becomes the conic's centre.
    bool createFromQuadratic(const LC_Quadratic& q);
    // Tangent to the four lines of a quadrilateral; the lines are only read.
    bool createInscribeQuadrilateral(const std::vector<RS_Line*>& lines);

    // Rotate the centre and the axis about the origin.
    void rotate(double angle);
    void rotate(const RS_Vector& angleVector);
    // Makes the minor axis the major one (ratio becomes 1/ratio); false for a flat ellipse.
    bool switchMajorMinor();
    // Keeps the end within one turn of the start and never lets an arc collapse to nothing.
    void correctAngles();

    // Tangent-length factor of a cubic Bézier approximating an elliptic arc of this span.
    static double calcAlpha(double angle);
    static RS_Vector calcEllipsePointDerivative(double majorR, double minorR, double angle, double param);

private:
    // Points where the segment p1–p2 meets the arc (both bounded), with the tangent flag when it touches.
    RS_VectorSolutions intersectSegment(const RS_Vector& p1, const RS_Vector& p2) const;
    // The copy that length and distance queries measure on: ratio ≤ 1, counter-clockwise.
    RS_Ellipse normalisedCopy() const;

    RS_EllipseData data;
};
