// DXF filter: the drawing built from the records the reader hands over: layers and their pens, blocks, lines, arcs,
// circles, ellipses, polylines, splines and inserts, each placed by its plane and scaled by the file's units.
#include "rs_filterdxfrw.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <dl_dxf.h>

#include "lc_bspline.h"
#include "lc_dxfextrusion.h"
#include "rs_block.h"
#include "rs_constants.h"
#include "rs_ellipse.h"
#include "rs_engraveconfig.h"
#include "rs_engravelayerlist.h"
#include "rs_graphic.h"
#include "rs_insert.h"
#include "rs_layer.h"
#include "rs_line.h"
#include "rs_math.h"
#include "rs_polyline.h"
#include "rs_spline.h"

namespace {

// Arcs below this radius carry no geometry a machine could follow.
constexpr double DxfMinArcRadius = 1e-6;
// Curves flattened into straight pieces take no piece of more than half a radian, however small.
constexpr double DxfMaxArcStep = 0.5;
constexpr double DxfAngleTolerance = 1e-10;
// Inserts repeat block contents; a few bytes of file can ask for billions of copies (arrays of arrays of
// nested blocks). An import whose inserts would place more than this many entities is refused.
constexpr double DxfMaxPlacedEntities = 2.0e6;
// Insert arrays are at most this many columns or rows (DXF stores them as 16-bit counts).
constexpr int DxfMaxInsertArray = 32767;

// POLYLINE flags: a 3D polyline's vertices are the world's; meshes carry no outline.
constexpr int Dxf3dPolylineFlag = 8;
constexpr int DxfPolygonMeshFlag = 16;
constexpr int DxfPolyfaceMeshFlag = 64;
constexpr int DxfClosedFlag = 1;
// LAYER flags (group 70).
constexpr int DxfLayerFrozenFlag = 1;
constexpr int DxfLayerLockedFlag = 4;
// The last version of the other library whose files stored construction layers as non-plotting ones.
constexpr int DxfOldConstructionVersion = 0x50C;

// The parameter step of the straight pieces of a curve center + u cos t + v sin t that reaches at most reach from
// its centre: a step h keeps each piece within reach h^2 / 8 of the curve, the splines' tolerance where the curve's
// sweep allows as many points as a spline may take. stray gets how far the pieces may lie from the curve.
double dxfCurveStep(double reach, double sweep, double& stray)
{
    double step = reach > 0.0 ? std::sqrt(8.0 * RS_Spline::ChordTolerance / reach) : DxfMaxArcStep;
    // The sweep's points, its end included, stay within the bound.
    step = std::max(std::min(step, DxfMaxArcStep), sweep / static_cast<double>(RS_Spline::MaxCurvePoints - 1));
    stray = reach * step * step / 8.0;
    return step;
}

// The points of the arc that a bulge puts between two vertices (in their plane, from the first to the second);
// none for a straight piece. Bulge is the tangent of a quarter of the arc's turn, counter-clockwise when positive.
std::vector<RS_Vector> dxfBulgePoints(const RS_Vector& from, const RS_Vector& to, double bulge, double unitFactor,
                                      double& stray)
{
    const RS_Vector chord = to - from;
    if (bulge == 0.0 || !(chord.magnitude() > 0.0)) {
        return {};
    }
    const RS_Vector center = (from + to) * 0.5 + RS_Vector(-chord.y, chord.x) * ((1.0 - bulge * bulge) / (4.0 * bulge));
    const double radius = from.distanceTo(center);
    const double start = std::atan2(from.y - center.y, from.x - center.x);
    const double sweep = 4.0 * std::atan(bulge);
    return LC_DxfExtrusion::curvePoints(center, RS_Vector(radius, 0.0), RS_Vector(0.0, radius), start, start + sweep,
                                        dxfCurveStep(radius * unitFactor, std::fabs(sweep), stray));
}

} // namespace

