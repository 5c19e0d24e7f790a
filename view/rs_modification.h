// Edits of the selection: delete, clipboard, grouping, transforms, arrangement, booleans and offsets.
#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "rs.h"
#include "rs_vector.h"

class RS_Document;
class RS_EngraveConfig;
class RS_Entity;
class RS_EntityContainer;
class RS_Graphic;
class RS_GraphicView;
class RS_Layer;

// What most edits share: copies 0 replaces the selection, n ≥ 1 adds n sets of new entities and keeps the
// selection (a negative count makes none); the flags put the new entities on the active pen and on the
// active CAD and engrave layers.
struct RS_ModificationHead {
    int copies = 0;
    bool toActivePen = false;
    bool toActiveLayer = false;
};

struct RS_PasteData : RS_ModificationHead {
    // Where the clipboard content is centred.
    RS_Vector position{0.0, 0.0};
};

struct RS_GroupData : RS_ModificationHead {
    // True groups, false ungroups.
    bool makeGroup = true;
};

struct RS_MoveData : RS_ModificationHead {
    RS_Vector offset{0.0, 0.0};
};

struct RS_RotateData : RS_ModificationHead {
    RS_Vector center{0.0, 0.0};
    // Radians, counter-clockwise.
    double angle = 0.0;
};

struct RS_ScaleData : RS_ModificationHead {
    RS_Vector origin{0.0, 0.0};
    RS_Vector factor{1.0, 1.0};
};

struct RS_ChangeEngraveLayerData : RS_ModificationHead {
    // The engrave layer (its even vector id) the clones go to; negative keeps their own layers.
    int targetLayer = -1;
};

struct RS_MirrorData {
    bool keepSources = false;
    bool toActivePen = false;
    bool toActiveLayer = false;
    RS_Vector axisStart{0.0, 0.0};
    RS_Vector axisEnd{0.0, 0.0};
};

struct RS_MoveRefData {
    // The reference point picked, how far it moves, and the pick distance in drawing units.
    RS_Vector ref{0.0, 0.0};
    RS_Vector offset{0.0, 0.0};
    double tolerance = 0.0;
};

// Align codes: 1 top, 2 vertical centres, 3 bottom, 4 left, 5 horizontal centres, 6 right; others move nothing.
struct RS_AlignData : RS_ModificationHead {
    int alignCode = 0;
};

struct RS_SpaceData : RS_ModificationHead {
    RS2::SpaceType spaceType = RS2::SpaceNone;
};

struct RS_ArrayData : RS_ModificationHead {
    // Copies along y and along x, and the free space between rows and between columns.
    int rows = 0;
    int columns = 0;
    double rowGap = 0.0;
    double columnGap = 0.0;
};

struct RS_ArrayCircularData : RS_ModificationHead {
    // Degrees; copy k is turned by startAngle + k · angleStep for k = 0, 1, … while k < count.
    double startAngle = 0.0;
    double spare = 0.0; // carried, not read
    double angleStep = 0.0;
    double count = 0.0;
    RS_Vector center{0.0, 0.0};
};

// Boolean codes: 1 union, 2 intersection, 3 difference (first minus second), 4 exclusive or.
struct RS_BooleanData : RS_ModificationHead {
    int operation = 1;
};

struct RS_OffsetData : RS_ModificationHead {
    // Drawing units: positive grows, negative shrinks. Join codes: 0 miter, 1 bevel, anything else round.
    double distance = 0.0;
    int joinCode = 0;
    // The sources stay as they are, deselected, beside the outlines.
    bool keepSources = false;
};

// Short-lived: a tool builds one on the stack, calls one operation and drops it. Every edit leaves the
// selected top-level entities untouched while it builds new ones, then in one undo cycle deselects them
// (and hides them when it replaces them) and adds the new ones selected.
class RS_Modification {
public:
    // view may be null; handleUndo false leaves the undo history alone (the nested sections do nothing).
    RS_Modification(RS_EntityContainer& container, RS_GraphicView* view, bool handleUndo = true);

    // --- Delete and clipboard ---
    void remove();
    // Deletes every entity on the engrave layer id, also inside groups (the groups stay).
    void removeEngraveLayer(int id);
    // Replaces the clipboard's content by copies of the selection; cut also deletes the selection.
    void copy(bool cut);
    bool paste(RS_PasteData& data);

