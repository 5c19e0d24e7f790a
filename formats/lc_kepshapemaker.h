// Project file reader's shapes: each shape object of the file made into its entity, away from the drawing (on the
// reader's threads), its curves flattened and counted as they are read.
#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <string>

#include "lc_kepjsonitem.h"

class RS_Entity;
class RS_EntityContainer;
class RS_Graphic;
class RS_Polybezier;

// Safe to call from several threads at once: it reads the drawing only as the parent of what it makes.
class LC_KepShapeMaker {
public:
    // Shapes name the drawing as their parent but are not put into it; pictures are decoded into pictureDir; the
    // curves of all shapes together may flatten into at most pieceLimit line pieces.
    LC_KepShapeMaker(RS_Graphic& graphic, std::string pictureDir, std::size_t pieceLimit);

    // Null for a shape that is skipped. A path's moves hand the contours before them to contours. decodeAside tells
    // whether a picture still has to start its decoding (RS_Image::decodeInBackground).
    std::unique_ptr<RS_Entity> make(const LC_KepJsonItem& item, RS_EntityContainer& contours, bool& decodeAside);
    // The curves made so far need more line pieces than the file may have: the open fails.
    bool overLimit() const { return flattened > limit; }

private:
    std::unique_ptr<RS_Entity> makeLine(const LC_KepJsonItem& item) const;
    std::unique_ptr<RS_Entity> makePolyline(const LC_KepJsonItem& item) const;
    std::unique_ptr<RS_Entity> makePolybezier(const LC_KepJsonItem& item, RS_EntityContainer* parent);
    std::unique_ptr<RS_Entity> makeEllipse(const LC_KepJsonItem& item) const;
    std::unique_ptr<RS_Entity> makeImage(const LC_KepJsonItem& item, bool& decodeAside) const;
    // Flattens the path's segments from position from on; answers their line pieces.
    static std::size_t flattenSegments(RS_Polybezier& path, std::size_t from);

    RS_Graphic* const graphic;
    const std::string pictureDir;
    const std::size_t limit;
    // Line pieces of the curves made so far, by every reader thread.
    std::atomic<std::size_t> flattened{0};
};
