// Project file writer: the drawing as the ".kep" JSON text, saved whole or not at all.
#include "lc_kepwriter.h"

#include <chrono>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QString>

#include <cJSON.h>

#include "lc_formatslog.h"
#include "lc_kepbase64.h"
#include "lc_kepformat.h"
#include "lc_keppathtext.h"
#include "lc_savefile.h"
#include "rs_arc.h"
#include "rs_bezier.h"
#include "rs_circle.h"
#include "rs_ellipse.h"
#include "rs_engraveconfig.h"
#include "rs_engravelayerlist.h"
#include "rs_graphic.h"
#include "rs_image.h"
#include "rs_layer.h"
#include "rs_line.h"
#include "rs_polybezier.h"
#include "rs_polyline.h"
#include "rs_toolpathconfig.h"
#include "rs_toolpathlist.h"

namespace {

// Turns a drawing into a cJSON tree, prints it and hands the text to the save routine. write()
// runs build(), which numbers the listed toolpaths and then makes the root, whose one panel comes
// from a walk over the drawing's entities. writeEntity() picks a writer by entity type; containers
// recurse, their shapes land in one flat array and point back by uuid to entries in the group
// table. The group table has to exist before that walk, and the toolpath data has to be written
// after it, because the walk marks which toolpaths are carried. A picture that cannot be embedded
// is noted in unwritable, which write() checks before it prints or saves.
void addPointObject(cJSON* object, const char* key, const RS_Vector& p)
{
    cJSON* point = cJSON_AddObjectToObject(object, key);
    cJSON_AddNumberToObject(point, LC_KepFormat::KeyX, p.x);
    cJSON_AddNumberToObject(point, LC_KepFormat::KeyY, p.y);
}

// The bytes a picture is embedded with and their file suffix: its source file as it is or, when that cannot be
// read, the picture the drawing holds, as PNG. False when there is neither.
bool pictureBytes(const RS_Image& image, QByteArray& bytes, std::string& suffix)
{
    const RS_ImageData data = image.getData();
    QFile source(QString::fromStdString(data.sourceFile));
    if (source.open(QIODevice::ReadOnly)) {
        // The size is taken before reading, so that a read cut short shows up: with 5000 bytes
        // expected and 3000 read, the test below fails and the picture held in memory is used
        // instead. The file is opened by sourceFile, while its suffix comes from the data's file
        // member.
        const qint64 size = source.size();
        bytes = source.readAll();
        if (bytes.size() >= size && source.error() == QFileDevice::NoError) {
            suffix = LC_KepFormat::suffixOf(data.file);
            return true;
        }
    }
    // Reached when the source file did not open or was not read whole. The caller has to treat
    // false as a failure of the save, since no bytes are left to embed.
    const QImage* held = image.getOriginalImage();
    if (held == nullptr || held->isNull()) {
        return false;
    }
    // Drops what a broken read may have left in the array; the buffer writes into this same array,
    // and old bytes must not mix with the encoded picture.
    bytes.clear();
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !held->save(&buffer, LC_KepFormat::PictureFallbackFormat)) {
        return false;
    }
    qCInfo(lcFormats) << "picture file" << QString::fromStdString(data.sourceFile)
                      << "cannot be read; the picture the drawing holds is embedded";
    suffix = LC_KepFormat::PictureFallbackSuffix;
    return true;
}

} // namespace

namespace {
// Owns the text cJSON allocated and gives it back through cJSON_free, on an early return or an
// exception too. It is filled by reference, so that one object owns the buffer; a copy would free
// it a second time.
struct PrintedText {
    char* text = nullptr;
    std::size_t size = 0;
    ~PrintedText() { cJSON_free(text); }
};

// The document as the format prints it; throws when memory runs out.
void printDocument(const cJSON* document, PrintedText& out)
{
    if (document == nullptr) {
        return;
    }
    out.text = cJSON_Print(document);
    if (out.text == nullptr) {
        throw std::bad_alloc();
    }
    // strlen leaves the terminating zero out, so the size is that of the JSON text alone and no
    // zero byte ends up in the file.
    out.size = std::strlen(out.text);
}
} // namespace

