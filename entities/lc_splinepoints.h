// Smooth curve through fit points, made of quadratic Bézier pieces that join with a continuous tangent.
#pragma once

#include <vector>

#include "lc_polygon.h"
#include "rs_atomicentity.h"
#include "rs_vector.h"
#include "rs_vectorsolutions.h"

// The fit points are the truth in spline mode (cut false); the control points are in cut mode.
struct LC_SplinePointsData {
    LC_SplinePointsData() = default;
    LC_SplinePointsData(bool isClosed, bool isCut) : closed(isClosed), cut(isCut) {}

    bool closed = false;
    bool cut = false;
    std::vector<RS_Vector> splinePoints;
    std::vector<RS_Vector> controlPoints;
};

// With n control points c[0..n−1]: a closed curve (n ≥ 3) has the n pieces
// (mid(c[k−2], c[k−1]), c[k−1], mid(c[k−1], c[k])), k = 1..n, indices wrapping; an open curve starts at c[0] and
// ends at c[n−1], with one straight piece for n = 2, one piece for n = 3 and n − 2 pieces for n ≥ 4, whose inner
// ends are the midpoints of neighbouring control points. Pieces are numbered from 1.
class LC_SplinePoints : public RS_AtomicEntity {
public:
    LC_SplinePoints(RS_EntityContainer* parent, const LC_SplinePointsData& d);

    RS_Entity* clone() const override;
    RS2::EntityType rtti() const override { return RS2::EntitySplinePoints; }
    double getLength() const override;
    bool isEdge() const override { return true; }
    // Solves the control points (spline mode), then the borders.
    void update() override;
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
    RS_Vector getNearestMiddle(const RS_Vector& coord, double* dist = nullptr, int middlePoints = 1) const override;
    // Not offered: the invalid vector.
    RS_Vector getNearestDist(double distance, const RS_Vector& coord, double* dist = nullptr) const override;
    using RS_Entity::getNearestDist;
    double getDistanceToPoint(const RS_Vector& coord, RS_Entity** entity = nullptr,
                              RS2::ResolveLevel level = RS2::ResolveNone, double solidDist = NoDistance) const override;
    // Parallel curve on the side of coord.
    bool offset(const RS_Vector& coord, const double& distance) override;
    // [left, right] new parentless curves owned by the caller, or a circle for a single point.
    std::vector<RS_Entity*> offsetTwoSides(const double& distance) const override;
    void revertDirection() override;
    void move(const RS_Vector& offset) override;
    void rotate(const RS_Vector& center, const double& angle) override;
    void rotate(const RS_Vector& center, const RS_Vector& angleVector) override;
    void scale(const RS_Vector& center, const RS_Vector& factor) override;
    using RS_Entity::scale;
    void mirror(const RS_Vector& axisPoint1, const RS_Vector& axisPoint2) override;
    void transform(const RS_Matrix& m) override;
    void moveRef(const RS_Vector& ref, const RS_Vector& offset, const double& tolerance) override;
    // The curve paints nothing of its own.
    void draw(RS_Painter* painter, RS_GraphicView* view, double& patternOffset) override;
    void createDrawPath(QPainterPath& path, RS_GraphicView* view, double& patternOffset) override;
    void calculateBorders() override;

    // --- Record ---
    LC_SplinePointsData& getData() { return data; }
    const LC_SplinePointsData& getData() const { return data; }
    std::size_t getNumberOfControlPoints() const { return data.controlPoints.size(); }
    bool isClosed() const { return data.closed; }
    void setClosed(bool closed);
    // The control points in cut mode, else the fit points.
    const std::vector<RS_Vector>& getPoints() const { return data.cut ? data.controlPoints : data.splinePoints; }
    const std::vector<RS_Vector>& getControlPoints() const { return data.controlPoints; }
    // Refused in cut mode and for a point repeating the last one; no update follows.
    bool addPoint(const RS_Vector& p);
    // The caller makes sure there is a fit point.
    void removeLastPoint();
    void addControlPoint(const RS_Vector& p);
    // Solves the control points through the fit points; nothing in cut mode.
    void UpdateControlPoints();

    // --- Pieces ---
    // Fills piece k and answers how many of the points describe it (0 none, 1 a single point, 2 a straight
    // piece, 3 a quadratic piece); an index past the curve throws std::out_of_range.
    int GetQuadPoints(int k, RS_Vector* start, RS_Vector* control, RS_Vector* end) const;
    // The number of the piece nearest to coord (0 for a single point, −1 for none), with the parameter of its
    // nearest point and the distance.
    int GetNearestQuad(const RS_Vector& coord, double* dist, double* t) const;
    // The point at arc length d after parameter startT of piece startPiece, on an open curve of three or more
    // control points; the invalid vector (outputs untouched) when the curve ends first.
    RS_Vector GetSplinePointAtDist(double d, int startPiece, double startT, int* piece, double* t) const;
    // A polyline approximation with "$SPLINESEGS" points per piece.
    std::vector<RS_Vector> getStrokePoints() const;
    // Widens the borders by the extent of one piece.
    void UpdateQuadExtent(const RS_Vector& start, const RS_Vector& control, const RS_Vector& end);
    // A closed parallelogram on the chord that holds the piece.
    static LC_Polygon getBoundingRect(const RS_Vector& x1, const RS_Vector& c1, const RS_Vector& x2);

