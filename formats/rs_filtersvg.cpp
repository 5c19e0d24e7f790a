// SVG import: libxml2 parses the file, svgpp walks it and feeds our path entities through one callback object.
#include "rs_filtersvg.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <exception>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <system_error>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include <QPainterPath>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QTransform>

#include <libxml/SAX2.h>
#include <libxml/entities.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

// Every element catches what its own attributes raise, so that one bad element leaves the rest of the file alone.
#define SVGPP_INTERCEPT_EXCEPTIONS
#include <svgpp/policy/xml/libxml2.hpp>
#include <svgpp/svgpp.hpp>

#include <boost/algorithm/string/predicate.hpp>

#include "clipperd.h"
#include "lc_clipperpaths.h"
#include "rs_bezier.h"
#include "rs_color.h"
#include "rs_entitycontainer.h"
#include "rs_graphic.h"
#include "rs_math.h"
#include "rs_pen.h"
#include "rs_polybezier.h"
#include "rs_units.h"

namespace {

namespace svgtag = svgpp::tag;

// Lengths are read in user units, which are CSS pixels: 96 to the inch, as every drawing program writes them. A
// file gives its shapes a size of its own only through the root's width and height in absolute units with a
// viewBox, which the page placement below applies.
constexpr double SvgPxPerInch = 96.0;
constexpr double SvgMmPerPx = RS_Units::MillimetresPerInch / SvgPxPerInch;

// Percentages of a file that gives no viewport at all refer to this square (user units).
constexpr double SvgFallbackViewport = 500.0;
// The font size before any is given: CSS's "medium", in user units. An ex is half an em, as CSS takes it
// without a font at hand.
constexpr double SvgMediumFontSize = 16.0;
constexpr double SvgExPerEm = 0.5;
// "larger" and "smaller" step the inherited size by this factor.
constexpr double SvgFontSizeStep = 1.2;
constexpr const char* SvgShapeLayer = "0";
// No drawing point or radius lies further out (millimetres, a hundred metres): a curve is flattened into
// pieces of a fixed size, so one curve a billion millimetres long would take gigabytes.
constexpr double SvgMaxExtent = 1e5;
// Nested viewports clip their content on this grid of the polygon kit (1/16384 mm): icons are a few millimetres
// across, finer than the drawing's edits need.
constexpr int SvgClipPrecision = 4;
// A viewport whose corners lie further out (millimetres) is beyond the clipping grid's reach.
constexpr double SvgMaxViewportExtent = 1e9;
// Elements a file may repeat through <use>: ten uses of ten uses of ten ... would otherwise fill the memory.
constexpr std::size_t SvgMaxCopies = 100000;
// References inside references, and elements inside elements, go no deeper: each level takes stack.
constexpr std::size_t SvgMaxReferenceDepth = 64;
constexpr int SvgMaxDepth = 512;
// The user is told about this many left-out elements one by one, then how many more there were.
constexpr std::size_t SvgMaxNoteLines = 20;
// Lines listed for one kind of content that is not read.
constexpr std::size_t SvgMaxKindLines = 5;
// Longer attribute values are cut when a note quotes them.
constexpr std::size_t SvgMaxQuotedValue = 40;

constexpr const char* SvgNamespaceUri = "http://www.w3.org/2000/svg";
constexpr const char* XlinkNamespaceUri = "http://www.w3.org/1999/xlink";

// Raised by an element that is left out, after it has told why; its own traversal step catches it.
struct SvgElementLeftOut {};

std::string svgNameOf(const xmlNode* node)
{
    return node != nullptr && node->name != nullptr ? reinterpret_cast<const char*>(node->name) : std::string();
}

bool svgInSvgNamespace(const xmlNode* node)
{
    return node != nullptr && node->type == XML_ELEMENT_NODE && node->ns != nullptr && node->ns->href != nullptr
        && std::string(reinterpret_cast<const char*>(node->ns->href)) == SvgNamespaceUri;
}

std::string svgLinePrefix(long line) { return line > 0 ? "line " + std::to_string(line) + ": " : std::string(); }

long svgLineOf(const xmlNode* node) { return node != nullptr ? xmlGetLineNo(node) : 0; }

std::string svgTrimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    const auto last = text.find_last_not_of(" \t\r\n");
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

std::string svgQuoted(std::string value)
{
    if (value.size() > SvgMaxQuotedValue) {
        value = value.substr(0, SvgMaxQuotedValue) + "...";
    }
    return "\"" + value + "\"";
}

// What one import left out, for the user: one line for each element left out or cut short (the first few), and
// one for the kinds of content that are not read at all.
class SvgNotes {
public:
    void add(const xmlNode* element, const std::string& what)
    {
        add(svgLinePrefix(svgLineOf(element)) + "<" + svgNameOf(element) + "> " + what);
    }

    void add(const std::string& line)
    {
        // An element repeated through <use> is told once.
        if (told.insert(line).second) {
            lines.push_back(line);
        }
    }

    void notRead(const xmlNode* element)
    {
        const std::string name = svgNameOf(element);
        auto kind = std::find_if(kinds.begin(), kinds.end(), [&](const Kind& k) { return k.name == name; });
        if (kind == kinds.end()) {
            kinds.push_back(Kind{name, {}, {}});
            kind = kinds.end() - 1;
        }
        const long line = svgLineOf(element);
        if (kind->elements.insert(element).second
            && std::find(kind->lines.begin(), kind->lines.end(), line) == kind->lines.end()) {
            kind->lines.push_back(line);
        }
    }

    std::string text() const
    {
        std::string out;
        const auto append = [&out](const std::string& line) {
            if (!out.empty()) {
                out += '\n';
            }
            out += line;
        };
        for (std::size_t i = 0; i < lines.size() && i < SvgMaxNoteLines; ++i) {
            append(lines[i]);
        }
        if (lines.size() > SvgMaxNoteLines) {
            append("and " + std::to_string(lines.size() - SvgMaxNoteLines) + " more elements left out");
        }
        std::string notReadLine;
        for (const Kind& kind : kinds) {
            const std::size_t n = kind.elements.size();
            const std::size_t shownLines = std::min(kind.lines.size(), SvgMaxKindLines);
            std::string where = kind.lines.size() == 1 ? " (line " : " (lines ";
            for (std::size_t i = 0; i < shownLines; ++i) {
                where += (i > 0 ? ", " : "") + std::to_string(kind.lines[i]);
            }
            where += kind.lines.size() > shownLines ? ", ...)" : ")";
            notReadLine += (notReadLine.empty() ? "" : ", ") + std::to_string(n) + " <" + kind.name + "> element"
                + (n == 1 ? "" : "s") + where;
        }
        if (!notReadLine.empty()) {
            append("not imported (texts, pictures, links and switches are not read): " + notReadLine);
        }
        return out;
    }

private:
    struct Kind {
        std::string name;
        std::set<const xmlNode*> elements;
        std::vector<long> lines;
    };
    std::vector<std::string> lines;
    std::set<std::string> told;
    std::vector<Kind> kinds;
};

// A reference to another element as a clip-path or mask property gives it: the IRI as written (quotes and
// spaces around it taken off) and the id it names in this file, empty for one that names another file.
struct SvgReference {
    std::string written;
    std::string id;
};

SvgReference svgReferenceOf(const std::string& value)
{
    std::string iri = svgTrimmed(value);
    // CSS lets url() quote its IRI.
    if (iri.size() >= 2 && (iri.front() == '\'' || iri.front() == '"') && iri.back() == iri.front()) {
        iri = iri.substr(1, iri.size() - 2);
    }
    return SvgReference{iri, !iri.empty() && iri.front() == '#' ? iri.substr(1) : std::string()};
}

// The value an inherited property has where node stands, as its ancestors set it (the nearest first; on each, its
// style before its attribute); empty when none of them does.
std::string svgValueFromAncestors(const xmlNode* node, const std::string& property)
{
    for (const xmlNode* up = node != nullptr ? node->parent : nullptr; up != nullptr && up->type == XML_ELEMENT_NODE;
         up = up->parent) {
        std::string value;
        if (xmlChar* style = xmlGetNoNsProp(up, reinterpret_cast<const xmlChar*>("style"))) {
            const std::string text(reinterpret_cast<const char*>(style));
            xmlFree(style);
            for (svgpp::css_style_iterator<std::string::const_iterator> it(text.begin(), text.end()); !it.eof(); ++it) {
                if (std::string(it->first.begin(), it->first.end()) == property) {
                    value.assign(it->second.begin(), it->second.end());
                }
            }
        }
        if (value.empty()) {
            if (xmlChar* attribute = xmlGetNoNsProp(up, reinterpret_cast<const xmlChar*>(property.c_str()))) {
                value = reinterpret_cast<const char*>(attribute);
                xmlFree(attribute);
            }
        }
        value = svgTrimmed(value);
        if (!value.empty() && value != "inherit") {
            return value;
        }
    }
    return {};
}

// What an element's clip path does to what it draws.
struct SvgClipOutcome {
    enum class Kind {
        Whole,   // nothing: the reference leads to no clip path, as if the element had none
        Region,  // cut to the region, which may be empty
        LeftOut, // left out: no region can be built
    };
    Kind kind = Kind::Whole;
    Clip::PathsD region;
    // Why it is left out; empty when the import tells it already.
    std::string reason;
};

// One clip path being built for an element: its children are read in the element's user space, and each adds the
// area it covers. Read only while it is built: a clip path in the file draws nothing.
struct SvgClipBuild {
    const xmlNode* clipPath = nullptr;
    // The clipped element's user space, to drawing millimetres, and the box of what it draws there (an empty
    // box at the origin for nothing).
    QTransform userSpace;
    QRectF box;
    // The area each child covers, in drawing millimetres.
    std::vector<Clip::PathsD> parts;
    // What the clip path shows once it is read whole.
    std::optional<Clip::PathsD> region;
    // Why no region can be built (text, a reference back to itself); empty for a reason already told.
    std::optional<std::string> cannotBuild;
};

// The state of one import that every element shares: the shapes made so far, what was left out, the file's
// ids and the references being followed.
class SvgImport {
public:
    SvgImport(RS_EntityContainer& container, xmlDoc* document) : target(container), doc(document) {}

    // The first element of the file with this id, in document order as viewers take it; null when there is none.
    xmlNode* elementById(const std::string& id)
    {
        if (!idsRead) {
            idsRead = true;
            collectIds(xmlDocGetRootElement(doc));
        }
        const auto found = ids.find(id);
        return found != ids.end() ? found->second : nullptr;
    }

