// Hands the main window the maker of the design page.
#include "designregistration.h"

#include "mainprojecttab.h"

void DesignRegistration::registerAll()
{
    MainProjectTabBase::setFactory([](QWidget* parent) { return new MainProjectTab(parent); });
}
