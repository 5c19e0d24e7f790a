// The walk of an SVG document's elements through svgpp: the one place that instantiates the traversal.
#include "lc_svgtraversal.h"

#include <string>
#include <type_traits>

// Every element catches what its own attributes raise, so that one bad element leaves the rest of the file alone.
#define SVGPP_INTERCEPT_EXCEPTIONS
#include <svgpp/policy/xml/libxml2.hpp>
#include <svgpp/svgpp.hpp>

#include <boost/algorithm/string/predicate.hpp>

#include "lc_svgcontext.h"
#include "lc_svgunreadvalue.h"

namespace {

template <class Element> struct SvgRoleOf : std::integral_constant<LC_SvgRole, LC_SvgRole::Shape> {};
template <> struct SvgRoleOf<svgtag::element::svg> : std::integral_constant<LC_SvgRole, LC_SvgRole::Viewport> {};
template <> struct SvgRoleOf<svgtag::element::g> : std::integral_constant<LC_SvgRole, LC_SvgRole::Group> {};
template <> struct SvgRoleOf<svgtag::element::symbol> : std::integral_constant<LC_SvgRole, LC_SvgRole::Symbol> {};
template <> struct SvgRoleOf<svgtag::element::use_> : std::integral_constant<LC_SvgRole, LC_SvgRole::Use> {};
template <> struct SvgRoleOf<svgtag::element::clipPath> : std::integral_constant<LC_SvgRole, LC_SvgRole::ClipPath> {};
template <> struct SvgRoleOf<svgtag::element::text> : std::integral_constant<LC_SvgRole, LC_SvgRole::NotRead> {};
template <> struct SvgRoleOf<svgtag::element::image> : std::integral_constant<LC_SvgRole, LC_SvgRole::NotRead> {};
template <> struct SvgRoleOf<svgtag::element::a> : std::integral_constant<LC_SvgRole, LC_SvgRole::NotRead> {};
template <> struct SvgRoleOf<svgtag::element::switch_> : std::integral_constant<LC_SvgRole, LC_SvgRole::NotRead> {};
template <>
struct SvgRoleOf<svgtag::element::foreignObject> : std::integral_constant<LC_SvgRole, LC_SvgRole::NotRead> {};

// What the reader does with what does not follow the SVG rules, as SVG viewers do: an unknown attribute or style
// property is passed over; an element with a value it cannot use is left out, and told; path data and point lists
// are drawn up to their first error.
struct SvgLenientErrors {
    using context_type = LC_SvgContext;
    using intercepted_exception_type = LC_SvgElementLeftOut;

    template <class XMLElement, class Name>
    static bool unknown_element(const LC_SvgContext& parent, const XMLElement& element, const Name&)
    {
        parent.childLeftOut(element, "not an SVG element");
        return true;
    }

    template <class XMLElement> static bool unexpected_element(const LC_SvgContext& parent, const XMLElement& element)
    {
        if (parent.elementRole() == LC_SvgRole::Use) {
            parent.childLeftOut(parent.element(),
                                "it refers to a <" + LC_SvgXml::nameOf(element) + "> element, which draws nothing");
        } else {
            parent.childLeftOut(element, "not allowed inside <" + LC_SvgXml::nameOf(parent.element()) + ">");
        }
        return true;
    }

    template <class XMLAttribute, class Name, class Namespace>
    static bool unknown_attribute(const LC_SvgContext&, const XMLAttribute&, const Name&, Namespace,
                                  svgtag::source::attribute)
    {
        return true;
    }

    template <class XMLAttribute, class Name>
    static bool unknown_attribute(const LC_SvgContext&, const XMLAttribute&, const Name&, svgtag::source::css)
    {
        return true;
    }

    // Of the attributes SVG 1.1 does not allow where they stand, only a transform would move what is drawn.
    static bool unexpected_attribute(const LC_SvgContext& context, svgpp::detail::attribute_id id,
                                     svgtag::source::attribute)
    {
        if (id == svgpp::detail::attribute_id_transform) {
            context.transformIgnored();
        }
        return true;
    }

    template <class Attribute> static bool required_attribute_not_found(const LC_SvgContext& context, Attribute)
    {
        context.leaveOut(std::string("it has no \"") + svgpp::attribute_name<char>::get<Attribute>() + "\"");
        return false; // not reached
    }

