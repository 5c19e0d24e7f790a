// The one installed page window.
#include "pagewindow.h"

#include <atomic>

namespace {
std::atomic<PageWindow*> installedPageWindow{nullptr};
}

PageWindow::~PageWindow() { uninstall(this); }

PageWindow* PageWindow::get() { return installedPageWindow.load(); }

void PageWindow::install(PageWindow* window) { installedPageWindow.store(window); }

void PageWindow::uninstall(PageWindow* window)
{
    // A local copy, since a failed exchange overwrites it. The exchange clears the slot only while
    // it still holds this window, sparing a successor.
    PageWindow* expected = window;
    installedPageWindow.compare_exchange_strong(expected, nullptr);
}
