// A filled triangle or quadrilateral, with an arrow-head shape.
#pragma once

#include "rs_atomicentity.h"

struct RS_SolidData {
    RS_SolidData() = default;
    RS_SolidData(const RS_Vector& c1, const RS_Vector& c2, const RS_Vector& c3) : corner{c1, c2, c3, RS_Vector(false)}
    {}
    RS_SolidData(const RS_Vector& c1, const RS_Vector& c2, const RS_Vector& c3, const RS_Vector& c4)
        : corner{c1, c2, c3, c4}
    {}

    // An invalid fourth corner makes a triangle.
    RS_Vector corner[4] = {RS_Vector(false), RS_Vector(false), RS_Vector(false), RS_Vector(false)};
};

class RS_Solid : public RS_AtomicEntity {
public:
    // The borders are computed by the first transformation or calculateBorders().
    RS_Solid(RS_EntityContainer* parent, const RS_SolidData& d);

    RS_Entity* clone() const override;
    RS2::EntityType rtti() const override { return RS2::EntitySolid; }
    RS_Vector getNearestEndpoint(const RS_Vector& coord, double* dist = nullptr) const override;
    RS_Vector getNearestPointOnEntity(const RS_Vector& coord, bool onEntity = true, double* dist = nullptr,
                                      RS_Entity** entity = nullptr) const override;
    RS_Vector getNearestCenter(const RS_Vector& coord, double* dist = nullptr) const override;
    RS_Vector getNearestMiddle(const RS_Vector& coord, double* dist = nullptr, int middlePoints = 1) const override;
    RS_Vector getNearestDist(double distance, const RS_Vector& coord, double* dist = nullptr) const override;
    using RS_Entity::getNearestDist;
    void move(const RS_Vector& offset) override;
    void rotate(const RS_Vector& center, const double& angle) override;
    void rotate(const RS_Vector& center, const RS_Vector& angleVector) override;
    void scale(const RS_Vector& center, const RS_Vector& factor) override;
    using RS_Entity::scale;
    void mirror(const RS_Vector& axisPoint1, const RS_Vector& axisPoint2) override;
    void transform(const RS_Matrix&) override {}
    void draw(RS_Painter*, RS_GraphicView*, double&) override {}
    void createDrawPath(QPainterPath&, RS_GraphicView*, double&) override {}
    void calculateBorders() override;

    RS_SolidData getData() const { return data; }
    bool isTriangle() const { return !data.corner[3].valid; }
    // Invalid for an index outside 0..3.
    RS_Vector getCorner(int i) const;
    // An arrow head with its tip at point, pointing along angle, arrowSize long.
    void shapeArrow(const RS_Vector& point, double angle, double arrowSize);
    // A solid is never caught by a crossing window.
    bool isInCrossWindow(const RS_Vector&, const RS_Vector&) const { return false; }
    static void setDistPtr(double* dist, double value);

private:
    template <typename Fn> void eachCorner(Fn fn);

    RS_SolidData data;
};
