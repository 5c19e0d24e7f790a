// Registers the design folder's pages with the main window; main() calls it before the window is made.
#pragma once

namespace DesignRegistration {
void registerAll();
} // namespace DesignRegistration
