// The camera-alignment target: its drawing read from a small SVG file, placed in the work area, and its marks.
#pragma once

#include <memory>
#include <string>

#include "rs_engraveconfig.h"
#include "rs_matrix.h"
#include "rs_vector.h"

class RS_Graphic;

namespace tinyxml2 {
class XMLElement;
}

// The target is read into a drawing of its own: the user's document is never touched. The reader knows this much
// of SVG: the root's "viewBox" (width and height in mm), "circle" and "path" elements at any depth, a style with
// "stroke:none;" for the filled marks, and an element's own "matrix(...)" transform. Paths know the commands
// M, L, Q, C and Z with points written "x,y".
//
// A point p of the drawing reaches the machine as deviceMatrix(centringMatrix(p)); the file's y is turned over on
// reading, so a target drawn between y = -height and y = 0 lands in the rectangle its border and marks describe.
class LC_CameraAlignTarget {
public:
    // Outcome of a step that may fail, with its reason for the user.
    struct Result {
        bool done = false;
        std::string error;
    };

    // The marks the user finds in the camera picture sit this far inside the target's corners, in mm.
    static constexpr double MarkInset = 10.0;
    // Identifiers of the two layers: the engraved outlines, and the filled marks.
    static constexpr int CutLayerId = 0;
    static constexpr int FillLayerId = 2;

    // speed in mm/min and power in percent of each layer.
    LC_CameraAlignTarget(int speed, int power);
    ~LC_CameraAlignTarget();
    LC_CameraAlignTarget(const LC_CameraAlignTarget&) = delete;
    LC_CameraAlignTarget& operator=(const LC_CameraAlignTarget&) = delete;

    // Reads the target file. A file that cannot be read leaves no shapes and the view box as it was.
    Result perpare(const std::string& svgPath);
    void setDeviceMatrix(double m11, double m12, double m21, double m22, double dx, double dy);
    // Centres the view box in a work area of width by height (added to any centring before); x and y are kept only.
    void setDeviceRect(double x, double y, double width, double height);
    // The wizard's engrave settings: the second to fifth numbers are the speed (mm/min) and maximum power (%) of
    // the outlines, then of the marks, each cut to a whole number; the others are not used here.
    void setEngrave(double unused1, double cutSpeed, double cutPower, double fillSpeed, double fillPower,
                    double unused2, bool unused3);
    // Machine corners of the target's border.
    void getBorder(double& x1, double& y1, double& x2, double& y2) const;
    // Machine positions of the first and the opposite mark.
    void getPoints(double& x1, double& y1, double& x2, double& y2) const;

    // Drawing to machine: the centring, then the device matrix.
    RS_Matrix outputMatrix() const;
    RS_Vector map(const RS_Vector& p) const { return outputMatrix().map(p); }

    // The reason a job is not written before the target was read.
    static Result notLoaded();

    RS_Graphic& drawing() { return *graphic; }
    bool loaded() const { return wasLoaded; }
    const RS_EngraveConfig& cutLayer() const { return cutConfig; }
    const RS_EngraveConfig& fillLayer() const { return fillConfig; }
    double viewWidth() const { return viewBox.width; }
    double viewHeight() const { return viewBox.height; }

    // --- The reader's steps, for inspection ---
    // stroked is false when the style names "stroke:none;" exactly.
    static void parseStyle(const char* style, bool& stroked);
    // Sets matrix from "matrix(a,b,c,d,e,f)"; any other text leaves it unchanged.
    static void parseTransform(const char* text, RS_Matrix* matrix);
    // Reads one point "x,y" of a path starting after pos; leaves pos on the blank or end that ended it, or just
    // before the command letter that did.
    static void parsePathParams(const char* d, int& pos, double& x, double& y);

private:
    void parseSVGElement(const tinyxml2::XMLElement* element);
    void parseCircle(const tinyxml2::XMLElement* element, const RS_Matrix& matrix, RS_EngraveConfig* layer);
    void parsePath(const tinyxml2::XMLElement* element, const RS_Matrix& matrix, RS_EngraveConfig* layer);

    struct Rect {
        double x = 0.0;
        double y = 0.0;
        double width = 0.0;
        double height = 0.0;
    };

    std::unique_ptr<RS_Graphic> graphic;
    RS_EngraveConfig cutConfig;
    RS_EngraveConfig fillConfig;
    Rect viewBox; // mm; its x and y are taken as 0
    RS_Matrix parseMatrix;
    RS_Matrix centringMatrix;
    RS_Matrix deviceMatrix;
    Rect deviceRect;
    bool wasLoaded = false;
};
