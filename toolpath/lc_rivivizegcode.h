// G-code job writer: turns a drawing's engrave layers into the GRBL job text for laser heads and the mill.
#pragma once

#include <string>
#include <vector>

#include "clipperd.h"
#include "lc_device.h"
#include "lc_grblcommand.h"
#include "lc_stock.h"
#include "rs_vector.h"

class LC_Polygon;
class RS_Arc;
class RS_Bezier;
class RS_Character;
class RS_Circle;
class RS_Clipart;
class RS_Document;
class RS_Ellipse;
class RS_EngraveConfig;
class RS_Entity;
class RS_EntityContainer;
class RS_Graphic;
class RS_Group;
class RS_Image;
class RS_Line;
class RS_Polybezier;
class RS_Polyline;
class RS_Text;

// One writer serves one job: create, generate(), savedFile(), getEstimatedTime(), delete.
//
// The writer reads the machine and stock settings from the copies it holds, never from the live
// process-wide objects, so it may run on an export thread while the user edits: take the copies (and a
// copy of the drawing, see LC_DrawingSnapshot) on the GUI thread, then hand them over.
class LC_RivivIzeGCode {
public:
    // Fixed values of the writer.
    static constexpr double OverscanTime = 0.025;    // s the head runs on beyond fill and image rows
    static constexpr double OwnFillSpacing = 0.1;    // mm between the scan lines of an entity's own fill
    static constexpr int ClipPrecision = 2;          // clipping grid of 1/128 mm
    static constexpr double ContourOffset = -1.5875; // mm, contour toolpath of a CNC ellipse
    static constexpr double PocketStep = 0.2;        // mm between pocket rings
    static constexpr double DepthStep = 1.27;        // mm between CNC passes
    static constexpr double ZFeed = 500.0;           // mm/min of Z feed moves
    static constexpr double Tolerance = 1e-10;       // positions closer than this are equal
    static constexpr int WordDecimals = 3;           // decimals of X, Y, A, I, J, F and S words

    // Copies of the current machine and stock settings, taken on the calling thread.
    LC_RivivIzeGCode();
    LC_RivivIzeGCode(const LC_Device::Settings& device, const LC_Stock::Settings& stock);
    ~LC_RivivIzeGCode();
    LC_RivivIzeGCode(const LC_RivivIzeGCode&) = delete;
    LC_RivivIzeGCode& operator=(const LC_RivivIzeGCode&) = delete;

    // --- Life cycle ---
    void generate(RS_Graphic* graphic);
    void write(RS_Graphic* graphic);
    // Writes every line followed by "\n" and empties the command list. False when the file could not be
    // written completely; a file that may hold an older or partial job is removed then, so that nobody
    // streams it by mistake.
    bool savedFile(const std::string& path);
    double getEstimatedTime() const { return estimatedTime; }
    const std::vector<LC_GrblCommand>& commands() const { return commandList; }

    // --- Frame ---
    void writeFileHeader(RS_Vector min, RS_Vector max);
    void writeLayers(RS_Document* document);
    void writeFileEnd();
    void writeLayerHeader(const RS_Vector& start, RS_EngraveConfig* layer);
    void writeLayerEnd(RS_EngraveConfig* layer);
    void writeEntity(RS_Entity* entity);
    void writeEntityHeader(RS_EngraveConfig* layer);
    void writeEntityEnd(RS_EngraveConfig* layer);
    RS_Vector convertToGCode(const RS_Vector& p) const;

    // --- Entity writers ---
    void writeLine(RS_Line* line);
    void writePolyline(RS_Polyline* polyline);
    void writeCircle(RS_Circle* circle);
    void writeEllipse(RS_Ellipse* ellipse);
    void writeBezier(RS_Bezier* bezier);
    void writePolybezier(RS_Polybezier* path);
    void writeCharacter(RS_Character* character);
    void writeText(RS_Text* text);
    void writeGroup(RS_Group* group);
    // Block inserts are walked through the container interface.
    void writeInsert(RS_EntityContainer* insert);
    void writeClipart(RS_Clipart* clipart);

    // --- Move primitives: each returns the text of one line ---
    std::string gcodePathMoveTo(const RS_Vector& p, RS_EngraveConfig* layer);
    std::string gcodePathLineTo(const RS_Vector& p, RS_EngraveConfig* layer);
    std::string gcodePathFastMoveTo(const RS_Vector& p);
    std::string gcodePathCircle(const RS_Vector& start, double radius, RS_EngraveConfig* layer);
    // A circular arc from the current position to end around centre (output points).
    std::string gcodePathArcTo(const RS_Vector& end, const RS_Vector& centre, bool clockwise, double length,
                               RS_EngraveConfig* layer);
    std::string gcodePathMoveZTo(double z, RS_EngraveConfig* layer);
    std::string gcodePathLineZTo(double z, RS_EngraveConfig* layer);

