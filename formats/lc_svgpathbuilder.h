// The path entities one SVG element draws, one RS_Polybezier per sub-path.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <QTransform>

#include "rs_polybezier.h"

class RS_EntityContainer;

// Its path events come in user units and are placed into drawing millimetres.
class LC_SvgPathBuilder {
public:
    // No drawing point or radius lies further out (millimetres, a hundred metres): a curve is flattened into
    // pieces of a fixed size, so one curve a billion millimetres long would take gigabytes.
    static constexpr double MaxExtent = 1e5;

    explicit LC_SvgPathBuilder(RS_EntityContainer& container) : target(container) {}

    // An empty path on CAD layer "0" with the black solid pen, as every shape of the import comes in.
    static std::unique_ptr<RS_Polybezier> newPath(RS_EntityContainer& target);

    // Each is false, drawing nothing, when a point or radius it places lies beyond MaxExtent.
    bool moveTo(const QTransform& placement, double x, double y);
    bool lineTo(const QTransform& placement, double x, double y);
    bool cubicTo(const QTransform& placement, double x1, double y1, double x2, double y2, double x, double y);
    bool quadTo(const QTransform& placement, double x1, double y1, double x, double y);
    bool arcTo(const QTransform& placement, double rx, double ry, double xAxisRotation, bool largeArc, bool sweep,
               double x, double y);
    void close();
    // The path data ends: the sub-path being drawn is finished.
    void end();
    // The sub-paths drawn so far, the one being drawn among them; the builder starts afresh.
    std::vector<std::unique_ptr<RS_Polybezier>> take();

private:
    std::optional<RS_Vector> place(const QTransform& placement, double x, double y) const;
    RS_Polybezier& shape();
    RS_Polybezier& continuedShape();
    void startSubPath(const RS_Vector& start);

    RS_EntityContainer& target;
    std::vector<std::unique_ptr<RS_Polybezier>> finished;
    std::unique_ptr<RS_Polybezier> current;
    bool afterClose = false;
};
