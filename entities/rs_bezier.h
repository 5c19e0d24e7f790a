// One Bézier piece of degree 1 to 3 kept as control points, with a chain of line children that approximates it;
// the chain is made when first asked for.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "rs_entitycontainer.h"

struct RS_BezierData {
    RS_BezierData() = default;
    explicit RS_BezierData(int d) : degree(static_cast<std::uint64_t>(d)) {}

    // Appends p and keeps the degree at the number of points minus one.
    void appendPoint(const RS_Vector& p)
    {
        controlPoints.push_back(p);
        degree = controlPoints.size() - 1;
    }

    std::uint64_t degree = 0;
    // Start point, inner control points, end point.
    std::vector<RS_Vector> controlPoints;
};

class RS_Bezier : public RS_EntityContainer {
public:
    // Constants of the flattening that update() runs; the chain it makes depends on them. A piece is cut as its
    // chord once its inner control points lie within FlatnessTolerance of the chord (drawing units, millimetres);
    // the curve between them then lies within ChordStray of it, as a job cuts it: a point of the curve is its
    // control points weighted 3(1-t)²t and 3(1-t)t² for the inner ones, which never add up to more than 3/4.
    static constexpr double SplitParameter = 0.5;
    static constexpr double FlatnessTolerance = 0.01;
    static constexpr double ChordStray = 0.75 * FlatnessTolerance;
    static constexpr int MaxSplitDepth = 20;

    RS_Bezier(RS_EntityContainer* parent, RS_BezierData d);
    ~RS_Bezier() override = default;

    RS_Entity* clone() const override;
    RS2::EntityType rtti() const override { return RS2::EntityBezier; }
    bool isUngroup() const override { return false; }
    bool isEdge() const override { return false; }
    // Flattens the curve and takes its box; the line children follow when something asks for them.
    void update() override;
    unsigned count() const override;
    unsigned countDeep() const override;
    void calculateBorders() override;
    void setLayer(RS_Layer* l) override;
    using RS_EntityContainer::setLayer;
    void setEngraveConfig(RS_EngraveConfig* c) override;
    // Pending pieces stay pending: they take the active layers and pen handed down when made.
    void setLayerToActive(bool recurse = false) override;
    void setPenToActive(bool recurse = false) override;
    // Pending pieces stay pending: they take the selection when made.
    bool setSelected(bool select = true) override;

    RS_Vector getStartpoint() const override;
    RS_Vector getEndpoint() const override;
    RS_Vector getNearestEndpoint(const RS_Vector& coord, double* dist = nullptr) const override;
    RS_Vector getNearestCenter(const RS_Vector& coord, double* dist = nullptr) const override;
    RS_Vector getNearestMiddle(const RS_Vector& coord, double* dist = nullptr, int middlePoints = 1) const override;

    void move(const RS_Vector& offset) override;
    void rotate(const RS_Vector& center, const double& angle) override;
    void rotate(const RS_Vector& center, const RS_Vector& angleVector) override;
    void scale(const RS_Vector& center, const RS_Vector& factor) override;
    using RS_EntityContainer::scale;
    void mirror(const RS_Vector& axisPoint1, const RS_Vector& axisPoint2) override;
    // A curve inside the window moves whole; otherwise it stays as it is.
    void stretch(const RS_Vector& firstCorner, const RS_Vector& secondCorner, const RS_Vector& offset) override;
    void transform(const RS_Matrix& m) override;
    void moveRef(const RS_Vector& ref, const RS_Vector& offset, const double& tolerance) override;

    void draw(RS_Painter* painter, RS_GraphicView* view, double& patternOffset) override;
    void createDrawPath(QPainterPath& path, RS_GraphicView* view, double& patternOffset) override;
    // The exact curve after its start point, continuing path (a line, a quadratic or a cubic by point count).
    void appendScreenCurve(QPainterPath& path, RS_GraphicView* view) const;

    // Copies: a curve moved or turned while its pieces were pending works its control points out when asked.
    RS_BezierData getData() const;
    // Only 1, 2 and 3 are stored.
    void setDegree(int n);
    std::uint64_t getDegree() const { return data.degree; }
    std::vector<RS_Vector> getControlPoints() const;

    static double calculateTriangleArea(const RS_Vector& a, const RS_Vector& b, const RS_Vector& c);
    // De Casteljau split of a curve with any number of points: (left part, right part), both sharing the point at t.
    static std::pair<std::vector<RS_Vector>, std::vector<RS_Vector>> splitCurveAtT(const std::vector<RS_Vector>& points,
                                                                                   double t);
    // Recursive halving of a cubic (four points) until each piece's inner control points lie within tolerance of
    // its chord or maxDepth is reached; the points are the pieces' ends, all on the curve.
    static std::vector<RS_Vector> flattenTo(const std::vector<RS_Vector>& points, int depth, int maxDepth,
                                            double tolerance);

protected:
    void makePendingChildren() override;

private:
    // Copies are deep; only clone() makes one.
    RS_Bezier(const RS_Bezier& other) = default;
    RS_Bezier& operator=(const RS_Bezier&) = delete;

    // Moves and turns in the order given, shared by the curves that were given the same ones.
    struct PieceSteps;

    // The control points the pieces were flattened from; with steps, the curve's own are these after the steps.
    RS_BezierData data;
    // The moves and turns given while the pieces were pending, which they and the control points take when asked
    // for, point by point as made pieces would have taken them; none once the pieces are made or flattened again.
    // A large drawing placed on the page moves every curve alike: they share one list instead of keeping the
    // points twice.
    std::shared_ptr<const PieceSteps> steps;

    // p after the steps.
    RS_Vector placed(const RS_Vector& p) const;
    void place(std::vector<RS_Vector>& points) const;
    // Gives the control points the steps and drops them.
    void takeSteps();
    // Hands the points of the pieces to visit as (x, y), in order, after the steps; none for a curve that has none.
    // Nothing is kept: each use flattens the control points again.
    template <class Visit> void walkPieces(Visit&& visit) const;
    // Takes the box of the pieces' points and returns how many there are.
    unsigned measurePieces();
    // Flattens the control points as they are now, the steps given; the pieces are left pending.
    void flattenAgain();
    // Pieces flattened anew take the curve's selection and nothing handed down before.
    void takeNothingHandedDown();

    // While the line children are pending: how many points they join (the points are flattened again when the
    // children are made, so that a large drawing does not keep them twice), and what the children take when
    // made (the selection at the flattening, the layers handed down since).
    unsigned pendingPointCount = 0;
    bool pendingSelected = false;
    // The active pen was handed down: the pieces take the curve's, which took the same.
    bool pendingPenOfCurve = false;
    RS_Layer* pendingLayer = nullptr;
    RS_EngraveConfig* pendingEngraveConfig = nullptr;
};
