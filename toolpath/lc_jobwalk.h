// The drawing walk under the job writers: layer order, entity kinds, flattening, fills, picture runs, CNC passes.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "clipperd.h"
#include "lc_exportcontent.h"
#include "lc_jobsink.h"
#include "lc_millrings.h"
#include "lc_milloutlines.h"
#include "lc_polygon.h"
#include "lc_rasterchain.h"
#include "rs.h"
#include "rs_matrix.h"
#include "rs_vector.h"

class RS_Arc;
class RS_Circle;
class RS_Document;
class RS_EngraveConfig;
class RS_Entity;
class RS_EntityContainer;
class RS_Graphic;
class RS_Ellipse;
class RS_Image;
class RS_Polybezier;
class RS_Polyline;
class RS_ToolpathConfig;
class RS_ToolpathList;

// Walks a drawing's engrave layers and tells a writer (LC_JobSink) what to cut, in job order, with feed and
// power as values. It reads the drawing and its layers and changes nothing but the record of the last picture
// written that an image's layer keeps for the previews: its image origin and scan quadrant.
//
// The writers differ in how they order and open layers and in what they can keep of a curve: those
// differences are the options below, and nowhere else.
class LC_JobWalk {
public:
    enum class LayerOrder {
        EngraveList, // the order of the engrave-layer list; a layer's entities by their order value
        FirstMet,    // the order in which the drawing first meets each layer; entities as they are met
    };

    struct Options {
        RS_Matrix matrix; // drawing to output points
        LayerOrder order = LayerOrder::EngraveList;
        // The layer opening goes to the start of the layer's first path, which then writes no travel of its own.
        bool layerTravels = true;
        // Arcs and whole circles go to the writer as such (when the matrix keeps circles circles); otherwise
        // they come as short lines.
        bool keepArcs = false;
        // A shape's or picture's opening travel comes inside its block, after the block opens; otherwise just
        // before it.
        bool travelsInBlock = false;
        // A shape whose own layer is a fill layer (inside a bucket of another layer) is filled where it stands;
        // otherwise it is cut as its outline.
        bool ownFills = true;
        // A shape with a CNC toolpath is milled in depth passes along its rings; otherwise cut as its outline.
        // Depth passes are a mill's (LC_Device::Settings::mills()): a laser head burns such a shape as its
        // outline, the toolpath kept on the shape for the next CNC job, and never goes down into the material.
        bool cncPasses = true;
        // A mill's job holds its toolpaths and nothing else: with CNC passes, only the shapes milled in passes
        // (and the containers that hold them) are planned; a shape without a toolpath, a fill or a picture is no
        // laser move before them.
        bool toolpathsOnly = false;
        bool fillOverscan = true;    // fill rows run on beyond their ends
        bool pictureOverscan = true; // picture rows run on beyond their ends
        double overscanTime = 0.025; // s at the layer's speed
        // Pictures are dithered with this mode whatever their layer's; none: with their layer's own.
        std::optional<RS2::DitheringMode> dithering;
        // A fill layer's rows form one block even when there are none.
        bool emptyFillBlocks = false;
        // A fill layer is scanned into rows; otherwise it opens and closes with nothing between (a target whose
        // filled marks only show the camera where to look).
        bool fillRows = true;
        double safeHeight = 10.0; // mm, the Z after a CNC toolpath's passes
        // The way the machine's axes run from its zero: a job placed from the head extends that way from it.
        bool positiveX = true;
        bool positiveY = true;
    };

    // Mm between the rings of a pocket toolpath, and between CNC passes.
    static constexpr double PocketStep = LC_MillRings::PocketStep;
    static constexpr double DepthStep = 1.27;
    // More passes than this are no depth a mill reaches: a corrupt depth gives none.
    static constexpr double MaxDepthPasses = 100000.0;

    // The depths (mm below the surface, positive) of the passes from a start depth down to a maximum depth.
    static std::vector<double> passDepths(double startDepth, double maxDepth);
    // A circle or arc of a smaller output radius has no centre a controller accepts.
    static constexpr double MinArcRadius = 0.001;
    // Row ends closer than this in y lie on one row.
    static constexpr double RowTolerance = 1e-10;

    // How far a walk has come, from 0 to 1; called on the walking thread, often (every picture row).
    using Progress = std::function<void(double)>;

    explicit LC_JobWalk(const Options& options);
    // Told as the walk goes; it changes nothing of what the sink is told.
    void setProgress(Progress progress) { reportProgress = std::move(progress); }

