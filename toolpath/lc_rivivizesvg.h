// SVG export: the drawing's visible shapes as unfilled black outlines in millimetres, y pointing down.
#pragma once

#include <memory>
#include <string>

#include "lc_exportcontent.h"
#include "lc_filefailure.h"
#include "rs_vector.h"

class LC_XMLWriterInterface;
class RS_Arc;
class RS_Bezier;
class RS_Circle;
class RS_Document;
class RS_Ellipse;
class RS_Entity;
class RS_EntityContainer;
class RS_Graphic;
class RS_Hatch;
class RS_Image;
class RS_Line;
class RS_Polybezier;
class RS_Polyline;

// One exporter serves one export: create, generate(), savedFile(), delete. It reads the drawing it is given;
// an export thread hands it the drawing of an LC_DrawingSnapshot taken on the GUI thread.
//
// What the canvas paints is written: lines, polylines (arcs as arcs), paths, Bézier pieces, circles,
// ellipses and elliptic arcs, texts and glyphs, groups, clip-art, block inserts and multi-line texts (their
// children in a group), hatches, splines, and pictures as embedded PNG images. Hidden and undone entities are
// left out, and so are point markers and the kinds that paint nothing by themselves (lone arcs, splines
// through points, solids, construction lines).
class LC_RivivIzeSVG {
public:
    // Takes ownership of writer; the flag is not used.
    LC_RivivIzeSVG(LC_XMLWriterInterface* writer, bool, double lineWidth);
    ~LC_RivivIzeSVG();
    LC_RivivIzeSVG(const LC_RivivIzeSVG&) = delete;
    LC_RivivIzeSVG& operator=(const LC_RivivIzeSVG&) = delete;

    void generate(RS_Graphic* graphic) { write(graphic); }
    // Builds the whole document: the root sized to the drawing's bounding box, one group of outlines.
    void write(RS_Graphic* graphic);
    // False, with the reason in lastError(), when the file cannot be written or the drawing holds nothing
    // that is written (no file is then made: an empty picture of size 0 helps nobody); an existing file is
    // then left as it was.
    bool savedFile(const std::string& path);
    std::string lastError() const;
    LC_FileFailure lastFailure() const;
    // What write() found of the drawing's visible shapes, and wrote.
    const LC_ExportContent& content() const { return found; }

    void writeEntities(RS_Document* document);
    // Visible entities only.
    void writeEntity(RS_Entity* entity);
    void writeLine(RS_Line* line);
    // Only as the edge of a hatch loop: a lone arc paints nothing.
    void writeArc(RS_Arc* arc);
    void writePolyline(RS_Polyline* polyline);
    void writeCircle(RS_Circle* circle);
    void writeEllipse(RS_Ellipse* ellipse);
    void writeBezier(RS_Bezier* bezier);
    void writePolybezier(RS_Polybezier* path);
    // Texts and glyphs: a group with the outline style, holding their children.
    void writeCharacter(RS_EntityContainer* character);
    void writeText(RS_EntityContainer* text);
    // Groups, clip-art, inserts and multi-line texts: a plain group holding their children.
    void writeGroup(RS_EntityContainer* group);
    // A patterned hatch as its pattern; a solid one as the outlines of its loops.
    void writeHatch(RS_Hatch* hatch);
    // A chain of line pieces (a spline as the canvas shows it) as one path.
    void writeLineChain(RS_EntityContainer* chain);
    void writeImage(RS_Image* image);

    // (x − min.x, max.y − y): the bounding box's top-left corner is the origin.
    RS_Vector convertToSvg(const RS_Vector& p) const;
    // Path data pieces, each ending in one blank; points are already converted.
    std::string svgPathMoveTo(const RS_Vector& p) const;
    std::string svgPathLineTo(const RS_Vector& p) const;
    std::string svgPathQuadraticCurveTo(const RS_Vector& end, const RS_Vector& control) const;
    std::string svgPathCurveTo(const RS_Vector& end, const RS_Vector& control1, const RS_Vector& control2) const;
    // An elliptical arc; rotation in degrees, flags as SVG has them.
    std::string svgPathArcTo(const RS_Vector& end, double rx, double ry, double rotation, bool largeArc,
                             bool sweep) const;
    static std::string svgPathClose();
    // A length or coordinate: 8 decimals without trailing zeros.
    std::string lengthXml(double value) const;
    static std::string numXml(double value);

private:
    // The element of any kind, whether visible or not.
    void writeShape(RS_Entity* entity);
    // Path data from an arc's start (already written) to its end.
    std::string arcData(const RS_Arc* arc) const;
    void openElement(const char* name);
    // A "path" element with the path data d.
    void writePath(const std::string& d);
    void writeOutlineGroup();
    void writeChildren(RS_EntityContainer* container);
    // The path data of one Bézier piece after its start point; nothing for fewer than two points.
    std::string bezierPieceData(const RS_Bezier* piece) const;
    std::string pointXml(const RS_Vector& p) const;

    std::unique_ptr<LC_XMLWriterInterface> writer;
    double lineWidth;
    // Elements written that draw something (groups do not), counted by write().
    int drawnElements = 0;
    LC_ExportContent found;
    RS_Vector min;
    RS_Vector max;
    std::string unit = "mm";
    double factor = 1.0;
};
