// What a DXF import leaves out and tells: the kinds the drawing does not take (shapes of no length among them),
// counted where the model places them, the paper-space layouts, the layers hidden in the file and the curves drawn
// coarser than asked.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

class RS_Block;
class RS_Graphic;

class LC_DxfImportNotes {
public:
    // The kinds of what the drawing does not take that have no DXF type of their own.
    static constexpr const char* KindMesh = "POLYLINE mesh";
    static constexpr const char* KindOddSpline = "SPLINE of another degree";
    static constexpr const char* KindEmptySpline = "SPLINE without a curve";
    static constexpr const char* KindTiltedInsert = "INSERT in a tilted plane";
    // A line, arc, circle, ellipse, polyline or spline of no length (LC_NoLength).
    static constexpr const char* KindNoLength = "shape of no length";
    // Why a file whose model space gives no shape is refused.
    static constexpr const char* NothingToDraw = "the file holds nothing to draw in model space";

    // Counts an entity the drawing does not take, by its kind (its DXF type or one of the kinds above), in the block
    // it was met in (none: the model).
    void skipped(const RS_Block* block, const std::string& kind);
    // Counts a curve whose straight pieces lie stray from it, when that is farther than the splines' tolerance.
    void stray(const RS_Block* block, double stray);
    // The notes of the drawing read, from what was left out where the model places it, and the entities of each
    // paper-space layout.
    std::string text(const RS_Graphic& graphic, const std::map<std::string, int>& paperEntities) const;

private:
    // The curves drawn coarser than asked, in one block.
    struct CoarseCurves {
        int count = 0;
        double farthest = 0.0;
    };

    // What was left out, by the block it was met in, and each kind once, in the order first met, with its words
    // for many and for one.
    std::map<const RS_Block*, std::map<std::string, int>> skippedByBlock;
    std::vector<std::pair<std::string, std::string>> kinds;
    std::map<const RS_Block*, CoarseCurves> coarse;
};
