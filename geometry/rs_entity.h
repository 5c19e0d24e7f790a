// Abstract base of every drawing object: parent link, borders, layers, identity, pen and the shared operations.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <boost/uuid/uuid.hpp>

#include "rs.h"
#include "rs_constants.h"
#include "rs_pen.h"
#include "rs_undoable.h"
#include "rs_vector.h"
#include "rs_vectorsolutions.h"

class QPainterPath;
class LC_Quadratic;
class RS_Document;
class RS_EngraveConfig;
class RS_EntityContainer;
class RS_Graphic;
class RS_GraphicView;
class RS_Layer;
class RS_Line;
class RS_Matrix;
class RS_Painter;
class RS_ToolpathConfig;

class RS_Entity : public RS_Undoable {
public:
    // Distance that stands for "no distance" in the nearest-point queries.
    static constexpr double NoDistance = RS_Const::NoDistance;

    explicit RS_Entity(RS_EntityContainer* parent = nullptr);
    ~RS_Entity() override = default;

    // --- Virtual operations ---
    int undoRtti() const override { return 1; }
    void undoStateChanged(bool undone) override;

    virtual void initId();
    virtual void initUuid();
    virtual RS_Entity* clone() const = 0;
    virtual void reparent(RS_EntityContainer* p) { parent = p; }
    virtual RS2::EntityType rtti() const { return RS2::EntityUnknown; }

    virtual unsigned count() const = 0;
    virtual unsigned countDeep() const = 0;
    virtual double getLength() const { return -1.0; }
    virtual RS_Vector getCenter() const;
    virtual double getRadius() const { return NoDistance; }

    virtual bool isContainer() const = 0;
    virtual bool isAtomic() const = 0;
    virtual bool isUngroup() const = 0;
    virtual bool isEdge() const { return false; }
    virtual bool isDocument() const { return false; }

    virtual bool setSelected(bool select);
    virtual bool toggleSelected();
    virtual bool isSelected() const;
    virtual bool isProcessed() const;
    virtual void setProcessed(bool on);
    virtual bool isEditable() const;
    virtual void setEditable(bool on);
    virtual bool hasEndpointsWithinWindow(const RS_Vector& c1, const RS_Vector& c2);
    // Its visible flag is on, it is not undone, and it is not on a hidden CAD layer.
    virtual bool isVisible() const;
    // The CAD layer it is on (its own or its container's) is hidden: it takes no part until the layer is shown.
    bool isOnHiddenLayer() const;
    virtual void setVisible(bool on);
    virtual void setHighlighted(bool on);
    virtual bool isHighlighted() const;

    virtual void setLayer(RS_Layer* l) { layer = l; }
    virtual void setLayerToActive(bool recurse = false);
    virtual void setEngraveLayerIndex(int id);
    virtual int getEngraveLayerIndex();
    virtual void setEngraveConfig(RS_EngraveConfig* c) { engraveConfig = c; }
    virtual void setToolpathConfig(RS_ToolpathConfig* c) { toolpathConfig = c; }
    virtual void setPenToActive(bool recurse = false);

    // Hides RS_Undoable::isUndone: an entity inside an undone container is undone too.
    virtual bool isUndone() const;
    virtual void update() {}
    virtual void setUpdateEnabled(bool on) { updateEnabled = on; }

    virtual RS_Vector getStartpoint() const;
    virtual RS_Vector getEndpoint() const;
    virtual double getDirection1() const { return 0.0; }
    virtual double getDirection2() const { return 0.0; }
    virtual RS_VectorSolutions getTangentPoint(const RS_Vector& point) const;
    virtual RS_Vector getTangentDirection(const RS_Vector& point) const;
    virtual RS_VectorSolutions getRefPoints() const;

    virtual RS_Vector getNearestEndpoint(const RS_Vector& coord, double* dist = nullptr) const = 0;
    virtual RS_Vector getNearestPointOnEntity(const RS_Vector& coord, bool onEntity = true, double* dist = nullptr,
                                              RS_Entity** entity = nullptr) const = 0;
    virtual RS_Vector getNearestCenter(const RS_Vector& coord, double* dist = nullptr) const = 0;
    virtual RS_Vector getMiddlePoint() const;
    virtual RS_Vector getNearestMiddle(const RS_Vector& coord, double* dist = nullptr, int middlePoints = 1) const = 0;
    virtual RS_Vector getNearestQuadrantpoint(const RS_Vector& coord, double* dist = nullptr) const;
    virtual RS_Vector getNearestDist(double distance, const RS_Vector& coord, double* dist = nullptr) const = 0;
    virtual RS_Vector getNearestDist(double distance, bool startp) const;
    virtual RS_Vector getNearestRef(const RS_Vector& coord, double* dist = nullptr) const;
    virtual RS_Vector getNearestSelectedRef(const RS_Vector& coord, double* dist = nullptr) const;
    virtual RS_Vector getNearestOrthTan(const RS_Vector& coord, const RS_Line& normal, bool onEntity = false) const;
    virtual double getDistanceToPoint(const RS_Vector& coord, RS_Entity** entity = nullptr,
                                      RS2::ResolveLevel level = RS2::ResolveNone, double solidDist = NoDistance) const;
    virtual bool isPointOnEntity(const RS_Vector& coord, double tolerance = RS_Const::Tolerance) const;