RS_Pen RS_FilterDXFRW::attributesToPen() const
{
    RS_Pen pen;
    const int rgb = attributes.getColor24();
    pen.setColor(rgb >= 0 ? RS_Color::fromRgb(static_cast<unsigned int>(rgb) & 0xffffffu)
                          : numberToColor(std::abs(attributes.getColor())));
    pen.setWidth(numberToWidth(dxfWeightToNumber(attributes.getWidth())));
    pen.setLineType(nameToLineType(attributes.getLinetype()));
    return pen;
}

void RS_FilterDXFRW::addLayer(const DL_LayerData& data)
{
    finishPending();
    // A layer record may replace the layer "0" an entity before it was given.
    entityLayer.layer = nullptr;
    bool construction = track.finished.construction;
    if (libDxfRw && libDxfRwVersion <= DxfOldConstructionVersion) {
        construction = !track.finished.plot;
    }
    // A layer its author switched off (a negative colour) comes in hidden, as a frozen one does.
    const bool off = data.off || attributes.getColor() < 0;
    importLayer(decodedText(data.name), attributesToPen(), data.flags | (off ? DxfLayerFrozenFlag : 0),
                track.finished.plot, construction);
}

void RS_FilterDXFRW::importLayer(const std::string& name, const RS_Pen& pen, int flags, bool plot, bool construction)
{
    if (name != LayerZero && graphic->findLayer(name) != nullptr) {
        return;
    }
    auto layer = std::make_unique<RS_Layer>(name);
    layer->setPen(pen);
    layer->freeze((flags & DxfLayerFrozenFlag) != 0);
    layer->lock((flags & DxfLayerLockedFlag) != 0);
    layer->setPrint(plot);
    layer->setConstruction(construction);
    graphic->addLayer(layer.release());
    ensureEngraveConfig(2 * layerNameToId(name));
}

void RS_FilterDXFRW::ensureEngraveConfig(int id)
{
    RS_EngraveLayerList* configs = graphic->getEngraveLayerList();
    if (configs->getLayerParam(id) != nullptr) {
        return;
    }
    auto config = std::make_unique<RS_EngraveConfig>(id);
    config->order = configs->count();
    config->name = engraveConfigName(id);
    configs->add(config.release());
}

void RS_FilterDXFRW::setEntityAttributes(RS_Entity* entity)
{
    // Entities come in runs on one layer and one line type: their lookups by name are kept from the last entity.
    const std::string& layerName = attributes.getLayer();
    if (entityLayer.layer == nullptr || entityLayer.raw != layerName) {
        std::string name = decodedText(layerName);
        if (name.empty()) {
            name = LayerZero;
        }
        if (graphic->findLayer(name) == nullptr) {
            // A layer no LAYER record declared: the defaults of a fresh layer record (colour 7, solid).
            RS_Pen pen(numberToColor(7), RS2::WidthDefault, RS2::SolidLine);
            importLayer(name, pen, 0, true, false);
        }
        entityLayer.raw = layerName;
        entityLayer.layer = graphic->findLayer(name);
        entityLayer.config = graphic->getEngraveLayerList()->getLayerParam(2 * layerNameToId(name));
    }
    const std::string& lineTypeName = attributes.getLinetype();
    if (entityLineType.raw != lineTypeName) {
        entityLineType.raw = lineTypeName;
        entityLineType.type = nameToLineType(lineTypeName);
    }
    entity->setLayer(entityLayer.layer);
    entity->setEngraveConfig(entityLayer.config);
    RS_Pen pen;
    const int rgb = attributes.getColor24();
    pen.setColor(rgb >= 0 ? RS_Color::fromRgb(static_cast<unsigned int>(rgb) & 0xffffffu)
                          : numberToColor(attributes.getColor()));
    pen.setLineType(entityLineType.type);
    pen.setWidth(numberToWidth(dxfWeightToNumber(attributes.getWidth())));
    entity->setPen(pen);
}