    // Hands the shapes to the container, in file order; a container that refuses one lets it go.
    void handOver()
    {
        for (std::unique_ptr<RS_Polybezier>& shape : shapes) {
            RS_Polybezier* made = shape.get();
            made->update();
            target.addEntity(made);
            if (target.last() == made) {
                shape.release();
            }
        }
        shapes.clear();
    }

    RS_EntityContainer& target;
    std::vector<std::unique_ptr<RS_Polybezier>> shapes;
    SvgNotes notes;
    // The elements that <use> elements are drawing now, outermost first.
    std::vector<const xmlNode*> referenceChain;
    std::size_t copies = 0;
    bool copiesRanOut = false;
    int depth = 0;
    // The clip path being built now; none while shapes are drawn.
    SvgClipBuild* clipBuild = nullptr;

private:
    void collectIds(xmlNode* node)
    {
        // An explicit stack: a file may nest as deep as the parser allows.
        std::vector<xmlNode*> pending{node};
        while (!pending.empty()) {
            xmlNode* n = pending.back();
            pending.pop_back();
            if (n == nullptr) {
                continue;
            }
            if (svgInSvgNamespace(n)) {
                xmlChar* id = xmlGetNoNsProp(n, reinterpret_cast<const xmlChar*>("id"));
                if (id != nullptr) {
                    ids.emplace(reinterpret_cast<const char*>(id), n);
                    xmlFree(id);
                }
            }
            std::vector<xmlNode*> children;
            for (xmlNode* c = n->children; c != nullptr; c = c->next) {
                if (c->type == XML_ELEMENT_NODE) {
                    children.push_back(c);
                }
            }
            pending.insert(pending.end(), children.rbegin(), children.rend());
        }
    }

