// An entity holding an ordered list of children: ownership, iteration by resolve level, queries and transforms.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "rs_entity.h"

class RS_EntityContainer : public RS_Entity {
public:
    using EntityList = std::vector<RS_Entity*>;

    explicit RS_EntityContainer(RS_EntityContainer* parent = nullptr, bool owner = true);
    // A deep copy: the copy owns clones of the source's children (temporary children left out), each
    // re-parented to the copy. Every clone of every container class builds on this; none shares children.
    RS_EntityContainer(const RS_EntityContainer& other);
    RS_EntityContainer& operator=(const RS_EntityContainer&) = delete;
    ~RS_EntityContainer() override;

    // --- Overrides of the entity interface ---
    RS_Entity* clone() const override;
    void reparent(RS_EntityContainer* p) override;
    RS2::EntityType rtti() const override { return RS2::EntityContainer; }
    unsigned count() const override;
    unsigned countDeep() const override;
    bool isContainer() const override { return true; }
    bool isAtomic() const override { return false; }
    bool isUngroup() const override { return true; }
    bool setSelected(bool select = true) override;
    bool toggleSelected() override;
    void setEditable(bool on) override;
    bool hasEndpointsWithinWindow(const RS_Vector& c1, const RS_Vector& c2) override;
    void setVisible(bool on) override;
    void setHighlighted(bool on) override;
    void setLayer(RS_Layer* l) override;
    using RS_Entity::setLayer;
    void setLayerToActive(bool recurse = false) override;
    void setEngraveConfig(RS_EngraveConfig* c) override;
    void setPenToActive(bool recurse = false) override;
    void update() override;
    RS_Vector getStartpoint() const override;
    RS_Vector getNearestEndpoint(const RS_Vector& coord, double* dist = nullptr) const override;
    RS_Vector getNearestPointOnEntity(const RS_Vector& coord, bool onEntity = true, double* dist = nullptr,
                                      RS_Entity** entity = nullptr) const override;
    RS_Vector getNearestCenter(const RS_Vector& coord, double* dist = nullptr) const override;
    RS_Vector getNearestMiddle(const RS_Vector& coord, double* dist = nullptr, int middlePoints = 1) const override;
    RS_Vector getNearestQuadrantpoint(const RS_Vector& coord, double* dist = nullptr) const override;
    RS_Vector getNearestDist(double distance, const RS_Vector& coord, double* dist = nullptr) const override;
    using RS_Entity::getNearestDist;
    RS_Vector getNearestRef(const RS_Vector& coord, double* dist = nullptr) const override;
    RS_Vector getNearestSelectedRef(const RS_Vector& coord, double* dist = nullptr) const override;
    double getDistanceToPoint(const RS_Vector& coord, RS_Entity** entity = nullptr,
                              RS2::ResolveLevel level = RS2::ResolveNone, double solidDist = NoDistance) const override;
    void revertDirection() override;
    void move(const RS_Vector& offset) override;
    void rotate(const RS_Vector& center, const double& angle) override;
    void rotate(const RS_Vector& center, const RS_Vector& angleVector) override;
    void scale(const RS_Vector& center, const RS_Vector& factor) override;
    using RS_Entity::scale;
    void mirror(const RS_Vector& axisPoint1, const RS_Vector& axisPoint2) override;
    void stretch(const RS_Vector& firstCorner, const RS_Vector& secondCorner, const RS_Vector& offset) override;
    void transform(const RS_Matrix& m) override;
    void moveRef(const RS_Vector& ref, const RS_Vector& offset, const double& tolerance) override;
    void moveSelectedRef(const RS_Vector& ref, const RS_Vector& offset) override;
    void draw(RS_Painter* painter, RS_GraphicView* view, double& patternOffset) override;
    void createDrawPath(QPainterPath& path, RS_GraphicView* view, double& patternOffset) override;
    void calculateBorders() override;

    // --- Operations the container adds ---
    // Replaces the children by clones that this container owns (temporaries left out); children it owned
    // before are deleted.
    virtual void detach();
    virtual void selectWindow(RS_Vector c1, RS_Vector c2, bool select = true, bool cross = false, bool toggle = false);
    virtual void addEntity(RS_Entity* e);
    virtual void appendEntity(RS_Entity* e);
    virtual void prependEntity(RS_Entity* e);
    virtual void moveEntity(int index, std::vector<RS_Entity*>& list);
    virtual void insertEntity(int index, RS_Entity* e);
    virtual bool removeEntity(RS_Entity* e);
    virtual void rearrangeEntities();
    virtual RS_Entity* firstEntity(RS2::ResolveLevel level = RS2::ResolveNone);
    virtual RS_Entity* lastEntity(RS2::ResolveLevel level = RS2::ResolveNone);
    virtual RS_Entity* nextEntity(RS2::ResolveLevel level = RS2::ResolveNone);
    virtual RS_Entity* prevEntity(RS2::ResolveLevel level = RS2::ResolveNone);
    virtual RS_Entity* entityAt(int index);
    virtual void setEntityAt(int index, RS_Entity* e);
    virtual int findEntity(const RS_Entity* e);
    virtual void clear();
    virtual bool isEmpty() const { return count() == 0; }
    virtual unsigned countSelected(bool deep = true, const std::initializer_list<RS2::EntityType>& types = {});
    virtual void setAutoUpdateBorders(bool enable);
    virtual void adjustBorders(RS_Entity* e);
    virtual void updateInserts();
    virtual void updateSplines();
    // Block references override this to take the new name themselves before they pass it on.
    virtual void renameInserts(const std::string& oldName, const std::string& newName);
    // The name of the block that this container places: a block reference answers it, every other
    // container the empty text (never a block's name).
    virtual std::string insertBlockName() const { return {}; }
    virtual bool optimizeContours();

