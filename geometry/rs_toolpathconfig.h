// Milling parameters (contour or pocket, tool, depths, tabs) attached to entities.
#pragma once

#include <memory>
#include <string>

#include "lc_millcut.h"
#include "rs.h"

class RS_ToolpathConfig {
public:
    // The kinds of toolpath (type).
    static constexpr int ContourType = 0;
    static constexpr int PocketType = 1;
    // What the toolpath forms accept: depths in mm either way of the stock's surface, tab sizes in mm and tab
    // counts from 0, the pocket's scan angle in degrees either way.
    static constexpr double DepthLimit = 1000.0;
    static constexpr double TabsLimit = 1000.0;
    static constexpr double ScanAngleLimit = 180.0;
    static constexpr double DefaultMaxDepth = 2.54; // mm

    RS_ToolpathConfig();
    virtual ~RS_ToolpathConfig() = default;

    // Takes the next number of the process-wide counter.
    virtual void initId();
    void init();
    // Same parameters, new id; the caller owns the copy.
    RS_ToolpathConfig* clone() const;
    // Same parameters and the same id, taking no number: what the toolpath was at one moment, to be put back.
    std::unique_ptr<RS_ToolpathConfig> copy() const;
    // Every value of other but its id.
    void takeValues(const RS_ToolpathConfig& other);
    // Whether every value but the id is other's: what takeValues would change nothing of.
    bool sameValues(const RS_ToolpathConfig& other) const;

    int getId() const { return id; }
    // Whether type names a kind the job mills.
    bool isKnownType() const { return type == ContourType || type == PocketType; }
    // Brings the values within what the forms accept: a number that is not finite, or a choice outside its list,
    // takes its default; a number past a limit is held at it. The type is left as it is.
    void holdToLimits();

    // A contour leaves holding tabs: tabs on, with a count, width and height above zero.
    bool leavesTabs() const;
    // Depth (mm below the surface) of the tabs' top: the maximum depth less their height, no shallower than the
    // start depth, above which nothing is cut anyway.
    double tabsTop() const;
    // Tabs as high as the cut is deep or higher: the outline is left uncut over them at every depth.
    static bool tabsSpanCut(double startDepth, double maxDepth, double tabsHeight);

    int type = ContourType;
    // False: the job leaves it out, its shapes with it, until it is enabled again; the drawing keeps it.
    bool enabled = true;
    int id = 0;
    int reserved = 0; // carried and copied only
    std::string name = "Toolpath";
    // The tool the toolpath was made with, by its number and with the values it cut with then: the project cuts
    // with these wherever it is opened.
    LC_MillCut tool;
    // The file did not keep the tool (a project of before they kept them, or a damaged entry): it was taken from
    // this library by its place, and the user is to check it before cutting. Never written: saved, the project
    // keeps the tool itself.
    bool toolGuessed = false;
    RS2::FeaturesMode featuresMode = RS2::FeaturesSelection;
    double startDepth = 0.0;           // mm
    double maxDepth = DefaultMaxDepth; // mm
    RS2::ContourDirection contourDirection = RS2::ContourOutside;
    bool tabsEnabled = false;
    double tabsWidth = 0.0;  // mm
    double tabsHeight = 0.0; // mm
    int tabsCount = 0;
    RS2::PocketDirection pocketDirection = RS2::PocketScanFill;
    double scanAngle = 0.0; // degrees

protected:
    RS_ToolpathConfig(RS_ToolpathConfig const&) = default;
    RS_ToolpathConfig& operator=(RS_ToolpathConfig const&) = default;
};
