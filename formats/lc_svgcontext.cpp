// The callback object of one SVG element: what it displays, where it stands, and what it hands on once read.
#include "lc_svgcontext.h"

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include <boost/algorithm/string/predicate.hpp>

#include "lc_nolength.h"
#include "lc_svgcsstransform.h"
#include "lc_svgtraversal.h"
#include "lc_svgunreadvalue.h"
#include "lc_svguse.h"
#include "rs_units.h"

namespace {

constexpr double SvgMmPerPx = RS_Units::MillimetresPerInch / LC_SvgContext::PxPerInch;

} // namespace

LC_SvgContext::LC_SvgContext(LC_SvgImportState& state, xmlNode* element)
    : import(state), node(element), role(LC_SvgRole::Viewport), outermost(true), path(state.target)
{
    // The outermost element's percentages would refer to a window we do not have; NaN marks them.
    lengths.set_absolute_units_coefficient(1.0 / SvgMmPerPx, svgtag::length_units::mm());
    setViewportSize(std::nan(""), std::nan(""));
    setFontSize(MediumFontSize);
    ++import.depth;
}

LC_SvgContext::LC_SvgContext(const LC_SvgContext& parent, xmlNode* element, LC_SvgRole elementRole)
    : import(parent.import),
      node(element),
      role(elementRole),
      lengths(parent.lengths),
      placement(parent.placement),
      viewportWidth(parent.viewportWidth),
      viewportHeight(parent.viewportHeight),
      fontSize(parent.fontSize),
      visible(parent.visible),
      overflowClips(role == LC_SvgRole::Viewport || role == LC_SvgRole::Symbol),
      parentOverflowClips(parent.overflowClips),
      clipRegion(parent.clipRegion),
      clipRuleEvenOdd(parent.clipRuleEvenOdd),
      inClip(parent.inClip),
      shapesAtEntry(inClip ? import.clipBuild->parts.size() : import.shapes.size()),
      unseenAtEntry(import.unseen.size()),
      filled(parent.filled),
      markers(parent.markers),
      path(parent.import.target)
{
    ++import.depth;
    if (role == LC_SvgRole::ClipPath) {
        startClipPath();
    }
    if (parent.role == LC_SvgRole::Use) {
        placedByUse = true;
        useWidth = parent.viewport.givenWidth();
        useHeight = parent.viewport.givenHeight();
    }
    if (role == LC_SvgRole::NotRead) {
        renderingDisabled = true;
    } else if (role == LC_SvgRole::Symbol && !placedByUse) {
        renderingDisabled = true; // a symbol draws nothing where it stands
    }
    if (!import.referenceChain.empty() && ++import.copies > LC_SvgImportState::MaxCopies) {
        // Told once, by the import; the rest of the copies go without a word each.
        import.copiesRanOut = true;
        renderingDisabled = true;
        ignored = true;
    }
    if (import.depth > LC_SvgImportState::MaxDepth) {
        renderingDisabled = true;
        ignored = true;
        import.notes.add(node,
                         "left out: it lies more than " + std::to_string(LC_SvgImportState::MaxDepth) + " levels deep");
    }
}

void LC_SvgContext::leaveOut(const std::string& reason) const
{
    leftOutReason = reason;
    // What is not read is told as a kind already; the outermost element fails the whole import instead.
    if (role != LC_SvgRole::NotRead && !outermost) {
        import.notes.add(node, "left out: " + reason);
    }
    throw LC_SvgElementLeftOut();
}

void LC_SvgContext::childLeftOut(xmlNode* child, const std::string& reason) const
{
    if (!ignored) {
        import.notes.add(child, "left out: " + reason);
    }
}

void LC_SvgContext::transformIgnored() const
{
    import.notes.add(node, "drawn without its \"transform\", which SVG 1.1 does not allow on this element");
}

