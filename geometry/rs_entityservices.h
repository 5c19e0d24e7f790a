// Seams through which the entity base reaches entity types and queries that live above it.
#pragma once

#include <memory>

class RS_Entity;
class RS_Vector;
class RS_VectorSolutions;

// The entity base needs a temporary straight line, a temporary construction line and the general
// intersection query, all of which are built on the concrete entity types. The code that provides them
// registers a function here; until then the base behaves as if there were no such entity (no
// intersection, no temporary line). Registration is expected once at start; lookups are lock-free.
class RS_EntityServices {
public:
    using IntersectionFn = RS_VectorSolutions (*)(const RS_Entity* e1, const RS_Entity* e2, bool onEntities);
    using SegmentFactoryFn = std::unique_ptr<RS_Entity> (*)(const RS_Vector& p1, const RS_Vector& p2);

    static void setIntersection(IntersectionFn fn);
    static void setLineFactory(SegmentFactoryFn fn);
    static void setConstructionLineFactory(SegmentFactoryFn fn);

    static bool hasIntersection();
    // Empty solutions when no intersection query is registered.
    static RS_VectorSolutions getIntersection(const RS_Entity* e1, const RS_Entity* e2, bool onEntities);
    // A parentless straight line from p1 to p2, or null when no line type is registered.
    static std::unique_ptr<RS_Entity> createLine(const RS_Vector& p1, const RS_Vector& p2);
    // A parentless construction line through p1 and p2, or null when none is registered.
    static std::unique_ptr<RS_Entity> createConstructionLine(const RS_Vector& p1, const RS_Vector& p2);
};
