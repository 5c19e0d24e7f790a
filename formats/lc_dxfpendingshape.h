// A DXF polyline or spline whose vertices, control points, fit points and knots are still arriving, and the outline
// it draws once whole: straight pieces and bulges, its curves flattened within the splines' tolerance.
#pragma once

#include <utility>
#include <vector>

#include <dl_attributes.h>
#include <dl_entities.h>

#include "lc_dxfextrusion.h"
#include "rs_vector.h"

class LC_DxfFileValues;

class LC_DxfPendingShape {
public:
    enum class Kind { None, Polyline, Spline };
    // What a shape draws: its vertices with the bulges of the segments they start, whether it closes, how far its
    // straight pieces may lie from the file's curve, or the kind the import notes count it as when it draws nothing.
    struct Outline {
        std::vector<std::pair<RS_Vector, double>> vertices;
        bool closed = false;
        double stray = 0.0;
        const char* leftOutAs = nullptr;
    };

    // A POLYLINE or LWPOLYLINE in its plane (a 3D polyline's vertices are the world's), at its elevation.
    void startPolyline(const DL_PolylineData& data, bool lightweight, const LC_DxfExtrusion& plane,
                       const DL_Attributes& attributes);
    // A SPLINE with the directions its fit points' curve leaves and reaches its ends along (invalid: not given).
    void startSpline(const DL_SplineData& data, const RS_Vector& startTangent, const RS_Vector& endTangent,
                     const DL_Attributes& attributes);
    // Each is taken only by the shape it belongs to, and only with finite values.
    void addVertex(const DL_VertexData& data);
    void addControlPoint(const DL_ControlPointData& data, const LC_DxfFileValues& file);
    void addFitPoint(const DL_FitPointData& data, const LC_DxfFileValues& file);
    void addKnot(const DL_KnotData& data);

    Kind kind() const { return shapeKind; }
    // The attributes of the record that started the shape, not of whatever the reader met since.
    const DL_Attributes& attributes() const { return started; }
    // An LWPOLYLINE without vertices is no shape; a POLYLINE without them is an empty one.
    bool isShape() const { return !(lightweight && vertices.empty()); }
    // The polyline as the drawing holds it: an arc of a tilted plane becomes the points it passes.
    Outline polyline(const LC_DxfFileValues& file) const;
    // The curve its knots and weights give, or its fit points, as straight pieces; closed only where the curve comes
    // back to its start.
    Outline spline() const;

    // The points center + u cos t + v sin t for t from a1 to a2 as straight pieces, within the splines' tolerance
    // where the sweep allows as many points as a spline may take: an arc, or a curve seen edge-on.
    static Outline curve(const RS_Vector& center, const RS_Vector& u, const RS_Vector& v, double a1, double a2);

private:
    Kind shapeKind = Kind::None;
    bool lightweight = false;
    bool closed = false;
    int degree = 0;
    DL_Attributes started;
    LC_DxfExtrusion extrusion;
    // Height of a plane polyline along its normal.
    double elevation = 0.0;
    // Vertices in the entity's plane, with the bulges of the segments they start.
    std::vector<std::pair<RS_Vector, double>> vertices;
    std::vector<RS_Vector> controlPoints;
    std::vector<double> weights;
    std::vector<RS_Vector> fitPoints;
    RS_Vector startTangent;
    RS_Vector endTangent;
    std::vector<double> knots;
};