    // --- Grouping and transforms ---
    bool group(RS_GroupData& data);
    // Move, rotate, scale, align and space answer false, leaving the drawing and its undo history as they were,
    // when they would change nothing: no copies, no active layer or pen, and nothing moved (a zero offset or
    // angle, a factor of one, shapes already in line).
    bool move(RS_MoveData& data);
    bool rotate(RS_RotateData& data);
    bool scale(RS_ScaleData& data);
    bool mirror(RS_MirrorData& data);
    // False on an invisible container.
    bool moveRef(RS_MoveRefData& data);
    // Breaks the selected containers into their pieces; false on a locked or invisible container.
    bool explode(bool remove = true);
    bool changeEngraveLayer(RS_ChangeEngraveLayerData& data);

    // --- Arrangement ---
    bool align(RS_AlignData& data);
    bool space(RS_SpaceData& data);
    bool array(RS_ArrayData& data);
    bool arryCircular(RS_ArrayCircularData& data);

    // --- Shapes ---
    // False, with nothing changed, for fewer than two selected entities or a code other than union on more
    // than two.
    bool boolean(RS_BooleanData& data);
    bool offset(RS_OffsetData& data);

    // --- Shared steps ---
    void deselectOriginals(bool remove);
    // Appends the entities to the container (which takes them) in one undo cycle and repaints.
    void addNewEntities(std::vector<RS_Entity*>& list);

    // --- Clipboard and block helpers ---
    void copyEntity(RS_Entity* e, bool cut);
    // Copies of e's CAD layer (and those its block uses, for an insert) into the clipboard when missing.
    void copyLayers(RS_Entity* e);
    // A copy of an insert's block (and of the blocks it nests) into the clipboard when missing.
    void copyBlocks(RS_Entity* e);
    // Copies of the graphic's CAD layers that this drawing lacks.
    void pasteLayers(RS_Graphic* source);
    // Places an insert's content as a new block of this drawing (renamed when the name is taken, recorded in
    // names) and appends an insert of it to target at insertionPoint.
    bool pasteContainer(RS_Entity* e, RS_EntityContainer* target, std::unordered_map<std::string, std::string> names,
                        RS_Vector insertionPoint);
    // A copy of e appended to target, on this drawing's CAD layer of the same name; false when there is none.
    bool pasteEntity(RS_Entity* e, RS_EntityContainer* target);

    // The factor that brings a box of size `from` to size `to` along each axis; 1 where the box has no extent
    // on that axis (a horizontal or vertical line) or the result would not be finite.
    static RS_Vector boxScaleFactor(const RS_Vector& from, const RS_Vector& to);

private:
    // Selected top-level entities, in container order.
    std::vector<RS_Entity*> selectedEntities() const;
    // How many sets of new entities a copies count asks for.
    static int passes(int copies);
    // The bounding box of the entities; false when there are none.
    static bool boxOf(const std::vector<RS_Entity*>& entities, RS_Vector& min, RS_Vector& max);
    // Finished clones of the sources, one set per pass; each clone is first handed to transform (when set)
    // with its pass, counted from 1.
    static std::vector<RS_Entity*> clonesOf(const std::vector<RS_Entity*>& sources, const RS_ModificationHead& head,
                                            const std::function<void(RS_Entity*, int)>& transform = {});
    // Deselect (and with remove hide) the selection, then add the new entities: one undo step.
    void commit(std::vector<RS_Entity*>& list, bool remove);
    // Whether an edit with this head that moves (or not) would leave the drawing as it is.
    static bool changesNothing(const RS_ModificationHead& head, bool moves);
    // commit for an arrangement, unless it changes nothing: then the clones are deleted, the drawing and its undo
    // history stay as they were, and the answer is false.
    bool commitMoved(std::vector<RS_Entity*>& list, const RS_ModificationHead& head, bool moved);
    // The active-layer and active-pen flags, an insert's rebuild and the selected flag.
    static void finishClone(RS_Entity* clone, const RS_ModificationHead& head);
    // A copy of source for this edit: it keeps source's UUID only where it takes source's place one for one.
    static RS_Entity* cloneFor(const RS_Entity* source, const RS_ModificationHead& head);
    void redraw(RS2::RedrawMethod method);

    RS_EntityContainer* container;
    RS_Graphic* graphic;
    RS_Document* document;
    RS_GraphicView* view;
    bool handleUndo;
};
