// Transforms a chain container together with the start and end points it records, then renews its borders.
#pragma once

class RS_EntityContainer;
class RS_Matrix;
class RS_Vector;

// Paths and polylines keep their end points beside their children; every transformation must move both alike.
class LC_ChainEnds {
public:
    LC_ChainEnds(RS_EntityContainer& chain, RS_Vector& startpoint, RS_Vector& endpoint)
        : chain(chain), start(startpoint), end(endpoint)
    {}

    void move(const RS_Vector& offset);
    void rotate(const RS_Vector& center, const RS_Vector& angleVector);
    void scale(const RS_Vector& center, const RS_Vector& factor);
    void mirror(const RS_Vector& axisPoint1, const RS_Vector& axisPoint2);
    void stretch(const RS_Vector& firstCorner, const RS_Vector& secondCorner, const RS_Vector& offset);
    void transform(const RS_Matrix& m);
    void moveRef(const RS_Vector& ref, const RS_Vector& offset, double tolerance);

private:
    RS_EntityContainer& chain;
    RS_Vector& start;
    RS_Vector& end;
};
