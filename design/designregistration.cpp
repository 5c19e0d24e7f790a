// The design folder's makers, handed to the main window's registries.
#include "designregistration.h"

#include "mainhometab.h"
#include "mainprojecttabbase.h"

void DesignRegistration::registerAll()
{
    MainProjectTabBase::setHomePageFactory([](QWidget* parent) { return new MainHomeTab(parent); });
}
