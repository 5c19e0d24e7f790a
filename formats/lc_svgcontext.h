// The callback object of one SVG element as the traversal reads it.
#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <optional>
#include <string>
#include <type_traits>

#include <QPainterPath>
#include <QRectF>
#include <QTransform>

#include <boost/array.hpp>
#include <boost/range.hpp>
#include <libxml/tree.h>
#include <svgpp/definitions.hpp>
#include <svgpp/factory/unitless_length.hpp>

#include "lc_svgclippath.h"
#include "lc_svgimportstate.h"
#include "lc_svgpathbuilder.h"
#include "lc_svgregioncut.h"
#include "lc_svgviewport.h"
#include "lc_svgxml.h"

namespace svgtag = svgpp::tag;

// Raised by an element that is left out, after it has told why; its own traversal step catches it.
struct LC_SvgElementLeftOut {};

// The properties that place markers: at the start, the middle vertices, the end, or all three.
template <class Attribute> struct LC_SvgMarkerProperty : std::false_type {};
template <> struct LC_SvgMarkerProperty<svgtag::attribute::marker_start> : std::true_type {};
template <> struct LC_SvgMarkerProperty<svgtag::attribute::marker_mid> : std::true_type {};
template <> struct LC_SvgMarkerProperty<svgtag::attribute::marker_end> : std::true_type {};
template <> struct LC_SvgMarkerProperty<svgtag::attribute::marker> : std::true_type {};

// Sent around an element's font size, which is read before its other lengths.
struct LC_SvgFontSizeStart {};
struct LC_SvgFontSizeEnd {};
// Sent once an "svg" or "symbol" element's own attributes are read, before its children are.
struct LC_SvgViewportReady {};
// Sent once a "use" element's own attributes are read: the referenced element is drawn then.
struct LC_SvgUseReady {};
// Sent once an "ellipse" element's own attributes are read: it is drawn with the radii it gives.
struct LC_SvgEllipseReady {};
// Sent once a "clipPath" element's own attributes are read: its children are read in its units from then on.
struct LC_SvgClipPathReady {};

// What an element is to the import.
enum class LC_SvgRole {
    Viewport, // "svg": places its content
    Group,    // "g"
    Symbol,   // drawn only where a "use" places it
    Use,      // draws the element it refers to
    Shape,    // a path or basic shape
    ClipPath, // read only while a clip path is built for an element that refers to it
    NotRead,  // content the import does not read (text, pictures, links, switches), told as a kind
};

// Lengths as svgpp's unit table has them, except that a percentage in a font size is one of the font size in
// force, not of the viewport.
class LC_SvgLengthFactory : public svgpp::factory::length::unitless<double, double, svgtag::length_units::mm> {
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

// One per element, made on the stack as the walk descends. It keeps the element's placement (user units to drawing
// millimetres, y upwards), its percentage base, font size and what it displays, and, for a shape, the path
// entities being drawn, which join the drawing (or the clip path being built) only once the element is read whole.
class LC_SvgContext {
public:
    using length_factory_type = LC_SvgLengthFactory;

    // Lengths are read in user units, which are CSS pixels: 96 to the inch, as every drawing program writes them.
    static constexpr double PxPerInch = 96.0;

    // The outermost "svg" element: its page comes from its own attributes.
    LC_SvgContext(LC_SvgImportState& state, xmlNode* element);
    // A child element starts where its parent stands.
    LC_SvgContext(const LC_SvgContext& parent, xmlNode* element, LC_SvgRole elementRole);
    LC_SvgContext(const LC_SvgContext&) = delete;
    LC_SvgContext& operator=(const LC_SvgContext&) = delete;
    ~LC_SvgContext() { --import.depth; }

    const LC_SvgLengthFactory& length_factory() const { return lengths; }
    bool rendersContent() const { return !renderingDisabled && !leftOutReason && !hidden && !masked; }
    // Why the element was left out; nothing while it stands.
    const std::optional<std::string>& leftOut() const { return leftOutReason; }
    xmlNode* element() const { return node; }
    LC_SvgRole elementRole() const { return role; }
    template <class Text> void set_text(const Text&) {}

    // Leaves this element and its content out, telling the user why.
    [[noreturn]] void leaveOut(const std::string& reason) const;
    // Path data or a point list that stops at an error: what came before it is drawn.
    void cutShort(const std::string& where) const { cutAt = where; }
    // A child element that is not drawn, for the reason given.
    void childLeftOut(xmlNode* child, const std::string& reason) const;
    void transformIgnored() const;

    // The element is read: its shapes join the import (or the clip path being built), unless it was left out,
    // cut to its clip path.
    void on_exit_element();