LC_KepWriter::LC_KepWriter(RS_Graphic& drawing) : graphic(&drawing) {}

LC_KepWriter::~LC_KepWriter()
{
    if (document != nullptr) {
        // Deleting the root frees the whole tree. groupTable points into that tree, so it must not
        // be freed on its own.
        cJSON_Delete(document);
    }
}

LC_FileResult LC_KepWriter::write(const std::string& path)
{
    // The reason a writer serves for one write: build() replaces document without freeing an
    // earlier tree, and adds a fresh set of slots to toolpathsCarried while the toolpaths already
    // numbered keep their old numbers.
    build();
    if (!unwritable.ok()) {
        // Something of the drawing cannot be written: the file on disk stays as it was.
        return LC_FileResult::failed(unwritable.failure,
                                     "Cannot save the project file " + path + ": " + unwritable.error);
    }
    // Has to outlive the save call below, which is given a bare pointer into it. The tree stays in
    // memory beside the printed text until the writer is destroyed.
    PrintedText text;
    printDocument(document, text);
    // The old project stays whole until the new text is complete on disk: a crash, a full disk or a
    // read-only folder can only fail the save, never truncate the file.
    const LC_SaveFileResult saved =
        LC_SaveFile::write(QString::fromStdString(path), text.text, static_cast<qint64>(text.size));
    if (saved.written()) {
        return LC_FileResult::done();
    }
    return LC_FileResult::failed(saved.failure, saved.message("the project file " + path));
}

void LC_KepWriter::build()
{
    graphic->calculateBorders();
    // The drawing's toolpaths are numbered by their place in its list, so that they are read back in that order,
    // which is the order the job mills them in.
    for (const RS_ToolpathConfig* config : *graphic->getToolpathList()) {
        // The number is the count of slots so far, so it equals the index of the slot pushed next:
        // three listed toolpaths get 0, 1 and 2 with three null slots. A null slot means that
        // nothing written has carried the toolpath yet; writeToolpathTag() fills it in.
        toolpathNumbers.emplace(config, static_cast<int>(toolpathsCarried.size()));
        toolpathsCarried.push_back(nullptr);
    }
    // Kept in the member before anything is added, so that the destructor frees whatever hangs on
    // the root even if a later step throws.
    document = cJSON_CreateObject();
    writeFileHeader(document);
}

void LC_KepWriter::writeFileHeader(cJSON* root)
{
    cJSON_AddStringToObject(root, LC_KepFormat::KeyCanvasId, LC_KepFormat::uuidText(graphic->getUuid()).c_str());
    cJSON* canvas = cJSON_AddArrayToObject(root, LC_KepFormat::KeyCanvas);
    // The whole walk over the drawing happens inside this call; when it returns, unwritable and
    // toolpathsCarried have their final state.
    cJSON_AddItemToArray(canvas, writePanel());
    cJSON_AddStringToObject(root, LC_KepFormat::KeyVersion, LC_KepFormat::FormatVersion);
    const auto now =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    // cJSON numbers are doubles, which hold whole numbers exactly up to 2 to the power 53, far
    // above a present-day count of milliseconds since 1970.
    cJSON_AddNumberToObject(root, LC_KepFormat::KeyCreated, static_cast<double>(now));
    cJSON_AddNumberToObject(root, LC_KepFormat::KeyModify, static_cast<double>(now));
}

