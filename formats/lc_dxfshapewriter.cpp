// Each shape of a drawing written as the DXF record that holds it, in the version being written.
#include "lc_dxfshapewriter.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include <dl_dxf.h>

#include "lc_bspline.h"
#include "lc_dxfconic.h"
#include "lc_dxfvalues.h"
#include "lc_splinepoints.h"
#include "rs_arc.h"
#include "rs_bezier.h"
#include "rs_block.h"
#include "rs_circle.h"
#include "rs_constants.h"
#include "rs_constructionline.h"
#include "rs_ellipse.h"
#include "rs_graphic.h"
#include "rs_insert.h"
#include "rs_layer.h"
#include "rs_line.h"
#include "rs_math.h"
#include "rs_mtext.h"
#include "rs_point.h"
#include "rs_polybezier.h"
#include "rs_polyline.h"
#include "rs_solid.h"
#include "rs_spline.h"
#include "rs_text.h"

namespace {

// Ellipses in R12, which has no ELLIPSE, go as polylines of at least this many pieces per full turn, and of more
// where a large one needs them to stay within the splines' tolerance.
constexpr int DxfEllipsePiecesPerTurn = 128;

std::vector<RS_Vector> dxfEllipsePoints(const LC_DxfConic& conic)
{
    const RS_Vector& c = conic.centre;
    const RS_Vector& major = conic.majorAxis;
    const RS_Vector minor(-major.y * conic.ratio, major.x * conic.ratio);
    const double a1 = conic.startParameter;
    // Whole or not as the record decides it: the parameters of a whole one are 0 and a turn.
    const double span = conic.endParameter - conic.startParameter;
    const double sweep = span > 0.0 ? span : span + RS_Const::TwoPi;
    // A parameter step h keeps each piece within a h^2 / 8 of the curve, a the major radius.
    const double fineStep = std::sqrt(8.0 * RS_Spline::ChordTolerance / std::max(major.magnitude(), 1e-300));
    const double pieceCount = std::min(std::max(sweep / RS_Const::TwoPi * DxfEllipsePiecesPerTurn, sweep / fineStep),
                                       static_cast<double>(RS_Spline::MaxCurvePoints));
    const int pieces = std::max(4, static_cast<int>(std::ceil(pieceCount)));
    std::vector<RS_Vector> points;
    for (int i = 0; i <= pieces; ++i) {
        const double t = a1 + sweep * i / pieces;
        points.push_back(c + major * std::cos(t) + minor * std::sin(t));
    }
    return points;
}

// Appends the end point of every line piece of a flattened curve.
void appendPieceEnds(std::vector<RS_Vector>& points, RS_Bezier& curve)
{
    for (RS_Entity* piece : curve) {
        if (piece != nullptr && piece->isAtomic()) {
            points.push_back(piece->getEndpoint());
        }
    }
}

} // namespace

LC_DxfShapeWriter::LC_DxfShapeWriter(const RS_Graphic& drawing, int versionWritten)
    : graphic(&drawing), version(versionWritten)
{}

bool LC_DxfShapeWriter::isR12() const { return LC_DxfValues::isR12(version); }

DL_Attributes LC_DxfShapeWriter::attributesOf(const RS_Entity* entity) const
{
    const RS_Layer* layer = entity->getLayer(true);
    const std::string layerName = layer != nullptr ? LC_DxfValues::toDxfName(layer->getName()) : "0";
    const RS_Pen pen = entity->getPen(false);
    int rgb = -1;
    const int color = LC_DxfValues::colorToNumber(pen.getColor(), &rgb);
    const int weight = LC_DxfValues::numberToDxfWeight(LC_DxfValues::widthToNumber(pen.getWidth()));
    return DL_Attributes(layerName, color, rgb, weight, LC_DxfValues::lineTypeToName(pen.getLineType()));
}

