// SVG export: the drawing's visible shapes as unfilled black outlines in millimetres, y pointing down.
#include "lc_rivivizesvg.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <locale>
#include <sstream>

#include <QBuffer>
#include <QByteArray>
#include <QImage>

#include "lc_xmlwriterinterface.h"
#include "rs_arc.h"
#include "rs_constants.h"
#include "rs_bezier.h"
#include "rs_circle.h"
#include "rs_document.h"
#include "rs_ellipse.h"
#include "rs_graphic.h"
#include "rs_hatch.h"
#include "rs_image.h"
#include "rs_line.h"
#include "rs_math.h"
#include "rs_polybezier.h"
#include "rs_polyline.h"
#include "rs_utility.h"

namespace {
// The root and each element opened later are given this same namespace, so the whole document
// belongs to one SVG vocabulary.
const char* const SvgNamespace = "http://www.w3.org/2000/svg";
// Declared once on the root because writeImage() names its data with the xlink prefix, which an
// XML reader rejects when it is undeclared.
const char* const XlinkNamespace = "http://www.w3.org/1999/xlink";
// Decimals kept by numXml(); in millimetres the rounding stays within 0.000000005.
constexpr int SvgDecimals = 8;
// An arc sweeping less than this (radians) is its chord; a whole turn is a closed ring.
constexpr double SvgArcSweepTolerance = 1e-8;
} // namespace

// A null writer is accepted: write() then does nothing, savedFile() returns false and
// lastFailure() gives Other unless the content count gives its own reason.
LC_RivivIzeSVG::LC_RivivIzeSVG(LC_XMLWriterInterface* w, bool, double width) : writer(w), lineWidth(width) {}

// Defined here because the unique_ptr member needs the complete writer type to delete it, and the
// header only declares that type.
LC_RivivIzeSVG::~LC_RivivIzeSVG() = default;

// Runs in a fixed order: bounds, root with its attributes, shapes, close. The document stays in
// the writer until savedFile() is called.
void LC_RivivIzeSVG::write(RS_Graphic* graphic)
{
    if (writer == nullptr || graphic == nullptr) {
        return;
    }
    // The bounds must be fresh before anything is converted: convertToSvg() measures from min.x
    // and max.y, and the page size comes from the same two corners.
    graphic->calculateBorders();
    min = graphic->getMin();
    max = graphic->getMax();
    factor = 1.0;
    unit = "mm";
    drawnElements = 0;
    // The counter and the content count start again together, since writeEntities() derives one
    // from the other.
    found = LC_ExportContent();
    writer->createRootElement("svg", SvgNamespace);
    writer->addNamespaceDeclaration("xlink", XlinkNamespace);
    // Strokes centred on the box's edges reach half their width beyond it: the frame grows by that much on
    // every side, at the same scale, so that a renderer draws them whole.
    const bool drawn = std::any_of(graphic->begin(), graphic->end(),
                                   [](const RS_Entity* e) { return e != nullptr && e->isVisible(); });
    // With a line width of 0.2 the margin is 0.1, so a drawing of 100 by 50 gets a page of 100.2
    // by 50.2 and the viewBox "-0.1 -0.1 100.2 50.2". A zero, negative or non-finite width, or a
    // drawing with no visible entity, adds no margin.
    const double margin = drawn && std::isfinite(lineWidth) && lineWidth > 0.0 ? lineWidth / 2.0 : 0.0;
    const std::string w = lengthXml(max.x - min.x + 2.0 * margin);
    const std::string h = lengthXml(max.y - min.y + 2.0 * margin);
    // The view starts at minus the margin, so the shapes keep their coordinates from (0, 0) and
    // need no shift.
    const std::string corner = lengthXml(-margin);
    writer->addAttribute("width", w + unit);
    writer->addAttribute("height", h + unit);
    // The viewBox has the same numbers as the width and height, which makes one user unit one
    // millimetre; all coordinates below rely on that.
    writer->addAttribute("viewBox", corner + " " + corner + " " + w + " " + h);
    writeEntities(graphic);
    writer->closeDocument();
}

// The content is tested before the writer is asked to save, so a drawing that holds nothing never
// reaches the file.
bool LC_RivivIzeSVG::savedFile(const std::string& path)
{
    return writer != nullptr && !found.holdsNothing() && writer->savedToFile(path);
}