    // --- Helpers ---
    static std::string numGCode(double value);
    std::string lengthGCode(double value) const;
    double lengthToDegree(double length) const;
    double speedToDegree(const RS_Vector& from, const RS_Vector& to, double speed) const;
    static bool isEven(int n) { return n % 2 == 0; }

    // --- Image raster (lc_rivivizegcode_raster.cpp) ---
    // One point of the raster chain: where a run of equal power begins, in pixel columns and rows.
    class ColorSegment {
    public:
        ColorSegment() = default;
        ColorSegment(int px, int py, int pw) : x(px), y(py), power(pw) {}
        virtual ~ColorSegment() = default;
        ColorSegment(const ColorSegment&) = default;
        ColorSegment& operator=(const ColorSegment&) = default;
        // The drawing point of this segment on the layer's image origin and resolution.
        RS_Vector toSegmentPosition(const RS_EngraveConfig* layer) const;

        int x = 0;
        int y = 0;
        int power = 0;
    };
    void imageLine2Line(int* pixels, int width, int height, RS_EngraveConfig* layer);
    void extractSegment(int* pixels, int width, int height, RS_EngraveConfig* layer);
    int getPixelColor(int* pixels, int width, int height, int x, int y, RS_EngraveConfig* layer) const;
    void addSegment(int x, int y, int power);
    void loadImageL2L(int* pixels, int width, int height, RS_EngraveConfig* layer);
    const std::vector<ColorSegment>& rasterSegments() const { return rasterSegmentList; }

    // Settings the writer works with.
    const LC_Device::Settings& deviceSettings() const { return device; }
    const LC_Stock::Settings& stockSettings() const { return stock; }

private:
    void append(const std::string& text);
    bool isLaser() const { return processType == RS2::ProcessLaser; }
    bool machineCoordinates() const;
    static bool isFillLayer(const RS_EngraveConfig* layer);
    static bool isFillOrImageLayer(const RS_EngraveConfig* layer);

    // The entity's resolved engrave layer, or the layer being written when it has none.
    RS_EngraveConfig* layerOf(const RS_Entity* entity) const;
    // Opening travel of an outline: none for the first path of a layer (the header went there).
    void openPath(const RS_Vector& start, RS_EngraveConfig* layer);
    bool openEntity(const RS_Entity* entity, RS_EngraveConfig*& layer);
    // X and Y (or A) words of a move to p; relative words are measured from the position as written.
    std::string axisWords(const RS_Vector& p);
    std::string zWord(double z);
    void setDistanceMode(bool relative);
    void resetWrittenPosition();
    double roundWord(double value, std::string& text) const;
    // The word value of an output y: mm, or degrees on a rotary axis.
    double yTarget(double y) const;

    // Where the first path of an entity starts, as the layer header must travel; invalid when it writes none.
    RS_Vector pathStart(RS_Entity* entity);
    RS_Vector circleStart(const RS_Circle* circle) const;
    // Arcs and circles can be written as G2/G3 only through a mapping that keeps circles circles.
    bool arcsAsArcs() const;
    double matrixScale() const;
    bool matrixMirrors() const;
    void writeArcCut(const RS_Arc* arc, RS_EngraveConfig* layer);
    void writePolygonOutline(const LC_Polygon& polygon, RS_EngraveConfig* layer);
    void writeFillOutline(RS_Entity* entity, const Clip::PathsD& outline, Clip::FillRule rule, RS_EngraveConfig* layer);
    void writeCncPasses(RS_Ellipse* ellipse, const LC_Polygon& outline);
    void writeContainerChildren(RS_EntityContainer* container);
    // The whole-layer scan fill and the image raster have their own writers; these are their seams.
    void writeFillLayer(RS_Group* bucket, RS_EngraveConfig* layer);
    void writeImage(RS_Image* image);

    LC_Device::Settings device;
    LC_Stock::Settings stock;

    RS_Graphic* graphic = nullptr;
    RS_Vector drawingMinimum{false};
    RS_Vector originOffset{0.0, 0.0, 0.0};
    double scale = 1.0;
    std::vector<LC_GrblCommand> commandList;
    int processType = RS2::ProcessLaser;
    int originMode = RS2::CutOriginAbsolute;
    bool firstMove = true;
    RS_Vector currentPosition{false};
    int lastSpeed = -1;
    int lastPower = -1;
    double currentZ = 2.2250738585072014e-308;
    bool overscan = true;
    double overscanTime = OverscanTime;
    double estimatedTime = 0.0;
    std::vector<ColorSegment> rasterSegmentList;

    // The machine's distance mode as last written (G90/G91), and the position as the written words put
    // the head there, in word units (X mm, Y mm or A degrees, Z mm); relative words are taken from it so
    // that rounding never adds up over a job.
    bool relativeMode = false;
    RS_EngraveConfig* currentLayer = nullptr;
    double writtenX = 0.0;
    double writtenY = 0.0;
    double writtenZ = 0.0;
};
