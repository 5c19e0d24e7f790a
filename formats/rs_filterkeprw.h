// Project file filter: writes a drawing to the ".kep" JSON project format and reads it back. Its writer
// (rs_filterkeprw_write.cpp), its reader (rs_filterkeprw_read.cpp) and the making of the shapes it reads
// (rs_filterkeprw_shapes.cpp) share the format's words (LC_KepFormat) and texts (LC_KepPathText, LC_KepBase64).
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <boost/functional/hash.hpp>
#include <boost/uuid/uuid.hpp>

#include "rs_filterinterface.h"

class LC_KepJsonItem;
struct cJSON;
namespace simdjson::dom {
class parser;
}
class RS_Entity;
class RS_EntityContainer;
class RS_Group;
class RS_Line;
class RS_Polyline;
class RS_Bezier;
class RS_Polybezier;
class RS_Ellipse;
class RS_Image;
class RS_Circle;
class RS_Arc;
struct RS_EllipseData;
class RS_Graphic;
class RS_EngraveConfig;
class RS_Layer;
class RS_ToolpathConfig;

class RS_FilterKEPRW : public RS_FilterInterface {
public:
    // Written into every project; readers do not check it.
    static constexpr const char* FormatVersion = "0.0.4";
    // Where embedded pictures are decoded to; the application hands in its cache directory at start.
    using CacheDirProvider = std::function<std::string()>;

    RS_FilterKEPRW();
    ~RS_FilterKEPRW() override;

    static RS_FilterInterface* createFilter() { return new RS_FilterKEPRW(); }

    bool canImport(const std::string& path, RS2::FormatType type) const override;
    bool canExport(const std::string& path, RS2::FormatType type) const override;
    // False, with graphic left as it was, when the file is missing, unreadable, not JSON or holds no panel.
    bool fileImport(RS_Graphic& graphic, const std::string& path, RS2::FormatType type) override;
    // Writes through a temporary file renamed over path; false (and the old file intact) when that fails.
    bool fileExport(RS_Graphic& graphic, const std::string& path, RS2::FormatType type) override;
    // The reason of the last failed import or export; empty after a success.
    std::string lastError() const override { return errorText; }

    // Process-wide; without a provider the user's cache location is used.
    static void setCacheDirProvider(CacheDirProvider provider);
    static std::string cacheDir();

    // Writing steps.
    void write(RS_Graphic* graphic);
    void generate(RS_Graphic* graphic) { write(graphic); }
    bool savedFile(const std::string& path);
    // The printed project text of the document built by write().
    std::string printed() const;

    // Base64 without "=" padding; decoding stops at the last whole byte and skips characters outside the alphabet.
    static std::string encodeBase64(const unsigned char* data, int length);
    static std::string decodeBase64(const char* data, int length, int& outLength);
    // 8-4-4-4-12 lower-case hexadecimal.
    static std::string uuidToString(const boost::uuids::uuid& uuid);

    // A value of the parsed project text.
    using JsonItem = LC_KepJsonItem;

    RS_Group* findGroupByUuid(const boost::uuids::uuid& uuid) const;

private:
    void clearDocument();
    // Lets go of the parsed project text after a read, keeping the parser for the next.
    void releaseDocumentAside();
    void fail(const std::string& message);

    // Writer.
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

