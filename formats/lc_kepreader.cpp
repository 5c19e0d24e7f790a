// Project file reader: the ".kep" JSON text checked whole before the drawing changes, its layers, toolpaths and
// groups read, its shapes made on a few threads and placed in the order of the file.
#include "lc_kepreader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include <simdjson.h>

#include "lc_formatslog.h"
#include "lc_kepformat.h"
#include "lc_kepjsonitem.h"
#include "lc_kepshapemaker.h"
#include "lc_millcut.h"
#include "rs_engraveconfig.h"
#include "rs_engravelayerlist.h"
#include "rs_graphic.h"
#include "rs_group.h"
#include "rs_image.h"
#include "rs_layer.h"
#include "rs_layerlist.h"
#include "rs_toolpathconfig.h"
#include "rs_toolpathlist.h"

namespace {

// Curves are flattened into line pieces as they are read, and a few bytes of path text can ask for a hundred
// thousand of them. An open stops with an error once the pieces pass what the file's size can account for
// (real drawings stay far below this many per byte), and in any case at a total that bounds the memory.
constexpr std::size_t FlattenedPiecesFloor = 1000000;
constexpr std::size_t FlattenedPiecesPerByte = 64;
constexpr std::size_t FlattenedPiecesMax = 10000000;
// Shapes are made on up to this many threads at once.
constexpr std::size_t MaxReaderThreads = 8;

// The tool a toolpath entry keeps; none when it keeps none, or one no tool change could name or no mill cut with.
std::optional<LC_MillCut> keptTool(const LC_KepJsonItem& entry)
{
    const LC_KepJsonItem tool = entry.member(LC_KepFormat::KeyTool);
    if (!tool.isObject()) {
        return std::nullopt;
    }
    const LC_KepJsonItem number = tool.member(LC_KepFormat::KeyToolNumber);
    const LC_KepJsonItem diameter = tool.member(LC_KepFormat::KeyDiameter);
    const LC_KepJsonItem feedRate = tool.member(LC_KepFormat::KeyFeedRate);
    const LC_KepJsonItem plungeRate = tool.member(LC_KepFormat::KeyPlungeRate);
    if (!number.isNumber() || !diameter.isNumber() || !feedRate.isNumber() || !plungeRate.isNumber()
        || number.number() != std::floor(number.number())) {
        return std::nullopt;
    }
    LC_MillCut cut;
    cut.number = number.integer();
    cut.diameter = diameter.number();
    cut.feedRate = feedRate.number();
    cut.plungeRate = plungeRate.number();
    const char* name = tool.textOf(LC_KepFormat::KeyName);
    cut.name = name != nullptr ? name : std::string();
    return cut.canCut() ? std::optional<LC_MillCut>(cut) : std::nullopt;
}

// One parser is kept from an open for the next: the pages its buffers once touched are filled again at no cost,
// where fresh buffers cost a page fault per page, which on some machines takes longer than the parse itself.
// What it keeps is about twice the file it read; the parser of a larger file than this is let go.
constexpr std::size_t KeptParserCapacity = std::size_t(64) << 20;

std::mutex& spareParserMutex()
{
    static std::mutex m;
    return m;
}

std::unique_ptr<simdjson::dom::parser>& spareParser()
{
    static std::unique_ptr<simdjson::dom::parser> parser;
    return parser;
}

// The kept parser, or a new one when it is gone or another open has it.
std::unique_ptr<simdjson::dom::parser> takeParser()
{
    {
        std::lock_guard<std::mutex> lock(spareParserMutex());
        if (spareParser() != nullptr) {
            return std::move(spareParser());
        }
    }
    return std::make_unique<simdjson::dom::parser>();
}

// Keeps the parser for the next open, or frees it on a pooled thread: unmapping a large file's buffers costs
// time nothing of the open waits for.
void giveBackParser(std::unique_ptr<simdjson::dom::parser> parser)
{
    if (parser == nullptr) {
        return;
    }
    if (parser->capacity() <= KeptParserCapacity) {
        std::lock_guard<std::mutex> lock(spareParserMutex());
        if (spareParser() == nullptr) {
            spareParser() = std::move(parser);
            return;
        }
    }
    std::shared_ptr<simdjson::dom::parser> freed(std::move(parser));
    QThreadPool::globalInstance()->start([freed]() mutable { freed.reset(); });
}

// A file's bytes with the zeroed room behind them that the JSON parser reads past the end.
struct PaddedText {
    std::unique_ptr<char[]> bytes;
    std::size_t size = 0;
};

// Room to read into when a file tells no size (a pipe or a device).
constexpr std::size_t FirstReadRoom = std::size_t(1) << 16;

// Why the text is no JSON, for the user.
std::string jsonFailure(simdjson::error_code error)
{
    switch (error) {
    case simdjson::EMPTY:
        return "the file is empty";
    case simdjson::UTF8_ERROR:
        return "its text is not UTF-8";
    case simdjson::UNCLOSED_STRING:
    case simdjson::INCOMPLETE_ARRAY_OR_OBJECT:
        return "its JSON text is cut short";
    case simdjson::DEPTH_ERROR:
        return "its JSON text nests too deep";
    case simdjson::CAPACITY:
    case simdjson::MEMALLOC:
        return "it is too large to read";
    case simdjson::NUMBER_ERROR:
        return "its JSON text holds a number out of range";
    default:
        return std::string("no JSON text (") + simdjson::error_message(error) + ")";
    }
}

bool readWholeFile(const std::string& path, PaddedText& text, std::string& reason)
{
    QFile file(QString::fromStdString(path));
    if (QFileInfo(file).isDir()) {
        reason = "it is a folder";
        return false;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        reason = file.errorString().toStdString();
        return false;
    }
    // One byte more than the file's size, so that a file that grew meanwhile is read to its end as well.
    std::size_t room = file.size() > 0 ? static_cast<std::size_t>(file.size()) + 1 : FirstReadRoom;
    auto bytes = std::make_unique<char[]>(room + simdjson::SIMDJSON_PADDING);
    std::size_t size = 0;
    for (;;) {
        if (size == room) {
            auto larger = std::make_unique<char[]>(2 * room + simdjson::SIMDJSON_PADDING);
            std::memcpy(larger.get(), bytes.get(), size);
            bytes = std::move(larger);
            room *= 2;
        }
        const qint64 got = file.read(bytes.get() + size, static_cast<qint64>(room - size));
        if (got < 0) {
            reason = file.errorString().toStdString();
            return false;
        }
        if (got == 0) {
            break;
        }
        size += static_cast<std::size_t>(got);
    }
    if (file.error() != QFileDevice::NoError) {
        reason = file.errorString().toStdString();
        return false;
    }
    std::memset(bytes.get() + size, 0, room - size + simdjson::SIMDJSON_PADDING);
    text.bytes = std::move(bytes);
    text.size = size;
    return true;
}

} // namespace