cJSON* LC_KepWriter::writePanel()
{
    cJSON* panel = cJSON_CreateObject();
    cJSON_AddStringToObject(panel, LC_KepFormat::KeyId, LC_KepFormat::uuidText(graphic->getUuid()).c_str());
    cJSON_AddStringToObject(panel, LC_KepFormat::KeyTitle, LC_KepFormat::PanelTitle);
    cJSON_AddItemToObject(panel, LC_KepFormat::KeyLayerData, writeLayerData());
    // Made before the walk, since writeGroupDataItem() adds to it for each container met. The
    // panel owns it, and it stays an empty object when the drawing has no containers.
    groupTable = cJSON_AddObjectToObject(panel, LC_KepFormat::KeyGroupData);
    cJSON* displays = cJSON_CreateArray();
    for (RS_Entity* e : *graphic) {
        // Top-level entities have no container, so the null here becomes an empty group tag in
        // what is written for them.
        writeEntity(displays, e, nullptr);
    }
    cJSON_AddItemToObject(panel, LC_KepFormat::KeyDisplays, displays);
    // A drawing without toolpaths is written as before they were kept.
    if (cJSON* toolpaths = writeToolpathData()) {
        cJSON_AddItemToObject(panel, LC_KepFormat::KeyToolpathData, toolpaths);
    }
    return panel;
}

// Must run after the walk over the entities, as it writes just the slots that writeToolpathTag()
// filled. The id is the slot's index, not the place in the written array: if of three listed
// toolpaths the third alone is carried, the array has one entry, with id 2. Gives null when no
// toolpath is carried, and the panel then leaves the key out.
cJSON* LC_KepWriter::writeToolpathData() const
{
    cJSON* toolpaths = nullptr;
    for (std::size_t number = 0; number < toolpathsCarried.size(); ++number) {
        const RS_ToolpathConfig* config = toolpathsCarried[number];
        if (config == nullptr) {
            continue; // nothing written carries it
        }
        if (toolpaths == nullptr) {
            toolpaths = cJSON_CreateArray();
        }
        cJSON* entry = cJSON_CreateObject();
        cJSON_AddNumberToObject(entry, LC_KepFormat::KeyId, static_cast<double>(number));
        cJSON_AddNumberToObject(entry, LC_KepFormat::KeyType, config->type);
        cJSON_AddStringToObject(entry, LC_KepFormat::KeyName, config->name.c_str());
        cJSON* tool = cJSON_AddObjectToObject(entry, LC_KepFormat::KeyTool);
        cJSON_AddNumberToObject(tool, LC_KepFormat::KeyToolNumber, config->tool.number);
        cJSON_AddStringToObject(tool, LC_KepFormat::KeyName, config->tool.name.c_str());
        cJSON_AddNumberToObject(tool, LC_KepFormat::KeyDiameter, config->tool.diameter);
        cJSON_AddNumberToObject(tool, LC_KepFormat::KeyFeedRate, config->tool.feedRate);
        cJSON_AddNumberToObject(tool, LC_KepFormat::KeyPlungeRate, config->tool.plungeRate);
        cJSON_AddNumberToObject(entry, LC_KepFormat::KeyFeaturesMode, config->featuresMode);
        cJSON_AddNumberToObject(entry, LC_KepFormat::KeyStartDepth, config->startDepth);
        cJSON_AddNumberToObject(entry, LC_KepFormat::KeyMaxDepth, config->maxDepth);
        cJSON_AddNumberToObject(entry, LC_KepFormat::KeyContourDirection, config->contourDirection);
        cJSON_AddBoolToObject(entry, LC_KepFormat::KeyTabsEnabled, config->tabsEnabled);
        cJSON_AddNumberToObject(entry, LC_KepFormat::KeyTabsWidth, config->tabsWidth);
        cJSON_AddNumberToObject(entry, LC_KepFormat::KeyTabsHeight, config->tabsHeight);
        cJSON_AddNumberToObject(entry, LC_KepFormat::KeyTabsCount, config->tabsCount);
        cJSON_AddNumberToObject(entry, LC_KepFormat::KeyPocketDirection, config->pocketDirection);
        cJSON_AddNumberToObject(entry, LC_KepFormat::KeyScanAngle, config->scanAngle);
        cJSON_AddBoolToObject(entry, LC_KepFormat::KeyEnabled, config->enabled);
        cJSON_AddItemToArray(toolpaths, entry);
    }
    return toolpaths;
}