void LC_DxfShapeWriter::write(DL_WriterA& writer, RS_Entity* e)
{
    switch (e->rtti()) {
    case RS2::EntityLine:
        writeLine(writer, static_cast<RS_Line*>(e));
        break;
    case RS2::EntityArc:
        writeArc(writer, static_cast<RS_Arc*>(e));
        break;
    case RS2::EntityCircle:
        writeCircle(writer, static_cast<RS_Circle*>(e));
        break;
    case RS2::EntityEllipse:
        writeEllipse(writer, static_cast<RS_Ellipse*>(e));
        break;
    case RS2::EntityPoint:
        writePoint(writer, static_cast<RS_Point*>(e));
        break;
    case RS2::EntityPolyline:
        writePolyline(writer, static_cast<RS_Polyline*>(e));
        break;
    case RS2::EntityBezier: {
        // A curve goes as the polyline of its flattened pieces.
        auto* bezier = static_cast<RS_Bezier*>(e);
        if (bezier->count() == 0) {
            break;
        }
        std::vector<RS_Vector> points = {bezier->getStartpoint()};
        appendPieceEnds(points, *bezier);
        writePoints(writer, e, LC_DxfValues::straightVertices(points), false);
        break;
    }
    case RS2::EntityPolybezier: {
        auto* path = static_cast<RS_Polybezier*>(e);
        if (path->count() == 0) {
            break;
        }
        std::vector<RS_Vector> points = {path->getStartpoint()};
        for (RS_Entity* child : *path) {
            if (child == nullptr || child->rtti() != RS2::EntityBezier) {
                continue;
            }
            appendPieceEnds(points, *static_cast<RS_Bezier*>(child));
        }
        writePoints(writer, e, LC_DxfValues::straightVertices(points), path->isClosed());
        break;
    }
    case RS2::EntitySpline:
        writeSpline(writer, static_cast<RS_Spline*>(e));
        break;
    case RS2::EntitySplinePoints:
        writeSplinePoints(writer, static_cast<LC_SplinePoints*>(e));
        break;
    case RS2::EntityInsert:
        writeInsert(writer, static_cast<RS_Insert*>(e));
        break;
    case RS2::EntityText:
        writeText(writer, static_cast<RS_Text*>(e));
        break;
    case RS2::EntityMText:
        writeMText(writer, static_cast<RS_MText*>(e));
        break;
    case RS2::EntitySolid:
        writeSolid(writer, static_cast<RS_Solid*>(e));
        break;
    case RS2::EntityConstructionLine:
        writeConstructionLine(writer, static_cast<RS_ConstructionLine*>(e));
        break;
    case RS2::EntityImage:
        // DXF holds no picture: it is counted as left out.
        ++pictures;
        break;
    case RS2::EntityHatch:
        // A hatch goes as the outlines of its loops: its fill is the machine's business, not the file's.
        // Its loops are kept hidden (the hatch draws them itself): they are written as long as they are not undone.
        if (e->isContainer()) {
            for (RS_Entity* loop : *static_cast<RS_EntityContainer*>(e)) {
                if (loop == nullptr || !loop->isContainer() || loop->isUndone()) {
                    continue;
                }
                for (RS_Entity* edge : *static_cast<RS_EntityContainer*>(loop)) {
                    if (edge != nullptr && !edge->isUndone()) {
                        write(writer, edge);
                    }
                }
            }
        }
        break;
    case RS2::EntityCharacter:
    case RS2::EntityGroup:
    case RS2::EntityClipart:
    case RS2::EntityContainer:
    case RS2::EntityDimAligned:
    case RS2::EntityDimLinear:
    case RS2::EntityDimRadial:
    case RS2::EntityDimDiametric:
    case RS2::EntityDimAngular:
        // Their drawn pieces are what other programs can read.
        writeChildren(writer, static_cast<RS_EntityContainer*>(e));
        break;
    default:
        break;
    }
}

void LC_DxfShapeWriter::writeChildren(DL_WriterA& writer, RS_EntityContainer* container)
{
    // What is hidden (on a hidden CAD layer) is written no more than it is drawn or cut.
    for (RS_Entity* child : *container) {
        if (child != nullptr && child->isVisible()) {
            write(writer, child);
        }
    }
}

