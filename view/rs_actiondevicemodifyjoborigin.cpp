// Modify Job Origin tool.
#include "rs_actiondevicemodifyjoborigin.h"

#include "lc_device.h"
#include "qg_graphicview.h"

// Stores a job origin in LC_Device, then refreshes the origin marker; call setTargetJobOrigin()
// before trigger(), or the bottom-left default is stored.
RS_ActionDeviceModifyJobOrigin::RS_ActionDeviceModifyJobOrigin(RS_EntityContainer& c, QG_GraphicView& view)
    : RS_PreviewActionInterface("Modify Job Origin", c, view)
{
    actionType = RS2::ActionDeviceModifyJobOrigin;
}

void RS_ActionDeviceModifyJobOrigin::trigger()
{
    LC_Device::setJobOrigin(value);
    updateRelativeOrigin(false);
    finish(false);
}