// An empty export is reported ahead of any writer error, in the same order as in lastFailure(), so
// that the text and the code agree.
std::string LC_RivivIzeSVG::lastError() const
{
    if (found.holdsNothing()) {
        return found.nothingReason();
    }
    return writer != nullptr ? writer->lastError() : std::string();
}

LC_FileFailure LC_RivivIzeSVG::lastFailure() const
{
    if (found.holdsNothing()) {
        return LC_FileFailure::NothingToWrite;
    }
    return writer != nullptr ? writer->lastFailure() : LC_FileFailure::Other;
}

// Elements are opened here so that the count stays right: groups are skipped because a group
// without shapes draws nothing. The caller adds the attributes before any child and must close the
// element itself.
void LC_RivivIzeSVG::openElement(const char* name)
{
    writer->addElement(name, SvgNamespace);
    if (std::strcmp(name, "g") != 0) {
        ++drawnElements;
    }
}

void LC_RivivIzeSVG::writePath(const std::string& d)
{
    openElement("path");
    writer->addAttribute("d", d);
    writer->closeElement();
}

// Leaves the group open for its caller to fill and close. Its children inherit the fill and
// stroke, which is why the shapes carry no style of their own.
void LC_RivivIzeSVG::writeOutlineGroup()
{
    openElement("g");
    writer->addAttribute("fill", "none");
    writer->addAttribute("stroke", "black");
    std::ostringstream width;
    // A global locale with a decimal comma would otherwise turn 0.2 into "0,2", which is not an
    // SVG number.
    width.imbue(std::locale::classic());
    width << lineWidth;
    writer->addAttribute("stroke-width", width.str());
}

// Handles the top level only: each visible entity here is counted once in the content, however
// many elements its children produce.
void LC_RivivIzeSVG::writeEntities(RS_Document* document)
{
    writeOutlineGroup();
    for (RS_Entity* e : *document) {
        if (e == nullptr || !e->isVisible()) {
            continue;
        }
        // Comparing the counter before and after covers nested shapes too: a group of three lines
        // takes it from 4 to 7 and counts as written, while a group with only hidden children
        // leaves it at 4 and does not.
        const int before = drawnElements;
        writeShape(e);
        found.count(*e, drawnElements > before);
    }
    writer->closeElement();
}

// Goes back through writeEntity(), so hidden children are dropped at each depth and containers may
// nest.
void LC_RivivIzeSVG::writeChildren(RS_EntityContainer* container)
{
    for (RS_Entity* e : *container) {
        writeEntity(e);
    }
}

void LC_RivivIzeSVG::writeEntity(RS_Entity* entity)
{
    if (entity != nullptr && entity->isVisible()) {
        writeShape(entity);
    }
}

// The casts rely on rtti() naming the real class. Visibility is left to the callers, because
// writeHatch() has to write edges that are hidden.
void LC_RivivIzeSVG::writeShape(RS_Entity* entity)
{
    switch (entity->rtti()) {
    case RS2::EntityLine:
        writeLine(static_cast<RS_Line*>(entity));
        break;
    case RS2::EntityPolyline:
        writePolyline(static_cast<RS_Polyline*>(entity));
        break;
    case RS2::EntityPolybezier:
        writePolybezier(static_cast<RS_Polybezier*>(entity));
        break;
    case RS2::EntityBezier:
        writeBezier(static_cast<RS_Bezier*>(entity));
        break;
    case RS2::EntityCircle:
        writeCircle(static_cast<RS_Circle*>(entity));
        break;
    case RS2::EntityEllipse:
        writeEllipse(static_cast<RS_Ellipse*>(entity));
        break;
    case RS2::EntityCharacter:
        writeCharacter(static_cast<RS_EntityContainer*>(entity));
        break;
    case RS2::EntityText:
        writeText(static_cast<RS_EntityContainer*>(entity));
        break;
    case RS2::EntityGroup:
    case RS2::EntityClipart:
    case RS2::EntityInsert:
    case RS2::EntityMText:
    case RS2::EntityContainer:
        writeGroup(static_cast<RS_EntityContainer*>(entity));
        break;
    case RS2::EntityHatch:
        writeHatch(static_cast<RS_Hatch*>(entity));
        break;
    case RS2::EntitySpline:
        writeLineChain(static_cast<RS_EntityContainer*>(entity));
        break;
    case RS2::EntityImage:
        writeImage(static_cast<RS_Image*>(entity));
        break;
    // Other kinds write no element, so the counter stands still and writeEntities() records the
    // entity as not written.
    default:
        break;
    }
}