LC_KepReader::LC_KepReader(RS_Graphic& drawing, PictureFolder folder)
    : graphic(&drawing), pictureFolder(std::move(folder))
{}

LC_KepReader::~LC_KepReader() = default;

LC_FileResult LC_KepReader::read(const std::string& path)
{
    PaddedText text;
    std::string reason;
    if (!readWholeFile(path, text, reason)) {
        return LC_FileResult::failed(LC_FileFailure::Other, "Cannot open the project file " + path + ": " + reason);
    }
    const std::size_t size = text.size;
    const std::size_t pieceLimit = std::min(FlattenedPiecesMax, FlattenedPiecesFloor + FlattenedPiecesPerByte * size);
    LC_KepJsonItem panel;
    const bool parsed = parseProject(text.bytes.get(), size, panel, reason);
    text = PaddedText(); // the parsed document holds what is needed from here on
    if (!parsed) {
        giveBackParser(std::move(parsedText));
        return LC_FileResult::failed(LC_FileFailure::NotAProject, "The file " + path + " is not a project: " + reason);
    }
    // From here on the file is a project: the drawing takes its layers.
    graphic->getLayerList()->clear();
    graphic->getEngraveLayerList()->clear();
    readLayers(panel.member(LC_KepFormat::KeyLayerData));
    readToolpaths(panel.member(LC_KepFormat::KeyToolpathData));
    readGroups(panel.member(LC_KepFormat::KeyGroupData));
    const bool withinLimit = readShapes(panel.member(LC_KepFormat::KeyDisplays), pieceLimit);
    // The parsed text is let go of after the read, the parser kept for the next.
    giveBackParser(std::move(parsedText));
    if (!withinLimit) {
        return LC_FileResult::failed(LC_FileFailure::Other,
                                     "Cannot open the project file " + path + ": its curves need more than "
                                         + std::to_string(pieceLimit) + " line pieces");
    }
    RS_EngraveLayerList* configs = graphic->getEngraveLayerList();
    configs->activate(configs->first());
    graphic->activateLayer(graphic->getLayerList()->first());
    return LC_FileResult::done();
}