    // Reader.
    // Where a shape goes: its engrave layer (when it names one) and its group (when it names one that parses).
    struct ShapePlace {
        bool tagged = false;
        int layerId = 0;
        RS2::EngraveMode mode = RS2::EngraveLine;
        bool grouped = false;
        boost::uuids::uuid group{};
        // The number of the toolpath the shape carries, when it names one.
        bool carriesToolpath = false;
        int toolpath = 0;
        // The name of the hidden layer the shape is on, in the project text; null for a shape that is shown.
        const char* hiddenLayer = nullptr;
    };
    // A shape made away from the drawing, and the contours its path's moves closed: they go to the drawing first.
    struct MadeShape {
        std::unique_ptr<RS_Entity> entity;
        std::vector<std::unique_ptr<RS_Entity>> contours;
        ShapePlace place;
        // A picture sized from its file's header, to be decoded once the shapes are placed.
        bool decodeAside = false;
    };
    // text is followed by the parser's padding.
    bool parseProject(const char* text, std::size_t size, JsonItem& panel);
    void readLayers(const JsonItem& layerData);
    void readToolpaths(const JsonItem& toolpathData);
    // The toolpath read under that number; null when the file defines none.
    RS_ToolpathConfig* toolpathOf(int number) const;
    void readGroups(const JsonItem& groupData);
    void readShapes(const JsonItem& displays);
    // Makes the shapes of items on a few threads; these read the document and touch nothing of the drawing.
    void makeShapes(const std::vector<JsonItem>& items, const std::string& pictureDir, std::vector<MadeShape>& made);
    // Null for a shape that is skipped. Pictures are decoded into pictureDir; decodeAside tells whether a picture
    // still has to start its decoding (RS_Image::decodeInBackground).
    std::unique_ptr<RS_Entity> makeShape(const JsonItem& item, const std::string& pictureDir,
                                         RS_EntityContainer& contours, bool& decodeAside);
    std::unique_ptr<RS_Entity> makeLine(const JsonItem& item) const;
    std::unique_ptr<RS_Entity> makePolyline(const JsonItem& item) const;
    std::unique_ptr<RS_Entity> makePolybezier(const JsonItem& item, RS_EntityContainer* parent);
    std::unique_ptr<RS_Entity> makeEllipse(const JsonItem& item) const;
    std::unique_ptr<RS_Entity> makeImage(const JsonItem& item, const std::string& pictureDir, bool& decodeAside) const;
    // Layer, group and attachment common to every shape read; placeOf reads them off the shape object.
    static ShapePlace placeOf(const JsonItem& item);
    // The CAD layer, and the engrave layer when the drawing has it, set on the shape and all its parts; the
    // drawing is only read.
    void prepareShape(RS_Entity& entity, const ShapePlace& place) const;
    // The engrave layer (made when the file lacks it) and the shape's place in the drawing.
    void placeShape(std::unique_ptr<RS_Entity> entity, const ShapePlace& place);
    RS_EntityContainer* containerFor(const ShapePlace& place) const;
    // The drawing's engrave layer of that id, made with that mode when the file does not define it.
    RS_EngraveConfig* engraveLayerFor(int id, RS2::EngraveMode mode);
    // The hidden CAD layer of that name, made on first use; one of a shown layer's name gets a name of its own.
    RS_Layer* hiddenLayerNamed(const char* name);
    // Flattens the path's segments from position from on; answers their line pieces.
    static std::size_t flattenSegments(RS_Polybezier& path, std::size_t from);

    // The document being written.
    cJSON* document = nullptr;
    cJSON* groupTable = nullptr;
    // The project text being read.
    std::unique_ptr<simdjson::dom::parser> parsedText;
    RS_Graphic* graphic = nullptr;
    std::vector<RS_Group*> groups;
    // Writing: the number of each toolpath met (its place in the drawing's list, then those outside it), and
    // which were met. Reading: the toolpaths by their number in the file.
    std::unordered_map<const RS_ToolpathConfig*, int> toolpathNumbers;
    std::vector<const RS_ToolpathConfig*> toolpathsCarried;
    std::unordered_map<int, RS_ToolpathConfig*> toolpathsRead;
    // Position in groups of the first group of each UUID: shapes of a large project find their group without a search.
    std::unordered_map<boost::uuids::uuid, std::size_t, boost::hash<boost::uuids::uuid>> groupIndex;
    std::string errorText;
    // Line pieces of the curves read so far (by every reader thread), and how many the file being opened may have.
    std::atomic<std::size_t> flattenedPieces{0};
    std::size_t flattenedPiecesLimit = 0;
};