    // The element's transform, turned about its transform-origin.
    void transform_matrix(const boost::array<double, 6>& m)
    {
        placement = aboutOrigin(QTransform(m[0], m[1], m[2], m[3], m[4], m[5])) * placement;
    }

    // --- Font size, read before the other lengths ---
    bool notify(LC_SvgFontSizeStart)
    {
        lengths.percentOfFontSize = fontSize;
        return true;
    }
    bool notify(LC_SvgFontSizeEnd)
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
    void set(svgtag::attribute::font_size, svgtag::value::xx_small) { setFontSize(MediumFontSize * 3.0 / 5.0); }
    void set(svgtag::attribute::font_size, svgtag::value::x_small) { setFontSize(MediumFontSize * 3.0 / 4.0); }
    void set(svgtag::attribute::font_size, svgtag::value::small) { setFontSize(MediumFontSize * 8.0 / 9.0); }
    void set(svgtag::attribute::font_size, svgtag::value::medium) { setFontSize(MediumFontSize); }
    void set(svgtag::attribute::font_size, svgtag::value::large) { setFontSize(MediumFontSize * 6.0 / 5.0); }
    void set(svgtag::attribute::font_size, svgtag::value::x_large) { setFontSize(MediumFontSize * 3.0 / 2.0); }
    void set(svgtag::attribute::font_size, svgtag::value::xx_large) { setFontSize(MediumFontSize * 2.0); }
    void set(svgtag::attribute::font_size, svgtag::value::larger) { setFontSize(fontSize * FontSizeStep); }
    void set(svgtag::attribute::font_size, svgtag::value::smaller) { setFontSize(fontSize / FontSizeStep); }