bool LC_KepReader::parseProject(const char* text, std::size_t size, LC_KepJsonItem& panel, std::string& reason)
{
    parsedText = takeParser();
    simdjson::dom::element root;
    // The text carries the parser's padding behind it: no copy is made.
    const simdjson::error_code error = parsedText->parse(text, size, false).get(root);
    if (error != simdjson::SUCCESS) {
        reason = jsonFailure(error);
        return false;
    }
    LC_KepJsonItem first;
    LC_KepJsonItem(root).member(LC_KepFormat::KeyCanvas).forEachEntry([&first](const LC_KepJsonItem& entry) {
        first = entry;
        return false;
    });
    if (!first.isObject()) {
        reason = "no canvas panel";
        return false;
    }
    panel = first;
    return true;
}

void LC_KepReader::readLayers(const LC_KepJsonItem& layerData)
{
    RS_EngraveLayerList* configs = graphic->getEngraveLayerList();
    RS_LayerList* layers = graphic->getLayerList();
    layerData.forEachMember([&](const char* key, const LC_KepJsonItem& member) {
        if (!member.isObject()) {
            return;
        }
        RS2::EngraveMode mode = RS2::EngraveLine;
        const int id = LC_KepFormat::layerIdOf(key, member.textOf(LC_KepFormat::KeyMode), &mode);
        auto config = std::make_unique<RS_EngraveConfig>(id);
        config->mode = mode;
        if (const LC_KepJsonItem item = member.member(LC_KepFormat::KeyMinPower); item.isNumber()) {
            config->minPower = item.integer();
        }
        if (const LC_KepJsonItem item = member.member(LC_KepFormat::KeyMaxPower); item.isNumber()) {
            config->maxPower = item.integer();
        }
        if (const LC_KepJsonItem item = member.member(LC_KepFormat::KeySpeed); item.isNumber()) {
            config->speed = item.integer();
        }
        if (const LC_KepJsonItem item = member.member(LC_KepFormat::KeyOrder); item.isNumber()) {
            config->order = static_cast<std::uint16_t>(item.integer());
        }
        if (const LC_KepJsonItem item = member.member(LC_KepFormat::KeyVisible); item.exists()) {
            config->visible = item.flag();
        }
        if (const LC_KepJsonItem item = member.member(LC_KepFormat::KeyUseZOffset); item.exists()) {
            config->useZOffset = item.flag();
        }
        if (const LC_KepJsonItem item = member.member(LC_KepFormat::KeyZOffset);
            item.isNumber() && std::isfinite(item.number())) {
            config->zOffset = item.number();
        }
        const char* name = member.textOf(LC_KepFormat::KeyName);
        if (name != nullptr) {
            // The settings dialogs show the engrave layer by this name as well.
            config->name = name;
        }
        configs->add(config.release());
        if (name != nullptr) {
            auto layer = std::make_unique<RS_Layer>(name);
            layer->setId(static_cast<unsigned short>(id));
            // The list merges a layer of a name it holds already; that one keeps its id.
            layers->add(layer.release());
        }
    });
    // Every drawing keeps one engrave layer and one CAD layer: the tools put new shapes on the active ones.
    if (configs->count() == 0) {
        configs->add(std::make_unique<RS_EngraveConfig>(0).release());
    }
    if (layers->count() == 0) {
        auto layer = std::make_unique<RS_Layer>("0");
        layer->setId(0);
        layers->add(layer.release());
    }
    configs->activate(configs->first());
    graphic->activateLayer(layers->first());
}

