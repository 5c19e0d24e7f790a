// Where an SVG viewport puts its content, and what of it the viewport shows.
#include "lc_svgviewport.h"

#include <algorithm>
#include <cmath>

#include <QPointF>

namespace {

// A viewport whose corners lie further out (millimetres) is beyond the clipping grid's reach.
constexpr double SvgMaxViewportExtent = 1e9;

// Empty means there is nothing to object to: a missing value, zero and NaN all pass, as none of
// them compares below zero.
std::string svgNegative(const std::optional<double>& value, const char* attribute)
{
    return value && *value < 0.0 ? std::string("its \"") + attribute + "\" is negative" : std::string();
}

} // namespace

std::string LC_SvgViewport::sizeRefusal() const { return negativeSize(width, height); }

std::string LC_SvgViewport::negativeSize(const std::optional<double>& w, const std::optional<double>& h) const
{
    // The first fault found is the one told: width, then height, then the viewBox.
    for (const std::string& refusal : {svgNegative(w, "width"), svgNegative(h, "height")}) {
        if (!refusal.empty()) {
            return refusal;
        }
    }
    if (viewBox) {
        return !svgNegative(viewBox->width, "viewBox").empty() ? svgNegative(viewBox->width, "viewBox")
                                                               : svgNegative(viewBox->height, "viewBox");
    }
    return {};
}

// No viewBox counts as having area, since the viewport's own size then serves. A box with a zero
// side would make placePage divide by zero, so this is asked before any fitting.
bool LC_SvgViewport::viewBoxHasArea() const { return !viewBox || (viewBox->width > 0.0 && viewBox->height > 0.0); }

QTransform LC_SvgViewport::viewBoxTransform(double w, double h) const
{
    if (!viewBox) {
        return QTransform();
    }
    double tx = 0.0;
    double ty = 0.0;
    double sx = 1.0;
    double sy = 1.0;
    // Without a fit set, the box is centred and scaled to fit whole. A box of 100 x 100 at the
    // origin in a viewport of 200 x 100 keeps scale 1 and moves 50 to the right.
    const Fit fitting = fit ? fit : fitOf(svgpp::tag::value::xMidYMid(), svgpp::tag::value::meet());
    fitting(w, h, *viewBox, tx, ty, sx, sy);
    return QTransform(sx, 0.0, 0.0, sy, tx, ty);
}

LC_SvgViewport::Placed LC_SvgViewport::placePage(double mmPerPx) const
{
    // NaN marks a size that cannot be used as a number, such as a percentage, and is treated as
    // missing from here on.
    const auto given = [](const std::optional<double>& v) {
        return v && !std::isnan(*v) ? v : std::optional<double>();
    };
    const std::optional<double> w = given(width);
    const std::optional<double> h = given(height);
    Placed placed;
    placed.refused = negativeSize(w, h);
    if (!placed.refused.empty() || !viewBoxHasArea()) {
        placed.shows = false;
        return placed;
    }
    double pageWidth = FallbackSize;
    double pageHeight = FallbackSize;
    if (viewBox) {
        // A missing side follows the given one in the viewBox's proportions: a 200 x 100 box with
        // width 400 gives height 100 * 400 / 200 = 200. With neither side given, the page takes
        // the viewBox's size.
        pageWidth = w ? *w : (h ? viewBox->width * *h / viewBox->height : viewBox->width);
        pageHeight = h ? *h : (w ? viewBox->height * *w / viewBox->width : viewBox->height);
    } else {
        pageWidth = w ? *w : FallbackSize;
        pageHeight = h ? *h : FallbackSize;
    }
    if (pageWidth == 0.0 || pageHeight == 0.0) {
        placed.shows = false;
        return placed;
    }
    // Without a height or a viewBox the file names no page: y turns about the x axis.
    const double flipAt = (h || viewBox) ? pageHeight : 0.0;
    // QTransform applies the left factor first: y is turned in pixels, then scaled. With a page
    // 100 high and 0.25 mm per pixel, y = 0 lands at 25 mm and y = 100 at 0. Swapping the factors
    // would leave the flip height unscaled.
    placed.userSpace = QTransform(1.0, 0.0, 0.0, -1.0, 0.0, flipAt) * QTransform::fromScale(mmPerPx, mmPerPx);
    // Content goes through the viewBox first and then through the page's own user space. No region
    // is set here, so the page itself cuts nothing.
    placed.placement = viewBoxTransform(pageWidth, pageHeight) * *placed.userSpace;
    placed.width = viewBox ? viewBox->width : pageWidth;
    placed.height = viewBox ? viewBox->height : pageHeight;
    return placed;
}