bool RS_FilterDXFRW::toDrawing(double x, double y, RS_Vector& out) const
{
    const double sx = x * unitFactor;
    const double sy = y * unitFactor;
    if (!std::isfinite(sx) || !std::isfinite(sy)) {
        return false;
    }
    out = RS_Vector(sx, sy);
    return true;
}

bool RS_FilterDXFRW::toDrawing(const LC_DxfExtrusion& plane, double x, double y, double z, RS_Vector& out) const
{
    // Only a tilted plane's height shows from above.
    const double height = plane.flat() ? 0.0 : z;
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(height)) {
        return false;
    }
    const RS_Vector p = plane.toDrawing(x, y, height);
    return toDrawing(p.x, p.y, out);
}

bool RS_FilterDXFRW::toLength(double value, double& out) const
{
    out = value * unitFactor;
    return std::isfinite(out);
}

void RS_FilterDXFRW::place(std::unique_ptr<RS_Entity> entity)
{
    setEntityAttributes(entity.get());
    entity->update();
    currentContainer->addEntity(entity.release());
}

void RS_FilterDXFRW::addBlock(const DL_BlockData& data)
{
    finishPending();
    const std::string name = decodedText(data.name);
    const std::string upper = dxfUpper(name);
    currentBlock = nullptr;
    if (upper.rfind("*MODEL_SPACE", 0) == 0) {
        // The model space block holds what the drawing holds.
        currentContainer = graphic;
        return;
    }
    RS_Vector base;
    if (!paperLayoutOf(upper).empty() || !toDrawing(data.bpx, data.bpy, base)) {
        // Paper-space layouts are sheets around the drawing, not parts of it.
        currentContainer = discarded.get();
        return;
    }
    auto block = std::make_unique<RS_Block>(graphic, RS_BlockData(name, base, false));
    RS_Block* listed = block.get();
    if (graphic->findBlock(name) != nullptr || !graphic->addBlock(block.release(), false)) {
        // A second definition of a listed name: the first one stands.
        currentContainer = discarded.get();
        return;
    }
    currentBlock = listed;
    currentContainer = listed;
}

void RS_FilterDXFRW::endBlock()
{
    finishPending();
    currentBlock = nullptr;
    currentContainer = graphic;
}

LC_DxfExtrusion RS_FilterDXFRW::recordExtrusion() const
{
    const double* n = track.finished.extrusion;
    return LC_DxfExtrusion(n[0], n[1], n[2]);
}

void RS_FilterDXFRW::addLine(const DL_LineData& data)
{
    finishPending();
    RS_Vector start;
    RS_Vector end;
    // A line's points are the world's: its extrusion only gives its thickness a direction.
    if (inPaperSpace() || !toDrawing(data.x1, data.y1, start) || !toDrawing(data.x2, data.y2, end)) {
        return;
    }
    place(std::make_unique<RS_Line>(currentContainer, RS_LineData(start, end)));
}

void RS_FilterDXFRW::addArc(const DL_ArcData& data)
{
    finishPending();
    const LC_DxfExtrusion plane = recordExtrusion();
    RS_Vector center;
    double r = 0.0;
    if (inPaperSpace() || !toDrawing(plane, data.cx, data.cy, data.cz, center) || !toLength(data.radius, r)
        || !std::isfinite(data.angle1) || !std::isfinite(data.angle2) || std::fabs(data.angle1) > 1e9
        || std::fabs(data.angle2) > 1e9) {
        return;
    }
    r = std::fabs(r);
    if (r < DxfMinArcRadius) {
        return;
    }
    // DXF arcs run counter-clockwise in their own plane from the start angle to the end angle; seen from above
    // a turned-over plane runs them the other way, which its axes carry.
    const double start = RS_Math::deg2rad(data.angle1);
    double end = RS_Math::deg2rad(data.angle2);
    if (end <= start + DxfAngleTolerance) {
        end += RS_Const::TwoPi;
    }
    // The arc stays a curve, as a circle does: an elliptic arc of ratio 1 that every job, edit and file takes, and
    // that an insert's scales keep exact.
    const RS_Vector u = plane.directionToDrawing(r, 0.0);
    const RS_Vector v = plane.directionToDrawing(0.0, r);
    RS_EllipseData d;
    if (!LC_DxfExtrusion::conjugateEllipse(center, u, v, start, end, d)) {
        placeCurve(center, u, v, start, end);
        return;
    }
    place(std::make_unique<RS_Ellipse>(currentContainer, d));
}

