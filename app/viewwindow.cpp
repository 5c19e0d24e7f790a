// The view role of the main window.
#include "viewwindow.h"

ViewWindow::~ViewWindow() { uninstall(this); }

bool ViewWindow::installedUnitMm()
{
    const ViewWindow* window = get();
    return window == nullptr || window->canvasUnitMm();
}

bool ViewWindow::installedLaserFeedSec()
{
    const ViewWindow* window = get();
    return window == nullptr || window->laserFeedUnitSec();
}
