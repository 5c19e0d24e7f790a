// Plain container entity: owning groups of the drawing and non-owning scratch groups.
#pragma once

#include "rs_entitycontainer.h"

class RS_Group : public RS_EntityContainer {
public:
    // An owning group deletes its children; a non-owning one only points at entities held elsewhere.
    RS_Group(RS_EntityContainer* parent, bool owner);
    ~RS_Group() override = default;

    // Same UUID, new id, and children of its own (deep copies).
    RS_Entity* clone() const override;
    RS2::EntityType rtti() const override { return RS2::EntityGroup; }
};