void LC_KepReader::readToolpaths(const LC_KepJsonItem& toolpathData)
{
    RS_ToolpathList* list = graphic->getToolpathList();
    toolpathData.forEachEntry([&](const LC_KepJsonItem& entry) {
        const LC_KepJsonItem number = entry.member(LC_KepFormat::KeyId);
        const LC_KepJsonItem type = entry.member(LC_KepFormat::KeyType);
        if (!number.isNumber() || !type.isNumber()) {
            qCWarning(lcFormats) << "toolpath without its number or kind skipped";
            return true;
        }
        if (toolpathsRead.count(number.integer()) != 0) {
            qCWarning(lcFormats) << "toolpath of a number taken already skipped:" << number.integer();
            return true;
        }
        auto config = std::make_unique<RS_ToolpathConfig>();
        config->type = type.integer();
        if (!config->isKnownType()) {
            qCWarning(lcFormats) << "toolpath of an unknown kind skipped:" << config->type;
            return true;
        }
        if (const char* name = entry.textOf(LC_KepFormat::KeyName)) {
            config->name = name;
        }
        // A value of the wrong kind leaves the default; the rest are held to what the toolpath forms accept.
        const auto integerOf = [&entry](const char* key, int fallback) {
            const LC_KepJsonItem item = entry.member(key);
            return item.isNumber() ? item.integer() : fallback;
        };
        const auto numberOf = [&entry](const char* key, double fallback) {
            const LC_KepJsonItem item = entry.member(key);
            return item.isNumber() ? item.number() : fallback;
        };
        if (const std::optional<LC_MillCut> tool = keptTool(entry)) {
            config->tool = *tool;
        } else {
            // Before projects kept their tools every library began with the default end mill, so place 0 names
            // it; a later place is this library's, if it has one, and the user is told to check it.
            const int place = integerOf(LC_KepFormat::KeyToolId, 0);
            const std::optional<LC_MillCut> placed = place > 0 ? LC_MillTools::atPlace(place) : std::nullopt;
            config->tool = placed ? *placed : LC_MillCut{};
            config->toolGuessed = place != 0 || entry.member(LC_KepFormat::KeyTool).exists();
        }
        config->featuresMode =
            static_cast<RS2::FeaturesMode>(integerOf(LC_KepFormat::KeyFeaturesMode, config->featuresMode));
        config->startDepth = numberOf(LC_KepFormat::KeyStartDepth, config->startDepth);
        config->maxDepth = numberOf(LC_KepFormat::KeyMaxDepth, config->maxDepth);
        config->contourDirection =
            static_cast<RS2::ContourDirection>(integerOf(LC_KepFormat::KeyContourDirection, config->contourDirection));
        if (const LC_KepJsonItem item = entry.member(LC_KepFormat::KeyTabsEnabled); item.exists()) {
            config->tabsEnabled = item.flag();
        }
        config->tabsWidth = numberOf(LC_KepFormat::KeyTabsWidth, config->tabsWidth);
        config->tabsHeight = numberOf(LC_KepFormat::KeyTabsHeight, config->tabsHeight);
        config->tabsCount = integerOf(LC_KepFormat::KeyTabsCount, config->tabsCount);
        config->pocketDirection =
            static_cast<RS2::PocketDirection>(integerOf(LC_KepFormat::KeyPocketDirection, config->pocketDirection));
        config->scanAngle = numberOf(LC_KepFormat::KeyScanAngle, config->scanAngle);
        // Only a value that says off switches it off: a toolpath is not left out of the job on a damaged entry.
        if (const LC_KepJsonItem item = entry.member(LC_KepFormat::KeyEnabled); item.isBool() || item.isNumber()) {
            config->enabled = item.flag();
        }
        config->holdToLimits();
        toolpathsRead.emplace(number.integer(), config.get());
        list->add(config.release());
        return true;
    });
}

RS_ToolpathConfig* LC_KepReader::toolpathOf(int number) const
{
    const auto found = toolpathsRead.find(number);
    return found != toolpathsRead.end() ? found->second : nullptr;
}

