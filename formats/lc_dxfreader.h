// A DXF import: the drawing built, in file order, from the records dxflib reads on a thread of its own: layers and
// their pens, blocks, lines, arcs, circles, ellipses, polylines, splines and inserts, each placed by its plane and
// scaled by the file's units, and what the drawing does not take counted for the notes.
#pragma once

#include <memory>
#include <string>

#include <dl_attributes.h>
#include <dl_entities.h>

#include "lc_dxfextrusion.h"
#include "lc_dxffilevalues.h"
#include "lc_dxfimportnotes.h"
#include "lc_dxfpendingshape.h"
#include "lc_dxfrecorder.h"
#include "lc_dxfrecordtrack.h"
#include "lc_dxfvalues.h"
#include "rs.h"
#include "rs_pen.h"

class RS_Block;
class RS_EngraveConfig;
class RS_Entity;
class RS_EntityContainer;
class RS_Graphic;
class RS_Layer;
class RS_Polyline;

// One reader reads one file into one drawing, on the calling thread, which the drawing wants.
class LC_DxfReader {
public:
    explicit LC_DxfReader(RS_Graphic& graphic);
    ~LC_DxfReader();
    LC_DxfReader(const LC_DxfReader&) = delete;
    LC_DxfReader& operator=(const LC_DxfReader&) = delete;

    // Fails, with the filter's error code, when the file cannot be opened, is no DXF, is cut short, is a binary DXF
    // or a DWG, or when its inserts would place more entities than can be held; a success carries the notes, and so
    // does the refusal of a file that gives nothing to draw (LC_FileFailure::NothingToRead).
    LC_DxfValues::Outcome read(const std::string& path, RS2::FormatType type);

private:
    // The layer and line type of the last entity placed, by the names the file gives them; no layer until one is
    // looked up again.
    struct EntityLayer {
        std::string raw;
        RS_Layer* layer = nullptr;
        RS_EngraveConfig* config = nullptr;
    };
    struct EntityLineType {
        std::string raw;
        RS2::LineType type = RS2::LineByLayer;
    };

    // One callback of the reading, with the attributes and the record it came with.
    void replay(const LC_DxfRecorder::Event& event);
    void setVariableString(const std::string& key, const std::string& value, int code);
    void setVariableInt(const std::string& key, int value, int code);
    void addLayer(const DL_LayerData& data);
    // Adds a layer of the name with the pen, flags and construction of the record; "0" merges into the existing.
    void importLayer(const std::string& name, const RS_Pen& pen, int flags, bool plot, bool construction);
    void ensureEngraveConfig(int id);
    // The pen of a layer record from the current attributes.
    RS_Pen attributesToPen() const;
    // CAD layer (made when missing), engrave config and pen of the attributes given.
    void setEntityAttributes(RS_Entity* entity, const DL_Attributes& given);
    // Puts an entity made from the current record into the current container.
    void place(std::unique_ptr<RS_Entity> entity);
    void addBlock(const DL_BlockData& data);
    void endBlock();
    // The plane of the record just handed over.
    LC_DxfExtrusion recordExtrusion() const;
    void addLine(const DL_LineData& data);
    void addArc(const DL_ArcData& data);
    void addCircle(const DL_CircleData& data);
    void addEllipse(const DL_EllipseData& data);
    // The points center + u cos t + v sin t for t from a1 to a2 as a polyline of straight pieces: an arc, or a curve
    // seen edge-on.
    void placeCurve(const RS_Vector& center, const RS_Vector& u, const RS_Vector& v, double a1, double a2);
    // Puts a polyline made of the file's outline, drawn as far as stray from the file's curve, into the current
    // container; one of no length is left out and counted.
    void placeOutline(std::unique_ptr<RS_Polyline> polyline, double stray);
    void addPolyline(const DL_PolylineData& data);
    void addSpline(const DL_SplineData& data);
    void addInsert(const DL_InsertData& data);
    // Places the polyline or spline whose parts have arrived.
    void finishPending();
    // The expanded size of every insert together stays below a bound a file cannot blow up past.
    bool insertsWithinBounds() const;
    // The record just handed over belongs to a paper-space layout: the drawing is the model only.
    bool inPaperSpace() const { return record.paperSpace; }
    // Counts an entity of the model, or of a block, that the drawing does not take, by its kind, once the caller
    // has left paper space aside; a block that is never placed counts nothing.
    void noteSkipped(const std::string& kind);
    // Counts a curve drawn stray from the file's, by the block it was met in.
    void noteStray(double stray);

    RS_Graphic* const graphic;
    RS_EntityContainer* currentContainer;
    // Entities of a block that cannot be listed (a second definition of a name, a layout) land here and go.
    std::unique_ptr<RS_EntityContainer> discarded;
    RS_Block* currentBlock = nullptr;
    // The record and the attributes of the callback being replayed.
    LC_DxfRecordTrack::Record record;
    DL_Attributes attributes;
    LC_DxfPendingShape pending;
    LC_DxfFileValues file;
    LC_DxfImportNotes notes;
    EntityLayer entityLayer;
    EntityLineType entityLineType;
};