void LC_DxfShapeWriter::writeLine(DL_WriterA& writer, RS_Line* line)
{
    DL_Dxf dxf;
    delete dxf.out("", LC_DxfValues::dxflibVersion(version));
    const RS_Vector s = line->getStartpoint();
    const RS_Vector e = line->getEndpoint();
    dxf.writeLine(writer, DL_LineData(s.x, s.y, 0.0, e.x, e.y, 0.0), attributesOf(line));
}

void LC_DxfShapeWriter::writeArc(DL_WriterA& writer, RS_Arc* arc)
{
    DL_Dxf dxf;
    delete dxf.out("", LC_DxfValues::dxflibVersion(version));
    const LC_DxfConic conic =
        LC_DxfConic::arc(arc->getCenter(), arc->getRadius(), arc->getAngle1(), arc->getAngle2(), arc->isReversed());
    const RS_Vector& c = conic.centre;
    dxf.writeArc(writer, DL_ArcData(c.x, c.y, 0.0, conic.radius, conic.startAngle, conic.endAngle), attributesOf(arc));
}

void LC_DxfShapeWriter::writeCircle(DL_WriterA& writer, RS_Circle* circle)
{
    DL_Dxf dxf;
    delete dxf.out("", LC_DxfValues::dxflibVersion(version));
    const RS_Vector c = circle->getCenter();
    dxf.writeCircle(writer, DL_CircleData(c.x, c.y, 0.0, circle->getRadius()), attributesOf(circle));
}

void LC_DxfShapeWriter::writeEllipse(DL_WriterA& writer, RS_Ellipse* ellipse)
{
    // The record is the shape's: an arc read in as an arc goes back as one, in every version.
    const LC_DxfConic conic = LC_DxfConic::of(*ellipse);
    const RS_Vector& c = conic.centre;
    DL_Dxf dxf;
    delete dxf.out("", LC_DxfValues::dxflibVersion(version));
    switch (conic.kind) {
    case LC_DxfConic::Kind::Circle:
        dxf.writeCircle(writer, DL_CircleData(c.x, c.y, 0.0, conic.radius), attributesOf(ellipse));
        return;
    case LC_DxfConic::Kind::Arc:
        dxf.writeArc(writer, DL_ArcData(c.x, c.y, 0.0, conic.radius, conic.startAngle, conic.endAngle),
                     attributesOf(ellipse));
        return;
    case LC_DxfConic::Kind::Ellipse:
        break;
    }
    if (isR12()) {
        // R12 has no ELLIPSE.
        writePoints(writer, ellipse, LC_DxfValues::straightVertices(dxfEllipsePoints(conic)), false);
        return;
    }
    const RS_Vector& m = conic.majorAxis;
    dxf.writeEllipse(
        writer, DL_EllipseData(c.x, c.y, 0.0, m.x, m.y, 0.0, conic.ratio, conic.startParameter, conic.endParameter),
        attributesOf(ellipse));
}

void LC_DxfShapeWriter::writePoint(DL_WriterA& writer, RS_Point* point)
{
    DL_Dxf dxf;
    delete dxf.out("", LC_DxfValues::dxflibVersion(version));
    const RS_Vector p = point->getPos();
    dxf.writePoint(writer, DL_PointData(p.x, p.y, 0.0), attributesOf(point));
}

void LC_DxfShapeWriter::writePolyline(DL_WriterA& writer, RS_Polyline* polyline)
{
    std::vector<std::pair<RS_Vector, double>> points;
    RS_Entity* lastSegment = nullptr;
    for (RS_Entity* segment : *polyline) {
        if (segment == nullptr || !segment->isAtomic()) {
            continue;
        }
        const double bulge = segment->rtti() == RS2::EntityArc ? static_cast<RS_Arc*>(segment)->getBulge() : 0.0;
        points.emplace_back(segment->getStartpoint(), bulge);
        lastSegment = segment;
    }
    if (lastSegment == nullptr) {
        return;
    }
    if (!polyline->isClosed()) {
        points.emplace_back(lastSegment->getEndpoint(), 0.0);
    }
    writePoints(writer, polyline, points, polyline->isClosed());
}

