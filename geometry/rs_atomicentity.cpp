// Default behaviour of entities without children.
#include "rs_atomicentity.h"

// Gives entities without children neutral answers: invalid vectors, false, or no movement, until a
// subclass overrides them. The end-point setters work on flag bits alone, and moveSelectedRef
// passes the work on to moveRef.
RS_Vector RS_AtomicEntity::getNearestCenter(const RS_Vector&, double*) const { return RS_Vector(false); }

bool RS_AtomicEntity::offset(const RS_Vector&, const double&) { return false; }

void RS_AtomicEntity::moveSelectedRef(const RS_Vector& ref, const RS_Vector& offset)
{
    if (isSelected()) {
        moveRef(ref, offset, 1.0e-4);
    }
}

void RS_AtomicEntity::setStartpointSelected(bool select)
{
    // This bit (0x1000) is separate from FlagSelected (0x100), so selecting an end does not make
    // moveSelectedRef act on the entity.
    if (select) {
        setFlag(RS2::FlagStartpointSelected);
    } else {
        delFlag(RS2::FlagStartpointSelected);
    }
}

void RS_AtomicEntity::setEndpointSelected(bool select)
{
    if (select) {
        setFlag(RS2::FlagEndpointSelected);
    } else {
        delFlag(RS2::FlagEndpointSelected);
    }
}

bool RS_AtomicEntity::isTangent(const RS_CircleData&) const { return false; }
void RS_AtomicEntity::moveStartpoint(const RS_Vector&) {}
void RS_AtomicEntity::moveEndpoint(const RS_Vector&) {}
int RS_AtomicEntity::getTrimPoint(const RS_Vector&, const RS_Vector&) { return 2; }
// The invalid vector means no trim position was found.
RS_Vector RS_AtomicEntity::prepareTrim(const RS_Vector&, const RS_VectorSolutions&) { return RS_Vector(false); }
