// Modify Process Type tool.
#include "rs_actiondevicemodifyprocesstype.h"

#include "lc_device.h"
#include "qg_graphicview.h"

// Stores a process type in LC_Device before the marker and page fit are refreshed; call
// setTargetProcessType() before trigger(), or the laser default is stored.
RS_ActionDeviceModifyProcessType::RS_ActionDeviceModifyProcessType(RS_EntityContainer& c, QG_GraphicView& view)
    : RS_PreviewActionInterface("Modify Process Type", c, view)
{
    actionType = RS2::ActionDeviceModifyProcessType;
}

void RS_ActionDeviceModifyProcessType::trigger()
{
    LC_Device::setProcessType(value);
    updateRelativeOrigin(false);
    graphicView.zoomPage(true, true, true);
    finish(false);
}
