// What paths and polylines share: pieces between a start and an end point that the chain keeps beside them, moved
// alike by every transformation and painted as one screen outline with the toolpath preview.
#pragma once

#include "lc_chainends.h"
#include "rs_entitycontainer.h"

class QPainterPath;

class LC_Chain : public RS_EntityContainer {
public:
    void move(const RS_Vector& offset) override;
    void rotate(const RS_Vector& center, const double& angle) override;
    void rotate(const RS_Vector& center, const RS_Vector& angleVector) override;
    void scale(const RS_Vector& center, const RS_Vector& factor) override;
    using RS_EntityContainer::scale;
    void mirror(const RS_Vector& axisPoint1, const RS_Vector& axisPoint2) override;
    void stretch(const RS_Vector& firstCorner, const RS_Vector& secondCorner, const RS_Vector& offset) override;
    void transform(const RS_Matrix& m) override;
    void moveRef(const RS_Vector& ref, const RS_Vector& offset, const double& tolerance) override;

    void draw(RS_Painter* painter, RS_GraphicView* view, double& patternOffset) override;
    void createDrawPath(QPainterPath& path, RS_GraphicView* view, double& patternOffset) override;

protected:
    // A chain owns its pieces.
    explicit LC_Chain(RS_EntityContainer* parent) : RS_EntityContainer(parent, true) {}
    LC_Chain(const LC_Chain& other) = default;
    LC_Chain& operator=(const LC_Chain&) = delete;

    // The end points with the pieces, for one transformation.
    virtual LC_ChainEnds ends() = 0;
    // The screen outline of the pieces, closed when the chain is.
    virtual void appendScreenPath(QPainterPath& path, RS_GraphicView* view) const = 0;
    virtual void drawToolpathPreview(RS_Painter* painter, RS_GraphicView* view) const = 0;

    // Where piece stands among the pieces a copy of this chain holds (a copy leaves temporaries out), so the copy
    // finds its own counterpart with entityAt; -1 when piece is none of them.
    long slotInCopy(const RS_Entity* piece) const;
};