    // --- Whether the element is displayed, and whether a viewport shows what overflows it ---
    // A symbol is drawn where a use places it, whatever its display. So is a clip path, whatever its display.
    void set(svgtag::attribute::display, svgtag::value::none)
    {
        hidden = role != LC_SvgRole::Symbol && role != LC_SvgRole::ClipPath;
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

    // --- Fill: a shape without one is an outline, which a clip cuts as a line ---
    void set(svgtag::attribute::fill, svgtag::value::none) { filled = false; }
    void set(svgtag::attribute::fill, svgtag::value::inherit) {}
    template <class... Paint> void set(svgtag::attribute::fill, const Paint&...) { filled = true; }
    // CSS's "transparent" fills with nothing.
    void setFillTransparent() const { filled = false; }

    // --- Markers, which are told, not drawn ---
    template <class Marker, class Range>
    std::enable_if_t<LC_SvgMarkerProperty<Marker>::value> set(Marker, svgtag::iri_fragment, const Range& id)
    {
        const std::string name(boost::begin(id), boost::end(id));
        setMarker(Marker(), LC_SvgReference{"#" + name, name});
    }
    template <class Marker, class Range>
    std::enable_if_t<LC_SvgMarkerProperty<Marker>::value> set(Marker, const Range& iri)
    {
        setMarker(Marker(), LC_SvgXml::referenceOf(std::string(boost::begin(iri), boost::end(iri))));
    }
    template <class Marker> std::enable_if_t<LC_SvgMarkerProperty<Marker>::value> set(Marker, svgtag::value::none)
    {
        setMarker(Marker(), std::nullopt);
    }
    template <class Marker> std::enable_if_t<LC_SvgMarkerProperty<Marker>::value> set(Marker, svgtag::value::inherit) {}

    // --- Clip paths and masks ---
    template <class Range> void set(svgtag::attribute::clip_path, svgtag::iri_fragment, const Range& id)
    {
        const std::string name(boost::begin(id), boost::end(id));
        clipReference = LC_SvgReference{"#" + name, name};
    }
    template <class Range> void set(svgtag::attribute::clip_path, const Range& iri)
    {
        clipReference = LC_SvgXml::referenceOf(std::string(boost::begin(iri), boost::end(iri)));
    }
    void set(svgtag::attribute::clip_path, svgtag::value::none) { clipReference.reset(); }
    // The clip path of the element around already cuts this one.
    void set(svgtag::attribute::clip_path, svgtag::value::inherit) { clipReference.reset(); }
    void set(svgtag::attribute::clip_rule, svgtag::value::nonzero) { clipRuleEvenOdd = false; }
    void set(svgtag::attribute::clip_rule, svgtag::value::evenodd) { clipRuleEvenOdd = true; }
    void set(svgtag::attribute::clip_rule, svgtag::value::inherit) {}
    void set(svgtag::attribute::clipPathUnits, svgtag::value::userSpaceOnUse) {}
    // The clip path's coordinates are fractions of the box of what the clipped element draws; its transform
    // applies after them, in the clipped element's user space, turning about a point of that box.
    void set(svgtag::attribute::clipPathUnits, svgtag::value::objectBoundingBox)
    {
        inBoxUnits = role == LC_SvgRole::ClipPath && inClip;
    }
    bool notify(LC_SvgClipPathReady);
    template <class Range> void set(svgtag::attribute::mask, svgtag::iri_fragment, const Range& id)
    {
        const std::string name(boost::begin(id), boost::end(id));
        setMask(LC_SvgReference{"#" + name, name});
    }
    template <class Range> void set(svgtag::attribute::mask, const Range& iri)
    {
        setMask(LC_SvgXml::referenceOf(std::string(boost::begin(iri), boost::end(iri))));
    }
    void set(svgtag::attribute::mask, svgtag::value::none) { setMask(std::nullopt); }
    void set(svgtag::attribute::mask, svgtag::value::inherit) { setMask(std::nullopt); }

    // A clip-path or mask the strict reading refused, read as CSS reads it: spaces around it and a url() of any
    // case. False when it is no reference either.
    template <class Attribute> bool setReference(Attribute, const std::string& value) const
    {
        return setReference(std::is_same<Attribute, svgtag::attribute::clip_path>::value, value);
    }

    // --- Viewport attributes of "svg" elements, and the place and size of "use" elements ---
    void set(svgtag::attribute::x, double v) { viewport.setX(v); }
    void set(svgtag::attribute::y, double v) { viewport.setY(v); }
    void set(svgtag::attribute::width, double v) { viewport.setWidth(v); }
    void set(svgtag::attribute::height, double v) { viewport.setHeight(v); }
    void set(svgtag::attribute::viewBox, double x, double y, double w, double h) { viewport.setViewBox(x, y, w, h); }
    void set(svgtag::attribute::preserveAspectRatio, bool, svgtag::value::none align)
    {
        viewport.setFit(align, svgtag::value::meet());
    }
    template <class Align, class MeetOrSlice>
    void set(svgtag::attribute::preserveAspectRatio, bool, Align align, MeetOrSlice meetOrSlice)
    {
        viewport.setFit(align, meetOrSlice);
    }
    bool notify(LC_SvgViewportReady);
    // Draws the referenced element here.
    bool notify(LC_SvgUseReady);

    // --- An ellipse's centre and radii; a radius missing, "auto", negative or not valid takes the other one ---
    void set(svgtag::attribute::cx, double v) { ellipseCx = v; }
    void set(svgtag::attribute::cy, double v) { ellipseCy = v; }
    void set(svgtag::attribute::rx, double v) { ellipseRx = v; }
    void set(svgtag::attribute::ry, double v) { ellipseRy = v; }
    // An ellipse's radius that cannot be used counts as not given; why, should the other be missing too.
    void radiusNotGiven(const std::string& why) const
    {
        if (!ellipseUnusable) {
            ellipseUnusable = why;
        }
    }
    bool notify(LC_SvgEllipseReady);

    // --- Path events, absolute user units ---
    void path_move_to(double x, double y, svgtag::coordinate::absolute)
    {
        keepWithinReach(ignored || path.moveTo(placement, x, y));
    }
    void path_line_to(double x, double y, svgtag::coordinate::absolute)
    {
        segmentsGiven = true;
        keepWithinReach(ignored || path.lineTo(placement, x, y));
    }
    void path_cubic_bezier_to(double x1, double y1, double x2, double y2, double x, double y,
                              svgtag::coordinate::absolute)
    {
        segmentsGiven = true;
        keepWithinReach(ignored || path.cubicTo(placement, x1, y1, x2, y2, x, y));
    }
    void path_quadratic_bezier_to(double x1, double y1, double x, double y, svgtag::coordinate::absolute)
    {
        segmentsGiven = true;
        keepWithinReach(ignored || path.quadTo(placement, x1, y1, x, y));
    }
    void path_elliptical_arc_to(double rx, double ry, double xAxisRotation, bool largeArc, bool sweep, double x,
                                double y, svgtag::coordinate::absolute)
    {
        segmentsGiven = true;
        keepWithinReach(ignored || path.arcTo(placement, rx, ry, xAxisRotation, largeArc, sweep, x, y));
    }
    void path_close_subpath()
    {
        segmentsGiven = true;
        if (!ignored) {
            path.close();
        }
    }
    void path_exit() { path.end(); }

private:
    // The font size before any is given: CSS's "medium", in user units. An ex is half an em, as CSS takes it
    // without a font at hand.
    static constexpr double MediumFontSize = 16.0;
    static constexpr double ExPerEm = 0.5;
    // "larger" and "smaller" step the inherited size by this factor.
    static constexpr double FontSizeStep = 1.2;

    void keepWithinReach(bool within) const
    {
        if (!within) {
            leaveOut("a coordinate or radius lies beyond 100 m or is not a number");
        }
    }
    bool setReference(bool clipPath, const std::string& value) const;
    // The transform moved to turn about the point the element's "transform-origin" names in its user space (its
    // viewport's box for keywords and percentages); a value that names none is told, and the transform kept.
    QTransform aboutOrigin(const QTransform& transform) const;
    void exitInClipPath(LC_SvgRegionCut::Paths& drawn);
    void startClipPath();
    void setMask(const std::optional<LC_SvgReference>& reference) const;
    template <class Marker> void setMarker(Marker, const std::optional<LC_SvgReference>& reference)
    {
        const bool all = std::is_same<Marker, svgtag::attribute::marker>::value;
        if (all || std::is_same<Marker, svgtag::attribute::marker_start>::value) {
            markers[0] = reference;
        }
        if (all || std::is_same<Marker, svgtag::attribute::marker_mid>::value) {
            markers[1] = reference;
        }
        if (all || std::is_same<Marker, svgtag::attribute::marker_end>::value) {
            markers[2] = reference;
        }
    }
    // Tells the markers a shape would draw at its vertices, on a path of no length too; false when it has none.
    bool tellMarkers(bool noLength) const;
    // Whether a shape that drew nothing is one of no length: what it gave is a point or nothing (a path of moves
    // alone or of no data, a point list of one point or none, a circle of no radius, an ellipse of neither). A
    // rectangle, or an ellipse, with one side of no length draws nothing as viewers have it, and is not one.
    bool givesNoLength() const;
    // What the element drew and what it holds that is displayed but not visible: the extent of its box.
    QPainterPath extent() const;
    // The space the element's clip path is given in: the one its own transform sets up (a use's x and y among
    // it, as SVG appends them to its transform), before a viewport places its content.
    QTransform userSpace() const { return ownUserSpace ? *ownUserSpace : placement; }
    // The box of what the element drew (shapes in drawing millimetres), in its user space.
    QRectF boxInUserSpace(const QPainterPath& drawn) const;
    LC_SvgClipOutcome clipPathOutcome(const QRectF& box);
    // Takes what a viewport placed, leaving the element out where it refuses.
    void takePlace(const LC_SvgViewport::Placed& placed);
    void setViewportSize(double w, double h);
    void setFontSize(double size);

    LC_SvgImportState& import;
    xmlNode* node = nullptr;
    LC_SvgRole role = LC_SvgRole::Shape;
    LC_SvgLengthFactory lengths;
    QTransform placement;
    double viewportWidth = LC_SvgViewport::FallbackSize;
    double viewportHeight = LC_SvgViewport::FallbackSize;
    double fontSize = MediumFontSize;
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
    LC_SvgViewportRegion clipRegion;
    // clip-rule, inherited: how a clip path's child fills its outlines.
    bool clipRuleEvenOdd = false;
    // Inside a clip path being built: shapes become the area they cover.
    bool inClip = false;
    // A clip path in fractions of the clipped element's box.
    bool inBoxUnits = false;
    // Where the element's shapes (or, inside a clip path, the areas) begin among what the import holds, and
    // where its unseen shapes do.
    std::size_t shapesAtEntry = 0;
    std::size_t unseenAtEntry = 0;
    // fill, inherited: false for "none".
    mutable bool filled = true;
    // marker-start, marker-mid and marker-end, inherited.
    std::array<std::optional<LC_SvgReference>, 3> markers;
    // An ellipse's attributes as read.
    double ellipseCx = 0.0;
    double ellipseCy = 0.0;
    std::optional<double> ellipseRx;
    std::optional<double> ellipseRy;
    mutable std::optional<std::string> ellipseUnusable;
    // clip-path and mask as read; masked while the mask refers to a mask element.
    mutable std::optional<LC_SvgReference> clipReference;
    mutable std::optional<LC_SvgReference> maskReference;
    mutable bool masked = false;
    // Set where a viewport or a use places its content apart from the element's own user space.
    std::optional<QTransform> ownUserSpace;
    // Past the limits of copies or depth: read, but nothing of it is kept.
    bool ignored = false;
    mutable std::optional<std::string> leftOutReason;
    mutable std::optional<std::string> cutAt;

    // Viewport attributes as read (on "svg"), or the place and size of a "use".
    LC_SvgViewport viewport;
    // The size the "use" that draws this element gives it.
    bool placedByUse = false;
    std::optional<double> useWidth;
    std::optional<double> useHeight;

    LC_SvgPathBuilder path;
    // Whether the element's data gave a segment: one of no length draws nothing, but viewers draw its markers.
    bool segmentsGiven = false;
};
