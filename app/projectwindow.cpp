// The project role of the main window.
#include "projectwindow.h"

ProjectWindow::~ProjectWindow() { uninstall(this); }

QC_ApplicationWindow* ProjectWindow::installedFacade()
{
    const ProjectWindow* window = get();
    return window ? window->facade() : nullptr;
}
