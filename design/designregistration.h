// Registers the design folder's pages with the main window that shows them; called once from main().
#pragma once

namespace DesignRegistration {
// The home page, the main window's first tab, and the design page made for every project tab.
void registerAll();
} // namespace DesignRegistration
