// Registers the preview folder's views with the lower folders that show them; called once from main().
#pragma once

namespace PreviewRegistration {
// The job path preview of the laser job page and the device control panel.
void registerAll();
} // namespace PreviewRegistration
