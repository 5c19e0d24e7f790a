// Process-wide display density and resource directory of the drawing core.
#pragma once

#include <string>

class RS_System {
public:
    static RS_System* instance();

    void setLogicalDpi(int dpi) { logicalDpi = dpi; }
    int getLogicalDpi() const { return logicalDpi; }
    // logicalDpi relative to the reference density of 160 dpi.
    float getLogicalDensity() const;

    void setExternalFilesDir(std::string const& dir) { externalFilesDir = dir; }
    std::string getResourcesDir() const;
    std::string getIconsDir() const;

private:
    RS_System() = default;
    RS_System(RS_System const&) = delete;
    RS_System& operator=(RS_System const&) = delete;

    int logicalDpi = 160;
    std::string externalFilesDir;
};
