// Plain container entity: owning groups of the drawing and non-owning scratch groups.
#include "rs_group.h"

RS_Group::RS_Group(RS_EntityContainer* parent, bool owner) : RS_EntityContainer(parent, owner) {}

RS_Entity* RS_Group::clone() const
{
    auto* copy = new RS_Group(*this);
    copy->initId();
    return copy;
}
