// Pocket path tool.
#include "rs_actionpathpocket.h"

#include "rs_toolpathconfig.h"

namespace {
constexpr int PocketPathType = 1;
} // namespace

RS_ActionPathPocket::RS_ActionPathPocket(RS_EntityContainer& c, QG_GraphicView& view)
    : LC_ActionPath("Pocket of Entities", RS2::ActionPathPocket, c, view)
{}

void RS_ActionPathPocket::fill(RS_ToolpathConfig& config) const
{
    config.type = PocketPathType;
    config.pocketDirection = pocketDirection;
    config.scanAngle = scanAngle;
}
