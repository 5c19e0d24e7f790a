// Registry of the entity-type services that the entity base calls through function pointers.
#include "rs_entityservices.h"

#include <atomic>

#include "rs_entity.h"
#include "rs_vector.h"
#include "rs_vectorsolutions.h"

namespace {
// Export threads query entities while the GUI thread runs, so the pointers are atomics.
std::atomic<RS_EntityServices::IntersectionFn> servicesIntersectionFn{nullptr};
// Straight and construction lines share one function signature but have separate slots, so one can
// be registered while the other still yields null.
std::atomic<RS_EntityServices::SegmentFactoryFn> servicesLineFactoryFn{nullptr};
std::atomic<RS_EntityServices::SegmentFactoryFn> servicesConstructionLineFactoryFn{nullptr};
} // namespace

// Storing null takes the service away again: later lookups then act as if nothing had been
// registered.
void RS_EntityServices::setIntersection(IntersectionFn fn) { servicesIntersectionFn.store(fn); }
void RS_EntityServices::setLineFactory(SegmentFactoryFn fn) { servicesLineFactoryFn.store(fn); }
void RS_EntityServices::setConstructionLineFactory(SegmentFactoryFn fn) { servicesConstructionLineFactoryFn.store(fn); }

bool RS_EntityServices::hasIntersection() { return servicesIntersectionFn.load() != nullptr; }

RS_VectorSolutions RS_EntityServices::getIntersection(const RS_Entity* e1, const RS_Entity* e2, bool onEntities)
{
    // Loaded once into a local, so the null test and the call use the same function even when
    // another thread registers a different one in between.
    IntersectionFn fn = servicesIntersectionFn.load();
    if (fn == nullptr) {
        return RS_VectorSolutions();
    }
    return fn(e1, e2, onEntities);
}

std::unique_ptr<RS_Entity> RS_EntityServices::createLine(const RS_Vector& p1, const RS_Vector& p2)
{
    SegmentFactoryFn fn = servicesLineFactoryFn.load();
    // The null branch becomes an empty unique_ptr, so callers have to test the result before using
    // it.
    return fn ? fn(p1, p2) : nullptr;
}

std::unique_ptr<RS_Entity> RS_EntityServices::createConstructionLine(const RS_Vector& p1, const RS_Vector& p2)
{
    SegmentFactoryFn fn = servicesConstructionLineFactoryFn.load();
    return fn ? fn(p1, p2) : nullptr;
}
