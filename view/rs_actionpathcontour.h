// Makes a contour toolpath (outside, on or inside the outline, with optional holding tabs) of the selection.
#pragma once

#include "lc_actionpath.h"

class RS_ActionPathContour : public LC_ActionPath {
public:
    RS_ActionPathContour(RS_EntityContainer& container, QG_GraphicView& graphicView);

    void setContourDirection(RS2::ContourDirection direction) { contourDirection = direction; }
    void setEnableTabs(bool on) { tabsEnabled = on; }
    void setTabsWidth(double width) { tabsWidth = width; }
    void setTabsHeight(double height) { tabsHeight = height; }
    void setTabsCount(int count) { tabsCount = count; }

protected:
    void fill(RS_ToolpathConfig& config) const override;

private:
    RS2::ContourDirection contourDirection = RS2::ContourOutside;
    bool tabsEnabled = false;
    double tabsWidth = 0.0;
    double tabsHeight = 0.0;
    int tabsCount = 0;
};
