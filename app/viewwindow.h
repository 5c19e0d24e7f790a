// What the pages ask of the main window about how it shows things: the units the user chose, the main menu, the
// pointer over the canvas and the laser job page. The main window implements it and installs itself.
#pragma once

#include "installedwindow.h"

class FluMenu;

class ViewWindow : public InstalledWindow<ViewWindow> {
public:
    virtual ~ViewWindow();

    // Millimetres (true) or inches on the canvas, the palettes and the machine read-outs.
    virtual bool canvasUnitMm() const = 0;
    // Laser speeds per second (true) or per minute.
    virtual bool laserFeedUnitSec() const = 0;
    // The installed window's choices; millimetres and per second while none is installed.
    static bool installedUnitMm();
    static bool installedLaserFeedSec();
    // The main menu, owned by the window.
    virtual FluMenu* getMenuMain() const = 0;
    // The window's pointer is hidden while it is over the canvas and shown again when it leaves.
    virtual void canvasMouseEnter() = 0;
    virtual void canvasMouseLeave() = 0;
    // Shows the current project's laser job page.
    virtual void onMainLaserWorkflow() = 0;
    // Runs the text-to-image panel.
    virtual void onViewChatGPTClicked() = 0;
};