void LC_RivivIzeSVG::writeLine(RS_Line* line)
{
    const RS_Vector start = convertToSvg(line->getStartpoint());
    const RS_Vector end = convertToSvg(line->getEndpoint());
    openElement("line");
    writer->addAttribute("x1", lengthXml(start.x));
    writer->addAttribute("y1", lengthXml(start.y));
    writer->addAttribute("x2", lengthXml(end.x));
    writer->addAttribute("y2", lengthXml(end.y));
    writer->closeElement();
}

// Only the first start point is written; each segment then continues from where the path stands,
// so the segments must be stored in drawing order.
void LC_RivivIzeSVG::writePolyline(RS_Polyline* polyline)
{
    std::string d = svgPathMoveTo(convertToSvg(polyline->getStartpoint()));
    for (RS_Entity* segment : *polyline) {
        if (segment == nullptr || !segment->isAtomic()) {
            continue;
        }
        d += segment->rtti() == RS2::EntityArc ? arcData(static_cast<const RS_Arc*>(segment))
                                               : svgPathLineTo(convertToSvg(segment->getEndpoint()));
    }
    // The close command joins the last and first points as a corner, where a line back to the
    // start would leave two loose ends.
    if (polyline->isClosed()) {
        d += svgPathClose();
    }
    writePath(d);
}

std::string LC_RivivIzeSVG::arcData(const RS_Arc* arc) const
{
    const RS_ArcData a = arc->getData();
    const RS_Vector end = convertToSvg(arc->getEndpoint());
    // The end points and radius alone fit two arcs, and the sweep tells them apart: 4.71 radians
    // exceeds pi and sets the large-arc flag, while the remaining 1.57 between the same points
    // would leave it 0.
    const double sweep = RS_Math::getAngleDifference(a.angle1, a.angle2, a.reversed);
    if (sweep <= SvgArcSweepTolerance) {
        return svgPathLineTo(end); // a bulge this small is its chord
    }
    // Counter-clockwise in the drawing is clockwise once y points down.
    return svgPathArcTo(end, a.radius, a.radius, 0.0, sweep > RS_Const::Pi, a.reversed);
}

void LC_RivivIzeSVG::writeArc(RS_Arc* arc)
{
    writePath(svgPathMoveTo(convertToSvg(arc->getStartpoint())) + arcData(arc));
}

void LC_RivivIzeSVG::writeCircle(RS_Circle* circle)
{
    const RS_Vector centre = convertToSvg(circle->getCenter());
    openElement("circle");
    writer->addAttribute("cx", lengthXml(centre.x));
    writer->addAttribute("cy", lengthXml(centre.y));
    writer->addAttribute("r", lengthXml(circle->getRadius()));
    writer->closeElement();
}

void LC_RivivIzeSVG::writeEllipse(RS_Ellipse* ellipse)
{
    const double rx = ellipse->getMajorRadius();
    const double ry = ellipse->getMinorRadius();
    // The major axis turns the other way once y points down.
    const double rotation = -RS_Math::rad2deg(ellipse->getAngle());
    const double span = ellipse->getAngleLength();
    // A full turn needs the ellipse element: a path arc whose start and end coincide is not
    // rendered.
    if (!ellipse->isEllipticArc() || span >= RS_Const::TwoPi - SvgArcSweepTolerance) {
        const RS_Vector centre = convertToSvg(ellipse->getCenter());
        openElement("ellipse");
        writer->addAttribute("cx", lengthXml(centre.x));
        writer->addAttribute("cy", lengthXml(centre.y));
        writer->addAttribute("rx", lengthXml(rx));
        writer->addAttribute("ry", lengthXml(ry));
        // The ellipse element has no angle of its own, so it is turned about its centre: a major
        // axis at 30 degrees in the drawing gives a rotation of -30.
        if (rotation != 0.0) {
            writer->addAttribute("transform",
                                 "rotate(" + numXml(rotation) + " " + lengthXml(centre.x) + " " + lengthXml(centre.y)
                                     + ")");
        }
        writer->closeElement();
        return;
    }
    const std::string d = svgPathMoveTo(convertToSvg(ellipse->getStartpoint()))
        + svgPathArcTo(convertToSvg(ellipse->getEndpoint()), rx, ry, rotation, span > RS_Const::Pi,
                       ellipse->isReversed());
    writePath(d);
}

