// SVG import: libxml2 parses the file, svgpp walks it and feeds our path entities through one callback object.
#include "rs_filtersvg.h"

#include <cmath>
#include <exception>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>

#include <QTransform>

#include <libxml/parser.h>
#include <libxml/tree.h>

// The traversal adds the offending element to every error it raises, so a message can name its line.
#define SVGPP_INTERCEPT_EXCEPTIONS
#include <svgpp/policy/xml/libxml2.hpp>
#include <svgpp/svgpp.hpp>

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
using SvgLengthFactory = svgpp::factory::length::unitless<double, double, svgtag::length_units::mm>;
constexpr double SvgPxPerInch = 96.0;
constexpr double SvgMmPerPx = RS_Units::MillimetresPerInch / SvgPxPerInch;

// Percentages of a file that gives no viewport at all refer to this square (user units).
constexpr double SvgFallbackViewport = 500.0;
constexpr const char* SvgShapeLayer = "0";
// No drawing point or radius lies further out (millimetres, a hundred metres): a curve is flattened into
// pieces of a fixed size, so one curve a billion millimetres long would take gigabytes.
constexpr double SvgMaxExtent = 1e5;

// A coordinate or radius beyond SvgMaxExtent, or not a number; carries the element's line like the reader's own.
class SvgExtentError : public svgpp::exception_base {
public:
    const char* what() const noexcept override { return "a coordinate or radius lies beyond 100 m or is not a number"; }
};

double svgCheckedExtent(double v)
{
    if (!(std::fabs(v) <= SvgMaxExtent)) {
        throw SvgExtentError();
    }
    return v;
}

// Sent once an "svg" element's own attributes are read, before its children are.
struct SvgViewportReady {};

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

RS_Pen svgShapePen()
{
    RS_Pen pen;
    pen.setColor(RS_Color(0, 0, 0, 255));
    pen.setLineType(RS2::SolidLine);
    return pen;
}

// The callback object of one traversal: one per element, created on the stack as the walk descends. It
// keeps the element's placement (user units to drawing millimetres, y upwards), its percentage base and,
// for a shape element, the path entity being built.
class SvgShapeContext {
public:
    using length_factory_type = SvgLengthFactory;

    // The outermost "svg" element: its page comes from its own attributes.
    explicit SvgShapeContext(RS_EntityContainer& container) : target(container), outermost(true)
    {
        // The outermost element's percentages would refer to a window we do not have; NaN marks them.
        lengths.set_absolute_units_coefficient(1.0 / SvgMmPerPx, svgtag::length_units::mm());
        setViewportSize(std::nan(""), std::nan(""));
    }

    // A child element starts where its parent stands.
    SvgShapeContext(SvgShapeContext& parent, xmlNode* const&)
        : target(parent.target),
          lengths(parent.lengths),
          placement(parent.placement),
          viewportWidth(parent.viewportWidth),
          viewportHeight(parent.viewportHeight)
    {}

    SvgShapeContext(const SvgShapeContext&) = delete;
    SvgShapeContext& operator=(const SvgShapeContext&) = delete;
    ~SvgShapeContext() = default;

    const SvgLengthFactory& length_factory() const { return lengths; }
    bool rendersContent() const { return !renderingDisabled; }
    void on_exit_element() {}

    void transform_matrix(const boost::array<double, 6>& m)
    {
        placement = QTransform(m[0], m[1], m[2], m[3], m[4], m[5]) * placement;
    }

    // --- Viewport attributes of "svg" elements ---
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
        } else {
            placeNestedViewport();
        }
        return true;
    }

    // --- Path events, absolute user units ---
    void path_move_to(double x, double y, svgtag::coordinate::absolute) { startSubPath(place(x, y)); }

    void path_line_to(double x, double y, svgtag::coordinate::absolute)
    {
        RS_Polybezier& path = continuedShape();
        path.lineTo(place(x, y));
    }

    void path_cubic_bezier_to(double x1, double y1, double x2, double y2, double x, double y,
                              svgtag::coordinate::absolute)
    {
        RS_Polybezier& path = continuedShape();
        path.cubicTo(place(x1, y1), place(x2, y2), place(x, y));
    }

    void path_quadratic_bezier_to(double x1, double y1, double x, double y, svgtag::coordinate::absolute)
    {
        RS_Polybezier& path = continuedShape();
        path.quadTo(place(x1, y1), place(x, y));
    }

    void path_elliptical_arc_to(double rx, double ry, double xAxisRotation, bool largeArc, bool sweep, double x,
                                double y, svgtag::coordinate::absolute)
    {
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
        svgCheckedExtent(placedRx);
        svgCheckedExtent(placedRy);
        // A mirroring placement (the y flip among them) turns the arc the other way round.
        const bool mirrored = placement.determinant() < 0.0;
        path.arcTo(placedRx, placedRy, placedAngle, largeArc ? 1 : 0, sweep != mirrored ? 1 : 0, end);
    }

    void path_close_subpath()
    {
        RS_Polybezier& path = shape();
        path.closePath();
        afterClose = true;
    }

    void path_exit()
    {
        if (current && current->count() > 0) {
            current->update();
            target.addEntity(current.release());
        }
        current.reset();
        afterClose = false;
    }

