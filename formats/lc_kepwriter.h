// Project file writer: the drawing as the ".kep" JSON text, built whole in memory and then saved whole or not at all.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "lc_fileresult.h"

struct cJSON;
class RS_Arc;
class RS_Bezier;
class RS_Circle;
class RS_Ellipse;
class RS_Entity;
class RS_EntityContainer;
class RS_Graphic;
class RS_Image;
class RS_Line;
class RS_Polybezier;
class RS_Polyline;
class RS_ToolpathConfig;
struct RS_EllipseData;

// One writer writes one drawing once: it builds the document, then prints and saves it.
class LC_KepWriter {
public:
    explicit LC_KepWriter(RS_Graphic& graphic);
    ~LC_KepWriter();
    LC_KepWriter(const LC_KepWriter&) = delete;
    LC_KepWriter& operator=(const LC_KepWriter&) = delete;

    // Writes through a temporary file renamed over path. Fails, and the file on disk stays as it was, when
    // something of the drawing cannot be written (a picture neither its file nor the drawing holds) or the file
    // cannot be saved.
    LC_FileResult write(const std::string& path);

private:
    void build();
    void writeFileHeader(cJSON* root);
    cJSON* writePanel();
    cJSON* writeLayerData();
    // The toolpaths the written shapes and containers carry, by their number in the file.
    cJSON* writeToolpathData() const;
    // Names the toolpath the entity itself carries, if any, in the object.
    void writeToolpathTag(cJSON* object, const RS_Entity* entity);
    // Names the hidden CAD layer the entity is on, if it is on one, in the object.
    static void writeHiddenLayer(cJSON* object, const RS_Entity* entity);
    void writeEntity(cJSON* displays, RS_Entity* entity, RS_EntityContainer* container);
    void writeContainer(cJSON* displays, RS_EntityContainer* entity, RS_EntityContainer* container,
                        const char* groupName);
    void writeGroupDataItem(RS_EntityContainer* entity, RS_EntityContainer* container, const char* groupName);
    cJSON* writeShapeHeader(RS_Entity* entity, const char* type);
    void writeShapeTail(cJSON* shape, RS_Entity* entity, RS_EntityContainer* container);
    // The engrave layer the entity is on, its own or inherited, if any.
    void writeLayerTag(cJSON* object, const RS_Entity* entity);
    void writeLine(cJSON* displays, RS_Line* line, RS_EntityContainer* container);
    void writePolyline(cJSON* displays, RS_Polyline* polyline, RS_EntityContainer* container);
    void writeBezier(cJSON* displays, RS_Bezier* bezier, RS_EntityContainer* container);
    void writePolybezier(cJSON* displays, RS_Polybezier* path, RS_EntityContainer* container);
    void writeEllipse(cJSON* displays, RS_Ellipse* ellipse, RS_EntityContainer* container);
    void writeImage(cJSON* displays, RS_Image* image, RS_EntityContainer* container);
    // Circles and arcs are written as ellipses of ratio 1 and read back as such.
    void writeCircle(cJSON* displays, RS_Circle* circle, RS_EntityContainer* container);
    void writeArc(cJSON* displays, RS_Arc* arc, RS_EntityContainer* container);
    void writeEllipseShape(cJSON* displays, RS_Entity* entity, const RS_EllipseData& data,
                           RS_EntityContainer* container);

    RS_Graphic* const graphic;
    cJSON* document = nullptr;
    cJSON* groupTable = nullptr;
    // The number of each toolpath met (its place in the drawing's list, then those outside it), and which were met.
    std::unordered_map<const RS_ToolpathConfig*, int> toolpathNumbers;
    std::vector<const RS_ToolpathConfig*> toolpathsCarried;
    // A shape that cannot be written fails the write, with the kind and reason of the last one met.
    LC_FileResult unwritable = LC_FileResult::done();
};
