// A B-spline of degree 1 to 3, open or closed, rational when weighted, shown as a chain of line children that stay
// within a chord tolerance of the curve.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "lc_bspline.h"
#include "rs_entitycontainer.h"

struct RS_SplineData {
    RS_SplineData() = default;
    RS_SplineData(int degree, bool closed) : degree(static_cast<std::uint64_t>(degree)), closed(closed) {}

    // 1 to 3 are evaluated.
    std::uint64_t degree = 3;
    // A periodic curve that returns to its start.
    bool closed = false;
    std::vector<RS_Vector> controlPoints;
    // The knots of the evaluated control points (a closed spline's with its repeated ones), used when they fit
    // them (LC_BSpline::knotsFit); otherwise uniform ones, clamped when open.
    std::vector<double> knots;
    // One weight per control point makes the curve rational (exact circles and conics); otherwise all are 1.
    std::vector<double> weights;
};

class RS_Spline : public RS_EntityContainer {
public:
    // How far the line children may stray from the curve, in drawing units (millimetres): well below what a
    // laser or a mill shows.
    static constexpr double ChordTolerance = 0.01;
    // A curve that would take more points than this is shown with longer pieces instead.
    static constexpr std::size_t MaxCurvePoints = 100000;

    // The children are built by update().
    RS_Spline(RS_EntityContainer* parent, const RS_SplineData& d);

    RS_Entity* clone() const override;
    RS2::EntityType rtti() const override { return RS2::EntitySpline; }
    bool isUngroup() const override { return false; }
    bool isEdge() const override { return false; }
    // Rebuilds the line children from the curve.
    void update() override;
    // Invalid for a closed spline, and for an open one without children.
    RS_Vector getStartpoint() const override;
    RS_Vector getEndpoint() const override;
    RS_VectorSolutions getRefPoints() const override;
    RS_Vector getNearestEndpoint(const RS_Vector& coord, double* dist = nullptr) const override;
    RS_Vector getNearestCenter(const RS_Vector& coord, double* dist = nullptr) const override;
    RS_Vector getNearestMiddle(const RS_Vector& coord, double* dist = nullptr, int middlePoints = 1) const override;
    RS_Vector getNearestDist(double distance, const RS_Vector& coord, double* dist = nullptr) const override;
    using RS_Entity::getNearestDist;
    RS_Vector getNearestRef(const RS_Vector& coord, double* dist = nullptr) const override;
    RS_Vector getNearestSelectedRef(const RS_Vector& coord, double* dist = nullptr) const override;
    // Reverses the control points, their weights and a given knot list, so an open curve runs back over itself;
    // the children follow on the next update().
    void revertDirection() override;
    void move(const RS_Vector& offset) override;
    void rotate(const RS_Vector& center, const double& angle) override;
    void rotate(const RS_Vector& center, const RS_Vector& angleVector) override;
    void scale(const RS_Vector& center, const RS_Vector& factor) override;
    using RS_EntityContainer::scale;
    void mirror(const RS_Vector& axisPoint1, const RS_Vector& axisPoint2) override;
    void moveRef(const RS_Vector& ref, const RS_Vector& offset, const double& tolerance) override;
    // The children as one chain in the spline's pen.
    void draw(RS_Painter* painter, RS_GraphicView* view, double& patternOffset) override;

    RS_SplineData getData() const { return data; }
    // The curve the spline shows: its control points (a closed one's first ones repeated at the end), their knots
    // and weights. Invalid when the degree is not 1 to 3 or not below the number of control points.
    LC_BSpline curve() const;
    // The curve as at most MaxCurvePoints points, from its start to its end, within ChordTolerance of it where
    // that many suffice; *reached gets how far the pieces may lie from the curve. Empty when it is invalid.
    std::vector<RS_Vector> curvePoints(double* reached = nullptr) const;
    const std::vector<RS_Vector>& getControlPoints() const { return data.controlPoints; }
    std::uint64_t getDegree() const { return data.degree; }
    // Other degrees than 1 to 3 are ignored.
    void setDegree(int degree);
    int getNumberOfKnots() const { return 0; }
    unsigned getNumberOfControlPoints() const { return static_cast<unsigned>(data.controlPoints.size()); }
    bool isClosed() const { return data.closed; }
    void setClosed(bool closed);
    void addControlPoint(const RS_Vector& p) { data.controlPoints.push_back(p); }
    // Nothing for a spline without control points.
    void removeLastControlPoint();

private:
    RS_Spline(const RS_Spline& other) = default;
    RS_Spline& operator=(const RS_Spline&) = delete;

    RS_SplineData data;
};
