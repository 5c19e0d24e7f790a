// The file filters of the program and their registration in the file-format registry.
#pragma once

#include <vector>

#include "rs_fileio.h"

namespace LC_FileFilters {

// Factories in the order in which the registry asks them.
std::vector<RS_FileIO::FilterFactory> factories();

// Replaces the registry's list with factories() and hands the SVG reader to the clip-art entity; the program calls
// it once at start (calling it again is harmless).
void registerAll();

} // namespace LC_FileFilters