void RS_FilterDXFRW::addCircle(const DL_CircleData& data)
{
    finishPending();
    const LC_DxfExtrusion plane = recordExtrusion();
    RS_Vector center;
    double r = 0.0;
    if (inPaperSpace() || !toDrawing(plane, data.cx, data.cy, data.cz, center) || !toLength(data.radius, r)
        || !(std::fabs(r) > 0.0)) {
        return;
    }
    r = std::fabs(r);
    RS_EllipseData d;
    d.center = center;
    d.majorP = RS_Vector(0.0, r);
    d.ratio = 1.0;
    d.angle1 = 0.0;
    d.angle2 = RS_Const::TwoPi;
    d.reversed = false;
    if (!plane.flat()) {
        // A circle in a tilted plane is an ellipse seen from above.
        const RS_Vector u = plane.directionToDrawing(r, 0.0);
        const RS_Vector v = plane.directionToDrawing(0.0, r);
        if (!LC_DxfExtrusion::conjugateEllipse(center, u, v, 0.0, RS_Const::TwoPi, d)) {
            placeCurve(center, u, v, 0.0, RS_Const::TwoPi);
            return;
        }
    }
    place(std::make_unique<RS_Ellipse>(currentContainer, d));
}

void RS_FilterDXFRW::addEllipse(const DL_EllipseData& data)
{
    finishPending();
    RS_Vector center;
    RS_Vector major;
    if (inPaperSpace() || !toDrawing(data.cx, data.cy, center) || !toDrawing(data.mx, data.my, major)
        || !std::isfinite(data.mz) || !std::isfinite(data.ratio) || !(data.ratio > 0.0) || !(major.magnitude() > 0.0)
        || !std::isfinite(data.angle1) || !std::isfinite(data.angle2)) {
        return;
    }
    const bool whole =
        std::fabs(data.angle1) < DxfAngleTolerance && std::fabs(data.angle2 - RS_Const::TwoPi) < DxfAngleTolerance;
    // The centre and major axis are the world's; the normal decides on which side the minor axis lies, so which
    // way the parameter turns.
    const LC_DxfExtrusion plane = recordExtrusion();
    RS_EllipseData d;
    d.center = center;
    d.majorP = major;
    d.ratio = data.ratio;
    d.angle1 = data.angle1;
    d.angle2 = data.angle2;
    d.reversed = false;
    if (plane.mirrored()) {
        d.angle1 = -data.angle2;
        d.angle2 = -data.angle1;
    } else if (!plane.flat()) {
        const double mz = data.mz * unitFactor;
        const RS_Vector minor(plane.normal(1) * mz - plane.normal(2) * major.y,
                              plane.normal(2) * major.x - plane.normal(0) * mz);
        double a2 = data.angle2;
        while (a2 <= data.angle1) {
            a2 += RS_Const::TwoPi;
        }
        if (!LC_DxfExtrusion::conjugateEllipse(center, major, minor * data.ratio, data.angle1, a2, d)) {
            placeCurve(center, major, minor * data.ratio, data.angle1, a2);
            return;
        }
    }
    if (whole) {
        d.angle1 = 0.0;
        d.angle2 = 0.0;
    }
    place(std::make_unique<RS_Ellipse>(currentContainer, d));
}

