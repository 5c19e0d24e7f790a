// Base of the entities without children: end-point selection and trimming hooks.
#pragma once

#include "rs_entity.h"

// Fixes the container queries for a childless entity and supplies defaults for geometry, end
// points and trimming. A subclass overrides what its shape supports; the rest reports an invalid
// vector, zero or false, or does nothing. The selection state of both ends lives in the flag word
// inherited from RS_Entity, written by the setters and read by the inline getters.
struct RS_CircleData;

class RS_AtomicEntity : public RS_Entity {
public:
    explicit RS_AtomicEntity(RS_EntityContainer* parent = nullptr) : RS_Entity(parent) {}
    ~RS_AtomicEntity() override = default;

    unsigned count() const override { return 1; }
    unsigned countDeep() const override { return 1; }
    RS_Vector getCenter() const override { return RS_Vector(false); }
    double getRadius() const override { return 0.0; }
    bool isContainer() const override { return false; }
    bool isAtomic() const override { return true; }
    bool isUngroup() const override { return false; }

    // A shape without ends keeps this invalid vector, so callers check valid before using the
    // coordinates.
    RS_Vector getStartpoint() const override { return RS_Vector(false); }
    RS_Vector getEndpoint() const override { return RS_Vector(false); }
    double getDirection1() const override { return 0.0; }
    double getDirection2() const override { return 0.0; }
    RS_Vector getNearestCenter(const RS_Vector& coord, double* dist = nullptr) const override;

    bool offset(const RS_Vector& coord, const double& distance) override;
    void revertDirection() override {}
    void moveSelectedRef(const RS_Vector& ref, const RS_Vector& offset) override;

    virtual void setStartpointSelected(bool select);
    virtual void setEndpointSelected(bool select);
    virtual bool isTangent(const RS_CircleData& circle) const;
    virtual void moveStartpoint(const RS_Vector& pos);
    virtual void moveEndpoint(const RS_Vector& pos);
    // Trimming falls back on moving the end, so a subclass that overrides only moveStartpoint gets
    // trimStartpoint too; override this where the two must differ.
    virtual void trimStartpoint(const RS_Vector& pos) { moveStartpoint(pos); }
    virtual void trimEndpoint(const RS_Vector& pos) { moveEndpoint(pos); }
    // 0 trims the start, 1 the end; the base answers 2, neither.
    virtual int getTrimPoint(const RS_Vector& trimCoord, const RS_Vector& trimPoint);
    virtual RS_Vector prepareTrim(const RS_Vector& trimCoord, const RS_VectorSolutions& trimSol);
    virtual void reverse() {}

    bool isStartpointSelected() const { return getFlag(RS2::FlagStartpointSelected); }
    bool isEndpointSelected() const { return getFlag(RS2::FlagEndpointSelected); }
};
