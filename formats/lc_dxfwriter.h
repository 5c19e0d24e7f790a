// A DXF export: the drawing written section by section through dxflib's writer, into memory, and then saved whole:
// the header, the tables, the blocks, the entities (each shape's record by LC_DxfShapeWriter) and the objects.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "lc_dxfshapewriter.h"
#include "lc_dxfvalues.h"
#include "lc_exportcontent.h"
#include "rs.h"

class DL_WriterA;
class LC_DxfTextWriter;
class RS_Entity;
class RS_Graphic;

// One writer writes one drawing once, in the version of the format code it is given.
class LC_DxfWriter {
public:
    LC_DxfWriter(RS_Graphic& graphic, RS2::FormatType type);

    // Writes through a temporary file renamed over path: fails, the old file intact, when that fails, and writes
    // nothing when the drawing holds nothing the file would show. The outcome counts what the file holds and what
    // it left out, written or not. The drawing's own file name and format stay as they are.
    LC_DxfValues::Outcome write(const std::string& path);

private:
    void writeAll(LC_DxfTextWriter& writer);
    void writeHeader(DL_WriterA& writer);
    void writeLTypes(DL_WriterA& writer);
    void writeLayers(DL_WriterA& writer);
    void writeTextstyles(DL_WriterA& writer);
    void writeVports(DL_WriterA& writer);
    // Names the anonymous blocks that carry the drawn pieces of top-level dimensions ("*D") and, in AC1009,
    // of patterned hatches ("*U"), numbered on from the highest number the drawing's own blocks use.
    void prepareBlocks();
    void writeBlockRecords(DL_WriterA& writer);
    void writeBlocks(DL_WriterA& writer);
    void writeDimstyles(DL_WriterA& writer);
    // Counts each visible top-level shape, and those that wrote a record.
    void writeEntities(LC_DxfTextWriter& writer);
    void writeObjects(LC_DxfTextWriter& writer);
    void writeAppId(DL_WriterA& writer);
    bool isR12() const;

    RS_Graphic* const graphic;
    const int version;
    LC_DxfShapeWriter shapes;
    LC_ExportContent content;
    // The anonymous block of each entity that has one, in drawing order.
    std::vector<std::pair<RS_Entity*, std::string>> anonymousBlocks;
    // The handle of each STYLE record written, by its name in capitals: the dimension style points at its own.
    std::map<std::string, unsigned long> styleHandles;
};
