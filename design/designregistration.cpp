// Hands the main window the maker of the home page.
#include "designregistration.h"

#include "mainhometab.h"
#include "mainprojecttabbase.h"

void DesignRegistration::registerAll()
{
    MainProjectTabBase::setHomePageFactory([](QWidget* parent) { return new MainHomeTab(parent); });
}