    xmlDoc* doc;
    bool idsRead = false;
    std::unordered_map<std::string, xmlNode*> ids;
};

// --- Viewport clipping ---

// What a nested viewport shows of its content: a convex outline, counter-clockwise, in drawing millimetres;
// empty when it shows nothing. Shared by every element inside it.
using SvgClipRegion = std::shared_ptr<const Clip::PathD>;

std::unique_ptr<RS_Polybezier> svgNewShape(RS_EntityContainer& target)
{
    auto shape = std::make_unique<RS_Polybezier>(&target);
    shape->setLayer(SvgShapeLayer);
    RS_Pen pen;
    pen.setColor(RS_Color(0, 0, 0, 255));
    pen.setLineType(RS2::SolidLine);
    shape->setPen(pen);
    return shape;
}

// Where a shape lies against a region: a curve lies within the hull of its control points, so a hull inside the
// region means the curve is, and a hull apart from it means none of it is.
enum class SvgRegionSide { Inside, Outside, Across };

std::vector<Clip::PointD> svgControlPoints(const RS_Polybezier& shape)
{
    std::vector<Clip::PointD> points;
    const RS_Vector start = shape.getStartpoint();
    points.emplace_back(start.x, start.y);
    for (const RS_Entity* piece : shape) {
        if (piece != nullptr && piece->rtti() == RS2::EntityBezier) {
            for (const RS_Vector& p : static_cast<const RS_Bezier*>(piece)->getControlPoints()) {
                points.emplace_back(p.x, p.y);
            }
        }
    }
    return points;
}

// Which way c lies from the line a-b: positive to the left.
double svgTurn(const Clip::PointD& a, const Clip::PointD& b, const Clip::PointD& c)
{
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// A region of one outline that turns left at every corner: a nested viewport's, or a clip path's rect.
bool svgIsConvex(const Clip::PathsD& region)
{
    if (region.size() != 1 || region.front().size() < 3) {
        return false;
    }
    const Clip::PathD& outline = region.front();
    for (std::size_t i = 0; i < outline.size(); ++i) {
        if (svgTurn(outline[i], outline[(i + 1) % outline.size()], outline[(i + 2) % outline.size()]) < 0.0) {
            return false;
        }
    }
    return true;
}

// The convex hull of the points, counter-clockwise; two points or fewer when they lie on one line.
Clip::PathD svgConvexHull(std::vector<Clip::PointD> points)
{
    std::sort(points.begin(), points.end(),
              [](const Clip::PointD& a, const Clip::PointD& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    points.erase(std::unique(points.begin(), points.end()), points.end());
    if (points.size() < 3) {
        return points;
    }
    Clip::PathD hull(2 * points.size());
    std::size_t k = 0;
    for (const Clip::PointD& p : points) {
        while (k >= 2 && svgTurn(hull[k - 2], hull[k - 1], p) <= 0.0) {
            --k;
        }
        hull[k++] = p;
    }
    for (std::size_t i = points.size() - 1, lower = k + 1; i > 0; --i) {
        while (k >= lower && svgTurn(hull[k - 2], hull[k - 1], points[i - 1]) <= 0.0) {
            --k;
        }
        hull[k++] = points[i - 1];
    }
    hull.resize(k - 1);
    return hull;
}

double svgLengthOf(const Clip::PathsD& lines)
{
    double length = 0.0;
    for (const Clip::PathD& line : lines) {
        for (std::size_t i = 1; i < line.size(); ++i) {
            length += std::hypot(line[i].x - line[i - 1].x, line[i].y - line[i - 1].y);
        }
    }
    return length;
}

SvgRegionSide svgSideOfConvex(const std::vector<Clip::PointD>& points, const Clip::PathD& region)
{
    // A point within one step of the clipping grid counts as on the edge: a shape that fills its viewport
    // exactly keeps its curves.
    const double onEdge = 1.0 / Clip::ScaleForPrecision(SvgClipPrecision);
    bool allInside = true;
    for (std::size_t i = 0; i < region.size(); ++i) {
        const Clip::PointD& a = region[i];
        const Clip::PointD& b = region[(i + 1) % region.size()];
        const double length = std::hypot(b.x - a.x, b.y - a.y);
        if (length == 0.0) {
            continue;
        }
        bool allBeyond = true;
        for (const Clip::PointD& p : points) {
            // Distance to the left of the edge, inside for a counter-clockwise outline.
            const double inward = svgTurn(a, b, p) / length;
            if (inward < -onEdge) {
                allInside = false;
            } else {
                allBeyond = false;
            }
        }
        if (allBeyond) {
            return SvgRegionSide::Outside;
        }
    }
    return allInside ? SvgRegionSide::Inside : SvgRegionSide::Across;
}

// Against any region (holes, several outlines) the polygon kit measures the hull: what of its area and of its
// edges lies outside the region, and what inside. A hull of points in line has edges only.
SvgRegionSide svgSideOfOutlines(const std::vector<Clip::PointD>& points, const Clip::PathsD& region)
{
    const Clip::PathD hull = svgConvexHull(points);
    Clip::PathD edges = hull;
    edges.push_back(hull.front());
    const double step = 1.0 / Clip::ScaleForPrecision(SvgClipPrecision);
    const double areaTolerance = step * svgLengthOf({edges});
    const double lengthTolerance = 4.0 * step;
    const auto nothingOf = [&](Clip::ClipType type) {
        Clip::ClipperD clipper(SvgClipPrecision);
        if (hull.size() >= 3) {
            clipper.AddSubject({hull});
        }
        clipper.AddOpenSubject({edges});
        clipper.AddClip(region);
        Clip::PathsD area;
        Clip::PathsD lines;
        return clipper.Execute(type, Clip::FillRule::NonZero, area, lines)
            && std::fabs(Clip::Area(area)) <= areaTolerance && svgLengthOf(lines) <= lengthTolerance;
    };
    if (nothingOf(Clip::ClipType::Difference)) {
        return SvgRegionSide::Inside;
    }
    return nothingOf(Clip::ClipType::Intersection) ? SvgRegionSide::Outside : SvgRegionSide::Across;
}

SvgRegionSide svgSideOf(const std::vector<Clip::PointD>& points, const Clip::PathsD& region)
{
    if (std::none_of(region.begin(), region.end(), [](const Clip::PathD& outline) { return outline.size() >= 3; })) {
        return SvgRegionSide::Outside;
    }
    return svgIsConvex(region) ? svgSideOfConvex(points, region.front()) : svgSideOfOutlines(points, region);
}

// The parts of the shapes the region shows. A shape whose flattened outline lies inside keeps its curves, even
// where its control points reach out; one that crosses the region's edge is cut there along that outline: a
// closed one to the closed outlines of the area both enclose (the edge's piece among them, as a viewer fills it),
// an open one to the pieces of its line inside.
void svgClipToRegion(std::vector<std::unique_ptr<RS_Polybezier>>& shapes, std::size_t from, const Clip::PathsD& region,
                     RS_EntityContainer& target)
{
    std::vector<std::unique_ptr<RS_Polybezier>> shown;
    for (std::size_t s = from; s < shapes.size(); ++s) {
        std::unique_ptr<RS_Polybezier>& shape = shapes[s];
        SvgRegionSide side = svgSideOf(svgControlPoints(*shape), region);
        Clip::PathsD outline;
        if (side == SvgRegionSide::Across) {
            shape->update(); // flattens the curves
            outline = LC_ClipperPaths::breakPolybezier(shape.get());
            std::vector<Clip::PointD> points;
            for (const Clip::PathD& line : outline) {
                points.insert(points.end(), line.begin(), line.end());
            }
            side = svgSideOf(points, region);
        }
        if (side == SvgRegionSide::Inside) {
            shown.push_back(std::move(shape));
            continue;
        }
        if (side == SvgRegionSide::Outside) {
            continue;
        }
        const bool closed = shape->isClosed();
        Clip::ClipperD clipper(SvgClipPrecision);
        if (closed) {
            clipper.AddSubject(outline);
        } else {
            clipper.AddOpenSubject(outline);
        }
        clipper.AddClip(region);
        Clip::PathsD closedPieces;
        Clip::PathsD openPieces;
        if (!clipper.Execute(Clip::ClipType::Intersection, Clip::FillRule::NonZero, closedPieces, openPieces)) {
            continue;
        }
        for (const Clip::PathsD* pieces : {&closedPieces, &openPieces}) {
            for (const Clip::PathD& piece : *pieces) {
                if (piece.size() < 2) {
                    continue;
                }
                std::unique_ptr<RS_Polybezier> cut = svgNewShape(target);
                cut->moveTo(RS_Vector(piece.front().x, piece.front().y));
                for (std::size_t i = 1; i < piece.size(); ++i) {
                    cut->lineTo(RS_Vector(piece[i].x, piece[i].y));
                }
                if (pieces == &closedPieces) {
                    cut->closePath();
                }
                if (cut->count() > 0) {
                    shown.push_back(std::move(cut));
                }
            }
        }
    }
    shapes.resize(from);
    for (std::unique_ptr<RS_Polybezier>& shape : shown) {
        shapes.push_back(std::move(shape));
    }
}

// The area the shapes of one element cover as SVG fills it, by its fill rule across all its sub-paths: what a
// clip path's child adds to the clip.
Clip::PathsD svgAreaOf(std::vector<std::unique_ptr<RS_Polybezier>>& shapes, bool evenOdd)
{
    Clip::PathsD outlines;
    for (std::unique_ptr<RS_Polybezier>& shape : shapes) {
        shape->update();
        for (Clip::PathD& outline : LC_ClipperPaths::breakPolybezier(shape.get())) {
            outlines.push_back(std::move(outline));
        }
    }
    return Clip::Union(outlines, evenOdd ? Clip::FillRule::EvenOdd : Clip::FillRule::NonZero, SvgClipPrecision);
}

// The shapes as a painter path, each Bézier piece as its curve: its bounding rect is the curves' own extent, not
// their control points'.
QPainterPath svgPainterPathOf(const std::vector<std::unique_ptr<RS_Polybezier>>& shapes, std::size_t from)
{
    QPainterPath path;
    for (std::size_t i = from; i < shapes.size(); ++i) {
        for (const RS_Entity* piece : *shapes[i]) {
            if (piece == nullptr || piece->rtti() != RS2::EntityBezier) {
                continue;
            }
            std::vector<QPointF> p;
            for (const RS_Vector& v : static_cast<const RS_Bezier*>(piece)->getControlPoints()) {
                p.emplace_back(v.x, v.y);
            }
            if (p.size() < 2) {
                continue;
            }
            path.moveTo(p[0]);
            if (p.size() == 3) {
                path.quadTo(p[1], p[2]);
            } else if (p.size() == 4) {
                path.cubicTo(p[1], p[2], p[3]);
            } else {
                path.lineTo(p.back());
            }
        }
    }
    return path;
}

// The outlines of areas as a painter path.
QPainterPath svgPainterPathOf(const std::vector<Clip::PathsD>& parts, std::size_t from)
{
    QPainterPath path;
    for (std::size_t i = from; i < parts.size(); ++i) {
        for (const Clip::PathD& outline : parts[i]) {
            QPolygonF polygon;
            for (const Clip::PointD& p : outline) {
                polygon << QPointF(p.x, p.y);
            }
            path.addPolygon(polygon);
        }
    }
    return path;
}

// Lengths as svgpp's unit table has them, except that a percentage in a font size is one of the font size in
// force, not of the viewport.
class SvgLengthFactory : public svgpp::factory::length::unitless<double, double, svgtag::length_units::mm> {
public:
    using Base = svgpp::factory::length::unitless<double, double, svgtag::length_units::mm>;
    using Base::create_length;

    double create_length(double number, svgtag::length_units::percent percent,
                         svgtag::length_dimension::not_width_nor_height dimension) const
    {
        return percentOfFontSize ? number * 0.01 * *percentOfFontSize : Base::create_length(number, percent, dimension);
    }

    // Set while an element's font size is read.
    std::optional<double> percentOfFontSize;
};

// Sent around an element's font size, which is read before its other lengths.
struct SvgFontSizeStart {};
struct SvgFontSizeEnd {};
// Sent once an "svg" or "symbol" element's own attributes are read, before its children are.
struct SvgViewportReady {};
// Sent once a "use" element's own attributes are read: the referenced element is drawn then.
struct SvgUseReady {};

struct SvgViewBox {
    double x = 0.0;
    double y = 0.0;
    double width = 0.0;
    double height = 0.0;
};

// How a viewBox fits its viewport: viewport width and height and the box give translation and scale.
using SvgViewBoxFit = std::function<void(double, double, const SvgViewBox&, double&, double&, double&, double&)>;

template <class Align, class MeetOrSlice> SvgViewBoxFit svgViewBoxFit(Align align, MeetOrSlice meetOrSlice)
{
    return [align, meetOrSlice](double viewportWidth, double viewportHeight, const SvgViewBox& box, double& tx,
                                double& ty, double& sx, double& sy) {
        svgpp::calculate_viewbox_transform<double>::calculate(viewportWidth, viewportHeight, box.x, box.y, box.width,
                                                              box.height, align, meetOrSlice, tx, ty, sx, sy);
    };
}

// What an element is to the import.
enum class SvgRole {
    Viewport, // "svg": places its content
    Group,    // "g"
    Symbol,   // drawn only where a "use" places it
    Use,      // draws the element it refers to
    Shape,    // a path or basic shape
    ClipPath, // read only while a clip path is built for an element that refers to it
    NotRead,  // content the import does not read (text, pictures, links, switches), told as a kind
};

template <class Element> struct SvgRoleOf : std::integral_constant<SvgRole, SvgRole::Shape> {};
template <> struct SvgRoleOf<svgtag::element::svg> : std::integral_constant<SvgRole, SvgRole::Viewport> {};
template <> struct SvgRoleOf<svgtag::element::g> : std::integral_constant<SvgRole, SvgRole::Group> {};
template <> struct SvgRoleOf<svgtag::element::symbol> : std::integral_constant<SvgRole, SvgRole::Symbol> {};
template <> struct SvgRoleOf<svgtag::element::use_> : std::integral_constant<SvgRole, SvgRole::Use> {};
template <> struct SvgRoleOf<svgtag::element::clipPath> : std::integral_constant<SvgRole, SvgRole::ClipPath> {};
template <> struct SvgRoleOf<svgtag::element::text> : std::integral_constant<SvgRole, SvgRole::NotRead> {};
template <> struct SvgRoleOf<svgtag::element::image> : std::integral_constant<SvgRole, SvgRole::NotRead> {};
template <> struct SvgRoleOf<svgtag::element::a> : std::integral_constant<SvgRole, SvgRole::NotRead> {};
template <> struct SvgRoleOf<svgtag::element::switch_> : std::integral_constant<SvgRole, SvgRole::NotRead> {};
template <> struct SvgRoleOf<svgtag::element::foreignObject> : std::integral_constant<SvgRole, SvgRole::NotRead> {};

// The callback object of one element: one per element, created on the stack as the walk descends. It keeps
// the element's placement (user units to drawing millimetres, y upwards), its percentage base and font size
// and, for a shape element, the path entities being built, which join the drawing only once the element is
// read whole.
class SvgShapeContext {
public:
    using length_factory_type = SvgLengthFactory;

    // The outermost "svg" element: its page comes from its own attributes.
    SvgShapeContext(SvgImport& state, xmlNode* element)
        : import(state), node(element), role(SvgRole::Viewport), outermost(true)
    {
        // The outermost element's percentages would refer to a window we do not have; NaN marks them.
        lengths.set_absolute_units_coefficient(1.0 / SvgMmPerPx, svgtag::length_units::mm());
        setViewportSize(std::nan(""), std::nan(""));
        setFontSize(SvgMediumFontSize);
        ++import.depth;
    }

    // A child element starts where its parent stands.
    SvgShapeContext(const SvgShapeContext& parent, xmlNode* element, SvgRole elementRole)
        : import(parent.import),
          node(element),
          role(elementRole),
          lengths(parent.lengths),
          placement(parent.placement),
          viewportWidth(parent.viewportWidth),
          viewportHeight(parent.viewportHeight),
          fontSize(parent.fontSize),
          visible(parent.visible),
          overflowClips(role == SvgRole::Viewport || role == SvgRole::Symbol),
          parentOverflowClips(parent.overflowClips),
          clipRegion(parent.clipRegion),
          clipRuleEvenOdd(parent.clipRuleEvenOdd),
          inClip(parent.inClip),
          shapesAtEntry(inClip ? import.clipBuild->parts.size() : import.shapes.size())
    {
        ++import.depth;
        if (role == SvgRole::ClipPath) {
            startClipPath();
        }
        if (parent.role == SvgRole::Use) {
            placedByUse = true;
            useWidth = parent.width;
            useHeight = parent.height;
        }
        if (role == SvgRole::NotRead) {
            renderingDisabled = true;
        } else if (role == SvgRole::Symbol && !placedByUse) {
            renderingDisabled = true; // a symbol draws nothing where it stands
        }
        if (!import.referenceChain.empty() && ++import.copies > SvgMaxCopies) {
            // Told once, by the import; the rest of the copies go without a word each.
            import.copiesRanOut = true;
            renderingDisabled = true;
            ignored = true;
        }
        if (import.depth > SvgMaxDepth) {
            renderingDisabled = true;
            ignored = true;
            import.notes.add(node, "left out: it lies more than " + std::to_string(SvgMaxDepth) + " levels deep");
        }
    }

    SvgShapeContext(const SvgShapeContext&) = delete;
    SvgShapeContext& operator=(const SvgShapeContext&) = delete;
    ~SvgShapeContext() { --import.depth; }

    const SvgLengthFactory& length_factory() const { return lengths; }
    bool rendersContent() const { return !renderingDisabled && !leftOutReason && !hidden && !masked; }
    // Why the element was left out; nothing while it stands.
    const std::optional<std::string>& leftOut() const { return leftOutReason; }
    xmlNode* element() const { return node; }
    SvgRole elementRole() const { return role; }
    template <class Text> void set_text(const Text&) {}

    // Leaves this element and its content out, telling the user why.
    [[noreturn]] void leaveOut(const std::string& reason) const
    {
        leftOutReason = reason;
        // What is not read is told as a kind already; the outermost element fails the whole import instead.
        if (role != SvgRole::NotRead && !outermost) {
            import.notes.add(node, "left out: " + reason);
        }
        throw SvgElementLeftOut();
    }

    // Path data or a point list that stops at an error: what came before it is drawn.
    void cutShort(const std::string& where) const { cutAt = where; }

    // A child element that is not drawn, for the reason given.
    void childLeftOut(xmlNode* child, const std::string& reason) const
    {
        if (!ignored) {
            import.notes.add(child, "left out: " + reason);
        }
    }

    void transformIgnored() const
    {
        import.notes.add(node, "drawn without its \"transform\", which SVG 1.1 does not allow on this element");
    }

    // The element is read: its shapes join the import (or the clip path being built), unless it was left out,
    // cut to its clip path.
    void on_exit_element()
    {
        // What is not displayed is not told as not read either; a text in a clip path is told with what it clips.
        if (role == SvgRole::NotRead && !hidden) {
            if (!inClip) {
                import.notes.notRead(node);
            } else if (visible && !ignored && !leftOutReason) {
                import.clipBuild->cannotBuild = "holds text, which is not read";
            }
        }
        // Nor is what draws nothing where it stands (a symbol, a clip path) told for its mask or clip.
        if (leftOutReason || ignored || (renderingDisabled && role != SvgRole::Shape)) {
            return;
        }
        if (current && current->count() > 0) {
            finished.push_back(std::move(current)); // path data cut short ends here
        }
        current.reset();
        if (hidden || (!visible && role == SvgRole::Shape)) {
            finished.clear();
            return;
        }
        if (cutAt) {
            import.notes.add(node,
                             finished.empty() ? "left out: its " + *cutAt + " has an error before the first segment"
                                              : "drawn only up to the first error in its " + *cutAt);
        }
        if (inClip) {
            exitInClipPath();
            return;
        }
        std::vector<std::unique_ptr<RS_Polybezier>>& shapes = import.shapes;
        for (std::unique_ptr<RS_Polybezier>& shape : finished) {
            shapes.push_back(std::move(shape));
        }
        finished.clear();
        if (clipRegion && role == SvgRole::Shape) {
            svgClipToRegion(shapes, shapesAtEntry, Clip::PathsD{*clipRegion}, import.target);
        }
        if (masked) {
            shapes.resize(shapesAtEntry);
            import.notes.add(node,
                             "left out: its mask " + svgQuoted(maskReference->written)
                                 + " is not read, as a mask's shades cannot be cut");
            return;
        }
        if (maskReference) {
            import.notes.add(node,
                             "drawn unmasked: its \"mask\" " + svgQuoted(maskReference->written)
                                 + " refers to no <mask> element of the file");
        }
        if (!clipReference || shapes.size() == shapesAtEntry) {
            return;
        }
        const SvgClipOutcome clip = clipPathOutcome(boxInUserSpace(svgPainterPathOf(shapes, shapesAtEntry)));
        if (clip.kind == SvgClipOutcome::Kind::Region && !clip.region.empty()) {
            svgClipToRegion(shapes, shapesAtEntry, clip.region, import.target);
        } else if (clip.kind != SvgClipOutcome::Kind::Whole) {
            shapes.resize(shapesAtEntry);
            const std::string why = clip.kind == SvgClipOutcome::Kind::Region ? "shows nothing" : clip.reason;
            if (!why.empty()) {
                import.notes.add(node, "left out: its clip path " + svgQuoted(clipReference->written) + " " + why);
            }
        }
    }

    // A child of a clip path adds the area it covers, cut to its own clip path; the clip path itself ends as
    // the area its children cover together, cut to its clip path.
    void exitInClipPath()
    {
        SvgClipBuild& build = *import.clipBuild;
        std::vector<Clip::PathsD>& parts = build.parts;
        if (role == SvgRole::Shape && !finished.empty()) {
            parts.push_back(svgAreaOf(finished, clipRuleEvenOdd));
        }
        finished.clear();
        if (role == SvgRole::ClipPath) {
            Clip::PathsD together;
            for (std::size_t i = shapesAtEntry; i < parts.size(); ++i) {
                together.insert(together.end(), parts[i].begin(), parts[i].end());
            }
            parts.resize(shapesAtEntry);
            parts.push_back(Clip::Union(together, Clip::FillRule::NonZero, SvgClipPrecision));
        }
        if (clipReference && parts.size() > shapesAtEntry) {
            const SvgClipOutcome clip = clipPathOutcome(boxInUserSpace(svgPainterPathOf(parts, shapesAtEntry)));
            if (clip.kind == SvgClipOutcome::Kind::Region) {
                for (std::size_t i = shapesAtEntry; i < parts.size(); ++i) {
                    parts[i] = Clip::Intersect(parts[i], clip.region, Clip::FillRule::NonZero, SvgClipPrecision);
                }
            } else if (clip.kind == SvgClipOutcome::Kind::LeftOut && !build.cannotBuild) {
                build.cannotBuild = clip.reason;
            }
        }
        if (role == SvgRole::ClipPath) {
            build.region = parts.back();
        }
    }

    void transform_matrix(const boost::array<double, 6>& m)
    {
        placement = QTransform(m[0], m[1], m[2], m[3], m[4], m[5]) * placement;
    }

    // --- Font size, read before the other lengths ---
    bool notify(SvgFontSizeStart)
    {
        lengths.percentOfFontSize = fontSize;
        return true;
    }
    bool notify(SvgFontSizeEnd)
    {
        lengths.percentOfFontSize.reset();
        return true;
    }
    void set(svgtag::attribute::font_size, double v)
    {
        if (!(v >= 0.0) || !std::isfinite(v)) {
            leaveOut("its \"font-size\" is negative or not a number");
        }
        setFontSize(v);
    }
    void set(svgtag::attribute::font_size, svgtag::value::inherit) {}
    void set(svgtag::attribute::font_size, svgtag::value::xx_small) { setFontSize(SvgMediumFontSize * 3.0 / 5.0); }
    void set(svgtag::attribute::font_size, svgtag::value::x_small) { setFontSize(SvgMediumFontSize * 3.0 / 4.0); }
    void set(svgtag::attribute::font_size, svgtag::value::small) { setFontSize(SvgMediumFontSize * 8.0 / 9.0); }
    void set(svgtag::attribute::font_size, svgtag::value::medium) { setFontSize(SvgMediumFontSize); }
    void set(svgtag::attribute::font_size, svgtag::value::large) { setFontSize(SvgMediumFontSize * 6.0 / 5.0); }
    void set(svgtag::attribute::font_size, svgtag::value::x_large) { setFontSize(SvgMediumFontSize * 3.0 / 2.0); }
    void set(svgtag::attribute::font_size, svgtag::value::xx_large) { setFontSize(SvgMediumFontSize * 2.0); }
    void set(svgtag::attribute::font_size, svgtag::value::larger) { setFontSize(fontSize * SvgFontSizeStep); }
    void set(svgtag::attribute::font_size, svgtag::value::smaller) { setFontSize(fontSize / SvgFontSizeStep); }

    // --- Whether the element is displayed, and whether a viewport shows what overflows it ---
    // A symbol is drawn where a use places it, whatever its display.
    // So is a clip path, whatever its display.
    void set(svgtag::attribute::display, svgtag::value::none)
    {
        hidden = role != SvgRole::Symbol && role != SvgRole::ClipPath;
    }
    template <class Value> void set(svgtag::attribute::display, Value) { hidden = false; }
    void set(svgtag::attribute::visibility, svgtag::value::visible) { visible = true; }
    void set(svgtag::attribute::visibility, svgtag::value::hidden) { visible = false; }
    void set(svgtag::attribute::visibility, svgtag::value::collapse) { visible = false; }
    void set(svgtag::attribute::visibility, svgtag::value::inherit) {}
    void set(svgtag::attribute::overflow, svgtag::value::visible) { overflowClips = false; }
    void set(svgtag::attribute::overflow, svgtag::value::auto_) { overflowClips = false; }
    void set(svgtag::attribute::overflow, svgtag::value::hidden) { overflowClips = true; }
    void set(svgtag::attribute::overflow, svgtag::value::scroll) { overflowClips = true; }
    void set(svgtag::attribute::overflow, svgtag::value::inherit) { overflowClips = parentOverflowClips; }

    // --- Clip paths and masks ---
    template <class Range> void set(svgtag::attribute::clip_path, svgtag::iri_fragment, const Range& id)
    {
        const std::string name(boost::begin(id), boost::end(id));
        clipReference = SvgReference{"#" + name, name};
    }
    template <class Range> void set(svgtag::attribute::clip_path, const Range& iri)
    {
        clipReference = svgReferenceOf(std::string(boost::begin(iri), boost::end(iri)));
    }
    void set(svgtag::attribute::clip_path, svgtag::value::none) { clipReference.reset(); }
    // The clip path of the element around already cuts this one.
    void set(svgtag::attribute::clip_path, svgtag::value::inherit) { clipReference.reset(); }
    void set(svgtag::attribute::clip_rule, svgtag::value::nonzero) { clipRuleEvenOdd = false; }
    void set(svgtag::attribute::clip_rule, svgtag::value::evenodd) { clipRuleEvenOdd = true; }
    void set(svgtag::attribute::clip_rule, svgtag::value::inherit) {}
    void set(svgtag::attribute::clipPathUnits, svgtag::value::userSpaceOnUse) {}
    // The clip path's coordinates are fractions of the box of what the clipped element draws; read before its
    // transform, which applies within the box.
    void set(svgtag::attribute::clipPathUnits, svgtag::value::objectBoundingBox)
    {
        if (role != SvgRole::ClipPath || !inClip) {
            return;
        }
        // A box without width or height shows nothing through it.
        const QRectF& box = import.clipBuild->box;
        placement = QTransform(box.width(), 0.0, 0.0, box.height(), box.x(), box.y()) * placement;
        setViewportSize(1.0, 1.0);
    }
    template <class Range> void set(svgtag::attribute::mask, svgtag::iri_fragment, const Range& id)
    {
        const std::string name(boost::begin(id), boost::end(id));
        setMask(SvgReference{"#" + name, name});
    }
    template <class Range> void set(svgtag::attribute::mask, const Range& iri)
    {
        setMask(svgReferenceOf(std::string(boost::begin(iri), boost::end(iri))));
    }
    void set(svgtag::attribute::mask, svgtag::value::none) { setMask(std::nullopt); }
    void set(svgtag::attribute::mask, svgtag::value::inherit) { setMask(std::nullopt); }

    // A clip-path or mask the strict reading refused, read as CSS reads it: spaces around it and a url() of any
    // case. False when it is no reference either.
    template <class Attribute> bool setReference(Attribute, const std::string& value) const
    {
        const std::string text = svgTrimmed(value);
        std::optional<SvgReference> reference;
        if (text.size() >= 5 && boost::algorithm::istarts_with(text, "url(") && text.back() == ')') {
            reference = svgReferenceOf(text.substr(4, text.size() - 5));
        } else if (!boost::algorithm::iequals(text, "none")) {
            return false;
        }
        if (std::is_same<Attribute, svgtag::attribute::clip_path>::value) {
            clipReference = reference;
        } else {
            setMask(reference);
        }
        return true;
    }

    // --- Viewport attributes of "svg" elements, and the place and size of "use" elements ---
    void set(svgtag::attribute::x, double v) { viewportX = v; }
    void set(svgtag::attribute::y, double v) { viewportY = v; }
    void set(svgtag::attribute::width, double v) { width = v; }
    void set(svgtag::attribute::height, double v) { height = v; }
    void set(svgtag::attribute::viewBox, double x, double y, double w, double h) { viewBox = SvgViewBox{x, y, w, h}; }
    void set(svgtag::attribute::preserveAspectRatio, bool, svgtag::value::none align)
    {
        fitViewBox = svgViewBoxFit(align, svgtag::value::meet());
    }
    template <class Align, class MeetOrSlice>
    void set(svgtag::attribute::preserveAspectRatio, bool, Align align, MeetOrSlice meetOrSlice)
    {
        fitViewBox = svgViewBoxFit(align, meetOrSlice);
    }

    bool notify(SvgViewportReady)
    {
        if (outermost) {
            placePage();
            return true;
        }
        ownUserSpace = placement;
        if (role == SvgRole::Symbol) {
            placeSymbol();
        } else {
            placeNestedViewport();
        }
        return true;
    }

    // Draws the referenced element here (defined once the traversal is).
    bool notify(SvgUseReady);

    // --- Path events, absolute user units ---
    void path_move_to(double x, double y, svgtag::coordinate::absolute)
    {
        if (!ignored) {
            startSubPath(place(x, y));
        }
    }

    void path_line_to(double x, double y, svgtag::coordinate::absolute)
    {
        if (!ignored) {
            RS_Polybezier& path = continuedShape();
            path.lineTo(place(x, y));
        }
    }

    void path_cubic_bezier_to(double x1, double y1, double x2, double y2, double x, double y,
                              svgtag::coordinate::absolute)
    {
        if (!ignored) {
            RS_Polybezier& path = continuedShape();
            path.cubicTo(place(x1, y1), place(x2, y2), place(x, y));
        }
    }

    void path_quadratic_bezier_to(double x1, double y1, double x, double y, svgtag::coordinate::absolute)
    {
        if (!ignored) {
            RS_Polybezier& path = continuedShape();
            path.quadTo(place(x1, y1), place(x, y));
        }
    }

    void path_elliptical_arc_to(double rx, double ry, double xAxisRotation, bool largeArc, bool sweep, double x,
                                double y, svgtag::coordinate::absolute)
    {
        if (ignored) {
            return;
        }
        RS_Polybezier& path = continuedShape();
        const RS_Vector end = place(x, y);
        if (rx == 0.0 || ry == 0.0) {
            path.lineTo(end); // a zero radius draws a straight line
            return;
        }
        double placedRx = 0.0;
        double placedRy = 0.0;
        double placedAngle = 0.0;
        placedEllipse(std::fabs(rx), std::fabs(ry), xAxisRotation, placedRx, placedRy, placedAngle);
        checkedExtent(placedRx);
        checkedExtent(placedRy);
        // A mirroring placement (the y flip among them) turns the arc the other way round.
        const bool mirrored = placement.determinant() < 0.0;
        path.arcTo(placedRx, placedRy, placedAngle, largeArc ? 1 : 0, sweep != mirrored ? 1 : 0, end);
    }

    void path_close_subpath()
    {
        if (!ignored) {
            RS_Polybezier& path = shape();
            path.closePath();
            afterClose = true;
        }
    }

    void path_exit()
    {
        if (current && current->count() > 0) {
            finished.push_back(std::move(current));
        }
        current.reset();
        afterClose = false;
    }

private:
    double checkedExtent(double v) const
    {
        if (!(std::fabs(v) <= SvgMaxExtent)) {
            leaveOut("a coordinate or radius lies beyond 100 m or is not a number");
        }
        return v;
    }

    RS_Vector place(double x, double y) const
    {
        const QPointF p = placement.map(QPointF(x, y));
        return RS_Vector(checkedExtent(p.x()), checkedExtent(p.y()));
    }

    // The ellipse of an arc (radii and rotation in degrees) as the placement maps it: the semi-axes are the
    // square roots of the eigenvalues of B·Bᵀ, B being the placement's linear part times the ellipse's axes.
    void placedEllipse(double rx, double ry, double rotationDegrees, double& outRx, double& outRy,
                       double& outDegrees) const
    {
        const double phi = RS_Math::deg2rad(rotationDegrees);
        const double c = std::cos(phi);
        const double s = std::sin(phi);
        // Columns of the ellipse's axes: (rx·cos, rx·sin) and (−ry·sin, ry·cos), then mapped.
        const double b11 = placement.m11() * rx * c + placement.m21() * rx * s;
        const double b21 = placement.m12() * rx * c + placement.m22() * rx * s;
        const double b12 = -placement.m11() * ry * s + placement.m21() * ry * c;
        const double b22 = -placement.m12() * ry * s + placement.m22() * ry * c;
        const double p = b11 * b11 + b12 * b12;
        const double q = b11 * b21 + b12 * b22;
        const double r = b21 * b21 + b22 * b22;
        const double mean = 0.5 * (p + r);
        const double spread = std::hypot(0.5 * (p - r), q);
        outRx = std::sqrt(mean + spread);
        outRy = std::sqrt(std::max(mean - spread, 0.0));
        outDegrees = RS_Math::rad2deg(0.5 * std::atan2(2.0 * q, p - r));
    }

    RS_Polybezier& shape()
    {
        if (!current) {
            current = svgNewShape(import.target);
        }
        return *current;
    }

    // A drawing command right after a close starts a new sub-path at the closed one's start.
    RS_Polybezier& continuedShape()
    {
        if (afterClose) {
            startSubPath(shape().getCurrentPoint());
        }
        return shape();
    }

    // A move puts the finished sub-path aside and a fresh path takes the next one: the path's own move would
    // copy every piece, and those copies are most of an import.
    void startSubPath(const RS_Vector& start)
    {
        if (current && current->count() > 0) {
            finished.push_back(std::move(current));
        }
        shape().moveTo(start);
        afterClose = false;
    }

    // A clip path is read only as the clip of the element being drawn, in that element's user space; where it
    // stands in the file it draws nothing. Its children inherit from its own ancestors, not from that element.
    void startClipPath()
    {
        const SvgClipBuild* build = import.clipBuild;
        if (build == nullptr || build->clipPath != node) {
            renderingDisabled = true;
            return;
        }
        inClip = true;
        shapesAtEntry = build->parts.size();
        placement = build->userSpace;
        clipRegion.reset();
        const std::string visibility = svgValueFromAncestors(node, "visibility");
        visible = visibility != "hidden" && visibility != "collapse";
        clipRuleEvenOdd = svgValueFromAncestors(node, "clip-rule") == "evenodd";
    }

    // A clip path and its children take only outlines: a mask there changes nothing.
    void setMask(const std::optional<SvgReference>& reference) const
    {
        if (inClip) {
            return;
        }
        maskReference = reference;
        const xmlNode* target = !reference || reference->id.empty() ? nullptr : import.elementById(reference->id);
        masked = target != nullptr && svgInSvgNamespace(target) && svgNameOf(target) == "mask";
    }

    // The space the element's clip path is given in: the one its own transform sets up (a use's x and y
    // among it, as SVG appends them to its transform), before a viewport places its content.
    QTransform userSpace() const { return ownUserSpace ? *ownUserSpace : placement; }

    // The box of what the element drew (shapes in drawing millimetres), in its user space.
    QRectF boxInUserSpace(const QPainterPath& drawn) const
    {
        bool invertible = false;
        const QTransform back = userSpace().inverted(&invertible);
        return invertible ? back.map(drawn).boundingRect() : QRectF();
    }

    // Builds the clip path the element refers to (defined once the traversal is).
    SvgClipOutcome clipPathOutcome(const QRectF& box);

    void setViewportSize(double w, double h)
    {
        viewportWidth = w;
        viewportHeight = h;
        lengths.set_viewport_size(w, h);
    }

    void setFontSize(double size)
    {
        fontSize = size;
        lengths.set_em_coefficient(size);
        lengths.set_ex_coefficient(size * SvgExPerEm);
    }

    void checkSize(double value, const char* attribute) const
    {
        if (value < 0.0) {
            leaveOut(std::string("its \"") + attribute + "\" is negative");
        }
    }

    // The viewBox transform onto a viewport of the given size (identity without a viewBox).
    QTransform viewBoxTransform(double w, double h) const
    {
        if (!viewBox) {
            return QTransform();
        }
        double tx = 0.0;
        double ty = 0.0;
        double sx = 1.0;
        double sy = 1.0;
        const SvgViewBoxFit fit =
            fitViewBox ? fitViewBox : svgViewBoxFit(svgtag::value::xMidYMid(), svgtag::value::meet());
        fit(w, h, *viewBox, tx, ty, sx, sy);
        return QTransform(sx, 0.0, 0.0, sy, tx, ty);
    }

    // False (rendering off) for a viewBox without area; an error for a negative one.
    bool viewBoxUsable() const
    {
        if (!viewBox) {
            return true;
        }
        checkSize(viewBox->width, "viewBox");
        checkSize(viewBox->height, "viewBox");
        return viewBox->width > 0.0 && viewBox->height > 0.0;
    }

    // The page of the file: the root's width and height (a missing one, or a percentage, follows the
    // viewBox), its viewBox on it, y turned upwards about the page's height, and pixels made millimetres.
    void placePage()
    {
        const auto given = [](const std::optional<double>& v) {
            return v && !std::isnan(*v) ? v : std::optional<double>();
        };
        const std::optional<double> w = given(width);
        const std::optional<double> h = given(height);
        if (w) {
            checkSize(*w, "width");
        }
        if (h) {
            checkSize(*h, "height");
        }
        if (!viewBoxUsable()) {
            renderingDisabled = true;
            return;
        }
        double pageWidth = SvgFallbackViewport;
        double pageHeight = SvgFallbackViewport;
        if (viewBox) {
            pageWidth = w ? *w : (h ? viewBox->width * *h / viewBox->height : viewBox->width);
            pageHeight = h ? *h : (w ? viewBox->height * *w / viewBox->width : viewBox->height);
        } else {
            pageWidth = w ? *w : SvgFallbackViewport;
            pageHeight = h ? *h : SvgFallbackViewport;
        }
        if (pageWidth == 0.0 || pageHeight == 0.0) {
            renderingDisabled = true;
            return;
        }
        // Without a height or a viewBox the file names no page: y turns about the x axis.
        const double flipAt = (h || viewBox) ? pageHeight : 0.0;
        ownUserSpace = QTransform(1.0, 0.0, 0.0, -1.0, 0.0, flipAt) * QTransform::fromScale(SvgMmPerPx, SvgMmPerPx);
        placement = viewBoxTransform(pageWidth, pageHeight) * *ownUserSpace;
        setViewportSize(viewBox ? viewBox->width : pageWidth, viewBox ? viewBox->height : pageHeight);
    }

    // A viewport of the given size at the current origin: its viewBox fitted onto it, its percentages then
    // referring to the viewBox.
    void placeViewport(double w, double h)
    {
        checkSize(w, "width");
        checkSize(h, "height");
        if (!viewBoxUsable() || w == 0.0 || h == 0.0) {
            renderingDisabled = true;
            return;
        }
        if (overflowClips) {
            clipToViewport(w, h);
        }
        placement = viewBoxTransform(w, h) * placement;
        setViewportSize(viewBox ? viewBox->width : w, viewBox ? viewBox->height : h);
    }

    // Content shows only within the viewport of the given size at the current origin, and within the viewports
    // around it.
    void clipToViewport(double w, double h)
    {
        Clip::PathD corners;
        for (const QPointF& corner : {QPointF(0.0, 0.0), QPointF(w, 0.0), QPointF(w, h), QPointF(0.0, h)}) {
            const QPointF p = placement.map(corner);
            if (!(std::fabs(p.x()) <= SvgMaxViewportExtent && std::fabs(p.y()) <= SvgMaxViewportExtent)) {
                leaveOut("its viewport reaches beyond 1000 km, where what it shows cannot be cut to it");
            }
            corners.emplace_back(p.x(), p.y());
        }
        if (Clip::Area(corners) < 0.0) {
            std::reverse(corners.begin(), corners.end());
        }
        Clip::PathD region;
        if (!clipRegion) {
            region = corners;
        } else if (!clipRegion->empty()) {
            const Clip::PathsD both =
                Clip::Intersect({*clipRegion}, {corners}, Clip::FillRule::NonZero, SvgClipPrecision);
            if (!both.empty()) {
                region = both.front();
            }
        }
        // A viewport squeezed to a line, or outside the one around it, shows nothing.
        if (region.size() < 3 || Clip::Area(region) <= 0.0) {
            region.clear();
            renderingDisabled = true;
        }
        clipRegion = std::make_shared<const Clip::PathD>(std::move(region));
    }

    // A nested "svg": a viewport at (x, y) of its own size (100 % of the parent's by default); a "use" that
    // draws it may give it another size.
    void placeNestedViewport()
    {
        placement = QTransform::fromTranslate(viewportX, viewportY) * placement;
        placeViewport(useWidth ? *useWidth : (width ? *width : viewportWidth),
                      useHeight ? *useHeight : (height ? *height : viewportHeight));
    }

    // A "symbol" where a "use" draws it: a viewport of the use's size (100 % by default) at the use's place.
    void placeSymbol() { placeViewport(useWidth ? *useWidth : viewportWidth, useHeight ? *useHeight : viewportHeight); }

    SvgImport& import;
    xmlNode* node = nullptr;
    SvgRole role = SvgRole::Shape;
    SvgLengthFactory lengths;
    QTransform placement;
    double viewportWidth = SvgFallbackViewport;
    double viewportHeight = SvgFallbackViewport;
    double fontSize = SvgMediumFontSize;
    bool outermost = false;
    bool renderingDisabled = false;
    // display: none on the element itself: neither it nor its content is drawn.
    bool hidden = false;
    // visibility, inherited: a shape that is not visible is not drawn, though its children may be.
    bool visible = true;
    // overflow: whether this viewport cuts its content to its bounds, and whether its parent's did.
    bool overflowClips = false;
    bool parentOverflowClips = false;
    // The viewports' region around the element; none outside every nested viewport.
    SvgClipRegion clipRegion;
    // clip-rule, inherited: how a clip path's child fills its outlines.
    bool clipRuleEvenOdd = false;
    // Inside a clip path being built: shapes become the area they cover.
    bool inClip = false;
    // Where the element's shapes (or, inside a clip path, the areas) begin among what the import holds.
    std::size_t shapesAtEntry = 0;
    // clip-path and mask as read; masked while the mask refers to a mask element.
    mutable std::optional<SvgReference> clipReference;
    mutable std::optional<SvgReference> maskReference;
    mutable bool masked = false;
    // Set where a viewport or a use places its content apart from the element's own user space.
    std::optional<QTransform> ownUserSpace;
    // Past the limits of copies or depth: read, but nothing of it is kept.
    bool ignored = false;
    mutable std::optional<std::string> leftOutReason;
    mutable std::optional<std::string> cutAt;

    // Viewport attributes as read (on "svg"), or the place and size of a "use".
    double viewportX = 0.0;
    double viewportY = 0.0;
    std::optional<double> width;
    std::optional<double> height;
    std::optional<SvgViewBox> viewBox;
    SvgViewBoxFit fitViewBox;
    // The size the "use" that draws this element gives it.
    bool placedByUse = false;
    std::optional<double> useWidth;
    std::optional<double> useHeight;

    std::vector<std::unique_ptr<RS_Polybezier>> finished;
    std::unique_ptr<RS_Polybezier> current;
    bool afterClose = false;
};

// What the reader does with what does not follow the SVG rules, as SVG viewers do: an unknown attribute or
// style property is passed over; an element with a value it cannot use is left out, and told; path data and
// point lists are drawn up to their first error.
struct SvgLenientErrors {
    using context_type = SvgShapeContext;
    using intercepted_exception_type = SvgElementLeftOut;

    template <class XMLElement, class Name>
    static bool unknown_element(const SvgShapeContext& parent, const XMLElement& element, const Name&)
    {
        parent.childLeftOut(element, "not an SVG element");
        return true;
    }

    template <class XMLElement> static bool unexpected_element(const SvgShapeContext& parent, const XMLElement& element)
    {
        if (parent.elementRole() == SvgRole::Use) {
            parent.childLeftOut(parent.element(),
                                "it refers to a <" + svgNameOf(element) + "> element, which draws nothing");
        } else {
            parent.childLeftOut(element, "not allowed inside <" + svgNameOf(parent.element()) + ">");
        }
        return true;
    }

    template <class XMLAttribute, class Name, class Namespace>
    static bool unknown_attribute(const SvgShapeContext&, const XMLAttribute&, const Name&, Namespace,
                                  svgtag::source::attribute)
    {
        return true;
    }

    template <class XMLAttribute, class Name>
    static bool unknown_attribute(const SvgShapeContext&, const XMLAttribute&, const Name&, svgtag::source::css)
    {
        return true;
    }

    // Of the attributes SVG 1.1 does not allow where they stand, only a transform would move what is drawn.
    static bool unexpected_attribute(const SvgShapeContext& context, svgpp::detail::attribute_id id,
                                     svgtag::source::attribute)
    {
        if (id == svgpp::detail::attribute_id_transform) {
            context.transformIgnored();
        }
        return true;
    }

    template <class Attribute> static bool required_attribute_not_found(const SvgShapeContext& context, Attribute)
    {
        context.leaveOut(std::string("it has no \"") + svgpp::attribute_name<char>::get<Attribute>() + "\"");
        return false; // not reached
    }

    template <class Attribute, class Value>
    static bool parse_failed(const SvgShapeContext& context, Attribute, const Value& value)
    {
        if (std::is_same<Attribute, svgtag::attribute::d>::value) {
            context.cutShort("path data");
            return true;
        }
        if (std::is_same<Attribute, svgtag::attribute::points>::value) {
            context.cutShort("point list");
            return true;
        }
        if constexpr (std::is_same<Attribute, svgtag::attribute::clip_path>::value
                      || std::is_same<Attribute, svgtag::attribute::mask>::value) {
            if (context.setReference(Attribute(), std::string(boost::begin(value), boost::end(value)))) {
                return true;
            }
        }
        // A value of these that SVG does not know is passed over, as a style sheet's would be.
        if (std::is_same<Attribute, svgtag::attribute::display>::value
            || std::is_same<Attribute, svgtag::attribute::visibility>::value
            || std::is_same<Attribute, svgtag::attribute::overflow>::value
            || std::is_same<Attribute, svgtag::attribute::clip_rule>::value
            || std::is_same<Attribute, svgtag::attribute::clipPathUnits>::value) {
            return true;
        }
        context.leaveOut(std::string("its \"") + svgpp::attribute_name<char>::get<Attribute>()
                         + "\" is not valid: " + svgQuoted(std::string(boost::begin(value), boost::end(value))));
    }

    template <class Attribute> static bool negative_value(const SvgShapeContext& context, Attribute)
    {
        context.leaveOut(std::string("its \"") + svgpp::attribute_name<char>::get<Attribute>() + "\" is negative");
        return false; // not reached
    }

    // The element that raised it has said why it is left out; its siblings go on.
    template <class XMLElement> static bool add_element_info(SvgElementLeftOut&, const XMLElement&) { return true; }
};

// --- What the traversal is asked to do ---

using SvgProcessedElements =
    boost::mpl::set<svgtag::element::svg, svgtag::element::g, svgtag::element::symbol, svgtag::element::use_,
                    svgtag::element::circle, svgtag::element::ellipse, svgtag::element::line, svgtag::element::path,
                    svgtag::element::polygon, svgtag::element::polyline, svgtag::element::rect, svgtag::element::text,
                    svgtag::element::image, svgtag::element::a, svgtag::element::switch_,
                    svgtag::element::foreignObject, svgtag::element::clipPath>::type;

// What a "use" may draw, and the clip paths that elements refer to (which a "use" may not draw): one set, so
// that both load through one instance of the traversal.
using SvgReferableElements =
    boost::mpl::set<svgtag::element::svg, svgtag::element::g, svgtag::element::symbol, svgtag::element::use_,
                    svgtag::element::circle, svgtag::element::ellipse, svgtag::element::line, svgtag::element::path,
                    svgtag::element::polygon, svgtag::element::polyline, svgtag::element::rect, svgtag::element::text,
                    svgtag::element::image, svgtag::element::switch_, svgtag::element::foreignObject,
                    svgtag::element::clipPath>::type;

using SvgClipAttributes =
    boost::mpl::vector4<svgtag::attribute::clip_path, svgtag::attribute::clip_rule, svgtag::attribute::mask,
                        boost::mpl::pair<svgtag::element::clipPath, svgtag::attribute::clipPathUnits>>;

using SvgProcessedAttributes = boost::mpl::fold<
    SvgClipAttributes,
    boost::mpl::fold<
        boost::mpl::vector<svgtag::attribute::transform, svgtag::attribute::font_size, svgtag::attribute::display,
                           svgtag::attribute::visibility,
                           boost::mpl::pair<svgtag::element::svg, svgtag::attribute::overflow>,
                           boost::mpl::pair<svgtag::element::symbol, svgtag::attribute::overflow>,
                           boost::mpl::pair<svgtag::element::svg, svgtag::attribute::x>,
                           boost::mpl::pair<svgtag::element::svg, svgtag::attribute::y>,
                           boost::mpl::pair<svgtag::element::svg, svgtag::attribute::width>,
                           boost::mpl::pair<svgtag::element::svg, svgtag::attribute::height>,
                           boost::mpl::pair<svgtag::element::svg, svgtag::attribute::viewBox>,
                           boost::mpl::pair<svgtag::element::svg, svgtag::attribute::preserveAspectRatio>,
                           boost::mpl::pair<svgtag::element::symbol, svgtag::attribute::viewBox>,
                           boost::mpl::pair<svgtag::element::symbol, svgtag::attribute::preserveAspectRatio>,
                           boost::mpl::pair<svgtag::element::use_, svgtag::attribute::x>,
                           boost::mpl::pair<svgtag::element::use_, svgtag::attribute::y>,
                           boost::mpl::pair<svgtag::element::use_, svgtag::attribute::width>,
                           boost::mpl::pair<svgtag::element::use_, svgtag::attribute::height>>,
        svgpp::traits::shapes_attributes_by_element, boost::mpl::insert<boost::mpl::_1, boost::mpl::_2>>::type,
    boost::mpl::insert<boost::mpl::_1, boost::mpl::_2>>::type;

// The font size comes first, so that em and ex in the other lengths follow it; a clip path's units come before
// its transform, which applies within them.
template <class Element> struct SvgPriorityAttributes {
    using type = boost::mpl::vector3<svgpp::notify_context<SvgFontSizeStart>, svgtag::attribute::font_size,
                                     svgpp::notify_context<SvgFontSizeEnd>>;
};
template <> struct SvgPriorityAttributes<svgtag::element::clipPath> {
    using type = boost::mpl::vector4<svgpp::notify_context<SvgFontSizeStart>, svgtag::attribute::font_size,
                                     svgpp::notify_context<SvgFontSizeEnd>, svgtag::attribute::clipPathUnits>;
};

// Path data and point lists come after the element's transform; an "svg" or "symbol" element is placed, and a
// "use" draws, once all its attributes are read.
template <class Element> struct SvgDeferredAttributes {
    using type = boost::mpl::empty_sequence;
};
template <> struct SvgDeferredAttributes<svgtag::element::path> {
    using type = boost::mpl::vector1<svgtag::attribute::d>;
};
template <> struct SvgDeferredAttributes<svgtag::element::polyline> {
    using type = boost::mpl::vector1<svgtag::attribute::points>;
};
template <> struct SvgDeferredAttributes<svgtag::element::polygon> {
    using type = boost::mpl::vector1<svgtag::attribute::points>;
};
template <> struct SvgDeferredAttributes<svgtag::element::svg> {
    using type = boost::mpl::vector1<svgpp::notify_context<SvgViewportReady>>;
};
template <> struct SvgDeferredAttributes<svgtag::element::symbol> {
    using type = boost::mpl::vector1<svgpp::notify_context<SvgViewportReady>>;
};
template <> struct SvgDeferredAttributes<svgtag::element::use_> {
    using type = boost::mpl::vector1<svgpp::notify_context<SvgUseReady>>;
};

// A shape without its defining attributes draws nothing; only a rect cannot be built without its size.
template <class Element> struct SvgRequiredAttributes {
    using type = boost::mpl::empty_sequence;
};
template <> struct SvgRequiredAttributes<svgtag::element::rect> {
    using type = boost::mpl::vector2<svgtag::attribute::width, svgtag::attribute::height>;
};

struct SvgAttributeTraversal {
    // The style attribute is read for the font size.
    static const bool parse_style = true;
    static const bool css_hides_presentation_attribute = true;
    using get_priority_attributes_by_element = boost::mpl::quote1<SvgPriorityAttributes>;
    using get_deferred_attributes_by_element = boost::mpl::quote1<SvgDeferredAttributes>;
    using get_required_attributes_by_element = boost::mpl::quote1<SvgRequiredAttributes>;
};

// The content of an element left out, of an "svg" without area, of a symbol outside a "use" and of what is
// not read is not drawn.
struct SvgTraversalControl {
    static bool proceed_to_element_content(const SvgShapeContext& context) { return context.rendersContent(); }
    static bool proceed_to_next_child(const SvgShapeContext&) { return true; }
    template <class XmlElement> static bool process_child(const SvgShapeContext&, const XmlElement&) { return true; }
};

// Each element's context, made on the stack from its parent's and told what the element is.
template <class Element> class SvgChildContext {
public:
    using type = SvgShapeContext;

    SvgChildContext(SvgShapeContext& parent, xmlNode* const& element)
        : context(parent, element, SvgRoleOf<Element>::value)
    {}
    SvgChildContext(const SvgChildContext&) = delete;
    SvgChildContext& operator=(const SvgChildContext&) = delete;

    type& get() { return context; }
    void on_exit_element() { context.on_exit_element(); }

private:
    SvgShapeContext context;
};

struct SvgChildContexts {
    template <class ParentContext, class Element> struct apply {
        using type = SvgChildContext<Element>;
    };
};

using SvgTraversal = svgpp::document_traversal<
    svgpp::processed_elements<SvgProcessedElements>, svgpp::processed_attributes<SvgProcessedAttributes>,
    svgpp::context_factories<SvgChildContexts>,
    svgpp::length_policy<svgpp::policy::length::forward_to_method<SvgShapeContext>>,
    svgpp::attribute_traversal_policy<SvgAttributeTraversal>,
    svgpp::document_traversal_control_policy<SvgTraversalControl>, svgpp::error_policy<SvgLenientErrors>>;

// The reference of a "use": xlink:href, or SVG 2's plain href.
std::string svgUseReference(xmlNode* use)
{
    for (const auto& [name, ns] : {std::pair<const char*, const char*>{"href", XlinkNamespaceUri},
                                   std::pair<const char*, const char*>{"href", nullptr}}) {
        xmlChar* value =
            xmlGetNsProp(use, reinterpret_cast<const xmlChar*>(name), reinterpret_cast<const xmlChar*>(ns));
        if (value != nullptr) {
            const std::string reference(reinterpret_cast<const char*>(value));
            xmlFree(value);
            return svgTrimmed(reference);
        }
    }
    return {};
}

// While a "use" draws its element, that element is on the chain of references being followed.
class SvgFollowedReference {
public:
    SvgFollowedReference(SvgImport& state, const xmlNode* element) : import(state)
    {
        import.referenceChain.push_back(element);
    }
    SvgFollowedReference(const SvgFollowedReference&) = delete;
    SvgFollowedReference& operator=(const SvgFollowedReference&) = delete;
    ~SvgFollowedReference() { import.referenceChain.pop_back(); }

private:
    SvgImport& import;
};

bool SvgShapeContext::notify(SvgUseReady)
{
    if (ignored || hidden || masked) {
        return true;
    }
    const std::string reference = svgUseReference(node);
    if (reference.empty()) {
        leaveOut("it refers to nothing");
    }
    if (reference.front() != '#') {
        leaveOut(svgQuoted(reference) + " refers to another file, which is not read");
    }
    xmlNode* target = import.elementById(reference.substr(1));
    if (target == nullptr) {
        leaveOut(svgQuoted(reference) + " refers to no element of the file");
    }
    const std::string targetName = svgNameOf(target);
    if (svgInSvgNamespace(target) && targetName == "clipPath") {
        leaveOut("it refers to a <clipPath> element, which draws nothing");
    }
    // In a clip path a use stands for one outline: SVG allows it to refer only to a shape or a text.
    static const std::set<std::string> outlines{"circle",  "ellipse",  "line", "path",
                                                "polygon", "polyline", "rect", "text"};
    if (inClip && (!svgInSvgNamespace(target) || outlines.count(targetName) == 0)) {
        leaveOut("it refers to a <" + targetName + "> element inside a <clipPath>, where only shapes and texts count");
    }
    // Drawing an element that holds this use, or one being drawn already, would never end.
    for (const xmlNode* up = node; up != nullptr; up = up->parent) {
        if (up == target) {
            leaveOut(svgQuoted(reference) + " refers to an element that holds it");
        }
    }
    if (std::find(import.referenceChain.begin(), import.referenceChain.end(), target) != import.referenceChain.end()) {
        leaveOut(svgQuoted(reference) + " leads back to itself through other references");
    }
    if (import.referenceChain.size() >= SvgMaxReferenceDepth) {
        leaveOut("references lead more than " + std::to_string(SvgMaxReferenceDepth) + " deep");
    }
    if (import.copies >= SvgMaxCopies) {
        import.copiesRanOut = true;
        return true;
    }
    if (width) {
        checkSize(*width, "width");
    }
    if (height) {
        checkSize(*height, "height");
    }
    placement = QTransform::fromTranslate(viewportX, viewportY) * placement;
    const SvgFollowedReference followed(import, target);
    SvgTraversal::load_referenced_element<svgpp::expected_elements<SvgReferableElements>,
                                          svgpp::processed_elements<SvgProcessedElements>>::load(target, *this);
    return true;
}

SvgClipOutcome SvgShapeContext::clipPathOutcome(const QRectF& box)
{
    const SvgReference& reference = *clipReference;
    xmlNode* target = reference.id.empty() ? nullptr : import.elementById(reference.id);
    if (target == nullptr || !svgInSvgNamespace(target) || svgNameOf(target) != "clipPath") {
        // SVG draws the element as if it named no clip path.
        import.notes.add(node,
                         "drawn whole: its \"clip-path\" " + svgQuoted(reference.written)
                             + " refers to no <clipPath> element of the file");
        return {};
    }
    SvgClipOutcome outcome;
    outcome.kind = SvgClipOutcome::Kind::LeftOut;
    if (std::find(import.referenceChain.begin(), import.referenceChain.end(), target) != import.referenceChain.end()) {
        outcome.reason = "leads back to itself through other references";
        return outcome;
    }
    if (import.referenceChain.size() >= SvgMaxReferenceDepth) {
        outcome.reason = "leads through references more than " + std::to_string(SvgMaxReferenceDepth) + " deep";
        return outcome;
    }
    SvgClipBuild build;
    build.clipPath = target;
    build.userSpace = userSpace();
    build.box = box;
    SvgClipBuild* const around = import.clipBuild;
    import.clipBuild = &build;
    {
        const SvgFollowedReference followed(import, target);
        SvgTraversal::load_referenced_element<svgpp::expected_elements<SvgReferableElements>,
                                              svgpp::processed_elements<SvgProcessedElements>>::load(target, *this);
    }
    import.clipBuild = around;
    if (import.copiesRanOut) {
        return outcome; // told once by the import
    }
    if (build.cannotBuild) {
        outcome.reason = *build.cannotBuild;
        return outcome;
    }
    if (!build.region) {
        outcome.reason = "cannot be read"; // the clip path says why
        return outcome;
    }
    outcome.kind = SvgClipOutcome::Kind::Region;
    outcome.region = std::move(*build.region);
    return outcome;
}

// --- Reading ---

struct SvgXmlDocFree {
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
struct SvgXmlParserFree {
    void operator()(xmlParserCtxt* parser) const { xmlFreeParserCtxt(parser); }
};

// The parser pulls the file in pieces, so that it never holds a copy of the whole text: a memory buffer of
// more than 10 MB would also stop it with "Huge input lookup".
struct SvgFileSource {
    std::ifstream in;
    bool failed = false;
};

int svgReadChunk(void* context, char* buffer, int length)
{
    auto* source = static_cast<SvgFileSource*>(context);
    source->in.read(buffer, length);
    if (source->in.bad()) {
        source->failed = true;
        return -1;
    }
    return static_cast<int>(source->in.gcount());
}

int svgCloseSource(void*) { return 0; }

// Entities a file declares in its DTD are expanded where it uses them, as viewers do, but only those whose text
// the file holds: one that names a file or an address would make the reader open another file, and parameter
// entities build declarations out of such. Those are declared empty instead, and told.
struct SvgEntityDeclarations {
    std::vector<std::string> refused;
};

void svgEntityDecl(void* context, const xmlChar* name, int type, const xmlChar* publicId, const xmlChar* systemId,
                   xmlChar* content)
{
    auto* parser = static_cast<xmlParserCtxtPtr>(context);
    if (type == XML_INTERNAL_GENERAL_ENTITY) {
        xmlSAX2EntityDecl(context, name, type, publicId, systemId, content);
        return;
    }
    const bool parameter = type == XML_INTERNAL_PARAMETER_ENTITY || type == XML_EXTERNAL_PARAMETER_ENTITY;
    auto* declarations = static_cast<SvgEntityDeclarations*>(parser->_private);
    if (declarations != nullptr) {
        const std::string entity = (parameter ? "% " : "") + std::string(reinterpret_cast<const char*>(name));
        declarations->refused.push_back(
            svgLinePrefix(xmlSAX2GetLineNumber(context)) + "<!ENTITY " + entity + "> left out: "
            + (parameter ? "parameter entities are not read" : "it names another file, which is not read"));
    }
    xmlChar nothing[] = "";
    xmlSAX2EntityDecl(context, name, parameter ? XML_INTERNAL_PARAMETER_ENTITY : XML_INTERNAL_GENERAL_ENTITY, nullptr,
                      nullptr, nothing);
}

// The namespace of an element or attribute named with prefix (none for the default), as declared around node.
xmlNs* svgNamespaceInScope(xmlDoc* doc, xmlNode* node, const std::string& prefix)
{
    xmlNs* ns = xmlSearchNs(doc, node, prefix.empty() ? nullptr : reinterpret_cast<const xmlChar*>(prefix.c_str()));
    return ns != nullptr && ns->href != nullptr && ns->href[0] != '\0' ? ns : nullptr;
}

// libxml2 reads the text of an entity away from where the file uses it, so the elements an entity brings have
// no namespace (and prefixed names keep their prefix). They take the namespaces declared where they stand, as
// elements written there would.
void svgResolveEntityNamespaces(xmlDoc* doc, xmlNode* root)
{
    const auto split = [](const xmlChar* name, std::string& prefix, std::string& local) {
        const std::string whole(reinterpret_cast<const char*>(name));
        const auto colon = whole.find(':');
        prefix = colon == std::string::npos ? std::string() : whole.substr(0, colon);
        local = colon == std::string::npos ? whole : whole.substr(colon + 1);
    };
    std::vector<xmlNode*> pending{root};
    while (!pending.empty()) {
        xmlNode* node = pending.back();
        pending.pop_back();
        std::string prefix;
        std::string local;
        if (node->ns == nullptr && node->name != nullptr) {
            split(node->name, prefix, local);
            if (xmlNs* ns = svgNamespaceInScope(doc, node, prefix)) {
                xmlNodeSetName(node, reinterpret_cast<const xmlChar*>(local.c_str()));
                xmlSetNs(node, ns);
            }
        }
        for (xmlAttr* attribute = node->properties; attribute != nullptr; attribute = attribute->next) {
            if (attribute->ns != nullptr || attribute->name == nullptr) {
                continue;
            }
            split(attribute->name, prefix, local);
            // An attribute without a prefix has no namespace, wherever it stands.
            if (xmlNs* ns = prefix.empty() ? nullptr : svgNamespaceInScope(doc, node, prefix)) {
                xmlNodeSetName(reinterpret_cast<xmlNode*>(attribute), reinterpret_cast<const xmlChar*>(local.c_str()));
                attribute->ns = ns;
            }
        }
        for (xmlNode* child = node->children; child != nullptr; child = child->next) {
            if (child->type == XML_ELEMENT_NODE) {
                pending.push_back(child);
            }
        }
    }
}

// Neither an outside DTD nor an outside entity is ever read.
xmlParserInputPtr svgResolveNothing(void*, const xmlChar*, const xmlChar*) { return nullptr; }
void svgNoExternalSubset(void*, const xmlChar*, const xmlChar*, const xmlChar*) {}

// The shapes go to the target only when the whole file was read: a failure adds nothing.
bool importSvg(RS_EntityContainer& target, const std::string& path, std::string& error, std::string& notes)
{
    SvgFileSource source;
    source.in.open(path, std::ios::binary);
    if (!source.in) {
        error = "Cannot open " + path + ": " + std::error_code(errno, std::generic_category()).message();
        return false;
    }
    static std::once_flag xmlReady;
    std::call_once(xmlReady, xmlInitParser);
    std::unique_ptr<xmlParserCtxt, SvgXmlParserFree> parser(xmlNewParserCtxt());
    if (!parser) {
        error = "Out of memory reading " + path;
        return false;
    }
    // The file's own entities are substituted; nothing outside it is fetched or read, and libxml2's bounds on
    // what entities may expand to stay in force.
    SvgEntityDeclarations declarations;
    parser->_private = &declarations;
    parser->sax->entityDecl = svgEntityDecl;
    parser->sax->resolveEntity = svgResolveNothing;
    parser->sax->externalSubset = svgNoExternalSubset;
    std::unique_ptr<xmlDoc, SvgXmlDocFree> doc(xmlCtxtReadIO(
        parser.get(), svgReadChunk, svgCloseSource, &source, nullptr, nullptr,
        XML_PARSE_NOENT | XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_BIG_LINES));
    if (source.failed) {
        error = "Cannot read " + path;
        return false;
    }
    if (!doc) {
        const xmlError* e = xmlCtxtGetLastError(parser.get());
        std::string reason = e != nullptr && e->message != nullptr ? e->message : "not well-formed";
        while (!reason.empty() && (reason.back() == '\n' || reason.back() == ' ')) {
            reason.pop_back();
        }
        error = path + " is not well-formed XML: " + svgLinePrefix(e != nullptr ? e->line : 0) + reason;
        return false;
    }
    xmlNode* root = nullptr;
    for (xmlNode* node = doc->children; node != nullptr; node = node->next) {
        if (node->type == XML_ELEMENT_NODE && svgNameOf(node) == "svg") {
            root = node;
            break;
        }
    }
    if (root == nullptr) {
        error = path + " holds no svg element";
        return false;
    }
    svgResolveEntityNamespaces(doc.get(), root);
    SvgImport import(target, doc.get());
    for (const std::string& refused : declarations.refused) {
        import.notes.add(refused);
    }
    try {
        SvgShapeContext context(import, root);
        if (!SvgTraversal::load_document(root, context)) {
            error = path + " could not be read as SVG";
            return false;
        }
        if (context.leftOut()) {
            error = path + ": " + svgLinePrefix(svgLineOf(root)) + "<svg>: " + *context.leftOut();
            return false;
        }
        context.on_exit_element();
    } catch (const std::exception& e) {
        error = path + " could not be read as SVG: " + e.what();
        return false;
    }
    if (import.copiesRanOut) {
        import.notes.add(root,
                         "drawn in part: its <use> elements and clip paths repeat more than "
                             + std::to_string(SvgMaxCopies) + " elements, and the rest were left out");
    }
    import.handOver();
    notes = import.notes.text();
    return true;
}

} // namespace

bool RS_FilterSVG::canImport(const std::string&, RS2::FormatType type) const { return type == RS2::FormatSVG; }

bool RS_FilterSVG::canExport(const std::string&, RS2::FormatType type) const { return type == RS2::FormatSVG; }

bool RS_FilterSVG::fileImport(RS_Graphic& graphic, const std::string& path, RS2::FormatType)
{
    errorText.clear();
    notesText.clear();
    return importSvg(graphic, path, errorText, notesText);
}

bool RS_FilterSVG::fileExport(RS_Graphic&, const std::string&, RS2::FormatType)
{
    errorText = "SVG files are written by the SVG export, not by the file filters";
    return false;
}

RS_FilterInterface* RS_FilterSVG::createFilter() { return new RS_FilterSVG(); }

bool RS_FilterSVG::insertToContainer(RS_EntityContainer* container, const std::string& path, std::string* error,
                                     std::string* notes)
{
    if (notes != nullptr) {
        notes->clear();
    }
    if (container == nullptr) {
        if (error != nullptr) {
            *error = "no container to load " + path + " into";
        }
        return false;
    }
    std::string reason;
    std::string leftOut;
    const bool ok = importSvg(*container, path, reason, leftOut);
    if (!ok && error != nullptr) {
        *error = reason;
    }
    if (ok && notes != nullptr) {
        *notes = leftOut;
    }
    return ok;
}