// Asks for the entity's own toolpath, not an inherited one, so the children of a milled container
// do not repeat its number. emplace() leaves a known toolpath's number alone and hands it back.
// With three listed toolpaths, an unlisted one gets number 3 on its first use, and a second shape
// carrying it finds 3 again.
void LC_KepWriter::writeToolpathTag(cJSON* object, const RS_Entity* entity)
{
    const RS_ToolpathConfig* config = entity->getToolpathConfig(false);
    if (config == nullptr) {
        return;
    }
    // One outside the drawing's list is written all the same, numbered after the listed ones.
    const auto numbered = toolpathNumbers.emplace(config, static_cast<int>(toolpathsCarried.size()));
    // A new number needs its slot at once; without it the index below would lie past the end of
    // the vector.
    if (numbered.second) {
        toolpathsCarried.push_back(nullptr);
    }
    toolpathsCarried[static_cast<std::size_t>(numbered.first->second)] = config;
    cJSON_AddNumberToObject(object, LC_KepFormat::KeyToolpathId, numbered.first->second);
}

cJSON* LC_KepWriter::writeLayerData()
{
    cJSON* layers = cJSON_CreateObject();
    const RS_EngraveLayerList* list = graphic->getEngraveLayerList();
    if (list == nullptr) {
        // An empty object rather than null, so the panel has its layer data key even without a
        // layer list.
        return layers;
    }
    for (const RS_EngraveConfig* config : *list) {
        cJSON* layer = cJSON_CreateObject();
        cJSON_AddStringToObject(layer, LC_KepFormat::KeyName, config->name.c_str());
        // A mode without a text leaves the key out instead of writing an empty one.
        if (const char* mode = LC_KepFormat::modeText(config->mode)) {
            cJSON_AddStringToObject(layer, LC_KepFormat::KeyMode, mode);
        }
        cJSON_AddNumberToObject(layer, LC_KepFormat::KeyMinPower, config->minPower);
        cJSON_AddNumberToObject(layer, LC_KepFormat::KeyMaxPower, config->maxPower);
        cJSON_AddNumberToObject(layer, LC_KepFormat::KeySpeed, config->speed);
        cJSON_AddNumberToObject(layer, LC_KepFormat::KeyOrder, config->order);
        cJSON_AddBoolToObject(layer, LC_KepFormat::KeyVisible, config->visible);
        cJSON_AddBoolToObject(layer, LC_KepFormat::KeyUseZOffset, config->useZOffset);
        cJSON_AddNumberToObject(layer, LC_KepFormat::KeyZOffset, config->zOffset);
        // A vector layer and its image layer share a tag: the object holds both members under one key.
        cJSON_AddItemToObject(layers, LC_KepFormat::layerTag(config->id).c_str(), layer);
    }
    return layers;
}

// Writes one entity and, through writeContainer(), all that can be written below it. Leaving early
// for an undone or invisible container therefore drops its whole content, group entry included.
// container is the direct parent, or null at the top level.
void LC_KepWriter::writeEntity(cJSON* displays, RS_Entity* e, RS_EntityContainer* container)
{
    // A shape on a hidden layer is the user's all the same: it is written, and marked hidden.
    if (e == nullptr || e->isUndone() || !e->getFlag(RS2::FlagVisible)) {
        return;
    }
    switch (e->rtti()) {
    case RS2::EntityLine:
        writeLine(displays, static_cast<RS_Line*>(e), container);
        break;
    case RS2::EntityPolyline:
        writePolyline(displays, static_cast<RS_Polyline*>(e), container);
        break;
    case RS2::EntityBezier:
        writeBezier(displays, static_cast<RS_Bezier*>(e), container);
        break;
    case RS2::EntityPolybezier:
        writePolybezier(displays, static_cast<RS_Polybezier*>(e), container);
        break;
    case RS2::EntityEllipse:
        writeEllipse(displays, static_cast<RS_Ellipse*>(e), container);
        break;
    case RS2::EntityCircle:
        writeCircle(displays, static_cast<RS_Circle*>(e), container);
        break;
    case RS2::EntityArc:
        writeArc(displays, static_cast<RS_Arc*>(e), container);
        break;
    case RS2::EntityImage:
        writeImage(displays, static_cast<RS_Image*>(e), container);
        break;
    case RS2::EntityGroup:
    case RS2::EntityText:
    case RS2::EntityCharacter:
    case RS2::EntityClipart:
    case RS2::EntityInsert: {
        // The cast below is good for containers alone, so an entity of these types that is not one
        // is passed over. The name starts as the plain group's and is replaced for the four other
        // types.
        if (!e->isContainer()) {
            break;
        }
        const char* name = LC_KepFormat::GroupNameGroup;
        if (e->rtti() == RS2::EntityText) {
            name = LC_KepFormat::GroupNameText;
        } else if (e->rtti() == RS2::EntityCharacter) {
            name = LC_KepFormat::GroupNameCharacter;
        } else if (e->rtti() == RS2::EntityClipart) {
            name = LC_KepFormat::GroupNameClipart;
        } else if (e->rtti() == RS2::EntityInsert) {
            name = LC_KepFormat::GroupNameInsert;
        }
        writeContainer(displays, static_cast<RS_EntityContainer*>(e), container, name);
        break;
    }
    default:
        // Points, splines, hatches and the rest have no place in the format.
        break;
    }
}