// The first control point is never written, as the path already stands there. Any count other than
// two, three or four points adds nothing.
std::string LC_RivivIzeSVG::bezierPieceData(const RS_Bezier* piece) const
{
    // By the number of points, as the canvas paints pieces: a record shorter than its degree stays drawable.
    const std::vector<RS_Vector>& p = piece->getControlPoints();
    switch (p.size()) {
    case 2:
        return svgPathLineTo(convertToSvg(p[1]));
    case 3:
        return svgPathQuadraticCurveTo(convertToSvg(p[2]), convertToSvg(p[1]));
    case 4:
        return svgPathCurveTo(convertToSvg(p[3]), convertToSvg(p[1]), convertToSvg(p[2]));
    default:
        return std::string();
    }
}

void LC_RivivIzeSVG::writeBezier(RS_Bezier* bezier)
{
    const std::vector<RS_Vector>& points = bezier->getControlPoints();
    // Checked before front(), which must not be called on an empty vector; it also keeps a path
    // with nothing but a start point from being counted as drawn.
    if (points.size() < 2) {
        return;
    }
    writePath(svgPathMoveTo(convertToSvg(points.front())) + bezierPieceData(bezier));
}

// The start is written once and each piece carries on from the end of the one before, so the
// pieces have to follow each other without gaps.
void LC_RivivIzeSVG::writePolybezier(RS_Polybezier* path)
{
    std::string d = svgPathMoveTo(convertToSvg(path->getStartpoint()));
    for (RS_Entity* child : *path) {
        // The closing line is drawn by the close command.
        if (child != nullptr && child->rtti() == RS2::EntityBezier) {
            d += bezierPieceData(static_cast<const RS_Bezier*>(child));
        }
    }
    if (path->isClosed()) {
        d += svgPathClose();
    }
    writePath(d);
}

// A text holding glyphs nests one styled group in another; the inner style repeats the outer, so
// the result looks the same at each depth.
void LC_RivivIzeSVG::writeCharacter(RS_EntityContainer* character)
{
    writeOutlineGroup();
    writeChildren(character);
    writer->closeElement();
}

void LC_RivivIzeSVG::writeText(RS_EntityContainer* text) { writeCharacter(text); }

void LC_RivivIzeSVG::writeGroup(RS_EntityContainer* group)
{
    openElement("g");
    writeChildren(group);
    writer->closeElement();
}

void LC_RivivIzeSVG::writeHatch(RS_Hatch* hatch)
{
    if (!hatch->isSolid()) {
        writeGroup(hatch); // the pattern; the loops are hidden
        return;
    }
    // A solid hatch is painted as its filled loops, which are hidden children: their edges outline it.
    openElement("g");
    for (RS_Entity* loop : *hatch) {
        // Tests isUndone() and not isVisible(): the loops are hidden on purpose, and a visibility
        // test would leave a solid hatch empty.
        if (loop == nullptr || loop->rtti() != RS2::EntityContainer || loop->isUndone()) {
            continue;
        }
        openElement("g");
        for (RS_Entity* edge : *static_cast<RS_EntityContainer*>(loop)) {
            if (edge == nullptr) {
                continue;
            }
            // A loop's arcs are edges of the filled area, unlike a lone arc.
            if (edge->rtti() == RS2::EntityArc) {
                writeArc(static_cast<RS_Arc*>(edge));
            } else {
                // Calls writeShape() directly, as writeEntity() would drop a hidden edge.
                writeShape(edge);
            }
        }
        writer->closeElement();
    }
    writer->closeElement();
}

// Takes the start point of the first atomic piece only; later pieces add just their end points, so
// a gap between two pieces would be bridged by a line. Without any atomic piece no path is
// written.
void LC_RivivIzeSVG::writeLineChain(RS_EntityContainer* chain)
{
    std::string d;
    for (RS_Entity* segment : *chain) {
        if (segment == nullptr || !segment->isAtomic()) {
            continue;
        }
        if (d.empty()) {
            d = svgPathMoveTo(convertToSvg(segment->getStartpoint()));
        }
        d += svgPathLineTo(convertToSvg(segment->getEndpoint()));
    }
    if (!d.empty()) {
        writePath(d);
    }
}