    // The output point of a drawing point.
    RS_Vector map(const RS_Vector& p) const;
    // Both coordinates are numbers: a point that is not is left out of a job, never written.
    static bool isFinite(const RS_Vector& p);
    // The box of the drawing's visible entities (borders recalculated), or two (0, 0) corners when it has none.
    static void drawingBox(RS_Graphic& graphic, RS_Vector& min, RS_Vector& max);
    // The points of a whole counter-clockwise circle of output points from start around (start.x - radius,
    // start.y), after start and back to it: what a writer that keeps no circles cuts for one.
    static LC_Polygon circlePoints(const RS_Vector& start, double radius);
    // A transform that maps circles to circles (a turn or a mirror, scaled).
    static bool keepsCircles(const RS_Matrix& matrix);
    // Overscan of a fill layer's rows, in mm.
    double overscanOf(const RS_EngraveConfig& layer) const;
    // The chain a picture on this layer is read into.
    LC_RasterChain chainOf(const RS_EngraveConfig& layer) const;

    // What a job holds: each layer it writes, with the entities it writes on that layer, in job order.
    struct PlannedLayer {
        const RS_EngraveConfig* config;
        std::vector<RS_Entity*> entities;
    };
    struct Plan {
        std::vector<PlannedLayer> layers;
        // Entities met, with those on hidden layers or on none, which are never written.
        std::size_t entitiesMet = 0;
        // Of those, the shapes on layers a job leaves out (their eye off).
        std::size_t shapesOnHiddenLayers = 0;
        // And the shapes a job of toolpaths only leaves out, on the layers it holds: they carry no toolpath, or
        // one the user switched off.
        std::size_t shapesWithoutToolpath = 0;
        std::size_t shapesWithToolpathOff = 0;
    };
    // Every layer of the document that has visible entities, in the order the options give. A hidden layer (its
    // eye off) is left out whole, as the canvas leaves it out: what the user cannot see is never burned. With CNC
    // passes the toolpaths are milled in the order of the drawing's toolpath list, a layer opened again where
    // its toolpaths lie between others.
    Plan plan(RS_Document& document) const;
    // A job holds the layers whose eye is on.
    static bool holdsLayer(const RS_EngraveConfig& layer);
    // What a job of the plan cuts: its entities, and those the walk writes a path or picture for (not a point, a
    // hatch, an empty container). A job file of nothing is never written: every writer asks here first.
    LC_ExportContent content(const Plan& plan) const;
    // A layer at 0 % power holds a shape milled in passes: its cutter would go into the stock with the spindle
    // stopped.
    bool millsWithSpindleStopped(const Plan& plan) const;
    // The box of the entities a plan holds, made of their borders as the drawing's box is made of all of them
    // (drawingBox() brings them up to date); false when the plan holds none.
    static bool heldBox(const Plan& plan, RS_Vector& min, RS_Vector& max);
    // The corner of that box in output points, however the matrix turns it, from which the machine's axes run
    // into it (headCorner): where a job placed from the head starts, as its frame does; false when the plan holds
    // nothing.
    bool heldCorner(const Plan& plan, RS_Vector& corner) const;
    // The corner of a box in output points that a job placed from the head starts at: its low side on an axis that
    // runs positive, its high side on one that runs negative (a mill's Y below its rear zero).
    static RS_Vector headCorner(const RS_Vector& min, const RS_Vector& max, bool positiveX, bool positiveY);

    // Walks the document's plan.
    void walkLayers(RS_Document& document, LC_JobSink& sink);
    void walkPlan(const Plan& plan, LC_JobSink& sink);

private:
    // The plan's entities in runs of one toolpath, in the order of the list.
    static void millInToolpathOrder(Plan& plan, const RS_ToolpathList& toolpaths);
    LC_JobSink::Feed feedOf(const RS_EngraveConfig& layer) const;
    // The entity's own resolved layer, or the layer being walked when it has none.
    const RS_EngraveConfig& layerOf(const RS_Entity* entity) const;
    double matrixScale() const;
    bool matrixMirrors() const;
    RS_Vector circleStart(const RS_Circle* circle) const;
    // Where the first path of an entity starts, as the layer opening must travel; invalid when it writes none.
    RS_Vector pathStart(const RS_Entity* entity) const;

    void walkLayer(const RS_EngraveConfig& layer, const std::vector<RS_Entity*>& entities);
    void walkEntity(RS_Entity* entity);
    void walkChildren(const RS_EntityContainer* container);

