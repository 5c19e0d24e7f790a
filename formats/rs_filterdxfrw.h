// DXF filter: reads DXF drawings into the drawing and writes the drawing as DXF through dxflib; DWG is refused.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <dl_codes.h>
#include <dl_creationadapter.h>

#include "lc_dxfextrusion.h"
#include "lc_exportcontent.h"
#include "rs.h"
#include "rs_color.h"
#include "rs_filterinterface.h"
#include "rs_pen.h"
#include "rs_vector.h"

// DXF names (layers, blocks, styles) compare without case: their ASCII upper-case form.
std::string dxfUpper(std::string text);

class DL_WriterA;
class LC_DxfCodePage;
class LC_DxfTextWriter;
class RS_Arc;
class RS_Bezier;
class RS_Block;
class RS_Circle;
class RS_ConstructionLine;
class RS_Ellipse;
class RS_EngraveConfig;
class RS_Entity;
class RS_EntityContainer;
class RS_Graphic;
class RS_Hatch;
class RS_Image;
class RS_Insert;
class RS_Layer;
class RS_Line;
class RS_MText;
class RS_Point;
class RS_Polybezier;
class RS_Polyline;
class RS_Solid;
class RS_Spline;
class RS_Text;
class LC_SplinePoints;

// One filter object serves one import or one export. The reader calls the DL_CreationInterface callbacks in file
// order; the export writes the sections itself, into memory, and saves the text through a temporary file.
class RS_FilterDXFRW : public RS_FilterInterface, public DL_CreationAdapter {
public:
    // The application id of the extended data that marks construction layers.
    static constexpr const char* AppId = "Quillmer";
    // Error codes of lastErrorCode().
    enum Error : std::int32_t {
        NoError = 0,
        OpenError = 2,
        VersionError = 3,
        EntitiesError = 11,
        SectionsError = 13,
        WriteError = 15,
    };

    RS_FilterDXFRW();
    ~RS_FilterDXFRW() override;

    static RS_FilterInterface* createFilter() { return new RS_FilterDXFRW(); }

    // DXF (2) and DWG (7); DWG is accepted so that it can be refused with a clear reason.
    bool canImport(const std::string& path, RS2::FormatType type) const override;
    // DXF in every version code (2 to 6).
    bool canExport(const std::string& path, RS2::FormatType type) const override;
    // False with the error code set when the file cannot be opened, is no DXF, is cut short, or is a DWG.
    bool fileImport(RS_Graphic& graphic, const std::string& path, RS2::FormatType type) override;
    // Writes through a temporary file renamed over path; false (old file intact) when that fails. The drawing's
    // own file name and format stay as they are.
    bool fileExport(RS_Graphic& graphic, const std::string& path, RS2::FormatType type) override;
    std::string lastError() const override;
    // What the drawing does not take, counted where the model places it: "not imported: 3 dimensions, 1 hatch".
    std::string importNotes() const override;
    // What the last export wrote of the drawing's visible shapes, and the pictures it left out (DXF holds none).
    LC_ExportContent exportContent() const override { return exported; }

    // The DXF version number written for a format code: 3 gives 1018, 4 1015, 5 1014, 6 1009, any other 1021.
    static int versionNumber(RS2::FormatType type);
    // The same as the header names it, as "AC1021" or "AC1009".
    static std::string versionWritten(RS2::FormatType type);