void LC_DxfShapeWriter::writePoints(DL_WriterA& writer, const RS_Entity* entity,
                                    const std::vector<std::pair<RS_Vector, double>>& points, bool closed)
{
    if (points.empty()) {
        return;
    }
    DL_Dxf dxf;
    delete dxf.out("", LC_DxfValues::dxflibVersion(version));
    dxf.writePolyline(writer, DL_PolylineData(static_cast<int>(points.size()), 0, 0, closed ? 1 : 0),
                      attributesOf(entity));
    for (const auto& [p, bulge] : points) {
        dxf.writeVertex(writer, DL_VertexData(p.x, p.y, 0.0, std::isfinite(bulge) ? bulge : 0.0));
    }
    dxf.writePolylineEnd(writer);
}

void LC_DxfShapeWriter::writeSpline(DL_WriterA& writer, RS_Spline* spline)
{
    const LC_BSpline curve = spline->curve();
    if (isR12() || !curve.isValid() || !curve.weights().empty()) {
        // R12 has no spline, and a spline the drawing cannot evaluate, or whose weights the record below does not
        // carry, goes as what it shows.
        if (spline->count() == 0) {
            return;
        }
        std::vector<RS_Vector> points = {spline->getStartpoint()};
        for (RS_Entity* piece : *spline) {
            if (piece != nullptr) {
                points.push_back(piece->getEndpoint());
            }
        }
        if (!points.front().valid && spline->firstEntity() != nullptr) {
            points.front() = spline->firstEntity()->getStartpoint();
        }
        writePoints(writer, spline, LC_DxfValues::straightVertices(points), false);
        return;
    }
    // The control points and knots the drawing evaluates: a closed spline's first control points repeated at the end.
    const std::vector<RS_Vector>& points = curve.controlPoints();
    const std::vector<double>& knots = curve.knots();
    DL_Dxf dxf;
    delete dxf.out("", DL_Codes::AC1015);
    // Flag 8 planar; a closed one is periodic (2) and closed (1).
    const int flags = 8 | (spline->isClosed() ? 3 : 0);
    dxf.writeSpline(
        writer,
        DL_SplineData(curve.degree(), static_cast<int>(knots.size()), static_cast<int>(points.size()), 0, flags),
        attributesOf(spline));
    for (const RS_Vector& p : points) {
        dxf.writeControlPoint(writer, DL_ControlPointData(p.x, p.y, 0.0, 1.0));
    }
    for (double knot : knots) {
        dxf.writeKnot(writer, DL_KnotData(knot));
    }
}

void LC_DxfShapeWriter::writeSplinePoints(DL_WriterA& writer, LC_SplinePoints* spline)
{
    writePoints(writer, spline, LC_DxfValues::straightVertices(spline->getStrokePoints()), false);
}

void LC_DxfShapeWriter::writeInsert(DL_WriterA& writer, RS_Insert* insert)
{
    const RS_Block* block = graphic->findBlock(insert->getName());
    if (block == nullptr || block->isUndone()) {
        // An insert of a block the drawing lacks places nothing; a reference to it would break the file.
        return;
    }
    DL_Dxf dxf;
    delete dxf.out("", LC_DxfValues::dxflibVersion(version));
    const RS_Vector at = insert->getInsertionPoint();
    const RS_Vector scale = insert->getScale();
    const RS_Vector spacing = insert->getSpacing();
    dxf.writeInsert(writer,
                    DL_InsertData(LC_DxfValues::toDxfName(insert->getName()), at.x, at.y, 0.0, scale.x, scale.y, 1.0,
                                  RS_Math::rad2deg(insert->getAngle()), insert->getCols(), insert->getRows(), spacing.x,
                                  spacing.y),
                    attributesOf(insert));
}