    // The layer makes its shapes fill themselves.
    bool fillsOwn(const RS_EngraveConfig& layer) const;
    // Opening travel of a path: none for the first path of a layer whose opening went there.
    void openPath(const RS_Vector& start, const RS_EngraveConfig& layer);
    // The block and its opening travel to start, in the order the options give.
    void openBlock(const RS_Vector& start, const LC_JobSink::Block& block);
    // Travels to the entity's start and opens its block; null, doing nothing, when the start is no point.
    const RS_EngraveConfig* openOutline(const RS_Entity* entity);
    void closeOutline(const RS_Entity* entity, const RS_EngraveConfig& layer);

    void walkLine(const RS_Entity* line);
    // Polylines and paths: outlines, or filled by a fill layer of their own.
    template <class Outline, class Cuts> void walkFillable(const RS_EntityContainer* shape, Outline outline, Cuts cuts);
    void walkPolyline(const RS_Polyline* polyline);
    void walkArc(const RS_Arc* arc, const RS_EngraveConfig& layer);
    void walkCircle(const RS_Circle* circle);
    void walkEllipse(const RS_Ellipse* ellipse);
    void walkBezier(const RS_EntityContainer* bezier);
    void walkPolybezier(const RS_Polybezier* path);
    // Glyphs, block inserts and clip-art: filled as a whole on a fill layer, otherwise child by child.
    void walkFilledOrChildren(const RS_EntityContainer* container, Clip::PathsD (*outline)(const RS_EntityContainer*));
    void walkPolygon(const LC_Polygon& polygon, const RS_Entity* entity, const RS_EngraveConfig& layer);
    // A line, polyline, circle, ellipse, Bézier or path that resolves a CNC toolpath (its own or a container's)
    // and is not filled by a fill layer of its own.
    bool millsInPasses(const RS_Entity* shape) const;
    // The same, for a shape without an engrave layer of its own on the layer given (none: no fill layer).
    bool millsOn(const RS_Entity* shape, const RS_EngraveConfig* layer) const;
    // The shape is milled in passes, or a container the walk opens holds one that is.
    bool holdsToolpath(const RS_Entity* shape, const RS_EngraveConfig* layer) const;
    // With toolpaths only, leaves out of a planned layer's entities those that hold none, counting the shapes.
    void keepToolpaths(std::vector<RS_Entity*>& entities, const RS_EngraveConfig* layer, Plan& plan) const;
    // Shapes of a layer pocketed together (one toolpath) whose boxes meet, directly or through others: one region,
    // milled where its first shape stands. For each entity the region it belongs to, or -1 when it is milled (or
    // cut) on its own.
    struct MillRegion {
        LC_MillOutlines outlines;
        const RS_Entity* first = nullptr;
        bool milled = false;
    };
    std::vector<int> pocketRegions(const std::vector<RS_Entity*>& entities, std::vector<MillRegion>& regions) const;
    // Each piece of the shape in depth passes along its rings, then up to the safe height.
    void walkCncPasses(const RS_Entity* shape);
    // The same for outlines in drawing points that the shape's toolpath mills as one region (even-odd: an outline
    // inside another is a hole, one inside that an island); open paths only along themselves, by a contour on the line.
    void millOutlines(const RS_Entity* shape, const LC_MillOutlines& outlines);
    // Plunges at plungeRate (mm/min) with the feed's power, cuts at the feed.
    void walkPartPasses(const RS_ToolpathConfig& toolpath, const LC_MillPart& part, const LC_JobSink::Feed& feed,
                        double plungeRate);
    // Cuts along a ring from its first point; at each edge of the tabs' stretches rise(true) goes up onto the tab
    // and rise(false) back down after it.
    void cutRing(const LC_Polygon& ring, const std::vector<LC_TabStretch>& tabs, const LC_JobSink::Feed& feed,
                 const std::function<void(bool)>& rise = {});
    void walkImage(RS_Image* image);

    // A shape filled by its own fill layer: each row piece cut out and back.
    void ownFill(const RS_Entity* entity, const Clip::PathsD& outline, Clip::FillRule rule,
                 const RS_EngraveConfig& layer);
    // A whole fill layer: alternating rows with overscan, the beam switched per piece.
    void fillLayer(const std::vector<RS_Entity*>& entities, const RS_EngraveConfig& layer);

    // Entities walked of all, and the share of the one being walked (a picture's rows).
    void progress(double share) const;

    Options options;
    Progress reportProgress;
    std::size_t entitiesDone = 0;
    std::size_t entitiesTotal = 0;
    LC_JobSink* sink = nullptr;
    const RS_EngraveConfig* current = nullptr;
    bool firstMove = false;
};