    // --- Conversions between DXF values and the drawing's ---
    // The value of the last character when it is a decimal digit, else 0.
    static int layerNameToId(const std::string& name);
    // 0 by block, 1 to 255 the colour table (7 black), anything else by layer.
    static RS_Color numberToColor(int number);
    // A line-weight index (0 to 31) to a width in hundredths of a millimetre.
    static RS2::LineWidth numberToWidth(int index);
    // The line-weight index of a DXF line weight as files store it (group 370).
    static int dxfWeightToNumber(int weight);
    // The group 370 value of a line-weight index.
    static int numberToDxfWeight(int index);
    static RS2::LineType nameToLineType(const std::string& name);
    // Nearest colour index; *rgb gets the true colour when no index matches exactly, else -1.
    static int colorToNumber(const RS_Color& color, int* rgb);
    static int widthToNumber(RS2::LineWidth width);
    static std::string lineTypeToName(RS2::LineType type);
    // Line feeds as the DXF paragraph code.
    static std::string toDxfString(const std::string& text);
    // A layer or block name as DXF tables may hold it: line breaks and the characters names may not contain
    // become "_", the same in the table and in every reference to it.
    static std::string toDxfName(const std::string& name);
    // The engrave config name of an engrave id: "C" and its colour slot in at least two digits.
    static std::string engraveConfigName(int id);
    // Points as polyline vertices joined by straight pieces (bulge 0).
    static std::vector<std::pair<RS_Vector, double>> straightVertices(const std::vector<RS_Vector>& points);

    // --- Reader callbacks ---
    void processCodeValuePair(unsigned int groupCode, const std::string& groupValue) override;
    void addComment(const std::string& comment) override;
    void setVariableVector(const std::string& key, double v1, double v2, double v3, int code) override;
    void setVariableString(const std::string& key, const std::string& value, int code) override;
    void setVariableInt(const std::string& key, int value, int code) override;
    void setVariableDouble(const std::string& key, double value, int code) override;
    void addLayer(const DL_LayerData& data) override;
    void addBlock(const DL_BlockData& data) override;
    void endBlock() override;
    void addLine(const DL_LineData& data) override;
    void addArc(const DL_ArcData& data) override;
    void addCircle(const DL_CircleData& data) override;
    void addEllipse(const DL_EllipseData& data) override;
    void addPolyline(const DL_PolylineData& data) override;
    void addVertex(const DL_VertexData& data) override;
    void addSpline(const DL_SplineData& data) override;
    void addControlPoint(const DL_ControlPointData& data) override;
    void addFitPoint(const DL_FitPointData& data) override;
    void addKnot(const DL_KnotData& data) override;
    void addInsert(const DL_InsertData& data) override;
    void endEntity() override;
    void endSequence() override;

    // The kinds of what the drawing does not take that have no DXF type of their own, as the notes count them.
    static constexpr const char* KindMesh = "POLYLINE mesh";
    static constexpr const char* KindOddSpline = "SPLINE of another degree";
    static constexpr const char* KindEmptySpline = "SPLINE without a curve";
    static constexpr const char* KindTiltedInsert = "INSERT in a tilted plane";

    // --- Import helpers ---
    // The pen of a layer record from the reader's current attributes.
    RS_Pen attributesToPen() const;
    // CAD layer (made when missing), engrave config and pen of the reader's current attributes.
    void setEntityAttributes(RS_Entity* entity);

private:
    // The layer every drawing has; a file's record of it merges into the drawing's own.
    static constexpr const char* LayerZero = "0";

