// A hatch: an area bounded by closed loops, filled solidly or with a line pattern clipped to the area.
#pragma once

#include <cstdint>
#include <string>

#include "rs_entitycontainer.h"

struct RS_HatchData {
    RS_HatchData() = default;
    RS_HatchData(bool solid, double scale, double angle, const std::string& pattern)
        : solid(solid), scale(scale), angle(angle), pattern(pattern)
    {}

    bool solid = false;
    // Pattern scale factor.
    double scale = 1.0;
    // Pattern angle, radians.
    double angle = 0.0;
    std::string pattern;
};

class RS_Hatch : public RS_EntityContainer {
public:
    // The outcome of the last update().
    enum UpdateError : std::int32_t {
        NotUpdated = -1,
        NoError = 0,
        LoopNotClosed = 1,
        UnknownPattern = 2,
        SizeOutOfRange = 3,
        TooManyCopies = 4,
    };

    // The loops are added as children (plain containers of edges); update() then builds the pattern.
    RS_Hatch(RS_EntityContainer* parent, const RS_HatchData& d);

    // A copy of the loops, its pattern rebuilt.
    RS_Entity* clone() const override;
    RS2::EntityType rtti() const override { return RS2::EntityHatch; }
    bool isContainer() const override { return !data.solid; }
    bool isUngroup() const override { return false; }
    void update() override;
    double getDistanceToPoint(const RS_Vector& coord, RS_Entity** entity = nullptr,
                              RS2::ResolveLevel level = RS2::ResolveNone, double solidDist = NoDistance) const override;
    // The nearest point of a solid hatch's outline (its loops); a pattern hatch answers as its pieces do.
    RS_Vector getNearestPointOnEntity(const RS_Vector& coord, bool onEntity = true, double* dist = nullptr,
                                      RS_Entity** entity = nullptr) const override;
    void move(const RS_Vector& offset) override;
    void rotate(const RS_Vector& center, const double& angle) override;
    void rotate(const RS_Vector& center, const RS_Vector& angleVector) override;
    void scale(const RS_Vector& center, const RS_Vector& factor) override;
    using RS_EntityContainer::scale;
    void mirror(const RS_Vector& axisPoint1, const RS_Vector& axisPoint2) override;
    void stretch(const RS_Vector& firstCorner, const RS_Vector& secondCorner, const RS_Vector& offset) override;
    void transform(const RS_Matrix&) override {}
    void draw(RS_Painter* painter, RS_GraphicView* view, double& patternOffset) override;
    // The box of the loops, which are shown only for this.
    void calculateBorders() override;

    RS_HatchData getData() const { return data; }
    bool isSolid() const { return data.solid; }
    void setSolid(bool solid) { data.solid = solid; }
    std::string getPattern() const { return data.pattern; }
    void setPattern(const std::string& name) { data.pattern = name; }
    double getScale() const { return data.scale; }
    void setScale(double s) { data.scale = s; }
    double getAngle() const { return data.angle; }
    void setAngle(double a) { data.angle = a; }
    int getUpdateError() const { return updateError; }
    // The loops: every child but the pattern.
    int countLoops() const;
    // Orders every loop into closed contours; false when one does not close.
    bool validate();
    // The loops' area integrals (plain loops contribute none).
    double getTotalArea() const;
    // Shows or hides the loops.
    void activateContour(bool on);

private:
    RS_Hatch(const RS_Hatch& other);
    RS_Hatch& operator=(const RS_Hatch&) = delete;

    void dropPattern();
    void buildPattern();

    RS_HatchData data;
    RS_EntityContainer* patternContainer = nullptr;
    bool updating = false;
    bool contoursDirty = true;
    std::int32_t updateError = NotUpdated;
};