void LC_KepReader::readGroups(const LC_KepJsonItem& groupData)
{
    if (!groupData.isObject()) {
        return;
    }
    std::vector<std::unique_ptr<RS_Group>> owned;
    std::vector<const char*> parentTags;
    groupData.forEachMember([&](const char* key, const LC_KepJsonItem& member) {
        auto group = std::make_unique<RS_Group>(nullptr, true);
        boost::uuids::uuid uuid{};
        if (key != nullptr && LC_KepFormat::parseUuid(key, uuid)) {
            group->setUuid(uuid);
        }
        if (const char* tag = member.textOf(LC_KepFormat::KeyLayerTag)) {
            RS2::EngraveMode mode = RS2::EngraveLine;
            const int id = LC_KepFormat::layerIdOf(tag, member.textOf(LC_KepFormat::KeyLayerMode), &mode);
            // Only the group's own: its shapes come with layers of their own.
            group->RS_Entity::setEngraveConfig(engraveLayerFor(id, mode));
        }
        if (const char* hidden = member.textOf(LC_KepFormat::KeyHiddenLayer)) {
            group->setLayer(hiddenLayerNamed(hidden));
        }
        if (const LC_KepJsonItem tag = member.member(LC_KepFormat::KeyToolpathId); tag.isNumber()) {
            // A container's toolpath counts for all it holds.
            group->RS_Entity::setToolpathConfig(toolpathOf(tag.integer()));
            if (group->getToolpathConfig(false) == nullptr) {
                qCWarning(lcFormats) << "group names a toolpath the file does not hold:" << tag.integer();
            }
        }
        groupIndex.emplace(group->getUuid(), groups.size());
        groups.push_back(group.get());
        owned.push_back(std::move(group));
        parentTags.push_back(member.textOf(LC_KepFormat::KeyGroupTag));
    });
    const int n = static_cast<int>(groups.size());
    // Parent index per group; -1 is the drawing. A missing, empty, malformed or unknown parent tag hangs the
    // group on the drawing, so that neither the group nor its shapes are lost.
    std::vector<int> parent(groups.size(), -1);
    for (int i = 0; i < n; ++i) {
        const char* tag = parentTags[i];
        boost::uuids::uuid uuid{};
        if (tag == nullptr || *tag == '\0' || !LC_KepFormat::parseUuid(tag, uuid)) {
            continue;
        }
        const auto found = groupIndex.find(uuid);
        if (found != groupIndex.end()) {
            parent[i] = static_cast<int>(found->second);
        }
    }
    // Parent links that lead round in a circle (a group its own parent among them) are cut at the group
    // where the circle closes.
    std::vector<char> state(groups.size(), 0);
    for (int i = 0; i < n; ++i) {
        std::vector<int> chain;
        int k = i;
        while (k != -1 && state[k] == 0) {
            state[k] = 1;
            chain.push_back(k);
            k = parent[k];
        }
        if (k != -1 && state[k] == 1) {
            qCWarning(lcFormats) << "group parent links form a circle; group hung on the drawing";
            parent[k] = -1;
        }
        for (int c : chain) {
            state[c] = 2;
        }
    }
    // Too deep a chain is hung on the drawing where it passes the limit.
    std::vector<int> depth(groups.size(), 0);
    for (int i = 0; i < n; ++i) {
        std::vector<int> chain;
        for (int k = i; k != -1 && depth[k] == 0; k = parent[k]) {
            chain.push_back(k);
        }
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            const int p = parent[*it];
            int d = p == -1 ? 1 : depth[p] + 1;
            if (d > LC_KepFormat::MaxGroupDepth) {
                parent[*it] = -1;
                d = 1;
            }
            depth[*it] = d;
        }
    }
    for (int i = 0; i < n; ++i) {
        RS_EntityContainer* container = parent[i] == -1 ? static_cast<RS_EntityContainer*>(graphic) : groups[parent[i]];
        RS_Group* group = owned[i].release();
        group->setParent(container);
        container->addEntity(group);
    }
}

