// Hands the design folder the makers of the engrave-layer rows, their header and the toolpath list model, and
// the main window the laser job page, the device control panel and the layer settings dialog.
#include "laserregistration.h"

#include "dlgdevicemove.h"
#include "dlgproducesettings.h"
#include "engravelayerheader.h"
#include "engravelayeritem.h"
#include "mainlaserworkflow.h"
#include "toolpathtreeviewmodel.h"
#include "workflowpagebase.h"

void LaserRegistration::registerAll()
{
    EngraveLayerRowBase::setFactories([](QWidget* parent) { return new EngraveLayerItem(parent); },
                                      [](QWidget* parent) { return new EngraveLayerHeader(parent); });
    LayerSettingsDialogBase::setFactory([](QWidget* parent) { return new DlgProduceSettings(parent); });
    ToolpathListModelBase::setFactory([](QObject* parent) { return new ToolpathTreeViewModel(parent); });
    WorkflowPageBase::setLaserPageFactory([](QWidget* parent) { return new MainLaserWorkflow(parent); });
    WorkflowPageBase::setDeviceControlFactory([](QWidget* parent, int cutOrigin, int alignH, int alignV) {
        auto* panel = new DlgDeviceMove(parent);
        panel->setCutOrigin(cutOrigin);
        panel->setJobOrigin(alignH, alignV);
        return panel;
    });
}