void LC_SvgContext::on_exit_element()
{
    // What is not displayed is not told as not read either; a text in a clip path is told with what it clips.
    if (role == LC_SvgRole::NotRead && !hidden) {
        if (!inClip) {
            import.notes.notRead(node);
        } else if (visible && !ignored && !leftOutReason) {
            import.clipBuild->cannotBuild = "holds text, which is not read";
        }
    }
    // Nor is what draws nothing where it stands (a symbol, a clip path) told for its mask or clip.
    if (leftOutReason || ignored || (renderingDisabled && role != LC_SvgRole::Shape)) {
        return;
    }
    LC_SvgRegionCut::Paths drawn = path.take(); // path data cut short ends here
    if (hidden) {
        return;
    }
    if (!visible && role == LC_SvgRole::Shape) {
        // Not visible, yet it takes room in its group's box.
        if (!inClip && !drawn.empty()) {
            import.unseen.push_back(LC_SvgRegionCut::curvesOf(drawn));
        }
        return;
    }
    // A sub-path of no length draws nothing to cut, nor any area.
    drawn.erase(std::remove_if(drawn.begin(), drawn.end(),
                               [](const std::unique_ptr<RS_Polybezier>& p) { return LC_NoLength::of(*p); }),
                drawn.end());
    if (cutAt) {
        import.notes.add(node,
                         drawn.empty() ? "left out: its " + *cutAt + " has an error before the first segment"
                                       : "drawn only up to the first error in its " + *cutAt);
    }
    if (inClip) {
        exitInClipPath(drawn);
        return;
    }
    if (role == LC_SvgRole::Shape && (!drawn.empty() || segmentsGiven || givesNoLength())) {
        // A shape whose segments all have no length, or that gave none, draws nothing to cut; viewers draw the
        // markers of its segments, and none where it gave none.
        const bool markersTold = (!drawn.empty() || segmentsGiven) && tellMarkers(drawn.empty());
        if (!markersTold && drawn.empty() && !cutAt) {
            import.notes.add(node, std::string("left out: ") + LC_NoLength::Reason);
        }
    }
    LC_SvgRegionCut::Shapes& shapes = import.shapes;
    for (std::unique_ptr<RS_Polybezier>& shape : drawn) {
        shapes.push_back(LC_SvgShape{std::move(shape), filled});
    }
    if (clipRegion && role == LC_SvgRole::Shape) {
        LC_SvgRegionCut::cut(shapes, shapesAtEntry, Clip::PathsD{*clipRegion}, import.target);
    }
    if (masked) {
        shapes.resize(shapesAtEntry);
        import.notes.add(node,
                         "left out: its mask " + LC_SvgXml::quoted(maskReference->written)
                             + " is not read, as a mask's shades cannot be cut");
        return;
    }
    if (maskReference) {
        import.notes.add(node,
                         "drawn unmasked: its \"mask\" " + LC_SvgXml::quoted(maskReference->written)
                             + " refers to no <mask> element of the file");
    }
    if (!clipReference || shapes.size() == shapesAtEntry) {
        return;
    }
    const QPainterPath unclipped = extent();
    const LC_SvgClipOutcome clip = clipPathOutcome(boxInUserSpace(unclipped));
    // What the clip hides still takes room in the box of a group around, as a viewer measures it.
    import.unseen.push_back(unclipped);
    if (clip.kind == LC_SvgClipOutcome::Kind::Region && !clip.region.empty()) {
        LC_SvgRegionCut::cut(shapes, shapesAtEntry, clip.region, import.target);
    } else if (clip.kind != LC_SvgClipOutcome::Kind::Whole) {
        shapes.resize(shapesAtEntry);
        const std::string why = clip.kind == LC_SvgClipOutcome::Kind::Region ? "shows nothing" : clip.reason;
        if (!why.empty()) {
            import.notes.add(node, "left out: its clip path " + LC_SvgXml::quoted(clipReference->written) + " " + why);
        }
    }
}

// A child of a clip path adds the area it covers, cut to its own clip path; the clip path itself ends as the area
// its children cover together, cut to its clip path.
void LC_SvgContext::exitInClipPath(LC_SvgRegionCut::Paths& drawn)
{
    LC_SvgClipBuild& build = *import.clipBuild;
    std::vector<Clip::PathsD>& parts = build.parts;
    if (role == LC_SvgRole::Shape && !drawn.empty()) {
        parts.push_back(LC_SvgRegionCut::areaOf(drawn, clipRuleEvenOdd));
    }
    if (role == LC_SvgRole::ClipPath) {
        LC_SvgClipPath::joinParts(parts, shapesAtEntry);
    }
    if (clipReference && parts.size() > shapesAtEntry) {
        const LC_SvgClipOutcome clip =
            clipPathOutcome(boxInUserSpace(LC_SvgRegionCut::outlinesOf(parts, shapesAtEntry)));
        if (clip.kind == LC_SvgClipOutcome::Kind::Region) {
            for (std::size_t i = shapesAtEntry; i < parts.size(); ++i) {
                parts[i] = Clip::Intersect(parts[i], clip.region, Clip::FillRule::NonZero, LC_SvgRegionCut::Precision);
            }
        } else if (clip.kind == LC_SvgClipOutcome::Kind::LeftOut && !build.cannotBuild) {
            build.cannotBuild = clip.reason;
        }
    }
    if (role == LC_SvgRole::ClipPath) {
        build.region = parts.back();
    }
}

bool LC_SvgContext::notify(LC_SvgClipPathReady)
{
    if (!inBoxUnits) {
        return true;
    }
    // Row vectors: fractions of the box, then the clip path's transform. A box without width or height shows
    // nothing through it.
    const QRectF& box = import.clipBuild->box;
    placement = QTransform(box.width(), 0.0, 0.0, box.height(), box.x(), box.y()) * placement;
    setViewportSize(1.0, 1.0);
    return true;
}