    // Group codes of the record being read, kept until the reader hands the record over.
    struct RecordState {
        std::string type;
        bool plot = true;
        bool inOwnData = false;
        bool construction = false;
        // An entity of the ENTITIES or BLOCKS section (not a block's own start or end).
        bool entity = false;
        // Group 67: the entity belongs to a paper-space layout, not to the model.
        bool paperSpace = false;
        // The paper-space layout whose block holds the entity, in capitals; empty outside one.
        std::string layout;
        // Groups 210, 220 and 230: the normal of the entity's plane.
        double extrusion[3] = {0.0, 0.0, 1.0};
        // A SPLINE's groups 12 and 22, 13 and 23: the directions its fit points' curve starts and ends in.
        RS_Vector startTangent;
        RS_Vector endTangent;
    };
    // The records as the reader streams their group codes past: the one being read, the one it handed over
    // last (the reader hands a record over only once the next one has begun), and the markers seen.
    struct RecordTrack {
        RecordState current;
        RecordState finished;
        // The section being read ("ENTITIES", "BLOCKS", ...).
        std::string section;
        // The name of the block being read, in capitals.
        std::string block;
        bool sawSection = false;
        bool sawEof = false;
        // The entities of each paper-space layout, by the layout's block name in capitals; viewports, and the
        // vertices and attributes of other entities, are not counted.
        std::map<std::string, int> paperEntities;
        void take(unsigned int groupCode, const std::string& groupValue);
        // Counts the record just handed over when it is an entity of a paper-space layout.
        void countPaper();
        // The record just handed over is an entity this filter takes no callback for.
        bool finishedUntaken() const;
    };
    // A POLYLINE, LWPOLYLINE or SPLINE whose vertices, points and knots are still arriving.
    struct PendingShape {
        enum Kind { None, Polyline, Spline } kind = None;
        bool lightweight = false;
        bool closed = false;
        int degree = 0;
        DL_Attributes attributes;
        LC_DxfExtrusion extrusion;
        // Height of a plane polyline along its normal.
        double elevation = 0.0;
        // Vertices in the entity's plane, with the bulges of the segments they start.
        std::vector<std::pair<RS_Vector, double>> vertices;
        std::vector<RS_Vector> controlPoints;
        std::vector<double> weights;
        std::vector<RS_Vector> fitPoints;
        // The directions a curve through its fit points leaves and reaches its ends along; invalid when not given.
        RS_Vector startTangent;
        RS_Vector endTangent;
        std::vector<double> knots;
    };

    // One reader callback with the attributes and the handed-over record it came with.
    struct ReadEvent;
    // dxflib's side of the reading, on a thread of its own: records the callbacks as events.
    class Recorder;

    void resetImport(RS_Graphic& target);
    // Reads the file with dxflib on a thread of its own while this thread builds the drawing from the callbacks,
    // in file order. False when the file cannot be opened; the reader's exceptions are passed on.
    bool readFile(const std::string& path);
    void replay(const ReadEvent& event);
    // Adds a layer of the name with the pen, flags and construction of the record; "0" merges into the existing.
    void importLayer(const std::string& name, const RS_Pen& pen, int flags, bool plot, bool construction);
    void ensureEngraveConfig(int id);
    // Puts an entity made from the current record into the current container.
    void place(std::unique_ptr<RS_Entity> entity);
    void finishPending();
    void finishPolyline(PendingShape& shape);
    void finishSpline(PendingShape& shape);
    // The plane of the record just handed over.
    LC_DxfExtrusion recordExtrusion() const;
    // The paper-space layout a block of that name (in capitals) is, in capitals: "*PAPER_SPACE" for the active one,
    // whatever the version calls it; empty for a block of the drawing.
    static std::string paperLayoutOf(const std::string& upperBlockName);
    // The record just handed over belongs to a paper-space layout: the drawing is the model only.
    bool inPaperSpace() const { return track.finished.paperSpace; }
    // Counts an entity of the model, or of a block, that the drawing does not take, by its kind (its DXF type or
    // a kind of its own), once the caller has left paper space aside.
    void noteSkipped(const std::string& kind);
    // Counts a curve whose straight pieces lie farther than the splines' tolerance from it (stray), by the block
    // it was met in; a closer one is not counted.
    void noteStray(double stray);
    // The notes of the import, from what was skipped where.
    std::string collectNotes() const;
    // The points center + u cos t + v sin t for t from a1 to a2 as a polyline of straight pieces: an arc, or a curve
    // seen edge-on.
    void placeCurve(const RS_Vector& center, const RS_Vector& u, const RS_Vector& v, double a1, double a2);
    // Scaled to millimetres by the file's units; false (nothing made) for values that are not finite. The
    // extrusion's form places a point of the entity's own plane.
    bool toDrawing(double x, double y, RS_Vector& out) const;
    bool toDrawing(const LC_DxfExtrusion& plane, double x, double y, double z, RS_Vector& out) const;
    bool toLength(double value, double& out) const;
    // The expanded size of every insert together stays below a bound a file cannot blow up past.
    bool insertsWithinBounds() const;
    std::string decodedText(const std::string& text) const;