    virtual bool offset(const RS_Vector& coord, const double& distance);
    virtual std::vector<RS_Entity*> offsetTwoSides(const double& distance) const;
    virtual void revertDirection() {}

    virtual void move(const RS_Vector& offset) = 0;
    virtual void rotate(const RS_Vector& center, const double& angle) = 0;
    virtual void rotate(const RS_Vector& center, const RS_Vector& angleVector) = 0;
    virtual void scale(const RS_Vector& center, const RS_Vector& factor) = 0;
    virtual void scale(const RS_Vector& center, const double& factor);
    virtual void scale(const RS_Vector& factor);
    virtual void mirror(const RS_Vector& axisPoint1, const RS_Vector& axisPoint2) = 0;
    virtual void stretch(const RS_Vector& firstCorner, const RS_Vector& secondCorner, const RS_Vector& offset);
    virtual void transform(const RS_Matrix& m) = 0;
    virtual void moveRef(const RS_Vector& ref, const RS_Vector& offset, const double& tolerance);
    virtual void moveSelectedRef(const RS_Vector& ref, const RS_Vector& offset);

    virtual bool isVisibleInWindow(RS_GraphicView* view) const;
    virtual void draw(RS_Painter* painter, RS_GraphicView* view, double& patternOffset) = 0;
    virtual void createDrawPath(QPainterPath& path, RS_GraphicView* view, double& patternOffset) = 0;
    virtual void calculateBorders() = 0;

    virtual LC_Quadratic getQuadratic() const;
    virtual double areaLineIntegral() const { return 0.0; }
    virtual bool isArc() const;
    virtual bool isArcCircleLine() const;

    // --- Non-virtual operations ---
    void init();
    void resetBorders();
    void moveBorders(const RS_Vector& offset);
    void scaleBorders(const RS_Vector& center, const RS_Vector& factor);

    std::uint64_t getId() const { return id; }
    void setUuid(const boost::uuids::uuid& u) { uuid = u; }
    const boost::uuids::uuid& getUuid() const { return uuid; }
    // A copy that becomes a new object of the drawing (paste, arrays, duplicates) must not share the UUID
    // of its source: this gives the entity and every descendant a fresh one.
    void renewUuids();
    // clone() followed by renewUuids(): the copy operations that add objects use this.
    RS_Entity* cloneAsNew() const;

    void setOrder(unsigned o) { order = o; }
    unsigned getOrder() const { return order; }

    RS_EntityContainer* getParent() const { return parent; }
    void setParent(RS_EntityContainer* p) { parent = p; }

    RS_Graphic* getGraphic() const;
    // Blocks and block references are containers; callers cast by rtti() when they need more.
    RS_EntityContainer* getBlock() const;
    RS_EntityContainer* getInsert() const;
    RS_EntityContainer* getBlockOrInsert() const;
    RS_Document* getDocument() const;
    bool isParentSelected() const;

    bool isInWindow(RS_Vector c1, RS_Vector c2) const;
    RS_Vector getMin() const;
    RS_Vector getMax() const;
    RS_Vector getSize() const;

    bool isTransparent() const { return getFlag(RS2::FlagTransparent); }
    void setTransparent(bool on);

    void setLayer(const std::string& name);
    RS_Layer* getLayer(bool resolve = true) const;
    RS_EngraveConfig* getEngraveConfig(bool resolve = true) const;
    RS_ToolpathConfig* getToolpathConfig(bool resolve = true) const;

    void setPen(const RS_Pen& p) { pen = p; }
    RS_Pen getPen(bool resolve = true) const;
    void setPaintStyle(RS2::PaintStyle style) { pen.setPaintStyle(style); }
    bool isLocked() const;

    void addGraphicVariable(const std::string& key, double value, int code);
    double getGraphicVariableDouble(const std::string& key, double def) const;
    int getGraphicVariableInt(const std::string& key, int def) const;
    RS2::Unit getGraphicUnit() const;
    bool isConstruction(bool typeCheck = false) const;

protected:
    // Containers recompute their borders lazily after removals; readers of the borders go through
    // getMin()/getMax(), which bring them up to date first. No lock: an entity is read by one thread at a
    // time (the drawing on the GUI thread, a snapshot by the worker it was made for).
    void markBordersPending() const { bordersPending = true; }
    void clearBordersPending() const { bordersPending = false; }
    bool isBordersPending() const { return bordersPending; }
    void refreshBorders() const;

    RS_EntityContainer* parent = nullptr;
    RS_Vector borderMin;
    RS_Vector borderMax;
    RS_Layer* layer = nullptr;
    RS_EngraveConfig* engraveConfig = nullptr;
    RS_ToolpathConfig* toolpathConfig = nullptr;
    std::uint64_t id = 0;
    boost::uuids::uuid uuid{};
    unsigned order = 0;
    RS_Pen pen;
    bool updateEnabled = true;

private:
    mutable bool bordersPending = false;

    // The walks behind getGraphic(), getBlock() and friends.
    const RS_Entity* findAncestorOfType(RS2::EntityType t) const;
    void initBaseId();
    void initBaseUuid();
};
