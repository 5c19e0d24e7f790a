// Pocket path tool.
#include "rs_actionpathpocket.h"

#include "rs_toolpathconfig.h"

// Writes the pocket type, direction and scan angle into the config it is given, leaving the tool's
// own settings unchanged.
RS_ActionPathPocket::RS_ActionPathPocket(RS_EntityContainer& c, QG_GraphicView& view)
    : LC_ActionPath("Pocket of Entities", RS2::ActionPathPocket, c, view)
{}

void RS_ActionPathPocket::fill(RS_ToolpathConfig& config) const
{
    config.type = RS_ToolpathConfig::PocketType;
    config.pocketDirection = pocketDirection;
    config.scanAngle = scanAngle;
}