void RS_FilterDXFRW::placeCurve(const RS_Vector& center, const RS_Vector& u, const RS_Vector& v, double a1, double a2)
{
    // No point of the curve lies farther from its centre than this, however u and v lean.
    const double reach = std::hypot(u.magnitude(), v.magnitude());
    double stray = 0.0;
    const std::vector<RS_Vector> points =
        LC_DxfExtrusion::curvePoints(center, u, v, a1, a2, dxfCurveStep(reach, std::fabs(a2 - a1), stray));
    noteStray(stray);
    auto polyline = std::make_unique<RS_Polyline>(currentContainer);
    setEntityAttributes(polyline.get());
    polyline->appendVertexs(straightVertices(points));
    currentContainer->addEntity(polyline.release());
}

void RS_FilterDXFRW::addPolyline(const DL_PolylineData& data)
{
    finishPending();
    pending.kind = PendingShape::Polyline;
    pending.lightweight = track.finished.type == "LWPOLYLINE";
    pending.closed = (data.flags & DxfClosedFlag) != 0;
    pending.attributes = attributes;
    pending.extrusion = recordExtrusion();
    pending.elevation = std::isfinite(data.elevation) ? data.elevation : 0.0;
    if (!pending.lightweight && (data.flags & Dxf3dPolylineFlag) != 0) {
        // A 3D polyline's vertices are the world's.
        pending.extrusion = LC_DxfExtrusion();
    }
    if (inPaperSpace()) {
        pending.kind = PendingShape::None;
    } else if (!pending.lightweight && (data.flags & (DxfPolygonMeshFlag | DxfPolyfaceMeshFlag)) != 0) {
        // Meshes are surfaces; their vertices are swallowed.
        pending.kind = PendingShape::None;
        noteSkipped(KindMesh);
    }
}

void RS_FilterDXFRW::addVertex(const DL_VertexData& data)
{
    if (pending.kind != PendingShape::Polyline || !std::isfinite(data.x) || !std::isfinite(data.y)) {
        return;
    }
    // Kept in the polyline's own plane until it is whole: a tilted plane turns its arcs into points.
    pending.vertices.emplace_back(RS_Vector(data.x, data.y), std::isfinite(data.bulge) ? data.bulge : 0.0);
}

void RS_FilterDXFRW::addSpline(const DL_SplineData& data)
{
    finishPending();
    if (inPaperSpace()) {
        return;
    }
    pending.kind = PendingShape::Spline;
    pending.degree = static_cast<int>(data.degree);
    pending.closed = (data.flags & DxfClosedFlag) != 0;
    pending.startTangent = track.finished.startTangent;
    pending.endTangent = track.finished.endTangent;
    pending.attributes = attributes;
}

void RS_FilterDXFRW::addControlPoint(const DL_ControlPointData& data)
{
    RS_Vector p;
    if (pending.kind == PendingShape::Spline && toDrawing(data.x, data.y, p)) {
        pending.controlPoints.push_back(p);
        pending.weights.push_back(std::isfinite(data.w) && data.w > 0.0 ? data.w : 1.0);
    }
}

void RS_FilterDXFRW::addFitPoint(const DL_FitPointData& data)
{
    RS_Vector p;
    if (pending.kind == PendingShape::Spline && toDrawing(data.x, data.y, p)) {
        pending.fitPoints.push_back(p);
    }
}

void RS_FilterDXFRW::addKnot(const DL_KnotData& data)
{
    if (pending.kind == PendingShape::Spline && std::isfinite(data.k)) {
        pending.knots.push_back(data.k);
    }
}

void RS_FilterDXFRW::endEntity() { finishPending(); }

void RS_FilterDXFRW::endSequence() { finishPending(); }

void RS_FilterDXFRW::finishPending()
{
    PendingShape shape = std::move(pending);
    pending = PendingShape();
    if (shape.kind == PendingShape::None) {
        return;
    }
    // The attributes of the record that made the shape, not of whatever the reader met since.
    const DL_Attributes current = attributes;
    attributes = shape.attributes;
    if (shape.kind == PendingShape::Polyline) {
        finishPolyline(shape);
    } else {
        finishSpline(shape);
    }
    attributes = current;
}

