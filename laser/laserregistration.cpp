// Hands the design folder the makers of the engrave-layer rows, their header and the toolpath list model.
#include "laserregistration.h"

#include "engravelayerheader.h"
#include "engravelayeritem.h"
#include "toolpathtreeviewmodel.h"

void LaserRegistration::registerAll()
{
    EngraveLayerRowBase::setFactories([](QWidget* parent) { return new EngraveLayerItem(parent); },
                                      [](QWidget* parent) { return new EngraveLayerHeader(parent); });
    ToolpathListModelBase::setFactory([](QObject* parent) { return new ToolpathTreeViewModel(parent); });
}