void LC_DxfShapeWriter::writeText(DL_WriterA& writer, RS_Text* text)
{
    if (text->count() > 0) {
        // The glyph outlines are the text as it is cut; other programs may lack the font.
        writeChildren(writer, text);
        return;
    }
    DL_Dxf dxf;
    delete dxf.out("", LC_DxfValues::dxflibVersion(version));
    const RS_TextData d = text->getData();
    const std::string style = LC_DxfValues::textStyleName(d.style);
    dxf.writeText(writer,
                  DL_TextData(d.insertionPoint.x, d.insertionPoint.y, 0.0, d.secondPoint.x, d.secondPoint.y, 0.0,
                              d.height, d.widthRel > 0.0 ? d.widthRel : 1.0, d.textGeneration, d.halign, d.valign,
                              LC_DxfValues::toDxfString(d.text), style, RS_Math::rad2deg(d.angle)),
                  attributesOf(text));
}

void LC_DxfShapeWriter::writeMText(DL_WriterA& writer, RS_MText* text)
{
    DL_Dxf dxf;
    delete dxf.out("", LC_DxfValues::dxflibVersion(version));
    const RS_MTextData d = text->getData();
    const std::string style = LC_DxfValues::textStyleName(d.style);
    if (isR12()) {
        // R12 has no multi-line text: one text line per paragraph, at the line spacing of the text.
        std::vector<std::string> lines(1);
        for (std::size_t i = 0; i < d.text.size(); ++i) {
            if (d.text[i] == '\n') {
                lines.emplace_back();
            } else if (d.text.compare(i, 2, "\\P") == 0) {
                lines.emplace_back();
                ++i;
            } else {
                lines.back() += d.text[i];
            }
        }
        const RS_Vector down = RS_Vector::polar(d.height * 5.0 / 3.0 * d.lineSpacingFactor, d.angle - RS_Const::HalfPi);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const RS_Vector at = d.insertionPoint + down * static_cast<double>(i + 1) - down * 0.6;
            dxf.writeText(writer,
                          DL_TextData(at.x, at.y, 0.0, at.x, at.y, 0.0, d.height, 1.0, 0, 0, 0, lines[i], style,
                                      RS_Math::rad2deg(d.angle)),
                          attributesOf(text));
        }
        return;
    }
    const int attachment = static_cast<int>(d.valign) * 3 + static_cast<int>(d.halign) + 1;
    const int direction =
        d.drawingDirection == RS_MTextData::TopToBottom ? 3 : (d.drawingDirection == RS_MTextData::ByStyle ? 5 : 1);
    const int spacing = d.lineSpacingStyle == RS_MTextData::Exact ? 2 : 1;
    dxf.writeMText(writer,
                   DL_MTextData(d.insertionPoint.x, d.insertionPoint.y, 0.0, std::cos(d.angle), std::sin(d.angle), 0.0,
                                d.height, d.width, attachment, direction, spacing, d.lineSpacingFactor,
                                LC_DxfValues::toDxfString(d.text), style, d.angle),
                   attributesOf(text));
}

void LC_DxfShapeWriter::writeSolid(DL_WriterA& writer, RS_Solid* solid)
{
    DL_Dxf dxf;
    delete dxf.out("", LC_DxfValues::dxflibVersion(version));
    RS_Vector c[4];
    for (int i = 0; i < 4; ++i) {
        c[i] = solid->getCorner(i);
    }
    if (!c[3].valid) {
        // A triangle repeats its third corner.
        c[3] = c[2];
    }
    dxf.writeSolid(writer,
                   DL_SolidData(c[0].x, c[0].y, 0.0, c[1].x, c[1].y, 0.0, c[2].x, c[2].y, 0.0, c[3].x, c[3].y, 0.0),
                   attributesOf(solid));
}

void LC_DxfShapeWriter::writeConstructionLine(DL_WriterA& writer, RS_ConstructionLine* line)
{
    if (isR12()) {
        // R12 has no endless line.
        return;
    }
    DL_Dxf dxf;
    delete dxf.out("", DL_Codes::AC1015);
    const RS_Vector p1 = line->getPoint1();
    const RS_Vector d = line->getPoint2() - p1;
    dxf.writeXLine(writer, DL_XLineData(p1.x, p1.y, 0.0, d.x, d.y, 0.0), attributesOf(line));
}