// Flattens the nesting: children go into the same displays array as everything else, and the tree
// survives in the tags. If group G holds group H, which holds a line, displays gets the line
// tagged with H, while the group table gets H tagged with G and G with an empty tag. An empty
// container still gets its entry.
void LC_KepWriter::writeContainer(cJSON* displays, RS_EntityContainer* entity, RS_EntityContainer* container,
                                  const char* groupName)
{
    writeGroupDataItem(entity, container, groupName);
    for (RS_Entity* child : *entity) {
        writeEntity(displays, child, entity);
    }
}

void LC_KepWriter::writeGroupDataItem(RS_EntityContainer* entity, RS_EntityContainer* container, const char* groupName)
{
    cJSON* item = cJSON_CreateObject();
    cJSON_AddStringToObject(item, LC_KepFormat::KeyGroupName, groupName);
    // The temporary uuid string lives until this call ends, and cJSON copies the text, so passing
    // c_str() is enough.
    cJSON_AddStringToObject(item, LC_KepFormat::KeyGroupTag,
                            container != nullptr ? LC_KepFormat::uuidText(container->getUuid()).c_str() : "");
    // A constant is enough here: writeEntity() turns containers without the visible flag away
    // before this point, and a hidden layer is told by its own key.
    cJSON_AddBoolToObject(item, LC_KepFormat::KeyVisible, true);
    cJSON_AddBoolToObject(item, LC_KepFormat::KeyEnableTransform, true);
    // A container with a toolpath is milled as one shape, on its own layer.
    if (entity->getToolpathConfig(false) != nullptr) {
        writeLayerTag(item, entity);
    }
    writeToolpathTag(item, entity);
    writeHiddenLayer(item, entity);
    // The key is the same uuid text that the children carry as their group tag; the two must be
    // made alike or the children lose their group.
    cJSON_AddItemToObject(groupTable, LC_KepFormat::uuidText(entity->getUuid()).c_str(), item);
}

void LC_KepWriter::writeHiddenLayer(cJSON* object, const RS_Entity* entity)
{
    // An absent key means that the entity is not on a hidden layer. The layer is used without a
    // null check, which relies on isOnHiddenLayer() being true just for entities that have one.
    if (entity->isOnHiddenLayer()) {
        cJSON_AddStringToObject(object, LC_KepFormat::KeyHiddenLayer, entity->getLayer(true)->getName().c_str());
    }
}

