// What the devices folder registers with the main window: its device maker, its connect dialog and console, and
// the window as the host of the controllers.
#pragma once

class MainWindow;

namespace DevicesRegistration {
// Before the main window is made: the settings file it reads makes devices through the registered maker.
void registerMakers();
// The window every controller made from now on reports to; null detaches it.
void attachMainWindow(MainWindow* window);
// The attached window, or null.
MainWindow* mainWindow();
} // namespace DevicesRegistration