QTransform LC_SvgContext::aboutOrigin(const QTransform& transform) const
{
    xmlChar* written = xmlGetNoNsProp(node, reinterpret_cast<const xmlChar*>("transform-origin"));
    if (written == nullptr) {
        return transform;
    }
    const std::string value(reinterpret_cast<const char*>(written));
    xmlFree(written);
    // A clip path in its box's units turns about a point of the clipped element's box.
    const QRectF box = inBoxUnits ? import.clipBuild->box : QRectF(0.0, 0.0, viewportWidth, viewportHeight);
    QPointF origin;
    const LC_SvgCssTransform::OriginBox originBox{box.x(), box.y(), box.width(), box.height(), fontSize};
    if (!LC_SvgCssTransform::originOf(value, originBox, origin)) {
        // Valid but for lengths the reader does not take: told as not read.
        const bool unread =
            LC_SvgCssTransform::originOf(LC_SvgUnreadValue::withLengthsAsZero(value), originBox, origin);
        import.notes.add(node,
                         "drawn without its \"transform-origin\" " + LC_SvgXml::quoted(LC_SvgXml::trimmed(value))
                             + (unread ? ", which is not read" : ", which is not valid"));
        return transform;
    }
    // Row vectors: to the origin's frame, turned, and back.
    return QTransform::fromTranslate(-origin.x(), -origin.y()) * transform
        * QTransform::fromTranslate(origin.x(), origin.y());
}

bool LC_SvgContext::setReference(bool clipPath, const std::string& value) const
{
    const std::string text = LC_SvgXml::trimmed(value);
    std::optional<LC_SvgReference> reference;
    if (text.size() >= 5 && boost::algorithm::istarts_with(text, "url(") && text.back() == ')') {
        reference = LC_SvgXml::referenceOf(text.substr(4, text.size() - 5));
    } else if (!boost::algorithm::iequals(text, "none")) {
        return false;
    }
    if (clipPath) {
        clipReference = reference;
    } else {
        setMask(reference);
    }
    return true;
}

bool LC_SvgContext::notify(LC_SvgViewportReady)
{
    if (outermost) {
        takePlace(viewport.placePage(SvgMmPerPx));
        return true;
    }
    ownUserSpace = placement;
    takePlace(role == LC_SvgRole::Symbol ? viewport.placeSymbol(placement, useWidth, useHeight, viewportWidth,
                                                                viewportHeight, overflowClips, clipRegion)
                                         : viewport.placeNested(placement, useWidth, useHeight, viewportWidth,
                                                                viewportHeight, overflowClips, clipRegion));
    return true;
}

void LC_SvgContext::takePlace(const LC_SvgViewport::Placed& placed)
{
    if (!placed.refused.empty()) {
        leaveOut(placed.refused);
    }
    if (!placed.shows) {
        renderingDisabled = true;
        return;
    }
    if (placed.userSpace) {
        ownUserSpace = placed.userSpace;
    }
    placement = placed.placement;
    clipRegion = placed.region;
    setViewportSize(placed.width, placed.height);
}

bool LC_SvgContext::notify(LC_SvgUseReady)
{
    if (ignored || hidden || masked) {
        return true;
    }
    std::string refusal;
    xmlNode* target = LC_SvgUse::target(import, node, inClip, &refusal);
    if (target == nullptr) {
        leaveOut(refusal);
    }
    if (import.copies >= LC_SvgImportState::MaxCopies) {
        import.copiesRanOut = true;
        return true;
    }
    const std::string sizeRefusal = viewport.sizeRefusal();
    if (!sizeRefusal.empty()) {
        leaveOut(sizeRefusal);
    }
    placement = QTransform::fromTranslate(viewport.placeX(), viewport.placeY()) * placement;
    const LC_SvgImportState::Following followed(import, target);
    LC_SvgTraversal::loadReferenced(target, *this);
    return true;
}

// A clip path is read only as the clip of the element being drawn, in that element's user space; where it stands
// in the file it draws nothing. Its children inherit from its own ancestors, not from that element.
void LC_SvgContext::startClipPath()
{
    const LC_SvgClipBuild* build = import.clipBuild;
    if (build == nullptr || build->clipPath != node) {
        renderingDisabled = true;
        return;
    }
    inClip = true;
    shapesAtEntry = build->parts.size();
    placement = build->userSpace;
    clipRegion.reset();
    const std::string visibility = LC_SvgXml::valueFromAncestors(node, "visibility");
    visible = visibility != "hidden" && visibility != "collapse";
    clipRuleEvenOdd = LC_SvgXml::valueFromAncestors(node, "clip-rule") == "evenodd";
}

