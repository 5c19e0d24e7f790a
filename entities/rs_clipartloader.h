// Seam through which clip-art reaches the SVG import, which lives in the file formats above the entities.
#pragma once

#include <string>

class RS_EntityContainer;

// The file formats register their SVG import here at start (RS_FilterSVG::insertToContainer fits InsertFn).
// Until then clip-art loads nothing, as it does for a file that cannot be read.
class RS_ClipartLoader {
public:
    // Appends the drawn shapes of the SVG file at path to the container as path entities, in document order;
    // true when an "svg" element was found and loaded, false (adding nothing) otherwise.
    using InsertFn = bool (*)(RS_EntityContainer* container, const std::string& path);

    // Null unregisters.
    static void setInsertToContainer(InsertFn fn);
    static bool hasLoader();
    // False, adding nothing, when no loader is registered or the container is null.
    static bool insertToContainer(RS_EntityContainer* container, const std::string& path);
};