    // --- Geometry of one piece (start P0, control P1, end P2, parameter in [0, 1]) ---
    static RS_Vector QuadPointAt(const RS_Vector& P0, const RS_Vector& P1, const RS_Vector& P2, double t);
    // The control point of the part between parameters a and b.
    static RS_Vector QuadSubControl(const RS_Vector& P0, const RS_Vector& P1, const RS_Vector& P2, double a, double b);
    // The invalid vector where the direction vanishes.
    static RS_Vector QuadUnitTangent(const RS_Vector& P0, const RS_Vector& P1, const RS_Vector& P2, double t);
    static double QuadLength(const RS_Vector& P0, const RS_Vector& P1, const RS_Vector& P2, double t0, double t1);
    // The parameter where the length from t0 reaches d; 1e10 when there is none.
    static double QuadParamAtLength(const RS_Vector& P0, const RS_Vector& P1, const RS_Vector& P2, double t0, double d);
    static double QuadNearestParam(const RS_Vector& X, const RS_Vector& P0, const RS_Vector& P1, const RS_Vector& P2,
                                   double* squaredDist);
    // Appends the points of the piece whose tangent passes through X.
    static void QuadTangentPoints(RS_VectorSolutions* solutions, const RS_Vector& X, const RS_Vector& P0,
                                  const RS_Vector& P1, const RS_Vector& P2);

    // --- Offsets ---
    bool offsetCut(const RS_Vector& coord, const double& distance);
    bool offsetSpline(const RS_Vector& coord, const double& distance);
    std::vector<RS_Entity*> offsetTwoSidesCut(const double& distance) const;
    std::vector<RS_Entity*> offsetTwoSidesSpline(const double& distance) const;
    // The segment moved by d to its left, as fit points; empty for a segment without length.
    static LC_SplinePointsData OffsetSegmentData(const RS_Vector& P0, const RS_Vector& P1, double d);
    // [left, right] parentless curves, or one circle of radius d for a segment without length.
    static std::vector<RS_Entity*> OffsetSegmentTwoSides(const RS_Vector& P0, const RS_Vector& P1, double d);

    // --- Intersections ---
    // Either entity must be a spline through points; the other a line, another such curve or a conic.
    static RS_VectorSolutions getIntersection(const RS_Entity* e1, const RS_Entity* e2);
    RS_VectorSolutions getLineIntersect(const RS_Vector& p1, const RS_Vector& p2) const;
    RS_VectorSolutions getSplinePointsIntersect(const LC_SplinePoints* other) const;
    RS_VectorSolutions getQuadraticIntersect(const RS_Entity* other) const;
    // Appends the points where the piece (Q0, Q1, Q2) meets this curve.
    void addQuadIntersect(RS_VectorSolutions* solutions, const RS_Vector& Q0, const RS_Vector& Q1,
                          const RS_Vector& Q2) const;
    static void LineQuadIntersections(RS_VectorSolutions* solutions, const RS_Vector& L1, const RS_Vector& L2,
                                      const RS_Vector& P0, const RS_Vector& P1, const RS_Vector& P2);
    static void QuadQuadIntersections(RS_VectorSolutions* solutions, const RS_Vector& P0, const RS_Vector& P1,
                                      const RS_Vector& P2, const RS_Vector& Q0, const RS_Vector& Q1,
                                      const RS_Vector& Q2);
    // coefficients: {a, b, c} of a line or {A, B, C, D, E, F} of a conic.
    static void QuadConicIntersections(RS_VectorSolutions* solutions, const std::vector<double>& coefficients,
                                       const RS_Vector& P0, const RS_Vector& P1, const RS_Vector& P2);

    // --- Cutting ---
    // Cuts the curve at the point nearest to coord; an open curve keeps the part before it and returns the rest
    // as a new curve owned by the caller; a closed one opens there and the result is null.
    LC_SplinePoints* cut(const RS_Vector& coord);

private:
    // One piece as GetQuadPoints gives it.
    struct Piece {
        int number = 0;
        // 0 none, 1 a single point, 2 a straight piece, 3 a quadratic piece.
        int points = 0;
        RS_Vector start;
        RS_Vector control;
        RS_Vector end;
        RS_Vector at(double t) const;
        // The direction of travel at t, not normalised.
        RS_Vector travel(double t) const;
    };

    // Number of pieces of the current control points.
    int pieceCount() const;
    Piece piece(int k) const;
    std::vector<Piece> pieces() const;
    // The piece nearest to coord, with the parameter of its nearest point; no points when there is none.
    Piece nearestPiece(const RS_Vector& coord, double* t, double* dist = nullptr) const;
    // The chord parameter at which each unknown control point's fit point lies on its piece.
    std::vector<double> chordParameters(const std::vector<RS_Vector>& fit) const;
    // A point to offset and its unit normal to the left of travel.
    struct OffsetSample {
        RS_Vector point;
        RS_Vector normal;
    };
    // The signed offset distance towards coord, from the nearest piece; false when there is no piece.
    bool offsetSide(const RS_Vector& coord, double distance, double* side) const;
    // The midpoints of the pieces (and the ends of an open curve), for three or more control points.
    std::vector<OffsetSample> cutSamples() const;
    // The fit points on their own pieces at their chord parameters; false when the fit and control points do not
    // belong together (three or more control points).
    bool splineSamples(std::vector<OffsetSample>* samples) const;
    // The offset points towards coord: a segment moved sideways, else the fit points (spline mode) or the
    // piece samples (cut mode) moved along their normals.
    bool offsetPoints(const RS_Vector& coord, double distance, bool fromFitPoints,
                      std::vector<RS_Vector>* points) const;
    // [left, right] at the distance, built as offsetPoints does on both sides.
    std::vector<RS_Entity*> twoSides(double distance, bool fromFitPoints) const;

    LC_SplinePointsData data;
};
