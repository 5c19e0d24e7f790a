// The first entry of a job page prepared while the program is idle after its main window shows.
#pragma once

class MainWindow;

// Once the window has first been painted, loads the OpenGL driver on a thread of its own, then makes the job page of
// its current mode without showing it, lays it out at the size it shows at and draws its OpenGL views' first pictures
// (the contexts, the shaders), one step per turn of the event loop, so that a click waits for one step at most and
// the first entry only shows the page.
void prepareJobPageWhenShown(MainWindow* window);