// Starts a shape that belongs to nobody yet: each caller adds its geometry and the tail, then puts
// it into displays, which takes it over. Between the two there must be no return, or the object
// leaks.
cJSON* LC_KepWriter::writeShapeHeader(RS_Entity* entity, const char* type)
{
    cJSON* shape = cJSON_CreateObject();
    cJSON_AddStringToObject(shape, LC_KepFormat::KeyId, LC_KepFormat::uuidText(entity->getUuid()).c_str());
    cJSON_AddNullToObject(shape, LC_KepFormat::KeyName);
    cJSON_AddStringToObject(shape, LC_KepFormat::KeyType, type);
    // This is the start point, not the corner of the box whose width and height follow. For a line
    // it is the sole record of where the line begins, as writeLine() adds just the end point.
    const RS_Vector start = entity->getStartpoint();
    cJSON_AddNumberToObject(shape, LC_KepFormat::KeyX, start.x);
    cJSON_AddNumberToObject(shape, LC_KepFormat::KeyY, start.y);
    const RS_Vector size = entity->getSize();
    cJSON_AddNumberToObject(shape, LC_KepFormat::KeyWidth, size.x);
    cJSON_AddNumberToObject(shape, LC_KepFormat::KeyHeight, size.y);
    return shape;
}

void LC_KepWriter::writeLayerTag(cJSON* object, const RS_Entity* entity)
{
    if (const RS_EngraveConfig* config = entity->getEngraveConfig(true)) {
        cJSON_AddStringToObject(object, LC_KepFormat::KeyLayerTag, LC_KepFormat::layerTag(config->id).c_str());
        // The tag alone does not tell a vector layer from the image layer that shares it, so the
        // mode goes beside it.
        if (const char* mode = LC_KepFormat::modeText(config->mode)) {
            cJSON_AddStringToObject(object, LC_KepFormat::KeyLayerMode, mode);
        }
    }
}

// Adds what ties the shape to layer, group and toolpath. Some writers call it before their
// geometry and some after; that changes the order of the keys in the text, not their meaning.
void LC_KepWriter::writeShapeTail(cJSON* shape, RS_Entity* entity, RS_EntityContainer* container)
{
    writeLayerTag(shape, entity);
    cJSON_AddStringToObject(shape, LC_KepFormat::KeyGroupTag,
                            container != nullptr ? LC_KepFormat::uuidText(container->getUuid()).c_str() : "");
    writeToolpathTag(shape, entity);
    writeHiddenLayer(shape, entity);
}

void LC_KepWriter::writeLine(cJSON* displays, RS_Line* line, RS_EntityContainer* container)
{
    cJSON* shape = writeShapeHeader(line, LC_KepFormat::TypeLine);
    addPointObject(shape, LC_KepFormat::KeyEndPoint, line->getEndpoint());
    writeShapeTail(shape, line, container);
    cJSON_AddItemToArray(displays, shape);
}

void LC_KepWriter::writePolyline(cJSON* displays, RS_Polyline* polyline, RS_EntityContainer* container)
{
    cJSON* shape = writeShapeHeader(polyline, LC_KepFormat::TypePolyline);
    writeShapeTail(shape, polyline, container);
    std::string path = "M";
    LC_KepPathText::appendPoint(path, polyline->getStartpoint());
    // One bulge for each L in the path, in the same order. For a straight segment followed by an
    // arc of bulge 0.5 the path has two L points and the list is 0, 0.5. Null segments are skipped
    // before both, which keeps the two in step.
    std::vector<double> bulges;
    bool arcs = false;
    for (RS_Entity* segment : *polyline) {
        if (segment == nullptr) {
            continue;
        }
        // The path goes by end points; an arc's bulge goes beside it.
        path += " L";
        LC_KepPathText::appendPoint(path, segment->getEndpoint());
        const bool arc = segment->rtti() == RS2::EntityArc;
        bulges.push_back(arc ? static_cast<RS_Arc*>(segment)->getBulge() : 0.0);
        arcs = arcs || arc;
    }
    if (polyline->isClosed()) {
        path += " Z";
    }
    cJSON_AddStringToObject(shape, LC_KepFormat::KeyPath, path.c_str());
    // Polylines of straight segments alone go without the array. cJSON copies the numbers, so the
    // local vector may go away afterwards.
    if (arcs) {
        cJSON_AddItemToObject(shape, LC_KepFormat::KeyBulges,
                              cJSON_CreateDoubleArray(bulges.data(), static_cast<int>(bulges.size())));
    }
    cJSON_AddItemToArray(displays, shape);
}