void RS_FilterDXFRW::finishPolyline(PendingShape& shape)
{
    if (shape.lightweight && shape.vertices.empty()) {
        return;
    }
    const LC_DxfExtrusion& plane = shape.extrusion;
    std::vector<std::pair<RS_Vector, double>> vertices;
    const std::size_t count = shape.vertices.size();
    double farthestStray = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        const auto& [p, bulge] = shape.vertices[i];
        RS_Vector at;
        if (!toDrawing(plane, p.x, p.y, shape.elevation, at)) {
            continue;
        }
        const bool lastOpen = i + 1 == count && !shape.closed;
        if (plane.flat() || bulge == 0.0 || lastOpen) {
            // Seen from above a turned-over plane bends every arc the other way.
            vertices.emplace_back(at, plane.mirrored() ? -bulge : bulge);
            continue;
        }
        // An arc of a tilted plane is an elliptic piece seen from above: the points it passes, up to the next
        // vertex, which adds itself.
        const RS_Vector& next = shape.vertices[(i + 1) % count].first;
        double stray = 0.0;
        std::vector<RS_Vector> arc = dxfBulgePoints(p, next, bulge, unitFactor, stray);
        farthestStray = std::max(farthestStray, stray);
        if (!arc.empty()) {
            arc.pop_back();
        }
        if (arc.empty()) {
            vertices.emplace_back(at, 0.0);
        }
        for (const RS_Vector& q : arc) {
            RS_Vector onArc;
            if (toDrawing(plane, q.x, q.y, shape.elevation, onArc)) {
                vertices.emplace_back(onArc, 0.0);
            }
        }
    }
    auto polyline = std::make_unique<RS_Polyline>(currentContainer,
                                                  RS_PolylineData(RS_Vector(false), RS_Vector(false), shape.closed));
    setEntityAttributes(polyline.get());
    if (!vertices.empty()) {
        polyline->appendVertexs(vertices);
    }
    currentContainer->addEntity(polyline.release());
    noteStray(farthestStray);
}

void RS_FilterDXFRW::finishSpline(PendingShape& shape)
{
    const std::size_t degree = static_cast<std::size_t>(std::max(shape.degree, 0));
    const std::vector<RS_Vector>& given = shape.controlPoints;
    RS_SplineData data(shape.degree, false);
    if (!given.empty() && (shape.degree < 1 || shape.degree > 3)) {
        noteSkipped(KindOddSpline);
        return;
    }
    if (given.size() > degree) {
        const int p = shape.degree;
        data.controlPoints = given;
        if (shape.weights.size() == given.size()) {
            data.weights = shape.weights;
        }
        if (LC_BSpline::knotsFit(p, given.size(), shape.knots)) {
            // The curve the file's knots give, closed or periodic as they make it.
            data.knots = shape.knots;
        } else if (shape.closed && LC_BSpline::knotsFit(p, given.size() + degree, shape.knots)) {
            // Knots of a periodic curve whose wrapped control points the file left out.
            data.closed = true;
            data.knots = shape.knots;
        } else if (shape.closed) {
            // No knots that fit: a periodic curve over uniform ones. Stored wrapped control points are wrapped once.
            data.closed = true;
            if (given.size() > 2 * degree
                && std::equal(given.begin(), given.begin() + static_cast<long>(degree),
                              given.end() - static_cast<long>(degree))) {
                data.controlPoints.resize(given.size() - degree);
                if (!data.weights.empty()) {
                    data.weights.resize(data.controlPoints.size());
                }
            }
        }
    } else if (shape.fitPoints.size() >= 2) {
        // The curve through the fit points is a cubic, whatever degree the record names.
        const LC_BSpline through =
            LC_BSpline::throughPoints(shape.fitPoints, shape.startTangent, shape.endTangent, shape.closed);
        data = RS_SplineData(through.degree(), false);
        data.controlPoints = through.controlPoints();
        data.knots = through.knots();
    }
    const RS_Spline spline(nullptr, data);
    double stray = 0.0;
    std::vector<RS_Vector> points = spline.curvePoints(&stray);
    if (points.size() < 2) {
        noteSkipped(KindEmptySpline);
        return;
    }
    noteStray(stray);
    // Closed only where the curve comes back to its start: a closing piece elsewhere would cut across the shape.
    const bool closed =
        shape.closed && points.size() > 2 && points.back().distanceTo(points.front()) <= RS_Spline::ChordTolerance;
    if (closed) {
        // The closing piece of the polyline takes the place of the last point, which lies on the first.
        points.pop_back();
    }
    auto polyline = std::make_unique<RS_Polyline>(currentContainer);
    setEntityAttributes(polyline.get());
    RS_Polyline* placed = polyline.get();
    currentContainer->addEntity(polyline.release());
    for (const RS_Vector& p : points) {
        placed->addVertex(p, 0.0);
    }
    placed->setClosed(closed);
    placed->endPolyline();
}

