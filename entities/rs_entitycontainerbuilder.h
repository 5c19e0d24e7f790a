// Fills a container with new children: lines, rectangles, ellipses, offset outlines and arrays of copies.
#pragma once

#include "rs_vector.h"

class RS_EntityContainer;

// The builders the canvas tools use for their rubber bands and previews. Everything is added through the
// container's addEntity, with the container as parent; new entities take layer and pen from the container's
// parent chain, copies keep their source's.
class RS_EntityContainerBuilder {
public:
    explicit RS_EntityContainerBuilder(RS_EntityContainer& container) : target(container) {}

    void addLine(const RS_Vector& start, const RS_Vector& end);
    // Four sides: c1 → (c2.x, c1.y) → c2 → (c1.x, c2.y) → c1.
    void addRectangle(const RS_Vector& c1, const RS_Vector& c2);
    // Apex midway on the y of c1, base on the y of c2.
    void addIsoscelesTriangle(const RS_Vector& c1, const RS_Vector& c2);
    // The whole ellipse inscribed in the box of the two corners; nothing for a box without width and height.
    void addEllipse(const RS_Vector& c1, const RS_Vector& c2);
    // Closed outlines at distance around the source's children (joinType 0 miter, 1 bevel, else round);
    // with keep, a copy of every child is added as well.
    void addOffset(RS_EntityContainer* source, double distance, int joinType, bool keep);
    // Copies of the source's children in rows and columns, column by column, gaps between copies.
    void addArray(RS_EntityContainer* source, int rows, int columns, double gapY, double gapX);
    // Copies turned about center by startAngle + k · stepAngle degrees for k = 0, 1, … while k < count.
    void addArrayCircular(RS_EntityContainer* source, double startAngle, double spare, double stepAngle, double count,
                          const RS_Vector& center);

private:
    RS_EntityContainer& target;
};