    template <class Attribute, class Value>
    static bool parse_failed(const LC_SvgContext& context, Attribute, const Value& value)
    {
        if (std::is_same<Attribute, svgtag::attribute::d>::value) {
            context.cutShort("path data");
            return true;
        }
        if (std::is_same<Attribute, svgtag::attribute::points>::value) {
            context.cutShort("point list");
            return true;
        }
        const std::string written = LC_SvgXml::trimmed(std::string(boost::begin(value), boost::end(value)));
        // SVG 2's automatic radius: the attribute counts as not given, and takes the other radius.
        constexpr bool radius = std::is_same<Attribute, svgtag::attribute::rx>::value
            || std::is_same<Attribute, svgtag::attribute::ry>::value;
        if (radius && boost::algorithm::iequals(written, "auto")) {
            return true;
        }
        // An ellipse's radius that is no length at all is not valid, and counts as not given too (a length CSS
        // allows in a unit the reader does not take is another thing: its size is not known).
        if (radius && context.elementRole() == LC_SvgRole::Shape && LC_SvgXml::nameOf(context.element()) == "ellipse"
            && !LC_SvgUnreadValue::isLength(written)) {
            context.radiusNotGiven(std::string("its \"") + svgpp::attribute_name<char>::get<Attribute>()
                                   + "\" is not valid: "
                                   + LC_SvgXml::quoted(std::string(boost::begin(value), boost::end(value))));
            return true;
        }
        // A transform attribute that is no transform at all counts as not given, as SVG 2 has it for every
        // presentation attribute it cannot read; one in CSS's words is told as not read.
        if (std::is_same<Attribute, svgtag::attribute::transform>::value && !LC_SvgUnreadValue::isTransform(written)) {
            return true;
        }
        if (std::is_same<Attribute, svgtag::attribute::fill>::value
            && boost::algorithm::iequals(written, "transparent")) {
            context.setFillTransparent();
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
            || std::is_same<Attribute, svgtag::attribute::clipPathUnits>::value
            || std::is_same<Attribute, svgtag::attribute::fill>::value || LC_SvgMarkerProperty<Attribute>::value) {
            return true;
        }
        // What CSS allows but the reader does not take is told as such.
        const bool unread = LC_SvgUnreadValue::isLength(written)
            || (std::is_same<Attribute, svgtag::attribute::clip_path>::value && LC_SvgUnreadValue::isClipShape(written))
            || std::is_same<Attribute, svgtag::attribute::transform>::value;
        context.leaveOut(std::string("its \"") + svgpp::attribute_name<char>::get<Attribute>() + "\" is "
                         + (unread ? "not read: " : "not valid: ")
                         + LC_SvgXml::quoted(std::string(boost::begin(value), boost::end(value))));
    }

    template <class Attribute> static bool negative_value(const LC_SvgContext& context, Attribute)
    {
        context.leaveOut(std::string("its \"") + svgpp::attribute_name<char>::get<Attribute>() + "\" is negative");
        return false; // not reached
    }

    // The element that raised it has said why it is left out; its siblings go on.
    template <class XMLElement> static bool add_element_info(LC_SvgElementLeftOut&, const XMLElement&) { return true; }
};

// --- What the traversal is asked to do ---

using SvgProcessedElements =
    boost::mpl::set<svgtag::element::svg, svgtag::element::g, svgtag::element::symbol, svgtag::element::use_,
                    svgtag::element::circle, svgtag::element::ellipse, svgtag::element::line, svgtag::element::path,
                    svgtag::element::polygon, svgtag::element::polyline, svgtag::element::rect, svgtag::element::text,
                    svgtag::element::image, svgtag::element::a, svgtag::element::switch_,
                    svgtag::element::foreignObject, svgtag::element::clipPath>::type;

// What a "use" may draw, and the clip paths that elements refer to (which a "use" may not draw): one set, so that
// both load through one instance of the traversal.
using SvgReferableElements =
    boost::mpl::set<svgtag::element::svg, svgtag::element::g, svgtag::element::symbol, svgtag::element::use_,
                    svgtag::element::circle, svgtag::element::ellipse, svgtag::element::line, svgtag::element::path,
                    svgtag::element::polygon, svgtag::element::polyline, svgtag::element::rect, svgtag::element::text,
                    svgtag::element::image, svgtag::element::switch_, svgtag::element::foreignObject,
                    svgtag::element::clipPath>::type;

using SvgClipAttributes =
    boost::mpl::vector9<svgtag::attribute::clip_path, svgtag::attribute::clip_rule, svgtag::attribute::mask,
                        boost::mpl::pair<svgtag::element::clipPath, svgtag::attribute::clipPathUnits>,
                        svgtag::attribute::fill, svgtag::attribute::marker_start, svgtag::attribute::marker_mid,
                        svgtag::attribute::marker_end, svgtag::attribute::marker>;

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

// The font size comes first, so that em and ex in the other lengths follow it; a clip path's units come before its
// transform, whose origin they place.
template <class Element> struct SvgPriorityAttributes {
    using type = boost::mpl::vector3<svgpp::notify_context<LC_SvgFontSizeStart>, svgtag::attribute::font_size,
                                     svgpp::notify_context<LC_SvgFontSizeEnd>>;
};
template <> struct SvgPriorityAttributes<svgtag::element::clipPath> {
    using type = boost::mpl::vector4<svgpp::notify_context<LC_SvgFontSizeStart>, svgtag::attribute::font_size,
                                     svgpp::notify_context<LC_SvgFontSizeEnd>, svgtag::attribute::clipPathUnits>;
};

// Path data and point lists come after the element's transform; an "svg" or "symbol" element is placed, a "use"
// draws, and a clip path takes its box's units under its transform, once all its attributes are read.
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
    using type = boost::mpl::vector1<svgpp::notify_context<LC_SvgViewportReady>>;
};
template <> struct SvgDeferredAttributes<svgtag::element::symbol> {
    using type = boost::mpl::vector1<svgpp::notify_context<LC_SvgViewportReady>>;
};
template <> struct SvgDeferredAttributes<svgtag::element::use_> {
    using type = boost::mpl::vector1<svgpp::notify_context<LC_SvgUseReady>>;
};
template <> struct SvgDeferredAttributes<svgtag::element::ellipse> {
    using type = boost::mpl::vector1<svgpp::notify_context<LC_SvgEllipseReady>>;
};
template <> struct SvgDeferredAttributes<svgtag::element::clipPath> {
    using type = boost::mpl::vector1<svgpp::notify_context<LC_SvgClipPathReady>>;
};