bool LC_KepReader::readShapes(const LC_KepJsonItem& displays, std::size_t pieceLimit)
{
    if (!displays.isArray()) {
        return true;
    }
    std::vector<LC_KepJsonItem> items;
    displays.forEachEntry([&items](const LC_KepJsonItem& item) {
        items.push_back(item);
        return true;
    });
    // Asked once, here: the provider is the application's and need not be callable from the reader threads.
    LC_KepShapeMaker maker(*graphic, items.empty() ? std::string() : pictureFolder(), pieceLimit);
    std::vector<MadeShape> made(items.size());
    makeShapes(items, maker, made);

    // The drawing is only touched here, on the calling thread, in the order of the file.
    graphic->reserve(graphic->count() + made.size());
    std::vector<RS_Image*> pictures;
    for (std::size_t i = 0; i < made.size() && !maker.overLimit(); ++i) {
        // The contours a path's moves closed are parts of the shape: they carry its toolpath too.
        RS_ToolpathConfig* toolpath = made[i].place.carriesToolpath ? toolpathOf(made[i].place.toolpath) : nullptr;
        for (std::unique_ptr<RS_Entity>& contour : made[i].contours) {
            contour->RS_Entity::setToolpathConfig(toolpath);
            if (made[i].place.hiddenLayer != nullptr) {
                contour->setLayer(hiddenLayerNamed(made[i].place.hiddenLayer));
            }
            contour->setParent(graphic);
            graphic->addEntity(contour.release());
        }
        if (made[i].decodeAside && made[i].entity != nullptr) {
            pictures.push_back(static_cast<RS_Image*>(made[i].entity.get()));
        }
        placeShape(std::move(made[i].entity), made[i].place);
    }
    if (maker.overLimit()) {
        return false;
    }
    // Pictures decode once the shapes are in: on a machine of few cores their decoding would slow the read.
    for (RS_Image* picture : pictures) {
        picture->decodeInBackground();
    }
    return true;
}