private:
    RS_Vector place(double x, double y) const
    {
        const QPointF p = placement.map(QPointF(x, y));
        return RS_Vector(svgCheckedExtent(p.x()), svgCheckedExtent(p.y()));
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
            current = std::make_unique<RS_Polybezier>(&target);
            // Every earlier sub-path is handed over as a copy of this entity, so all of them carry these.
            current->setLayer(SvgShapeLayer);
            current->setPen(svgShapePen());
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

    // A move hands the finished sub-path over to the container, where it is flattened once, and a fresh path
    // takes the next one: the path's own move would copy every piece, and those copies are most of an import.
    void startSubPath(const RS_Vector& start)
    {
        if (current && current->count() > 0) {
            RS_Polybezier* done = current.get();
            target.addEntity(done);
            if (target.last() == done) {
                current.release();
                done->update();
                target.adjustBorders(done);
            }
        }
        // A container that took nothing leaves the contour in the path, whose move keeps it.
        shape().moveTo(start);
        afterClose = false;
    }

    void setViewportSize(double w, double h)
    {
        viewportWidth = w;
        viewportHeight = h;
        lengths.set_viewport_size(w, h);
    }

    static void checkSize(double value, const char* attribute)
    {
        if (value < 0.0) {
            throw svgpp::negative_value_error(attribute);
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
    bool viewBoxUsable()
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
        placement = viewBoxTransform(pageWidth, pageHeight) * QTransform(1.0, 0.0, 0.0, -1.0, 0.0, flipAt)
            * QTransform::fromScale(SvgMmPerPx, SvgMmPerPx);
        setViewportSize(viewBox ? viewBox->width : pageWidth, viewBox ? viewBox->height : pageHeight);
    }

    // A nested "svg": a viewport at (x, y) of its own size (100 % of the parent's by default).
    void placeNestedViewport()
    {
        const double w = width ? *width : viewportWidth;
        const double h = height ? *height : viewportHeight;
        checkSize(w, "width");
        checkSize(h, "height");
        if (!viewBoxUsable() || w == 0.0 || h == 0.0) {
            renderingDisabled = true;
            return;
        }
        placement = viewBoxTransform(w, h) * QTransform::fromTranslate(viewportX, viewportY) * placement;
        setViewportSize(viewBox ? viewBox->width : w, viewBox ? viewBox->height : h);
    }

    RS_EntityContainer& target;
    SvgLengthFactory lengths;
    QTransform placement;
    double viewportWidth = SvgFallbackViewport;
    double viewportHeight = SvgFallbackViewport;
    bool outermost = false;
    bool renderingDisabled = false;

    // Viewport attributes as read.
    double viewportX = 0.0;
    double viewportY = 0.0;
    std::optional<double> width;
    std::optional<double> height;
    std::optional<SvgViewBox> viewBox;
    SvgViewBoxFit fitViewBox;

    std::unique_ptr<RS_Polybezier> current;
    bool afterClose = false;
};

// --- What the traversal is asked to do ---

using SvgProcessedElements =
    boost::mpl::set<svgtag::element::svg, svgtag::element::g, svgtag::element::circle, svgtag::element::ellipse,
                    svgtag::element::line, svgtag::element::path, svgtag::element::polygon, svgtag::element::polyline,
                    svgtag::element::rect>::type;

using SvgProcessedAttributes = boost::mpl::fold<
    boost::mpl::vector<svgtag::attribute::transform, boost::mpl::pair<svgtag::element::svg, svgtag::attribute::x>,
                       boost::mpl::pair<svgtag::element::svg, svgtag::attribute::y>,
                       boost::mpl::pair<svgtag::element::svg, svgtag::attribute::width>,
                       boost::mpl::pair<svgtag::element::svg, svgtag::attribute::height>,
                       boost::mpl::pair<svgtag::element::svg, svgtag::attribute::viewBox>,
                       boost::mpl::pair<svgtag::element::svg, svgtag::attribute::preserveAspectRatio>>,
    svgpp::traits::shapes_attributes_by_element, boost::mpl::insert<boost::mpl::_1, boost::mpl::_2>>::type;

// Path data and point lists come after the element's transform; an "svg" element is placed once all its
// attributes are read.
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

// A shape without its defining attributes draws nothing; only a rect cannot be built without its size.
template <class Element> struct SvgRequiredAttributes {
    using type = boost::mpl::empty_sequence;
};
template <> struct SvgRequiredAttributes<svgtag::element::rect> {
    using type = boost::mpl::vector2<svgtag::attribute::width, svgtag::attribute::height>;
};

struct SvgAttributeTraversal {
    // The style attribute is read so that an unknown property fails the import.
    static const bool parse_style = true;
    static const bool css_hides_presentation_attribute = true;
    using get_priority_attributes_by_element = boost::mpl::always<boost::mpl::empty_sequence>;
    using get_deferred_attributes_by_element = boost::mpl::quote1<SvgDeferredAttributes>;
    using get_required_attributes_by_element = boost::mpl::quote1<SvgRequiredAttributes>;
};

// The content of an "svg" element without area is not drawn.
struct SvgTraversalControl {
    static bool proceed_to_element_content(const SvgShapeContext& context) { return context.rendersContent(); }
    static bool proceed_to_next_child(const SvgShapeContext&) { return true; }
    template <class XmlElement> static bool process_child(const SvgShapeContext&, const XmlElement&) { return true; }
};

struct SvgChildContexts {
    template <class ParentContext, class Element> struct apply {
        using type = svgpp::factory::context::on_stack_with_xml_element<SvgShapeContext>;
    };
};

using SvgTraversal =
    svgpp::document_traversal<svgpp::processed_elements<SvgProcessedElements>,
                              svgpp::processed_attributes<SvgProcessedAttributes>,
                              svgpp::context_factories<SvgChildContexts>,
                              svgpp::length_policy<svgpp::policy::length::forward_to_method<SvgShapeContext>>,
                              svgpp::attribute_traversal_policy<SvgAttributeTraversal>,
                              svgpp::document_traversal_control_policy<SvgTraversalControl>>;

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

std::string svgLinePrefix(long line) { return line > 0 ? "line " + std::to_string(line) + ": " : std::string(); }

std::string svgTraversalError(const std::exception& e)
{
    long line = 0;
    if (const auto* be = dynamic_cast<const boost::exception*>(&e)) {
        using ElementInfo = boost::error_info<svgtag::error_info::xml_element, xmlNode*>;
        using AttributeInfo = boost::error_info<svgtag::error_info::xml_attribute, xmlAttr*>;
        if (xmlNode* const* element = boost::get_error_info<ElementInfo>(*be)) {
            line = xmlGetLineNo(*element);
        } else if (xmlAttr* const* attribute = boost::get_error_info<AttributeInfo>(*be)) {
            line = (*attribute)->parent != nullptr ? xmlGetLineNo((*attribute)->parent) : 0;
        }
    }
    return svgLinePrefix(line) + e.what();
}

bool importSvg(RS_EntityContainer& target, const std::string& path, std::string& error)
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
    // No network, no DTD and no entity substitution: a file cannot make the reader fetch or read another.
    std::unique_ptr<xmlDoc, SvgXmlDocFree> doc(
        xmlCtxtReadIO(parser.get(), svgReadChunk, svgCloseSource, &source, nullptr, nullptr,
                      XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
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
        if (node->type == XML_ELEMENT_NODE && node->name != nullptr
            && std::string(reinterpret_cast<const char*>(node->name)) == "svg") {
            root = node;
            break;
        }
    }
    if (root == nullptr) {
        error = path + " holds no svg element";
        return false;
    }
    try {
        SvgShapeContext context(target);
        if (!SvgTraversal::load_document(root, context)) {
            error = path + " could not be read as SVG";
            return false;
        }
    } catch (const std::exception& e) {
        error = path + " is not valid SVG 1.1: " + svgTraversalError(e);
        return false;
    }
    return true;
}

} // namespace

bool RS_FilterSVG::canImport(const std::string&, RS2::FormatType type) const { return type == RS2::FormatSVG; }

bool RS_FilterSVG::canExport(const std::string&, RS2::FormatType type) const { return type == RS2::FormatSVG; }

bool RS_FilterSVG::fileImport(RS_Graphic& graphic, const std::string& path, RS2::FormatType)
{
    errorText.clear();
    return importSvg(graphic, path, errorText);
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
    std::string reason;
    const bool ok = container != nullptr ? importSvg(*container, path, reason) : false;
    if (!ok && error != nullptr) {
        *error = container != nullptr ? reason : "no container to load " + path + " into";
    }
    return ok;
}
