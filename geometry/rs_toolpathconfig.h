// Milling parameters (contour or pocket, tool, depths, tabs) attached to entities.
#pragma once

#include <memory>
#include <string>

#include "rs.h"

class RS_ToolpathConfig {
public:
    RS_ToolpathConfig();
    virtual ~RS_ToolpathConfig() = default;

    // Takes the next number of the process-wide counter.
    virtual void initId();
    void init();
    // Same parameters, new id; the caller owns the copy.
    RS_ToolpathConfig* clone() const;

    int getId() const { return id; }

    int type = 0;        // 0 contour, 1 pocket
    bool enabled = true; // carried and copied only
    int id = 0;
    int reserved = 0; // carried and copied only
    std::string name = "Toolpath";
    int toolId = 0;
    RS2::FeaturesMode featuresMode = RS2::FeaturesSelection;
    double startDepth = 0.0; // mm
    double maxDepth = 2.54;  // mm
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
