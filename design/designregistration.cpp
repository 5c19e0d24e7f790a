// Hands the main window the makers of the home page and of the design page.
#include "designregistration.h"

#include "mainhometab.h"
#include "mainprojecttab.h"

void DesignRegistration::registerAll()
{
    MainProjectTabBase::setHomePageFactory([](QWidget* parent) { return new MainHomeTab(parent); });
    MainProjectTabBase::setFactory([](QWidget* parent) { return new MainProjectTab(parent); });
}
