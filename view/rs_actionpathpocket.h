// Makes a pocket toolpath (the inside cleared by scan lines or by offsets) of the selection.
#pragma once

#include "lc_actionpath.h"

class RS_ActionPathPocket : public LC_ActionPath {
public:
    RS_ActionPathPocket(RS_EntityContainer& container, QG_GraphicView& graphicView);

    void setPocketDirection(RS2::PocketDirection direction) { pocketDirection = direction; }
    // Degrees.
    void setScanAngle(double degrees) { scanAngle = degrees; }

protected:
    void fill(RS_ToolpathConfig& config) const override;

private:
    RS2::PocketDirection pocketDirection = RS2::PocketScanFill;
    double scanAngle = 0.0;
};
