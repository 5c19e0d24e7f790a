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

bool ViewWindow::installedCncFeedSec()
{
    const ViewWindow* window = get();
    return window == nullptr || window->cncFeedUnitSec();
}

double ViewWindow::installedMmPerUnit()
{
    constexpr double kMmPerInch = 25.4;
    return installedUnitMm() ? 1.0 : kMmPerInch;
}
