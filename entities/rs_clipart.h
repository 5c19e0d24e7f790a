// Clip-art: the shapes of an SVG file from the clip-art library, held as path entities and moved as one.
#pragma once

#include <string>

#include "lc_fileresult.h"
#include "rs_entitycontainer.h"

struct RS_ClipartData {
    RS_ClipartData() = default;
    RS_ClipartData(const std::string& f, const RS_Vector& insertion) : file(f), insertionPoint(insertion) {}

    // Path of the SVG file.
    std::string file;
    RS_Vector insertionPoint;
};

// Children: the RS_Polybezier paths the SVG import made from the file, owned by the clip-art.
class RS_Clipart : public RS_EntityContainer {
public:
    RS_Clipart(RS_EntityContainer* parent, const RS_ClipartData& d);
    ~RS_Clipart() override = default;

    RS_Entity* clone() const override;
    RS2::EntityType rtti() const override { return RS2::EntityClipart; }
    bool hasEndpointsWithinWindow(const RS_Vector& c1, const RS_Vector& c2) override;
    // Loads the file's shapes when the clip-art has none; otherwise only refreshes them.
    void update() override;
    // Loads the file's shapes in place of any it holds; what reading the file came to (why it failed, or what it
    // left out). A file that cannot be read leaves the clip-art empty.
    LC_FileResult load();
    RS_VectorSolutions getRefPoints() const override;
    RS_Vector getNearestEndpoint(const RS_Vector& coord, double* dist = nullptr) const override;
    void move(const RS_Vector& offset) override;
    void rotate(const RS_Vector& center, const double& angle) override;
    void rotate(const RS_Vector& center, const RS_Vector& angleVector) override;
    void scale(const RS_Vector& center, const RS_Vector& factor) override;
    using RS_EntityContainer::scale;
    void mirror(const RS_Vector& axisPoint1, const RS_Vector& axisPoint2) override;
    // Clip-art is not stretched: a window over it leaves it as it is.
    void stretch(const RS_Vector& firstCorner, const RS_Vector& secondCorner, const RS_Vector& offset) override;
    // All paths as one stroked screen outline.
    void draw(RS_Painter* painter, RS_GraphicView* view, double& patternOffset) override;

    RS_ClipartData getData() const { return data; }
    std::string getFile() const { return data.file; }
    // Replaces the path only; the shapes already loaded stay.
    void setFile(const std::string& path) { data.file = path; }
    RS_Vector getInsertionPoint() const { return data.insertionPoint; }

private:
    RS_ClipartData data;
};