void LC_RivivIzeSVG::writeImage(RS_Image* image)
{
    const QImage* picture = image->getOriginalImage();
    if (picture == nullptr || picture->isNull()) {
        return; // nothing is painted either
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // The picture is encoded before its element is opened, so a failed encoding leaves no
    // half-written element and the image is not counted as drawn.
    if (!picture->save(&buffer, "PNG")) {
        return;
    }
    // The canvas puts pixel (i, j), j counted from the top row, at insertion + (m11·i + m12·(j − h),
    // −m21·i − m22·(j − h)); with y pointing down that is the SVG matrix (m11 m21 m12 m22 e f).
    const RS_Matrix m = image->getMatrix();
    // The matrix counts rows from the insertion point, the SVG image from its top row, so the
    // origin moves by h rows. With m12 = 0, m22 = 0.1, h = 200 and the insertion point at y = 50,
    // the top row lands at 50 - 20 = 30 and the bottom edge at 30 + 20 = 50.
    const double h = picture->height();
    const RS_Vector origin = convertToSvg(image->getInsertionPoint());
    const std::string transform = "matrix(" + numXml(m.m11()) + " " + numXml(m.m21()) + " " + numXml(m.m12()) + " "
        + numXml(m.m22()) + " " + lengthXml(origin.x - m.m12() * h) + " " + lengthXml(origin.y - m.m22() * h) + ")";
    openElement("image");
    // Width and height are in pixels; the matrix alone scales them to millimetres.
    writer->addAttribute("width", numXml(picture->width()));
    writer->addAttribute("height", numXml(h));
    writer->addAttribute("preserveAspectRatio", "none");
    writer->addAttribute("transform", transform);
    writer->addAttribute("xlink:href", "data:image/png;base64," + png.toBase64().toStdString());
    writer->closeElement();
}

// With bounds from (10, 20) to (110, 70), the point (10, 70) becomes (0, 0) and (110, 20) becomes
// (100, 50). Apply it exactly once per point: the path helpers expect converted points and do not
// check.
RS_Vector LC_RivivIzeSVG::convertToSvg(const RS_Vector& p) const { return RS_Vector(p.x - min.x, max.y - p.y); }

std::string LC_RivivIzeSVG::pointXml(const RS_Vector& p) const { return lengthXml(p.x) + "," + lengthXml(p.y) + " "; }

std::string LC_RivivIzeSVG::svgPathMoveTo(const RS_Vector& p) const { return "M" + pointXml(p); }

std::string LC_RivivIzeSVG::svgPathLineTo(const RS_Vector& p) const { return "L" + pointXml(p); }

// The end point comes first in the parameters but last in the path data, so take care when
// swapping arguments; svgPathCurveTo() does the same.
std::string LC_RivivIzeSVG::svgPathQuadraticCurveTo(const RS_Vector& end, const RS_Vector& control) const
{
    return "Q" + pointXml(control) + pointXml(end);
}

std::string LC_RivivIzeSVG::svgPathCurveTo(const RS_Vector& end, const RS_Vector& control1,
                                           const RS_Vector& control2) const
{
    return "C" + pointXml(control1) + pointXml(control2) + pointXml(end);
}

std::string LC_RivivIzeSVG::svgPathArcTo(const RS_Vector& end, double rx, double ry, double rotation, bool largeArc,
                                         bool sweep) const
{
    // The radii are lengths and go through lengthXml(); the rotation is an angle and must not be
    // scaled by the factor.
    return "A" + lengthXml(rx) + "," + lengthXml(ry) + " " + numXml(rotation) + " " + (largeArc ? "1" : "0") + ","
        + (sweep ? "1" : "0") + " " + pointXml(end);
}

std::string LC_RivivIzeSVG::svgPathClose() { return "Z "; }

std::string LC_RivivIzeSVG::lengthXml(double value) const { return numXml(value * factor); }

// For values that are not lengths, such as angles, matrix entries and pixel counts; lengthXml()
// applies the factor first and then comes here.
std::string LC_RivivIzeSVG::numXml(double value)
{
    std::string text = RS_Utility::doubleToString(value, SvgDecimals);
    // A tiny negative value rounds to "-0", which says nothing more than "0".
    if (text == "-0") {
        text = "0";
    }
    return text;
}
