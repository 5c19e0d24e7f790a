// How the values of one DXF file read: the writer its comment names, the encoding of its texts and the unit of its
// lengths, as its header gives them.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "rs_vector.h"

class LC_DxfCodePage;
class LC_DxfExtrusion;

class LC_DxfFileValues {
public:
    // Texts in Latin-1 and lengths in millimetres, until the file says otherwise.
    LC_DxfFileValues();
    ~LC_DxfFileValues();
    LC_DxfFileValues(const LC_DxfFileValues&) = delete;
    LC_DxfFileValues& operator=(const LC_DxfFileValues&) = delete;

    // The file's first comment that names its writer: dxflib, or the other library and its version.
    void scanComment(const std::string& comment);
    // "$ACADVER", "$DWGCODEPAGE" and "$INSUNITS".
    void setVersion(const std::string& version);
    void setCodePage(const std::string& name);
    void setUnits(int units);

    // A text of the file in the drawing's UTF-8.
    std::string text(const std::string& raw) const;
    // Scaled to millimetres by the file's units; false for values that are not finite (a point is then left as it
    // was). The extrusion's form places a point of the entity's own plane.
    bool point(double x, double y, RS_Vector& out) const;
    bool point(const LC_DxfExtrusion& plane, double x, double y, double z, RS_Vector& out) const;
    bool length(double value, double& out) const;
    double unitFactor() const { return factor; }
    // The file's lengths are in another unit than millimetres, which the drawing's now are.
    bool scaled() const { return factor != 1.0; }
    // The file comes from the other library in a version that stored construction layers as non-plotting ones.
    bool constructionAsNoPlot() const;

private:
    bool commentScanned = false;
    // The other library's version as (major << 16) | (minor << 8) | patch, when the file names it as its writer.
    std::optional<int> libDxfRwVersion;
    double factor = 1.0;
    bool unicodeFile = false;
    std::unique_ptr<LC_DxfCodePage> codePage;
};