// Writes the curve by its pieces: the start point, then the end point of each child, with no
// command letter after the opening M. The control points are not stored, so the file holds the
// curve as finely as it was divided at the time of saving.
void LC_KepWriter::writeBezier(cJSON* displays, RS_Bezier* bezier, RS_EntityContainer* container)
{
    cJSON* shape = writeShapeHeader(bezier, LC_KepFormat::TypeBezier);
    writeShapeTail(shape, bezier, container);
    std::string path = "M";
    LC_KepPathText::appendPoint(path, bezier->getStartpoint());
    for (RS_Entity* piece : *bezier) {
        if (piece == nullptr) {
            continue;
        }
        path += ' ';
        LC_KepPathText::appendPoint(path, piece->getEndpoint());
    }
    cJSON_AddStringToObject(shape, LC_KepFormat::KeyPath, path.c_str());
    cJSON_AddItemToArray(displays, shape);
}

void LC_KepWriter::writePolybezier(cJSON* displays, RS_Polybezier* polybezier, RS_EntityContainer* container)
{
    cJSON* shape = writeShapeHeader(polybezier, LC_KepFormat::TypePolybezier);
    writeShapeTail(shape, polybezier, container);
    std::string path = "M";
    LC_KepPathText::appendPoint(path, polybezier->getStartpoint());
    for (RS_Entity* child : *polybezier) {
        if (child == nullptr || child->rtti() != RS2::EntityBezier) {
            // The closing line of a closed path comes back from the reader's "Z".
            continue;
        }
        const auto& points = static_cast<RS_Bezier*>(child)->getControlPoints();
        const std::uint64_t degree = static_cast<RS_Bezier*>(child)->getDegree();
        // The degree picks the command below and says how many points are read, so both limits
        // guard an index: the table ends at 3, and a segment of degree n needs n + 1 points.
        if (degree < 1 || degree > 3 || points.size() < degree + 1) {
            continue;
        }
        // Indexed by degree; the empty entry fills place 0, which the test above rules out.
        static const char* const commands[] = {"", " L", " Q", " C"};
        path += commands[degree];
        // Point 0 is left out because the path already stands there, at the end of the segment
        // before or at the M point. A cubic with points P0 to P3 becomes C followed by P1, P2 and
        // P3; this counts on segments that join end to start.
        for (std::uint64_t i = 1; i <= degree; ++i) {
            if (i > 1) {
                path += ' ';
            }
            LC_KepPathText::appendPoint(path, points[i]);
        }
    }
    if (polybezier->isClosed()) {
        path += " Z";
    }
    cJSON_AddStringToObject(shape, LC_KepFormat::KeyPath, path.c_str());
    cJSON_AddItemToArray(displays, shape);
}

void LC_KepWriter::writeEllipse(cJSON* displays, RS_Ellipse* ellipse, RS_EntityContainer* container)
{
    writeEllipseShape(displays, ellipse, ellipse->getData(), container);
}

void LC_KepWriter::writeCircle(cJSON* displays, RS_Circle* circle, RS_EntityContainer* container)
{
    // The format has no circle: a whole ellipse of ratio 1 (both angles 0) holds it exactly.
    RS_EllipseData data;
    data.center = circle->getCenter();
    // The end of the major axis is given relative to the centre: a circle of radius 5 around (50,
    // 20) gets (5, 0), not (55, 20).
    data.majorP = RS_Vector(circle->getRadius(), 0.0);
    data.ratio = 1.0;
    writeEllipseShape(displays, circle, data, container);
}

void LC_KepWriter::writeArc(cJSON* displays, RS_Arc* arc, RS_EntityContainer* container)
{
    // With an unrotated major axis and ratio 1 the ellipse's parameter angles are the arc's polar angles.
    const RS_ArcData arcData = arc->getData();
    RS_EllipseData data;
    data.center = arcData.center;
    data.majorP = RS_Vector(arcData.radius, 0.0);
    data.ratio = 1.0;
    // The angles go over unconverted: at parameter t this ellipse lies at the centre plus (r cos
    // t, r sin t), which is the arc's own point at angle t. The reversed flag has to go with them,
    // since the same two angles run the other way round without it.
    data.angle1 = arcData.angle1;
    data.angle2 = arcData.angle2;
    data.reversed = arcData.reversed;
    writeEllipseShape(displays, arc, data, container);
}

