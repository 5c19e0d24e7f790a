// Each shape of a drawing written as the DXF record that holds it, in the version being written.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include <dl_attributes.h>

#include "rs_vector.h"

class DL_WriterA;
class LC_SplinePoints;
class RS_Arc;
class RS_Circle;
class RS_ConstructionLine;
class RS_Ellipse;
class RS_Entity;
class RS_EntityContainer;
class RS_Graphic;
class RS_Insert;
class RS_Line;
class RS_MText;
class RS_Point;
class RS_Polyline;
class RS_Solid;
class RS_Spline;
class RS_Text;

class LC_DxfShapeWriter {
public:
    // Inserts are written only of the drawing's blocks.
    LC_DxfShapeWriter(const RS_Graphic& drawing, int version);

    // Writes the shape's record, or nothing for a shape the file cannot hold.
    void write(DL_WriterA& writer, RS_Entity* entity);
    // The visible children, each as its record: what is hidden is written no more than it is drawn or cut.
    void writeChildren(DL_WriterA& writer, RS_EntityContainer* container);
    // The pictures met and left out: DXF links a picture's file rather than holding it, and its frame would be cut
    // as a line.
    std::size_t picturesLeftOut() const { return pictures; }

private:
    void writeLine(DL_WriterA& writer, RS_Line* line);
    void writeArc(DL_WriterA& writer, RS_Arc* arc);
    void writeCircle(DL_WriterA& writer, RS_Circle* circle);
    void writeEllipse(DL_WriterA& writer, RS_Ellipse* ellipse);
    void writePoint(DL_WriterA& writer, RS_Point* point);
    void writePolyline(DL_WriterA& writer, RS_Polyline* polyline);
    void writeSpline(DL_WriterA& writer, RS_Spline* spline);
    void writeSplinePoints(DL_WriterA& writer, LC_SplinePoints* spline);
    void writeInsert(DL_WriterA& writer, RS_Insert* insert);
    void writeText(DL_WriterA& writer, RS_Text* text);
    void writeMText(DL_WriterA& writer, RS_MText* text);
    void writeSolid(DL_WriterA& writer, RS_Solid* solid);
    void writeConstructionLine(DL_WriterA& writer, RS_ConstructionLine* line);
    // A run of points as LWPOLYLINE (POLYLINE and VERTEX records for R12); bulges shape the segment after a point.
    void writePoints(DL_WriterA& writer, const RS_Entity* entity,
                     const std::vector<std::pair<RS_Vector, double>>& points, bool closed);
    DL_Attributes attributesOf(const RS_Entity* entity) const;
    bool isR12() const;

    const RS_Graphic* const graphic;
    const int version;
    std::size_t pictures = 0;
};