void LC_KepReader::makeShapes(const std::vector<LC_KepJsonItem>& items, LC_KepShapeMaker& maker,
                              std::vector<MadeShape>& made)
{
    // Shapes are handed out one at a time: a picture (decoding, hashing, caching) costs as much as thousands of
    // lines, and pictures next to each other in the file must still go to different threads.
    std::atomic<std::size_t> nextShape{0};
    std::atomic<bool> stop{false};
    std::mutex failureMutex;
    std::exception_ptr failure;
    auto work = [&] {
        try {
            // Takes the contours that a path's moves hand to its parent, to go to the drawing later; it owns them
            // until they are handed on.
            RS_EntityContainer contours(nullptr, true);
            for (std::size_t i = nextShape++; i < items.size() && !stop; i = nextShape++) {
                if (maker.overLimit()) {
                    stop = true; // the open fails: nothing more is worth making
                    break;
                }
                MadeShape& shape = made[i];
                shape.entity = maker.make(items[i], contours, shape.decodeAside);
                shape.place = ShapePlace::of(items[i]);
                if (shape.entity != nullptr) {
                    if (shape.entity->getParent() == &contours) {
                        shape.entity->setParent(graphic); // as every shape made: the list goes with this thread
                    }
                    // A container passes its layer to every part: that walk is done here, not in the placing.
                    prepareShape(*shape.entity, shape.place);
                }
                shape.contours.reserve(contours.count());
                for (RS_Entity* contour : contours) {
                    shape.contours.emplace_back(contour);
                }
                contours.setOwner(false);
                contours.clear();
                contours.setOwner(true);
            }
        } catch (...) {
            std::lock_guard<std::mutex> lock(failureMutex);
            if (!failure) {
                failure = std::current_exception();
            }
            stop = true;
        }
    };
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t helpers = items.empty() ? 0 : std::min({cores, items.size(), MaxReaderThreads}) - 1;
    std::vector<std::thread> threads;
    threads.reserve(helpers);
    try {
        for (std::size_t t = 0; t < helpers; ++t) {
            threads.emplace_back(work);
        }
    } catch (const std::system_error&) {
        // No more threads to be had: the ones running and this one do the work.
    }
    work();
    for (std::thread& t : threads) {
        t.join();
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
}

RS_Group* LC_KepReader::findGroupByUuid(const boost::uuids::uuid& uuid) const
{
    const auto it = groupIndex.find(uuid);
    return it != groupIndex.end() ? groups[it->second] : nullptr;
}

LC_KepReader::ShapePlace LC_KepReader::ShapePlace::of(const LC_KepJsonItem& item)
{
    ShapePlace place;
    if (const char* tag = item.textOf(LC_KepFormat::KeyLayerTag)) {
        place.tagged = true;
        place.layerId = LC_KepFormat::layerIdOf(tag, item.textOf(LC_KepFormat::KeyLayerMode), &place.mode);
    }
    const char* group = item.textOf(LC_KepFormat::KeyGroupTag);
    place.grouped = group != nullptr && *group != '\0' && LC_KepFormat::parseUuid(group, place.group);
    if (const LC_KepJsonItem tag = item.member(LC_KepFormat::KeyToolpathId); tag.isNumber()) {
        place.carriesToolpath = true;
        place.toolpath = tag.integer();
    }
    place.hiddenLayer = item.textOf(LC_KepFormat::KeyHiddenLayer);
    return place;
}

void LC_KepReader::prepareShape(RS_Entity& entity, const ShapePlace& place) const
{
    if (!place.tagged) {
        return;
    }
    if (graphic->getEngraveLayerList()->getLayerParam(place.layerId) != nullptr) {
        entity.setEngraveLayerIndex(place.layerId);
    }
    entity.setLayer(graphic->getLayerList()->find(static_cast<unsigned int>(place.layerId)));
}

RS_EngraveConfig* LC_KepReader::engraveLayerFor(int id, RS2::EngraveMode mode)
{
    RS_EngraveLayerList* configs = graphic->getEngraveLayerList();
    if (RS_EngraveConfig* listed = configs->getLayerParam(id)) {
        return listed;
    }
    // The file names a layer it does not define: make it rather than lose the shape from the job.
    auto config = std::make_unique<RS_EngraveConfig>(id);
    config->mode = mode;
    RS_EngraveConfig* made = config.get();
    configs->add(config.release());
    return made;
}

RS_EntityContainer* LC_KepReader::containerFor(const ShapePlace& place) const
{
    RS_Group* group = place.grouped ? findGroupByUuid(place.group) : nullptr;
    return group != nullptr ? static_cast<RS_EntityContainer*>(group) : graphic;
}

void LC_KepReader::placeShape(std::unique_ptr<RS_Entity> entity, const ShapePlace& place)
{
    if (entity == nullptr) {
        return;
    }
    if (place.tagged && entity->getEngraveConfig(false) == nullptr) {
        engraveLayerFor(place.layerId, place.mode);
        entity->setEngraveLayerIndex(place.layerId);
    }
    if (place.carriesToolpath) {
        entity->RS_Entity::setToolpathConfig(toolpathOf(place.toolpath));
        if (entity->getToolpathConfig(false) == nullptr) {
            qCWarning(lcFormats) << "shape names a toolpath the file does not hold:" << place.toolpath;
        }
    }
    if (place.hiddenLayer != nullptr) {
        entity->setLayer(hiddenLayerNamed(place.hiddenLayer));
    }
    RS_EntityContainer* container = containerFor(place);
    entity->setParent(container);
    container->addEntity(entity.release());
}

RS_Layer* LC_KepReader::hiddenLayerNamed(const char* name)
{
    RS_LayerList* layers = graphic->getLayerList();
    std::string unique = name;
    for (RS_Layer* found = layers->find(unique); found != nullptr; found = layers->find(unique)) {
        if (found->isFrozen()) {
            return found;
        }
        // Merged into the shown layer of the name, the hidden shapes would show, or hide all of that layer.
        unique += LC_KepFormat::HiddenLayerSuffix;
    }
    auto layer = std::make_unique<RS_Layer>(unique);
    layer->setId(LC_KepFormat::HiddenLayerId);
    layer->freeze(true);
    RS_Layer* made = layer.get();
    layers->add(layer.release());
    return made;
}