// Shared by ellipses, circles and arcs. Identity, size, layer and group come from the entity
// itself, the geometry from data, so a circle or an arc keeps its own uuid though its type reads
// as ellipse.
void LC_KepWriter::writeEllipseShape(cJSON* displays, RS_Entity* entity, const RS_EllipseData& data,
                                     RS_EntityContainer* container)
{
    cJSON* shape = writeShapeHeader(entity, LC_KepFormat::TypeEllipse);
    addPointObject(shape, LC_KepFormat::KeyCenter, data.center);
    addPointObject(shape, LC_KepFormat::KeyMajorP, data.majorP);
    cJSON_AddNumberToObject(shape, LC_KepFormat::KeyRatio, data.ratio);
    cJSON_AddNumberToObject(shape, LC_KepFormat::KeyAngle1, data.angle1);
    cJSON_AddNumberToObject(shape, LC_KepFormat::KeyAngle2, data.angle2);
    cJSON_AddBoolToObject(shape, LC_KepFormat::KeyReversed, data.reversed);
    writeShapeTail(shape, entity, container);
    cJSON_AddItemToArray(displays, shape);
}

void LC_KepWriter::writeImage(cJSON* displays, RS_Image* image, RS_EntityContainer* container)
{
    const RS_ImageData data = image->getData();
    QByteArray bytes;
    std::string suffix;
    // Tested before any cJSON object is made, so returning here leaks nothing. The walk goes on
    // with the other entities, and write() refuses the save once build() is done.
    if (!pictureBytes(*image, bytes, suffix)) {
        // Leaving the picture out would lose it from the project without a word.
        unwritable = LC_FileResult::failed(LC_FileFailure::PictureMissing,
                                           "the picture " + data.sourceFile
                                               + " cannot be read and the drawing holds no copy of it");
        return;
    }
    std::string url = LC_KepFormat::DataUrlPrefix;
    url += suffix;
    url += LC_KepFormat::DataUrlBase64;
    // Base64 turns 3 bytes into 4 characters, so a picture of 3 MB adds about 4 MB of text. That
    // text exists here, again in the tree and once more in the printed document, which makes
    // pictures the main cost in memory of a save.
    url +=
        LC_KepBase64::encode(reinterpret_cast<const unsigned char*>(bytes.constData()), static_cast<int>(bytes.size()));

    cJSON* shape = writeShapeHeader(image, LC_KepFormat::TypeBitmap);
    cJSON_AddStringToObject(shape, LC_KepFormat::KeyBase64, url.c_str());
    addPointObject(shape, LC_KepFormat::KeyInsertionPoint, data.insertionPoint);
    addPointObject(shape, LC_KepFormat::KeyUVector, data.uVector);
    addPointObject(shape, LC_KepFormat::KeyVVector, data.vVector);
    cJSON_AddNumberToObject(shape, LC_KepFormat::KeyOriginWidth, data.size.x);
    cJSON_AddNumberToObject(shape, LC_KepFormat::KeyOriginHeight, data.size.y);
    // The numbers carry no names in the file, so their order is part of the format: the four
    // factors row by row, then the shift. A matrix that changes nothing is written as 1, 0, 0, 1,
    // 0, 0. The count passed below has to match.
    const double matrix[] = {data.matrix.m11(), data.matrix.m12(), data.matrix.m21(),
                             data.matrix.m22(), data.matrix.dx(),  data.matrix.dy()};
    cJSON_AddItemToObject(shape, LC_KepFormat::KeyMatrix, cJSON_CreateDoubleArray(matrix, 6));
    writeShapeTail(shape, image, container);
    cJSON_AddItemToArray(displays, shape);
}