    // --- Export ---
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
    void writeEntity(DL_WriterA& writer, RS_Entity* entity);
    void writeLine(DL_WriterA& writer, RS_Line* line);
    void writeArc(DL_WriterA& writer, RS_Arc* arc);
    void writeCircle(DL_WriterA& writer, RS_Circle* circle);
    void writeEllipse(DL_WriterA& writer, RS_Ellipse* ellipse);
    void writePoint(DL_WriterA& writer, RS_Point* point);
    void writePolyline(DL_WriterA& writer, RS_Polyline* polyline);
    void writeSpline(DL_WriterA& writer, RS_Spline* spline);
    void writeSplinePoints(DL_WriterA& writer, LC_SplinePoints* spline);
    void writeInsert(DL_WriterA& writer, RS_Insert* insert);
    void writeText(DL_WriterA& writer, RS_Text* text);
    void writeMText(DL_WriterA& writer, RS_MText* text);
    void writeSolid(DL_WriterA& writer, RS_Solid* solid);
    void writeConstructionLine(DL_WriterA& writer, RS_ConstructionLine* line);
    // Writes nothing: DXF links a picture's file rather than holding it, and its frame would be cut as a line.
    // The picture is counted as left out.
    void writeImage(RS_Image* image);
    void writeChildren(DL_WriterA& writer, RS_EntityContainer* container);
    // A run of points as LWPOLYLINE (POLYLINE and VERTEX records for R12); bulges shape the segment after a point.
    void writePoints(DL_WriterA& writer, const RS_Entity* entity,
                     const std::vector<std::pair<RS_Vector, double>>& points, bool closed);
    DL_Attributes getEntityAttributes(const RS_Entity* entity) const;
    bool isR12() const;
    // dxflib writes R12 and R2000 only: the newer versions take its R2000 records.
    DL_Codes::version dxflibVersion() const;
    // The text style name of a text's font: its file's base name, without the characters DXF names may not hold;
    // "Standard" when nothing is left.
    static std::string textStyleName(const std::string& font);

    RS_Graphic* graphic = nullptr;
    RS_EntityContainer* currentContainer = nullptr;
    // Entities of a block that cannot be listed (a second definition of a name, a layout) land here and go.
    std::unique_ptr<RS_EntityContainer> discarded;
    RS_Block* currentBlock = nullptr;
    RecordTrack track;
    PendingShape pending;
    bool commentScanned = false;
    bool libDxfRw = false;
    int libDxfRwVersion = 0;
    double unitFactor = 1.0;
    bool unitScaled = false;
    bool unicodeFile = false;
    std::unique_ptr<LC_DxfCodePage> codePage;
    // What was left out, by the block it was met in (none: the model), and each kind once, in the order first met.
    std::map<const RS_Block*, std::map<std::string, int>> skipped;
    // Each kind's words for many and for one.
    std::vector<std::pair<std::string, std::string>> skippedKinds;
    // The curves drawn coarser than asked, by the block they were met in (none: the model).
    struct CoarseCurves {
        int count = 0;
        double farthest = 0.0;
    };
    std::map<const RS_Block*, CoarseCurves> coarse;
    std::string notes;
    LC_ExportContent exported;
    // The layer and line type of the last entity placed, by the names the file gives them; no layer until one is
    // looked up again.
    struct EntityLayer {
        std::string raw;
        RS_Layer* layer = nullptr;
        RS_EngraveConfig* config = nullptr;
    } entityLayer;
    struct EntityLineType {
        std::string raw;
        RS2::LineType type = RS2::LineByLayer;
    } entityLineType;
    std::string errorText;

    int version = 1021;
    // The anonymous block of each entity that has one, in drawing order.
    std::vector<std::pair<RS_Entity*, std::string>> anonymousBlocks;
    // The handle of each STYLE record written, by its name in capitals: the dimension style points at its own.
    std::map<std::string, unsigned long> styleHandles;
};
