// Project file reader: the ".kep" JSON text checked whole before the drawing changes, its layers, toolpaths and
// groups read, its shapes made on a few threads (LC_KepShapeMaker) and placed in the order of the file.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <boost/functional/hash.hpp>
#include <boost/uuid/uuid.hpp>

#include "lc_fileresult.h"
#include "lc_kepjsonitem.h"
#include "rs.h"

namespace simdjson::dom {
class parser;
}
class LC_KepShapeMaker;
class RS_EngraveConfig;
class RS_Entity;
class RS_EntityContainer;
class RS_Graphic;
class RS_Group;
class RS_Layer;
class RS_ToolpathConfig;

// One reader reads one file into one drawing; the drawing is touched on the calling thread only.
class LC_KepReader {
public:
    // The folder embedded pictures are decoded into, asked once, on the calling thread, when the file holds shapes.
    using PictureFolder = std::function<std::string()>;

    LC_KepReader(RS_Graphic& graphic, PictureFolder pictureFolder);
    ~LC_KepReader();
    LC_KepReader(const LC_KepReader&) = delete;
    LC_KepReader& operator=(const LC_KepReader&) = delete;

    // Fails, with the drawing as it was, when the file is missing, unreadable, not JSON or holds no panel (not a
    // project); fails too when its curves need more line pieces than the file's size can account for.
    LC_FileResult read(const std::string& path);

private:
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

        // Layer, group and attachment common to every shape, read off the shape object.
        static ShapePlace of(const LC_KepJsonItem& item);
    };
    // A shape made away from the drawing, and the contours its path's moves closed: they go to the drawing first.
    struct MadeShape {
        std::unique_ptr<RS_Entity> entity;
        std::vector<std::unique_ptr<RS_Entity>> contours;
        ShapePlace place;
        // A picture sized from its file's header, to be decoded once the shapes are placed.
        bool decodeAside = false;
    };

    // text is followed by the parser's padding. False, with the reason, for a text that is no project.
    bool parseProject(const char* text, std::size_t size, LC_KepJsonItem& panel, std::string& reason);
    void readLayers(const LC_KepJsonItem& layerData);
    void readToolpaths(const LC_KepJsonItem& toolpathData);
    // The toolpath read under that number; null when the file defines none.
    RS_ToolpathConfig* toolpathOf(int number) const;
    void readGroups(const LC_KepJsonItem& groupData);
    // False when the curves read need more line pieces than pieceLimit.
    bool readShapes(const LC_KepJsonItem& displays, std::size_t pieceLimit);
    // Makes the shapes of items on a few threads; these read the document and touch nothing of the drawing.
    void makeShapes(const std::vector<LC_KepJsonItem>& items, LC_KepShapeMaker& maker, std::vector<MadeShape>& made);
    // The CAD layer, and the engrave layer when the drawing has it, set on the shape and all its parts; the
    // drawing is only read.
    void prepareShape(RS_Entity& entity, const ShapePlace& place) const;
    // The engrave layer (made when the file lacks it) and the shape's place in the drawing.
    void placeShape(std::unique_ptr<RS_Entity> entity, const ShapePlace& place);
    RS_EntityContainer* containerFor(const ShapePlace& place) const;
    RS_Group* findGroupByUuid(const boost::uuids::uuid& uuid) const;
    // The drawing's engrave layer of that id, made with that mode when the file does not define it.
    RS_EngraveConfig* engraveLayerFor(int id, RS2::EngraveMode mode);
    // The hidden CAD layer of that name, made on first use; one of a shown layer's name gets a name of its own.
    RS_Layer* hiddenLayerNamed(const char* name);

    RS_Graphic* const graphic;
    const PictureFolder pictureFolder;
    // The project text being read.
    std::unique_ptr<simdjson::dom::parser> parsedText;
    std::vector<RS_Group*> groups;
    // Position in groups of the first group of each UUID: shapes of a large project find their group without a search.
    std::unordered_map<boost::uuids::uuid, std::size_t, boost::hash<boost::uuids::uuid>> groupIndex;
    // The toolpaths by their number in the file.
    std::unordered_map<int, RS_ToolpathConfig*> toolpathsRead;
};