// A clip path and its children take only outlines: a mask there changes nothing.
void LC_SvgContext::setMask(const std::optional<LC_SvgReference>& reference) const
{
    if (inClip) {
        return;
    }
    maskReference = reference;
    const xmlNode* target = !reference || reference->id.empty() ? nullptr : import.elementById(reference->id);
    masked = target != nullptr && LC_SvgXml::inSvgNamespace(target) && LC_SvgXml::nameOf(target) == "mask";
}

QPainterPath LC_SvgContext::extent() const
{
    QPainterPath drawn = LC_SvgRegionCut::curvesOf(import.shapes, shapesAtEntry);
    for (std::size_t i = unseenAtEntry; i < import.unseen.size(); ++i) {
        drawn.addPath(import.unseen[i]);
    }
    return drawn;
}

bool LC_SvgContext::tellMarkers(bool noLength) const
{
    // Every shape, as SVG 2 and viewers have it: a rectangle's and a circle's vertices too.
    static const std::set<std::string> markable{"circle", "ellipse", "line", "path", "polygon", "polyline", "rect"};
    if (markable.count(LC_SvgXml::nameOf(node)) == 0) {
        return false;
    }
    std::string told;
    for (const std::optional<LC_SvgReference>& marker : markers) {
        const xmlNode* target = !marker || marker->id.empty() ? nullptr : import.elementById(marker->id);
        const std::string written = marker ? LC_SvgXml::quoted(marker->written) : std::string();
        if (target != nullptr && LC_SvgXml::inSvgNamespace(target) && LC_SvgXml::nameOf(target) == "marker"
            && told.find(written) == std::string::npos) {
            told += (told.empty() ? "" : ", ") + written;
        }
    }
    if (told.empty()) {
        return false;
    }
    // A path of no length draws nothing but its markers.
    import.notes.add(node,
                     noLength ? "left out: " + std::string(LC_NoLength::Reason) + ", and its markers " + told
                             + " are not drawn"
                              : "drawn without its markers " + told + ": markers are not drawn");
    return true;
}

bool LC_SvgContext::givesNoLength() const
{
    const std::string name = LC_SvgXml::nameOf(node);
    if (name == "rect") {
        return false;
    }
    if (name == "ellipse") {
        // A missing radius takes the other one.
        const double rx = ellipseRx ? *ellipseRx : ellipseRy.value_or(0.0);
        const double ry = ellipseRy ? *ellipseRy : ellipseRx.value_or(0.0);
        return rx == 0.0 && ry == 0.0;
    }
    return true;
}

bool LC_SvgContext::notify(LC_SvgEllipseReady)
{
    if (ignored || hidden) {
        return true;
    }
    // SVG 2: a negative radius is not valid, and counts as not given, as "auto" does.
    for (auto& [radius, name] : {std::pair{&ellipseRx, "rx"}, std::pair{&ellipseRy, "ry"}}) {
        if (*radius && **radius < 0.0) {
            radiusNotGiven(std::string("its \"") + name + "\" is negative");
            radius->reset();
        }
    }
    if (!ellipseRx && !ellipseRy) {
        leaveOut(ellipseUnusable ? *ellipseUnusable : std::string("it has neither \"rx\" nor \"ry\""));
    }
    const double rx = ellipseRx ? *ellipseRx : *ellipseRy;
    const double ry = ellipseRy ? *ellipseRy : *ellipseRx;
    // A zero radius draws nothing, as viewers have it.
    if (rx == 0.0 || ry == 0.0) {
        return true;
    }
    keepWithinReach(path.moveTo(placement, ellipseCx + rx, ellipseCy));
    keepWithinReach(path.arcTo(placement, rx, ry, 0.0, false, true, ellipseCx - rx, ellipseCy));
    keepWithinReach(path.arcTo(placement, rx, ry, 0.0, false, true, ellipseCx + rx, ellipseCy));
    path.close();
    path.end();
    return true;
}

QRectF LC_SvgContext::boxInUserSpace(const QPainterPath& drawn) const
{
    bool invertible = false;
    const QTransform back = userSpace().inverted(&invertible);
    return invertible ? back.map(drawn).boundingRect() : QRectF();
}

LC_SvgClipOutcome LC_SvgContext::clipPathOutcome(const QRectF& box)
{
    return LC_SvgClipPath::build(import, node, *clipReference, userSpace(), box,
                                 [this](xmlNode* clipPath) { LC_SvgTraversal::loadReferenced(clipPath, *this); });
}

void LC_SvgContext::setViewportSize(double w, double h)
{
    viewportWidth = w;
    viewportHeight = h;
    lengths.set_viewport_size(w, h);
}

void LC_SvgContext::setFontSize(double size)
{
    fontSize = size;
    lengths.set_em_coefficient(size);
    lengths.set_ex_coefficient(size * ExPerEm);
}
