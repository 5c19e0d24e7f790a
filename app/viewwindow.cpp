// The view role of the main window.
#include "viewwindow.h"
#include "rs_units.h"

// Answers unit questions from the installed window, or with fixed defaults when there is none, and
// uninstalls the window on destruction.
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

// Multiplying a length in the chosen unit by this gives millimetres.
double ViewWindow::installedMmPerUnit() { return installedUnitMm() ? 1.0 : RS_Units::MillimetresPerInch; }