LC_SvgViewport::Placed LC_SvgViewport::placeNested(const QTransform& placement, std::optional<double> useWidth,
                                                   std::optional<double> useHeight, double parentWidth,
                                                   double parentHeight, bool clips,
                                                   const LC_SvgViewportRegion& around) const
{
    // The offset stands on the left because x and y are measured in the parent's units, before its
    // placement applies.
    return placeViewport(QTransform::fromTranslate(x, y) * placement,
                         useWidth ? *useWidth : (width ? *width : parentWidth),
                         useHeight ? *useHeight : (height ? *height : parentHeight), clips, around);
}

LC_SvgViewport::Placed LC_SvgViewport::placeSymbol(const QTransform& placement, std::optional<double> useWidth,
                                                   std::optional<double> useHeight, double parentWidth,
                                                   double parentHeight, bool clips,
                                                   const LC_SvgViewportRegion& around) const
{
    // A symbol's own x, y, width and height are not used here; only its viewBox and fit take part,
    // through placeViewport.
    return placeViewport(placement, useWidth ? *useWidth : parentWidth, useHeight ? *useHeight : parentHeight, clips,
                         around);
}

// A viewport of the given size at the placement's origin: its viewBox fitted onto it, its percentages then
// referring to the viewBox.
LC_SvgViewport::Placed LC_SvgViewport::placeViewport(const QTransform& placement, double w, double h, bool clips,
                                                     const LC_SvgViewportRegion& around) const
{
    Placed placed;
    // Set before any return, so a viewport that doesn't clip passes on the region around it.
    placed.region = around;
    placed.refused = negativeSize(w, h);
    if (!placed.refused.empty() || !viewBoxHasArea() || w == 0.0 || h == 0.0) {
        placed.shows = false;
        return placed;
    }
    if (clips) {
        // The cut uses the placement before the viewBox is fitted, since w and h are in the units
        // outside the viewBox.
        clipToViewport(placed, placement, w, h, around);
        if (!placed.refused.empty() || !placed.shows) {
            return placed;
        }
    }
    placed.placement = viewBoxTransform(w, h) * placement;
    placed.width = viewBox ? viewBox->width : w;
    placed.height = viewBox ? viewBox->height : h;
    return placed;
}

// Content shows only within the viewport of the given size at the placement's origin, and within the viewports
// around it.
void LC_SvgViewport::clipToViewport(Placed& placed, const QTransform& placement, double w, double h,
                                    const LC_SvgViewportRegion& around) const
{
    Clip::PathD corners;
    for (const QPointF& corner : {QPointF(0.0, 0.0), QPointF(w, 0.0), QPointF(w, h), QPointF(0.0, h)}) {
        const QPointF p = placement.map(corner);
        // Written as a negated "within" so that NaN, which fails every comparison, is refused too.
        if (!(std::fabs(p.x()) <= SvgMaxViewportExtent && std::fabs(p.y()) <= SvgMaxViewportExtent)) {
            placed.refused = "its viewport reaches beyond 1000 km, where what it shows cannot be cut to it";
            return;
        }
        corners.emplace_back(p.x(), p.y());
    }
    // A placement that mirrors, as the page's turned y does, makes the corners run the other way
    // and the area negative. They are reversed so that the area test below rejects only outlines
    // that enclose nothing.
    if (Clip::Area(corners) < 0.0) {
        std::reverse(corners.begin(), corners.end());
    }
    Clip::PathD region;
    // A null region means nothing around cuts the content. An empty one means nothing shows there,
    // so the result stays empty as well.
    if (!around) {
        region = corners;
    } else if (!around->empty()) {
        const Clip::PathsD both =
            Clip::Intersect({*around}, {corners}, Clip::FillRule::NonZero, LC_SvgRegionCut::Precision);
        if (!both.empty()) {
            // One path is enough: a viewport's corners form a parallelogram, and convex outlines
            // overlap in one piece at most.
            region = both.front();
        }
    }
    // A viewport squeezed to a line, or outside the one around it, shows nothing.
    if (region.size() < 3 || Clip::Area(region) <= 0.0) {
        region.clear();
        placed.shows = false;
    }
    // A new region is made rather than the surrounding one changed, as others may share that one.
    placed.region = std::make_shared<const Clip::PathD>(std::move(region));
}
