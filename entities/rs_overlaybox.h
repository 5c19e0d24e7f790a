// Rubber-band rectangle that the canvas shows while the user drags a selection window.
#pragma once

#include "rs_atomicentity.h"

struct RS_OverlayBoxData {
    RS_OverlayBoxData() = default;
    RS_OverlayBoxData(const RS_Vector& c1, const RS_Vector& c2) : corner1(c1), corner2(c2) {}

    RS_Vector corner1;
    RS_Vector corner2;
};

// Never part of a drawing: it holds two corners, paints them and answers every query with a neutral value.
class RS_OverlayBox : public RS_AtomicEntity {
public:
    RS_OverlayBox(RS_EntityContainer* parent, const RS_OverlayBoxData& d);
    ~RS_OverlayBox() override = default;

    RS_Entity* clone() const override;
    RS2::EntityType rtti() const override { return RS2::EntityOverlayBox; }

    RS_Vector getNearestEndpoint(const RS_Vector& coord, double* dist = nullptr) const override;
    RS_Vector getNearestPointOnEntity(const RS_Vector& coord, bool onEntity = true, double* dist = nullptr,
                                      RS_Entity** entity = nullptr) const override;
    RS_Vector getNearestCenter(const RS_Vector& coord, double* dist = nullptr) const override;
    RS_Vector getNearestMiddle(const RS_Vector& coord, double* dist = nullptr, int middlePoints = 1) const override;
    RS_Vector getNearestDist(double distance, const RS_Vector& coord, double* dist = nullptr) const override;
    using RS_Entity::getNearestDist;
    double getDistanceToPoint(const RS_Vector& coord, RS_Entity** entity = nullptr,
                              RS2::ResolveLevel level = RS2::ResolveNone, double solidDist = NoDistance) const override;

    // The box follows the mouse, not the drawing: transforms leave it as it is.
    void move(const RS_Vector& offset) override;
    void rotate(const RS_Vector& center, const double& angle) override;
    void rotate(const RS_Vector& center, const RS_Vector& angleVector) override;
    void scale(const RS_Vector& center, const RS_Vector& factor) override;
    using RS_Entity::scale;
    void mirror(const RS_Vector& axisPoint1, const RS_Vector& axisPoint2) override;
    void transform(const RS_Matrix& m) override;

    void draw(RS_Painter* painter, RS_GraphicView* view, double& patternOffset) override;
    void createDrawPath(QPainterPath& path, RS_GraphicView* view, double& patternOffset) override;
    void calculateBorders() override;

    RS_Vector getCorner1() const { return data.corner1; }
    RS_Vector getCorner2() const { return data.corner2; }
    RS_OverlayBoxData getData() const { return data; }

private:
    RS_OverlayBoxData data;
};
