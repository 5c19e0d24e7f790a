// Frame around the current selection with corner, side and rotate handles.
#pragma once

#include "rs_atomicentity.h"

struct RS_SelectedOverlayBoxData {
    RS_SelectedOverlayBoxData() = default;
    // p1 the lower-left and p2 the upper-right corner in drawing coordinates (y up).
    RS_SelectedOverlayBoxData(const RS_Vector& p1, const RS_Vector& p2, const RS_Vector& rotateHandle)
        : topLeft(p1.x, p2.y, 0.0),
          topRight(p2.x, p2.y, 0.0),
          bottomRight(p2.x, p1.y, 0.0),
          bottomLeft(p1.x, p1.y, 0.0),
          rotateCtrl(rotateHandle)
    {}

    RS_Vector topLeft;
    RS_Vector topRight;
    RS_Vector bottomRight;
    RS_Vector bottomLeft;
    RS_Vector rotateCtrl;
};

// Never part of a drawing: holds the frame's points, paints them, and only turns with a rotation.
class RS_SelectedOverlayBox : public RS_AtomicEntity {
public:
    RS_SelectedOverlayBox(RS_EntityContainer* parent, const RS_SelectedOverlayBoxData& d);
    ~RS_SelectedOverlayBox() override = default;

    RS_Entity* clone() const override;
    RS2::EntityType rtti() const override { return RS2::EntitySelectedOverlayBox; }

    RS_Vector getNearestEndpoint(const RS_Vector& coord, double* dist = nullptr) const override;
    RS_Vector getNearestPointOnEntity(const RS_Vector& coord, bool onEntity = true, double* dist = nullptr,
                                      RS_Entity** entity = nullptr) const override;
    RS_Vector getNearestCenter(const RS_Vector& coord, double* dist = nullptr) const override;
    RS_Vector getNearestMiddle(const RS_Vector& coord, double* dist = nullptr, int middlePoints = 1) const override;
    RS_Vector getNearestDist(double distance, const RS_Vector& coord, double* dist = nullptr) const override;
    using RS_Entity::getNearestDist;
    double getDistanceToPoint(const RS_Vector& coord, RS_Entity** entity = nullptr,
                              RS2::ResolveLevel level = RS2::ResolveNone, double solidDist = NoDistance) const override;

    // The rotations turn the four corners; the rotate handle stays where the canvas put it.
    void rotate(const RS_Vector& center, const double& angle) override;
    void rotate(const RS_Vector& center, const RS_Vector& angleVector) override;
    void move(const RS_Vector& offset) override;
    void scale(const RS_Vector& center, const RS_Vector& factor) override;
    using RS_Entity::scale;
    void mirror(const RS_Vector& axisPoint1, const RS_Vector& axisPoint2) override;
    void transform(const RS_Matrix& m) override;

    void draw(RS_Painter* painter, RS_GraphicView* view, double& patternOffset) override;
    void createDrawPath(QPainterPath& path, RS_GraphicView* view, double& patternOffset) override;
    void calculateBorders() override;

    RS_Vector getTopLeft() const { return data.topLeft; }
    RS_Vector getTopRight() const { return data.topRight; }
    RS_Vector getBottomRight() const { return data.bottomRight; }
    RS_Vector getBottomLeft() const { return data.bottomLeft; }
    RS_Vector getRotateCtrl() const { return data.rotateCtrl; }
    RS_SelectedOverlayBoxData getData() const { return data; }

private:
    RS_SelectedOverlayBoxData data;
};
