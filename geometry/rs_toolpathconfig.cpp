// Toolpath configurations, their process-wide running number and the limits of their values.
#include "rs_toolpathconfig.h"

#include <algorithm>
#include <atomic>
#include <tuple>
#include <cmath>

namespace {
// Never reset: numbers stay unique for the whole process, across drawings.
std::atomic<int> toolpathIdCounter{0};

double heldNumber(double value, double low, double high, double fallback)
{
    // Clamping alone would let NaN through, because every comparison with it is false. Infinity
    // takes the fallback too, not the nearest limit: between -1000 and 1000, 1500 becomes 1000 but
    // infinity becomes the fallback.
    return std::isfinite(value) ? std::clamp(value, low, high) : fallback;
}
} // namespace

// During construction the virtual call reaches this class's initId, even when a derived object is
// being built.
RS_ToolpathConfig::RS_ToolpathConfig() { initId(); }

// The increment is atomic and returns the value before it, so the first number is 0 and two
// threads never draw the same one.
void RS_ToolpathConfig::initId() { id = toolpathIdCounter.fetch_add(1); }

void RS_ToolpathConfig::init() { initId(); }

RS_ToolpathConfig* RS_ToolpathConfig::clone() const
{
    // The copy constructor is protected, which rules out std::make_unique here.
    auto copy = std::unique_ptr<RS_ToolpathConfig>(new RS_ToolpathConfig(*this));
    copy->initId();
    return copy.release();
}

std::unique_ptr<RS_ToolpathConfig> RS_ToolpathConfig::copy() const
{
    return std::unique_ptr<RS_ToolpathConfig>(new RS_ToolpathConfig(*this));
}

void RS_ToolpathConfig::takeValues(const RS_ToolpathConfig& other)
{
    const int kept = id;
    *this = other;
    // The assignment has just overwritten the id with that of other.
    id = kept;
}

bool RS_ToolpathConfig::sameValues(const RS_ToolpathConfig& other) const
{
    const auto values = [](const RS_ToolpathConfig& c) {
        // Ties references, so no string or tool is copied for the comparison. A new parameter has
        // to be listed here as well, or a change to it would go unnoticed.
        return std::tie(c.type, c.enabled, c.reserved, c.name, c.tool, c.toolGuessed, c.featuresMode, c.startDepth,
                        c.maxDepth, c.contourDirection, c.tabsEnabled, c.tabsWidth, c.tabsHeight, c.tabsCount,
                        c.pocketDirection, c.scanAngle);
    };
    return values(*this) == values(other);
}

void RS_ToolpathConfig::holdToLimits()
{
    if (featuresMode != RS2::FeaturesSelection && featuresMode != RS2::FeaturesByLayer) {
        featuresMode = RS2::FeaturesSelection;
    }
    if (contourDirection != RS2::ContourOutside && contourDirection != RS2::ContourOnPath
        && contourDirection != RS2::ContourInside) {
        contourDirection = RS2::ContourOutside;
    }
    if (pocketDirection != RS2::PocketScanFill && pocketDirection != RS2::PocketOffsetFill) {
        pocketDirection = RS2::PocketScanFill;
    }
    startDepth = heldNumber(startDepth, -DepthLimit, DepthLimit, 0.0);
    maxDepth = heldNumber(maxDepth, -DepthLimit, DepthLimit, DefaultMaxDepth);
    tabsWidth = heldNumber(tabsWidth, 0.0, TabsLimit, 0.0);
    tabsHeight = heldNumber(tabsHeight, 0.0, TabsLimit, 0.0);
    tabsCount = std::clamp(tabsCount, 0, static_cast<int>(TabsLimit));
    scanAngle = heldNumber(scanAngle, -ScanAngleLimit, ScanAngleLimit, 0.0);
}

bool RS_ToolpathConfig::leavesTabs() const
{
    return type == ContourType && tabsEnabled && tabsCount > 0 && tabsWidth > 0.0 && tabsHeight > 0.0;
}

// With a maximum depth of 10 and tabs 3 high the top lies at 7; tabs 15 high from a start depth of
// 0 give 0, not -5.
double RS_ToolpathConfig::tabsTop() const { return std::max(maxDepth - tabsHeight, startDepth); }

bool RS_ToolpathConfig::tabsSpanCut(double startDepth, double maxDepth, double tabsHeight)
{
    // A cut from 2 to 10 is spanned by tabs of 8 or more. The first test keeps a zero height from
    // counting when the cut has no depth.
    return tabsHeight > 0.0 && tabsHeight >= maxDepth - startDepth;
}
