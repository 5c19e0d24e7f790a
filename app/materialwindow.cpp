// The one installed material window.
#include "materialwindow.h"

#include <atomic>

namespace {
std::atomic<MaterialWindow*> installedMaterialWindow{nullptr};
}

MaterialWindow::~MaterialWindow() { uninstall(this); }

MaterialWindow* MaterialWindow::get() { return installedMaterialWindow.load(); }

void MaterialWindow::install(MaterialWindow* window) { installedMaterialWindow.store(window); }

void MaterialWindow::uninstall(MaterialWindow* window)
{
    MaterialWindow* expected = window;
    installedMaterialWindow.compare_exchange_strong(expected, nullptr);
}
