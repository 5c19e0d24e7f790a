// Registers the laser folder's widgets with the lower folders that show them; called once from main().
#pragma once

namespace LaserRegistration {
// The engrave-layer rows and header of the laser palette, the toolpath list model of the CNC palette, the laser
// job page and the device control panel.
void registerAll();
} // namespace LaserRegistration
