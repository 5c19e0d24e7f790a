// Contour path tool.
#include "rs_actionpathcontour.h"

#include "rs_toolpathconfig.h"

// Copies the contour settings held by the tool into a toolpath config and marks its type; the
// setters only store values, so they count when called before fill.
RS_ActionPathContour::RS_ActionPathContour(RS_EntityContainer& c, QG_GraphicView& view)
    : LC_ActionPath("Contour of Entities", RS2::ActionPathContour, c, view)
{}

void RS_ActionPathContour::fill(RS_ToolpathConfig& config) const
{
    config.type = RS_ToolpathConfig::ContourType;
    config.contourDirection = contourDirection;
    config.tabsEnabled = tabsEnabled;
    config.tabsWidth = tabsWidth;
    config.tabsHeight = tabsHeight;
    config.tabsCount = tabsCount;
}
