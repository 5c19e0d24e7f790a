// An insert: places a block at a point, scaled, turned and repeated in columns and rows.
#pragma once

#include <string>

#include "rs_entitycontainer.h"

class RS_Block;
class RS_BlockList;

struct RS_InsertData {
    RS_InsertData() = default;
    RS_InsertData(const std::string& name, const RS_Vector& insertionPoint, const RS_Vector& scaleFactor, double angle,
                  int cols, int rows, const RS_Vector& spacing, RS_BlockList* blockSource = nullptr,
                  RS2::UpdateMode updateMode = RS2::Update);

    // The name of the block placed.
    std::string name;
    // Where the block's base point goes.
    RS_Vector insertionPoint{0.0, 0.0};
    RS_Vector scaleFactor{1.0, 1.0};
    // Radians, counter-clockwise.
    double angle = 0.0;
    int cols = 1;
    int rows = 1;
    // Column and row spacing in drawing units before the rotation.
    RS_Vector spacing{0.0, 0.0};
    // The list the name is looked up in; null means the enclosing drawing's.
    RS_BlockList* blockSource = nullptr;
    // NoUpdate: not built when constructed; PreviewUpdate: copies are not rebuilt (only nested inserts).
    RS2::UpdateMode updateMode = RS2::Update;
};

class RS_Insert : public RS_EntityContainer {
public:
    RS_Insert(RS_EntityContainer* parent, const RS_InsertData& data);
    ~RS_Insert() override = default;

    // A deep copy with a new id.
    RS_Entity* clone() const override;
    // Only this entity's parent changes: the children stay the insert's own.
    void reparent(RS_EntityContainer* p) override { RS_Entity::reparent(p); }
    RS2::EntityType rtti() const override { return RS2::EntityInsert; }
    // Invisible while its block is frozen.
    bool isVisible() const override;
    // A shape of a block on layer "0" takes the layer of each insert that places it: it shows wherever its insert
    // shows, whether layer "0" is hidden or not.
    static bool takesInsertLayer(const RS_Entity& blockShape);
    // Rebuilds the children from the block.
    void update() override;
    RS_VectorSolutions getRefPoints() const override;
    RS_Vector getMiddlePoint() const override { return RS_Vector(false); }
    // The insertion point, the only reference point.
    RS_Vector getNearestRef(const RS_Vector& coord, double* dist = nullptr) const override;
    void move(const RS_Vector& offset) override;
    void rotate(const RS_Vector& center, const double& angle) override;
    void rotate(const RS_Vector& center, const RS_Vector& angleVector) override;
    void scale(const RS_Vector& center, const RS_Vector& factor) override;
    using RS_EntityContainer::scale;
    void mirror(const RS_Vector& axisPoint1, const RS_Vector& axisPoint2) override;
    // Every visible child as one outline in the engrave layer's colour.
    void draw(RS_Painter* painter, RS_GraphicView* view, double& patternOffset) override;
    void renameInserts(const std::string& oldName, const std::string& newName) override;
    std::string insertBlockName() const override { return data.name; }

    RS_InsertData getData() const { return data; }
    std::string getName() const { return data.name; }
    void setName(const std::string& name);
    RS_Vector getInsertionPoint() const { return data.insertionPoint; }
    void setInsertionPoint(const RS_Vector& p) { data.insertionPoint = p; }
    RS_Vector getScale() const { return data.scaleFactor; }
    void setScale(const RS_Vector& factor) { data.scaleFactor = factor; }
    double getAngle() const { return data.angle; }
    void setAngle(double a) { data.angle = a; }
    int getCols() const { return data.cols; }
    void setCols(int n) { data.cols = n; }
    int getRows() const { return data.rows; }
    void setRows(int n) { data.rows = n; }
    RS_Vector getSpacing() const { return data.spacing; }
    void setSpacing(const RS_Vector& s) { data.spacing = s; }

    // The block of the insert's name, looked up afresh each time (a remembered block could have been removed
    // and deleted since); null when there is none.
    RS_Block* getBlockForInsert() const;

private:
    RS_Insert(const RS_Insert& other) = default;
    RS_Insert& operator=(const RS_Insert&) = delete;

    // One placed copy of a block entity, for column col and row row.
    RS_Entity* placedCopy(const RS_Entity& e, const RS_Block& block, int col, int row) const;

    RS_InsertData data;
};