void RS_FilterDXFRW::addInsert(const DL_InsertData& data)
{
    finishPending();
    if (inPaperSpace()) {
        return;
    }
    const LC_DxfExtrusion plane = recordExtrusion();
    if (!plane.flat()) {
        // An insert's turn and scales cannot hold a block seen slanted from above.
        noteSkipped(KindTiltedInsert);
        return;
    }
    RS_Vector at;
    RS_Vector spacing;
    if (!toDrawing(plane, data.ipx, data.ipy, data.ipz, at) || !toDrawing(data.colSp, data.rowSp, spacing)
        || !std::isfinite(data.sx) || !std::isfinite(data.sy) || !std::isfinite(data.angle)) {
        return;
    }
    double sx = data.sx;
    double angle = data.angle;
    if (plane.mirrored()) {
        // Mirrored in x: the turn runs the other way and the block's x, with the columns, points back.
        sx = -sx;
        angle = -angle;
        spacing.x = -spacing.x;
    }
    const int cols = std::clamp(data.cols, 1, DxfMaxInsertArray);
    const int rows = std::clamp(data.rows, 1, DxfMaxInsertArray);
    RS_InsertData d(decodedText(data.name), at, RS_Vector(sx, data.sy), RS_Math::deg2rad(angle), cols, rows, spacing,
                    nullptr, RS2::NoUpdate);
    auto insert = std::make_unique<RS_Insert>(currentContainer, d);
    setEntityAttributes(insert.get());
    // Built once every block is known (a block may be defined after an insert that uses it).
    currentContainer->addEntity(insert.release());
}

bool RS_FilterDXFRW::insertsWithinBounds() const
{
    // Entities that one placement of a block puts down, with nested inserts counted through.
    std::unordered_map<const RS_Block*, double> placed;
    std::vector<const RS_Block*> visiting;
    std::function<double(const RS_EntityContainer&)> sizeOf;
    auto blockSize = [&](const std::string& name) -> double {
        const RS_Block* block = graphic->findBlock(name);
        if (block == nullptr || std::find(visiting.begin(), visiting.end(), block) != visiting.end()) {
            return 0.0;
        }
        const auto known = placed.find(block);
        if (known != placed.end()) {
            return known->second;
        }
        visiting.push_back(block);
        const double size = sizeOf(*block);
        visiting.pop_back();
        placed.emplace(block, size);
        return size;
    };
    sizeOf = [&](const RS_EntityContainer& container) -> double {
        double total = 0.0;
        for (const RS_Entity* e : container) {
            if (e == nullptr) {
                continue;
            }
            if (e->rtti() == RS2::EntityInsert) {
                const auto* insert = static_cast<const RS_Insert*>(e);
                total += static_cast<double>(insert->getCols()) * insert->getRows() * blockSize(insert->getName());
            } else {
                total += 1.0;
            }
            if (total > DxfMaxPlacedEntities) {
                return total;
            }
        }
        return total;
    };
    return sizeOf(*graphic) <= DxfMaxPlacedEntities;
}
