// Path entity: one sub-path built from SVG-style move, line, curve, arc and close commands as Bézier children.
#pragma once

#include "lc_chain.h"

class RS_Line;

struct RS_PolybezierData {
    RS_PolybezierData() = default;
    RS_PolybezierData(const RS_Vector& start, const RS_Vector& end, bool isClosed)
        : startpoint(start), endpoint(end), closed(isClosed)
    {}

    // The last move target.
    RS_Vector startpoint;
    // Follows the pen position.
    RS_Vector endpoint;
    bool closed = false;
};

class RS_Polybezier : public LC_Chain {
public:
    // Closing lines shorter than this are not needed.
    static constexpr double ClosingTolerance = 1e-10;

    explicit RS_Polybezier(RS_EntityContainer* parent);
    RS_Polybezier(RS_EntityContainer* parent, const RS_PolybezierData& d);
    ~RS_Polybezier() override = default;

    RS_Entity* clone() const override;
    RS2::EntityType rtti() const override { return RS2::EntityPolybezier; }
    bool isUngroup() const override { return false; }
    RS_Vector getStartpoint() const override { return data.startpoint; }
    RS_Vector getEndpoint() const override { return data.endpoint; }
    RS_VectorSolutions getRefPoints() const override;
    RS_Vector getNearestSelectedRef(const RS_Vector& coord, double* dist = nullptr) const override;
    // Flattens every piece, then takes the borders of the flattened outline.
    void update() override;

    virtual bool isClosed() const { return data.closed; }

    RS_PolybezierData getData() const { return data; }
    void setStartpoint(const RS_Vector& p);
    void setEndpoint(const RS_Vector& p);
    // Stores the flag and renews the closing line; clearing it keeps a closing line made before.
    void setClosed(bool closed);
    // Adds or renews the closing line of a closed path and recalculates the borders.
    void endPolybezier();

    // Path commands; the R forms take offsets from the current point.
    void moveTo(const RS_Vector& p);
    void moveToR(const RS_Vector& d);
    void lineTo(const RS_Vector& p);
    void lineToR(const RS_Vector& d);
    void horizontalLineTo(double x);
    void horizontalLineToR(double dx);
    void verticalLineTo(double y);
    void verticalLineToR(double dy);
    void cubicTo(const RS_Vector& c1, const RS_Vector& c2, const RS_Vector& p);
    void cubicToR(const RS_Vector& d1, const RS_Vector& d2, const RS_Vector& d);
    void smoothCubicTo(const RS_Vector& c2, const RS_Vector& p);
    void smoothCubicToR(const RS_Vector& d2, const RS_Vector& d);
    void quadTo(const RS_Vector& c, const RS_Vector& p);
    void quadToR(const RS_Vector& dc, const RS_Vector& d);
    void smoothQuadTo(const RS_Vector& p);
    void smoothQuadToR(const RS_Vector& d);
    // angle: x-axis rotation of the ellipse in degrees; largeArc and sweep: the SVG flags 0 or 1.
    void arcTo(double rx, double ry, double angle, int largeArc, int sweep, const RS_Vector& p);
    void arcToR(double rx, double ry, double angle, int largeArc, int sweep, const RS_Vector& d);
    void closePath();
    void closePathR();

    // Elliptical arc from (curX, curY) to (endX, endY) as cubic pieces of at most a quarter turn each.
    void pathArc(double rx, double ry, double angle, int largeArc, int sweep, double endX, double endY, double curX,
                 double curY);
    // One cubic piece of the unit-circle arc about (xc, yc) from theta0 to theta1, mapped by the ellipse's axes.
    void pathArcSegment(double xc, double yc, double theta0, double theta1, double rx, double ry, double angle);

    char getLastCommand() const { return lastCommand; }
    RS_Vector getCurrentPoint() const { return currentPoint; }
    RS_Vector getLastControlPoint() const { return lastControlPoint; }
    // The closing line child, or null.
    RS_Line* getClosingLine() const { return closingLine; }

    // Paints the path children of a glyph or clip art as one outline, so that counters read as holes wherever
    // it is filled; other children are not painted.
    static void drawPathChildren(const RS_EntityContainer& group, RS_Painter* painter, RS_GraphicView* view);

private:
    // Copies are deep; only clone() makes one, which also finds the copied closing line.
    RS_Polybezier(const RS_Polybezier& other) = default;
    RS_Polybezier& operator=(const RS_Polybezier&) = delete;

    // The outline of the Bézier children.
    void appendScreenPath(QPainterPath& path, RS_GraphicView* view) const override;
    void drawToolpathPreview(RS_Painter* painter, RS_GraphicView* view) const override;
    LC_ChainEnds ends() override { return LC_ChainEnds(*this, data.startpoint, data.endpoint); }
    void returnToStart();

    char lastCommand = 0;
    RS_Vector lastControlPoint;
    RS_Vector currentPoint = RS_Vector(0.0, 0.0);
    RS_PolybezierData data;
    RS_Line* closingLine = nullptr;
};
