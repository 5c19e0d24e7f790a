// The single density record of the process.
#include "rs_system.h"

namespace {
constexpr float kReferenceDpi = 160.0f;
}

RS_System* RS_System::instance()
{
    // Constructed on the first call, even when several threads arrive at once.
    static RS_System system;
    return &system;
}

// A screen of 320 dpi gives 2.0, the default 160 gives 1.0.
float RS_System::getLogicalDensity() const { return static_cast<float>(logicalDpi) / kReferenceDpi; }

std::string RS_System::getResourcesDir() const { return externalFilesDir + "/resources"; }

std::string RS_System::getIconsDir() const { return externalFilesDir + "/resources/icons"; }