// A shape without its defining attributes draws nothing: a rect without its size and a circle without its radius
// are told; an ellipse tells it itself, as one radius is enough.
template <class Element> struct SvgRequiredAttributes {
    using type = boost::mpl::empty_sequence;
};
template <> struct SvgRequiredAttributes<svgtag::element::circle> {
    using type = boost::mpl::vector1<svgtag::attribute::r>;
};
template <> struct SvgRequiredAttributes<svgtag::element::rect> {
    using type = boost::mpl::vector2<svgtag::attribute::width, svgtag::attribute::height>;
};

// Every basic shape but the ellipse becomes path events in svgpp; the ellipse draws itself, taking one radius for
// both where it gives only one.
struct SvgBasicShapes {
    using convert_to_path = boost::mpl::set5<svgtag::element::rect, svgtag::element::line, svgtag::element::circle,
                                             svgtag::element::polyline, svgtag::element::polygon>;
    using collect_attributes = boost::mpl::set0<>;
    static const bool convert_only_rounded_rect_to_path = false;
};

} // namespace

// The traversal takes no more policies as arguments: it finds this one by the context.
template <> struct svgpp::policy::basic_shapes::by_context<LC_SvgContext> {
    using type = SvgBasicShapes;
};

namespace {

struct SvgAttributeTraversal {
    // The style attribute is read for the font size.
    static const bool parse_style = true;
    static const bool css_hides_presentation_attribute = true;
    using get_priority_attributes_by_element = boost::mpl::quote1<SvgPriorityAttributes>;
    using get_deferred_attributes_by_element = boost::mpl::quote1<SvgDeferredAttributes>;
    using get_required_attributes_by_element = boost::mpl::quote1<SvgRequiredAttributes>;
};

// The content of an element left out, of an "svg" without area, of a symbol outside a "use" and of what is not
// read is not drawn.
struct SvgTraversalControl {
    static bool proceed_to_element_content(const LC_SvgContext& context) { return context.rendersContent(); }
    static bool proceed_to_next_child(const LC_SvgContext&) { return true; }
    template <class XmlElement> static bool process_child(const LC_SvgContext&, const XmlElement&) { return true; }
};

// Each element's context, made on the stack from its parent's and told what the element is.
template <class Element> class SvgChildContext {
public:
    using type = LC_SvgContext;

    SvgChildContext(LC_SvgContext& parent, xmlNode* const& element)
        : context(parent, element, SvgRoleOf<Element>::value)
    {}
    SvgChildContext(const SvgChildContext&) = delete;
    SvgChildContext& operator=(const SvgChildContext&) = delete;

    type& get() { return context; }
    void on_exit_element() { context.on_exit_element(); }

private:
    LC_SvgContext context;
};

struct SvgChildContexts {
    template <class ParentContext, class Element> struct apply {
        using type = SvgChildContext<Element>;
    };
};

using SvgTraversal = svgpp::document_traversal<
    svgpp::processed_elements<SvgProcessedElements>, svgpp::processed_attributes<SvgProcessedAttributes>,
    svgpp::context_factories<SvgChildContexts>,
    svgpp::length_policy<svgpp::policy::length::forward_to_method<LC_SvgContext>>,
    svgpp::attribute_traversal_policy<SvgAttributeTraversal>,
    svgpp::document_traversal_control_policy<SvgTraversalControl>, svgpp::error_policy<SvgLenientErrors>>;

} // namespace

bool LC_SvgTraversal::loadDocument(xmlNode* root, LC_SvgContext& context)
{
    return SvgTraversal::load_document(root, context);
}

void LC_SvgTraversal::loadReferenced(xmlNode* element, LC_SvgContext& context)
{
    SvgTraversal::load_referenced_element<svgpp::expected_elements<SvgReferableElements>,
                                          svgpp::processed_elements<SvgProcessedElements>>::load(element, context);
}