    // --- Non-virtual operations ---
    bool isOwner() const { return owner; }
    void setOwner(bool on) { owner = on; }

    EntityList::iterator begin();
    EntityList::iterator end();
    EntityList::const_iterator begin() const;
    EntityList::const_iterator end() const;
    // The first and last child; null for an empty container.
    RS_Entity* first() const;
    RS_Entity* last() const;
    const EntityList& getEntityList() const;
    EntityList& getEntityList();
    void push_back(RS_Entity* e);
    void pop_back();
    // Room for n children in all: a large drawing built by adding one by one then moves its list only once.
    void reserve(std::size_t n);
    unsigned countVisible() const;
    void forcedCalculateBorders();

    RS_Entity* getNearestEntity(const RS_Vector& coord, double* dist = nullptr,
                                RS2::ResolveLevel level = RS2::ResolveAll) const;
    RS_Vector getNearestEndpoint(const RS_Vector& coord, double* dist, RS_Entity** entity) const;
    RS_Vector getNearestIntersection(const RS_Vector& coord, double* dist = nullptr);
    RS_Vector getNearestVirtualIntersection(const RS_Vector& coord, const double& angle, double* dist = nullptr);

    bool ignoredOnModification() const;
    bool ignoredSnap() const;
    void sortBySpace(RS2::SpaceType type);
    static bool compareByMinX(const RS_Entity* a, const RS_Entity* b);
    static bool compareByMinY(const RS_Entity* a, const RS_Entity* b);

    static bool isAutoUpdateBorders();
    // Whether the children are still to be made from the container's own data; they will take its layers, so a
    // walk that only reads layers need not make them.
    bool hasPendingChildren() const { return childrenPending; }

protected:
    // Per thread: a worker's scratch containers (contour sorting switches it off for a while) must not
    // change how the GUI thread's drawing keeps its borders.
    static thread_local bool autoUpdateBorders;

    // A container that makes its children from its own data (a curve its line pieces) may leave them unmade
    // until they are asked for: every access to the children makes them first, and a copy of such a container
    // leaves them pending too.
    void setChildrenPending(bool on) const { childrenPending = on; }
    // Makes the pending children; called with the pending mark already cleared.
    virtual void makePendingChildren() {}
    // Makes pending children now, for a container that reads its own children's pointers.
    void ensureChildren() const;
    // A box without content, or one that ran off to the "infinite" initial values, collapses to 0.
    void checkBorders();

private:
    // Where a pointer first occurs and how often it occurs; kept only for large containers.
    struct IndexEntry {
        std::size_t first;
        std::size_t occurrences;
    };
    using Index = std::unordered_map<const RS_Entity*, IndexEntry>;

    static RS_Entity* removedSlot();
    // Whether e is a container whose children may hold inserts and splines to update.
    static bool holdsPlacedEntities(const RS_Entity* e);
    // Appends clones of the non-temporary entities of sources, re-parented to this container.
    void appendCopiesOf(const EntityList& sources);
    static bool isEnterable(const RS_Entity* e, RS2::ResolveLevel level);
    static bool isIterationLevel(RS2::ResolveLevel level);
    // One step of nextEntity (forward) or prevEntity.
    RS_Entity* stepEntity(RS2::ResolveLevel level, bool forward);

    // The children without the slots of removed entities.
    const EntityList& children() const;
    void compact() const;
    void invalidateIndex() const;
    const Index& ensureIndex() const;
    void noteAppended(RS_Entity* e, std::size_t position) const;
    // Slot of the first occurrence of e in the uncompacted list, or -1.
    long locate(const RS_Entity* e) const;
    // Widens the borders by e's box without first catching up on a pending recalculation.
    void widenBorders(const RS_Entity* e);
    // Calls fn on every child, then recalculates the borders when they are kept up to date.
    template <typename Fn> void eachChildThenBorders(Fn fn);

    // Removed entities leave a marked slot until the next access by position, so that removing many
    // children one by one stays linear; see children().
    mutable EntityList entities;
    RS_EntityContainer* currentSubContainer = nullptr;
    int iterIndex = -1;
    bool owner = true;
    mutable bool childrenPending = false;

    mutable std::size_t removedSlots = 0;
    mutable std::unique_ptr<Index> index;
};
