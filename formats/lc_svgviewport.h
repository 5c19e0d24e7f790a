// The viewport an SVG "svg" or "symbol" element sets up, and where it puts its content.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include <QTransform>

#include <svgpp/definitions.hpp>
#include <svgpp/utility/calculate_viewbox_transform.hpp>

#include "lc_svgregioncut.h"

// Its place, size, viewBox and aspect ratio as the file gives them (or a "use" that draws it sizes it), and what
// of its content it cuts.
class LC_SvgViewport {
public:
    // Percentages of a file that gives no viewport at all refer to this square (user units).
    static constexpr double FallbackSize = 500.0;

    struct ViewBox {
        double x = 0.0;
        double y = 0.0;
        double width = 0.0;
        double height = 0.0;
    };
    // How a viewBox fits its viewport: viewport width and height and the box give translation and scale.
    using Fit = std::function<void(double, double, const ViewBox&, double&, double&, double&, double&)>;

    // Where the viewport puts its content.
    struct Placed {
        // The element's own user space, where the page sets one up.
        std::optional<QTransform> userSpace;
        // Content user units to drawing millimetres.
        QTransform placement;
        // What percentages inside refer to.
        double width = 0.0;
        double height = 0.0;
        // What shows of the content (the viewports' around it where this one cuts nothing).
        LC_SvgViewportRegion region;
        // False when it shows nothing at all.
        bool shows = true;
        // Why the element is left out; empty while it stands.
        std::string refused;
    };

    void setX(double v) { x = v; }
    void setY(double v) { y = v; }
    void setWidth(double v) { width = v; }
    void setHeight(double v) { height = v; }
    void setViewBox(double boxX, double boxY, double boxWidth, double boxHeight)
    {
        viewBox = ViewBox{boxX, boxY, boxWidth, boxHeight};
    }
    template <class Align, class MeetOrSlice> void setFit(Align align, MeetOrSlice meetOrSlice)
    {
        fit = fitOf(align, meetOrSlice);
    }

    double placeX() const { return x; }
    double placeY() const { return y; }
    const std::optional<double>& givenWidth() const { return width; }
    const std::optional<double>& givenHeight() const { return height; }
    // Why a "use" of this width and height is left out: a negative size; empty otherwise.
    std::string sizeRefusal() const;

    // The page of the file: the root's width and height (a missing one, or a percentage, follows the viewBox),
    // its viewBox on it, y turned upwards about the page's height, and pixels made millimetres.
    Placed placePage(double mmPerPx) const;
    // A nested "svg" at placement: a viewport at (x, y) of its own size, or the size of the "use" that draws
    // it, 100 % of the parent's by default. clips: whether it cuts what overflows it; around: what shows there.
    Placed placeNested(const QTransform& placement, std::optional<double> useWidth, std::optional<double> useHeight,
                       double parentWidth, double parentHeight, bool clips, const LC_SvgViewportRegion& around) const;
    // A "symbol" where a "use" draws it: a viewport of the use's size (100 % by default) at the use's place.
    Placed placeSymbol(const QTransform& placement, std::optional<double> useWidth, std::optional<double> useHeight,
                       double parentWidth, double parentHeight, bool clips, const LC_SvgViewportRegion& around) const;

private:
    template <class Align, class MeetOrSlice> static Fit fitOf(Align align, MeetOrSlice meetOrSlice)
    {
        return [align, meetOrSlice](double viewportWidth, double viewportHeight, const ViewBox& box, double& tx,
                                    double& ty, double& sx, double& sy) {
            svgpp::calculate_viewbox_transform<double>::calculate(
                viewportWidth, viewportHeight, box.x, box.y, box.width, box.height, align, meetOrSlice, tx, ty, sx, sy);
        };
    }

    Placed placeViewport(const QTransform& placement, double w, double h, bool clips,
                         const LC_SvgViewportRegion& around) const;
    void clipToViewport(Placed& placed, const QTransform& placement, double w, double h,
                        const LC_SvgViewportRegion& around) const;
    QTransform viewBoxTransform(double w, double h) const;
    // Why a negative size or viewBox leaves the element out; empty when none is.
    std::string negativeSize(const std::optional<double>& w, const std::optional<double>& h) const;
    bool viewBoxHasArea() const;

    double x = 0.0;
    double y = 0.0;
    std::optional<double> width;
    std::optional<double> height;
    std::optional<ViewBox> viewBox;
    Fit fit;
};
