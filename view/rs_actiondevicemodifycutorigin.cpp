// Modify Cut Origin tool.
#include "rs_actiondevicemodifycutorigin.h"

#include "lc_device.h"
#include "qg_graphicview.h"

// Stores a cut origin in LC_Device, then refreshes the origin marker; call setTargetCutOrigin()
// before trigger(), or the absolute default is stored.
RS_ActionDeviceModifyCutOrigin::RS_ActionDeviceModifyCutOrigin(RS_EntityContainer& c, QG_GraphicView& view)
    : RS_PreviewActionInterface("Modify Cut Origin", c, view)
{
    actionType = RS2::ActionDeviceModifyCutOrigin;
}

void RS_ActionDeviceModifyCutOrigin::trigger()
{
    LC_Device::setCutOrigin(value);
    updateRelativeOrigin(false);
    finish(false);
}
