// Project file filter: the ".kep" JSON writer (atomic save) and reader (validated before the drawing changes).
#include "rs_filterkeprw.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <exception>
#include <limits>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QStandardPaths>
#include <QString>
#include <QThreadPool>

#include <boost/uuid/string_generator.hpp>
#include <boost/uuid/uuid_io.hpp>

#include <cJSON.h>
#include <simdjson.h>

#include "lc_formatslog.h"
#include "lc_savefile.h"
#include "rs_arc.h"
#include "rs_bezier.h"
#include "rs_circle.h"
#include "rs_ellipse.h"
#include "rs_engraveconfig.h"
#include "rs_engravelayerlist.h"
#include "rs_fileio.h"
#include "rs_graphic.h"
#include "rs_group.h"
#include "rs_image.h"
#include "rs_layer.h"
#include "rs_layerlist.h"
#include "rs_line.h"
#include "rs_polybezier.h"
#include "rs_polyline.h"
#include "rs_toolpathconfig.h"
#include "rs_toolpathlist.h"

namespace {

// Root, panel and shape keys of the project format.
const char* const KeyCanvasId = "canvasId";
const char* const KeyCanvas = "canvas";
const char* const KeyVersion = "version";
const char* const KeyCreated = "created";
const char* const KeyModify = "modify";
const char* const KeyId = "id";
const char* const KeyTitle = "title";
const char* const KeyLayerData = "layerData";
const char* const KeyGroupData = "groupData";
const char* const KeyDisplays = "displays";
const char* const KeyName = "name";
const char* const KeyMode = "mode";
const char* const KeyMinPower = "minPower";
const char* const KeyMaxPower = "maxPower";
const char* const KeySpeed = "speed";
const char* const KeyOrder = "order";
const char* const KeyVisible = "visible";
const char* const KeyUseZOffset = "useZOffset";
const char* const KeyZOffset = "zOffset";
const char* const KeyGroupName = "groupName";
const char* const KeyGroupTag = "groupTag";
const char* const KeyEnableTransform = "enableTransform";
const char* const KeyType = "type";
const char* const KeyX = "x";
const char* const KeyY = "y";
const char* const KeyWidth = "width";
const char* const KeyHeight = "height";
const char* const KeyEndPoint = "endPoint";
const char* const KeyLayerTag = "layerTag";
const char* const KeyLayerMode = "layerMode";
const char* const KeyPath = "dPath";
const char* const KeyCenter = "center";
const char* const KeyMajorP = "majorP";
const char* const KeyRatio = "ratio";
const char* const KeyAngle1 = "angle1";
const char* const KeyAngle2 = "angle2";
const char* const KeyReversed = "reversed";
const char* const KeyBase64 = "base64";
const char* const KeyInsertionPoint = "insertionPoint";
const char* const KeyUVector = "uVector";
const char* const KeyVVector = "vVector";
const char* const KeyOriginWidth = "originWidth";
const char* const KeyOriginHeight = "originHeight";
const char* const KeyMatrix = "matrix";
// The toolpaths: a panel's table of them, and the number by which a shape or container names the one it carries.
// Files without them read as before, and older readers pass over them.
const char* const KeyToolpathData = "toolpathData";
const char* const KeyToolpathId = "toolpathId";
const char* const KeyToolId = "toolId";
const char* const KeyFeaturesMode = "featuresMode";
const char* const KeyStartDepth = "startDepth";
const char* const KeyMaxDepth = "maxDepth";
const char* const KeyContourDirection = "contourDirection";
const char* const KeyTabsEnabled = "tabsEnabled";
const char* const KeyTabsWidth = "tabsWidth";
const char* const KeyTabsHeight = "tabsHeight";
const char* const KeyTabsCount = "tabsCount";
const char* const KeyPocketDirection = "pocketDirection";
const char* const KeyScanAngle = "scanAngle";
// A polyline's arcs: the bulge of each segment in the order of its path, written when it has an arc. Files without
// them read as straight segments, as older readers read them.
const char* const KeyBulges = "bulges";
// The hidden CAD layer a shape or container is on: it is kept in the file, and read back on a hidden layer of that
// name, so that it is still neither drawn nor cut.
const char* const KeyHiddenLayer = "hiddenLayer";

const char* const PanelTitle = "{panel}1";
const char* const TypeLine = "LINE";
const char* const TypePolyline = "POLYLINE";
const char* const TypeBezier = "BEZIER";
const char* const TypePolybezier = "POLYBEZIER";
const char* const TypeEllipse = "ELLIPSE";
const char* const TypeBitmap = "BITMAP";
const char* const ModeLine = "line";
const char* const ModeFill = "fill";
const char* const ModeImage = "image";
const char* const DataUrlPrefix = "data:image/";
const char* const DataUrlBase64 = ";base64,";

const char* const GroupNameInsert = "insert";
const char* const GroupNameCharacter = "character";
const char* const GroupNameText = "text";
const char* const GroupNameGroup = "";
const char* const GroupNameClipart = "clipart";

// A picture whose file is gone is embedded from memory in a lossless format every reader decodes.
const char* const PictureFallbackFormat = "PNG";
const char* const PictureFallbackSuffix = "png";

const char* const Base64Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Path texts keep six significant digits, as a default-formatted stream writes a double.
constexpr int PathDigits = 6;
// Coordinates beyond a kilometre belong to no desk machine's drawing; curves that large would be flattened
// into millions of pieces, so the reader takes such values as damage.
constexpr double MaxCoordinate = 1.0e6;
// A hidden layer read from a project is found by name only: no engrave layer's id lands on it.
constexpr unsigned short HiddenLayerId = 0xffff;
// Added to a hidden layer's name that a shown layer has already.
const char* const HiddenLayerSuffix = " (hidden)";
// Deeper group chains are hung on the drawing: the entity walks recurse once per level.
constexpr int MaxGroupDepth = 256;
// A picture file suffix is a few letters or digits; anything else would let the file shape the cache path.
constexpr std::size_t MaxSuffixLength = 16;
// Curves are flattened into line pieces as they are read, and a few bytes of path text can ask for a hundred
// thousand of them. An open stops with an error once the pieces pass what the file's size can account for
// (real drawings stay far below this many per byte), and in any case at a total that bounds the memory.
constexpr std::size_t FlattenedPiecesFloor = 1000000;
constexpr std::size_t FlattenedPiecesPerByte = 64;
constexpr std::size_t FlattenedPiecesMax = 10000000;
// Estimated pieces of a path's unflattened curves after which they are flattened and counted at once.
constexpr std::size_t FlattenedPiecesCheckStep = 100000;
// Shapes are made on up to this many threads at once.
constexpr std::size_t MaxReaderThreads = 8;

// A generous guess at the line pieces a Bezier segment flattens into, from the extent of its control points
// (about 100 times the square root of the extent in millimetres).
std::size_t kepEstimatedPieces(RS_Entity* segment)
{
    if (segment == nullptr || segment->rtti() != RS2::EntityBezier) {
        return 1;
    }
    const auto& points = static_cast<RS_Bezier*>(segment)->getControlPoints();
    if (points.empty()) {
        return 1;
    }
    RS_Vector low = points.front();
    RS_Vector high = points.front();
    for (const RS_Vector& p : points) {
        low = RS_Vector::minimum(low, p);
        high = RS_Vector::maximum(high, p);
    }
    const double extent = std::max(high.x - low.x, high.y - low.y);
    return 1 + static_cast<std::size_t>(100.0 * std::sqrt(std::max(extent, 0.0)));
}

// Line pieces of a flattened path.
std::size_t kepFlattenedPieces(RS_Polybezier& path)
{
    std::size_t pieces = 0;
    for (RS_Entity* segment : path) {
        if (segment != nullptr && segment->rtti() == RS2::EntityBezier) {
            pieces += static_cast<RS_Bezier*>(segment)->count();
        }
    }
    return pieces;
}

std::mutex& cacheDirMutex()
{
    static std::mutex m;
    return m;
}

RS_FilterKEPRW::CacheDirProvider& cacheDirProvider()
{
    static RS_FilterKEPRW::CacheDirProvider provider;
    return provider;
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

// ---- JSON helpers ----

// Key lookup ignores ASCII letter case and stops at the first NUL, as the project files have always been read.
bool sameKey(const char* a, const char* b)
{
    for (;; ++a, ++b) {
        const auto ca = static_cast<unsigned char>(*a);
        const auto cb = static_cast<unsigned char>(*b);
        const int la = ca >= 'A' && ca <= 'Z' ? ca + ('a' - 'A') : ca;
        const int lb = cb >= 'A' && cb <= 'Z' ? cb + ('a' - 'A') : cb;
        if (la != lb) {
            return false;
        }
        if (ca == '\0') {
            return true;
        }
    }
}

} // namespace

// A value of the parsed project text, or none (a key or entry that is missing); reading it never throws.
class RS_FilterKEPRW::JsonItem {
public:
    JsonItem() = default;
    explicit JsonItem(simdjson::dom::element value) : value(value), present(true) {}

    bool exists() const { return present; }
    bool isObject() const { return is(simdjson::dom::element_type::OBJECT); }
    bool isArray() const { return is(simdjson::dom::element_type::ARRAY); }
    bool isString() const { return is(simdjson::dom::element_type::STRING); }
    bool isNumber() const
    {
        return is(simdjson::dom::element_type::DOUBLE) || is(simdjson::dom::element_type::INT64)
            || is(simdjson::dom::element_type::UINT64);
    }
    bool isTrue() const
    {
        bool flag = false;
        return is(simdjson::dom::element_type::BOOL) && value.get_bool().get(flag) == simdjson::SUCCESS && flag;
    }
    // The number as a double; 0 for anything else.
    double number() const
    {
        double out = 0.0;
        if (!isNumber() || value.get_double().get(out) != simdjson::SUCCESS) {
            return 0.0;
        }
        return out;
    }
    // The number cut to an int, held at the int's range.
    int integer() const
    {
        const double d = number();
        if (d >= static_cast<double>(std::numeric_limits<int>::max())) {
            return std::numeric_limits<int>::max();
        }
        if (d <= static_cast<double>(std::numeric_limits<int>::min())) {
            return std::numeric_limits<int>::min();
        }
        return static_cast<int>(d);
    }
    // The string up to its first NUL; null for anything else.
    const char* text() const
    {
        const char* out = nullptr;
        if (!isString() || value.get_c_str().get(out) != simdjson::SUCCESS) {
            return nullptr;
        }
        return out;
    }
    // The first member of an object whose key matches; none when this is no object or has no such key.
    JsonItem member(const char* key) const
    {
        simdjson::dom::object object;
        if (!isObject() || value.get_object().get(object) != simdjson::SUCCESS) {
            return {};
        }
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (sameKey(it.key_c_str(), key)) {
                return JsonItem(it.value());
            }
        }
        return {};
    }
    // Calls visit(key, value) for each member of an object, in the order of the file.
    template <class Visit> void forEachMember(Visit visit) const
    {
        simdjson::dom::object object;
        if (!isObject() || value.get_object().get(object) != simdjson::SUCCESS) {
            return;
        }
        for (auto it = object.begin(); it != object.end(); ++it) {
            visit(it.key_c_str(), JsonItem(it.value()));
        }
    }
    // Calls visit(value) for each entry of an array, in order, until it answers false.
    template <class Visit> void forEachEntry(Visit visit) const
    {
        simdjson::dom::array array;
        if (!isArray() || value.get_array().get(array) != simdjson::SUCCESS) {
            return;
        }
        for (simdjson::dom::element entry : array) {
            if (!visit(JsonItem(entry))) {
                return;
            }
        }
    }

private:
    bool is(simdjson::dom::element_type type) const { return present && value.type() == type; }

    simdjson::dom::element value;
    bool present = false;
};

namespace {

using JsonItem = RS_FilterKEPRW::JsonItem;

JsonItem objectItem(const JsonItem& object, const char* key) { return object.member(key); }

const char* stringItem(const JsonItem& object, const char* key) { return object.member(key).text(); }

// True when the key holds a finite number within the coordinate range.
bool numberItem(const JsonItem& object, const char* key, double& out)
{
    const JsonItem item = object.member(key);
    if (!item.isNumber()) {
        return false;
    }
    const double value = item.number();
    if (!std::isfinite(value) || std::fabs(value) > MaxCoordinate) {
        return false;
    }
    out = value;
    return true;
}

// JSON true, or a number other than zero.
bool flagItem(const JsonItem& item) { return item.isTrue() || (item.isNumber() && item.number() != 0.0); }

bool pointItem(const JsonItem& object, RS_Vector& out)
{
    double x = 0.0;
    double y = 0.0;
    if (!numberItem(object, KeyX, x) || !numberItem(object, KeyY, y)) {
        return false;
    }
    out = RS_Vector(x, y);
    return true;
}

bool pointObjectItem(const JsonItem& object, const char* key, RS_Vector& out)
{
    return pointItem(objectItem(object, key), out);
}

void addPointObject(cJSON* object, const char* key, const RS_Vector& p)
{
    cJSON* point = cJSON_AddObjectToObject(object, key);
    cJSON_AddNumberToObject(point, KeyX, p.x);
    cJSON_AddNumberToObject(point, KeyY, p.y);
}

// ---- Path texts ----

void appendPathNumber(std::string& out, double value)
{
    std::array<char, 64> buffer{};
    const auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::general, PathDigits);
    out.append(buffer.data(), result.ptr);
}

void appendPathPoint(std::string& out, const RS_Vector& p)
{
    appendPathNumber(out, p.x);
    out += ',';
    appendPathNumber(out, p.y);
}

bool parsePathNumber(const char* first, const char* last, double& out)
{
    if (first == last) {
        return false;
    }
    // A leading "+" is no part of the number grammar that from_chars takes.
    if (*first == '+') {
        ++first;
    }
    const auto result = std::from_chars(first, last, out);
    return result.ec == std::errc() && result.ptr == last && std::isfinite(out) && std::fabs(out) <= MaxCoordinate;
}

// Reads the points of one path command; pos is just after the command letter and ends after the last point read.
// Returns false, and reads nothing further of this command, when a point is missing or not two numbers.
class PathReader {
public:
    explicit PathReader(std::string_view text) : text(text) {}

    bool atEnd() const { return pos >= text.size(); }
    char next() { return text[pos++]; }

    bool readPoint(RS_Vector& out)
    {
        if (pos >= text.size()) {
            return false;
        }
        std::size_t end = text.find(' ', pos);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        const char* first = text.data() + pos;
        const char* last = text.data() + end;
        const char* comma = first;
        while (comma != last && *comma != ',') {
            ++comma;
        }
        // The scan goes on after the point's space whatever became of the point.
        pos = end < text.size() ? end + 1 : end;
        double x = 0.0;
        double y = 0.0;
        if (comma == last || !parsePathNumber(first, comma, x) || !parsePathNumber(comma + 1, last, y)) {
            return false;
        }
        out = RS_Vector(x, y);
        return true;
    }

private:
    std::string_view text;
    std::size_t pos = 0;
};

// ---- Layer tags ----

// Slots past the five coloured ones share the black tag; each keeps a tag of its own as the black tag, this
// separator and its slot number, so that their settings do not merge when the project is opened again.
const char* const SlotTagSeparator = ":";
constexpr int FirstUncolouredSlot = 6;
constexpr int LastSlot = 0xffff >> 1;

std::string kepLayerTag(int id)
{
    const int slot = (id & 0xffff) >> 1;
    const std::string tag = RS_EngraveLayerList::getLayerTag(id);
    return slot >= FirstUncolouredSlot ? tag + SlotTagSeparator + std::to_string(slot) : tag;
}

// The even id of a tag, the slot-numbered black tags included; 0 for any unknown text.
int kepLayerId(const std::string& tag)
{
    const std::string black = RS_EngraveLayerList::getLayerTag(0) + SlotTagSeparator;
    if (tag.size() > black.size() && tag.size() <= black.size() + 5 && tag.compare(0, black.size(), black) == 0) {
        int slot = 0;
        for (std::size_t i = black.size(); i < tag.size(); ++i) {
            if (tag[i] < '0' || tag[i] > '9') {
                return 0;
            }
            slot = slot * 10 + (tag[i] - '0');
        }
        return slot >= FirstUncolouredSlot && slot <= LastSlot ? 2 * slot : 0;
    }
    return RS_EngraveLayerList::getLayerId(tag);
}

// The engrave-layer id named by a tag and a mode text, and the engrave mode the text gives.
int layerIdOf(const char* tag, const char* modeText, RS2::EngraveMode* mode = nullptr)
{
    int id = kepLayerId(tag != nullptr ? tag : "");
    RS2::EngraveMode m = RS2::EngraveLine;
    const std::string text = modeText != nullptr ? modeText : "";
    if (text == ModeImage) {
        id += 1;
        m = RS2::EngraveImage;
    } else if (text == ModeFill) {
        m = RS2::EngraveFill;
    }
    if (mode != nullptr) {
        *mode = m;
    }
    return id;
}

const char* modeText(int mode)
{
    switch (mode) {
    case RS2::EngraveLine:
        return ModeLine;
    case RS2::EngraveFill:
        return ModeFill;
    case RS2::EngraveImage:
        return ModeImage;
    default:
        return nullptr;
    }
}

bool parseUuid(const char* text, boost::uuids::uuid& out)
{
    try {
        out = boost::uuids::string_generator()(std::string(text));
        return true;
    } catch (const std::exception& e) {
        qCWarning(lcFormats) << "malformed UUID" << text << e.what();
    }
    return false;
}

// Text after the last "." of a path; the whole path when it has none.
std::string suffixOf(const std::string& path)
{
    const auto dot = path.rfind('.');
    return dot == std::string::npos ? path : path.substr(dot + 1);
}

// Letters and digits of the data URL header after its "/", up to the first ";".
std::string suffixOfHeader(std::string_view header)
{
    std::string suffix;
    bool afterSlash = false;
    for (char c : header) {
        if (c == ';') {
            break;
        }
        if (c == '/') {
            afterSlash = true;
            continue;
        }
        const bool alnum = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (afterSlash && alnum && suffix.size() < MaxSuffixLength) {
            suffix += c;
        }
    }
    return suffix;
}

// The bytes a picture is embedded with and their file suffix: its source file as it is or, when that cannot be
// read, the picture the drawing holds, as PNG. False when there is neither.
bool pictureBytes(const RS_Image& image, QByteArray& bytes, std::string& suffix)
{
    const RS_ImageData data = image.getData();
    QFile source(QString::fromStdString(data.sourceFile));
    if (source.open(QIODevice::ReadOnly)) {
        const qint64 size = source.size();
        bytes = source.readAll();
        if (bytes.size() >= size && source.error() == QFileDevice::NoError) {
            suffix = suffixOf(data.file);
            return true;
        }
    }
    const QImage* held = image.getOriginalImage();
    if (held == nullptr || held->isNull()) {
        return false;
    }
    bytes.clear();
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !held->save(&buffer, PictureFallbackFormat)) {
        return false;
    }
    qCInfo(lcFormats) << "picture file" << QString::fromStdString(data.sourceFile)
                      << "cannot be read; the picture the drawing holds is embedded";
    suffix = PictureFallbackSuffix;
    return true;
}

// Base64 decoding in steps, each taking on where the last stopped: the bytes of a picture can be hashed piece by
// piece as they are decoded. Line breaks, spaces and stray characters carry no bits; "=" counts as six zero bits.
class Base64Stream {
public:
    // Room the bytes of length characters may need.
    static std::size_t room(std::size_t length) { return length / 4 * 3 + 3; }

    // Decodes the characters into out, which has room(length) bytes; answers how many it wrote.
    std::size_t decode(const char* data, std::size_t length, unsigned char* out)
    {
        static const std::array<signed char, 256> values = [] {
            std::array<signed char, 256> table{};
            table.fill(-1);
            for (int i = 0; i < 64; ++i) {
                table[static_cast<unsigned char>(Base64Alphabet[i])] = static_cast<signed char>(i);
            }
            table[static_cast<unsigned char>('=')] = 0;
            return table;
        }();
        // Kept in locals: the stores into out could otherwise alias the state and force it through memory.
        std::uint32_t bits = state;
        int count = pending;
        std::size_t written = 0;
        std::size_t i = 0;
        while (i < length) {
            if (count == 0 && i + 4 <= length) {
                // Four characters of the alphabet in a row on a byte boundary make three whole bytes.
                const auto* quad = reinterpret_cast<const unsigned char*>(data + i);
                const int a = values[quad[0]];
                const int b = values[quad[1]];
                const int c = values[quad[2]];
                const int d = values[quad[3]];
                if ((a | b | c | d) >= 0) {
                    const std::uint32_t v = (std::uint32_t(a) << 18) | (std::uint32_t(b) << 12)
                        | (std::uint32_t(c) << 6) | std::uint32_t(d);
                    out[written++] = static_cast<unsigned char>(v >> 16);
                    out[written++] = static_cast<unsigned char>(v >> 8);
                    out[written++] = static_cast<unsigned char>(v);
                    i += 4;
                    continue;
                }
            }
            const signed char v = values[static_cast<unsigned char>(data[i++])];
            if (v < 0) {
                continue;
            }
            bits = ((bits << 6) | static_cast<std::uint32_t>(v)) & 0xffffff;
            count += 6;
            if (count >= 8) {
                count -= 8;
                out[written++] = static_cast<unsigned char>((bits >> count) & 0xff);
            }
        }
        state = bits;
        pending = count;
        return written;
    }

private:
    // The last bits read and how many of them are not yet in a byte.
    std::uint32_t state = 0;
    int pending = 0;
};

// Decodes a picture's base64 text piece by piece, each piece hashed while it is still in the cache: re-opening a
// project finds its pictures in the cache by this digest without holding their bytes.
QByteArray base64Md5(std::string_view text)
{
    constexpr std::size_t StepCharacters = 64 * 1024;
    std::vector<unsigned char> piece(Base64Stream::room(StepCharacters));
    Base64Stream stream;
    QCryptographicHash md5(QCryptographicHash::Md5);
    for (std::size_t at = 0; at < text.size(); at += StepCharacters) {
        const std::size_t n = std::min(StepCharacters, text.size() - at);
        const std::size_t written = stream.decode(text.data() + at, n, piece.data());
        md5.addData(QByteArrayView(reinterpret_cast<const char*>(piece.data()), static_cast<qsizetype>(written)));
    }
    return md5.result().toHex();
}

// The whole of a picture's base64 text decoded.
QByteArray base64Bytes(std::string_view text)
{
    QByteArray bytes(static_cast<qsizetype>(Base64Stream::room(text.size())), Qt::Uninitialized);
    Base64Stream stream;
    const std::size_t written = stream.decode(text.data(), text.size(), reinterpret_cast<unsigned char*>(bytes.data()));
    bytes.truncate(static_cast<qsizetype>(written));
    return bytes;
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

RS_FilterKEPRW::RS_FilterKEPRW() = default;

RS_FilterKEPRW::~RS_FilterKEPRW() { clearDocument(); }

bool RS_FilterKEPRW::canImport(const std::string&, RS2::FormatType type) const { return type == RS2::FormatKEP; }

bool RS_FilterKEPRW::canExport(const std::string&, RS2::FormatType type) const { return type == RS2::FormatKEP; }

void RS_FilterKEPRW::setCacheDirProvider(CacheDirProvider provider)
{
    std::lock_guard<std::mutex> lock(cacheDirMutex());
    cacheDirProvider() = std::move(provider);
}

std::string RS_FilterKEPRW::cacheDir()
{
    CacheDirProvider provider;
    {
        std::lock_guard<std::mutex> lock(cacheDirMutex());
        provider = cacheDirProvider();
    }
    if (provider) {
        return provider();
    }
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation).toStdString();
}

void RS_FilterKEPRW::clearDocument()
{
    if (document != nullptr) {
        cJSON_Delete(document);
    }
    document = nullptr;
    groupTable = nullptr;
}

void RS_FilterKEPRW::releaseDocumentAside() { giveBackParser(std::move(parsedText)); }

void RS_FilterKEPRW::fail(const std::string& message) { errorText = message; }

std::string RS_FilterKEPRW::uuidToString(const boost::uuids::uuid& uuid) { return boost::uuids::to_string(uuid); }

// ======================================================================== writing

bool RS_FilterKEPRW::fileExport(RS_Graphic& g, const std::string& path, RS2::FormatType)
{
    errorText.clear();
    failure = LC_FileFailure::Other;
    write(&g);
    if (!errorText.empty()) {
        // Something of the drawing cannot be written: the file on disk stays as it was.
        fail("Cannot save the project file " + path + ": " + errorText);
        return false;
    }
    return savedFile(path);
}

void RS_FilterKEPRW::write(RS_Graphic* g)
{
    clearDocument();
    graphic = g;
    graphic->calculateBorders();
    // The drawing's toolpaths are numbered by their place in its list, so that they are read back in that order.
    toolpathNumbers.clear();
    toolpathsCarried.clear();
    for (const RS_ToolpathConfig* config : *graphic->getToolpathList()) {
        toolpathNumbers.emplace(config, static_cast<int>(toolpathsCarried.size()));
        toolpathsCarried.push_back(nullptr);
    }
    document = cJSON_CreateObject();
    writeFileHeader(document);
}

void RS_FilterKEPRW::writeFileHeader(cJSON* root)
{
    cJSON_AddStringToObject(root, KeyCanvasId, uuidToString(graphic->getUuid()).c_str());
    cJSON* canvas = cJSON_AddArrayToObject(root, KeyCanvas);
    cJSON_AddItemToArray(canvas, writePanel());
    cJSON_AddStringToObject(root, KeyVersion, FormatVersion);
    const auto now =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    cJSON_AddNumberToObject(root, KeyCreated, static_cast<double>(now));
    cJSON_AddNumberToObject(root, KeyModify, static_cast<double>(now));
}

cJSON* RS_FilterKEPRW::writePanel()
{
    cJSON* panel = cJSON_CreateObject();
    cJSON_AddStringToObject(panel, KeyId, uuidToString(graphic->getUuid()).c_str());
    cJSON_AddStringToObject(panel, KeyTitle, PanelTitle);
    cJSON_AddItemToObject(panel, KeyLayerData, writeLayerData());
    groupTable = cJSON_AddObjectToObject(panel, KeyGroupData);
    cJSON* displays = cJSON_CreateArray();
    for (RS_Entity* e : *graphic) {
        writeEntity(displays, e, nullptr);
    }
    cJSON_AddItemToObject(panel, KeyDisplays, displays);
    // A drawing without toolpaths is written as before they were kept.
    if (cJSON* toolpaths = writeToolpathData()) {
        cJSON_AddItemToObject(panel, KeyToolpathData, toolpaths);
    }
    return panel;
}

cJSON* RS_FilterKEPRW::writeToolpathData() const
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
        cJSON_AddNumberToObject(entry, KeyId, static_cast<double>(number));
        cJSON_AddNumberToObject(entry, KeyType, config->type);
        cJSON_AddStringToObject(entry, KeyName, config->name.c_str());
        cJSON_AddNumberToObject(entry, KeyToolId, config->toolId);
        cJSON_AddNumberToObject(entry, KeyFeaturesMode, config->featuresMode);
        cJSON_AddNumberToObject(entry, KeyStartDepth, config->startDepth);
        cJSON_AddNumberToObject(entry, KeyMaxDepth, config->maxDepth);
        cJSON_AddNumberToObject(entry, KeyContourDirection, config->contourDirection);
        cJSON_AddBoolToObject(entry, KeyTabsEnabled, config->tabsEnabled);
        cJSON_AddNumberToObject(entry, KeyTabsWidth, config->tabsWidth);
        cJSON_AddNumberToObject(entry, KeyTabsHeight, config->tabsHeight);
        cJSON_AddNumberToObject(entry, KeyTabsCount, config->tabsCount);
        cJSON_AddNumberToObject(entry, KeyPocketDirection, config->pocketDirection);
        cJSON_AddNumberToObject(entry, KeyScanAngle, config->scanAngle);
        cJSON_AddItemToArray(toolpaths, entry);
    }
    return toolpaths;
}

void RS_FilterKEPRW::writeToolpathTag(cJSON* object, const RS_Entity* entity)
{
    const RS_ToolpathConfig* config = entity->getToolpathConfig(false);
    if (config == nullptr) {
        return;
    }
    // One outside the drawing's list is written all the same, numbered after the listed ones.
    const auto numbered = toolpathNumbers.emplace(config, static_cast<int>(toolpathsCarried.size()));
    if (numbered.second) {
        toolpathsCarried.push_back(nullptr);
    }
    toolpathsCarried[static_cast<std::size_t>(numbered.first->second)] = config;
    cJSON_AddNumberToObject(object, KeyToolpathId, numbered.first->second);
}

cJSON* RS_FilterKEPRW::writeLayerData()
{
    cJSON* layers = cJSON_CreateObject();
    const RS_EngraveLayerList* list = graphic->getEngraveLayerList();
    if (list == nullptr) {
        return layers;
    }
    for (const RS_EngraveConfig* config : *list) {
        cJSON* layer = cJSON_CreateObject();
        cJSON_AddStringToObject(layer, KeyName, config->name.c_str());
        if (const char* mode = modeText(config->mode)) {
            cJSON_AddStringToObject(layer, KeyMode, mode);
        }
        cJSON_AddNumberToObject(layer, KeyMinPower, config->minPower);
        cJSON_AddNumberToObject(layer, KeyMaxPower, config->maxPower);
        cJSON_AddNumberToObject(layer, KeySpeed, config->speed);
        cJSON_AddNumberToObject(layer, KeyOrder, config->order);
        cJSON_AddBoolToObject(layer, KeyVisible, config->visible);
        cJSON_AddBoolToObject(layer, KeyUseZOffset, config->useZOffset);
        cJSON_AddNumberToObject(layer, KeyZOffset, config->zOffset);
        // A vector layer and its image layer share a tag: the object holds both members under one key.
        cJSON_AddItemToObject(layers, kepLayerTag(config->id).c_str(), layer);
    }
    return layers;
}

void RS_FilterKEPRW::writeEntity(cJSON* displays, RS_Entity* e, RS_EntityContainer* container)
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
        if (!e->isContainer()) {
            break;
        }
        const char* name = GroupNameGroup;
        if (e->rtti() == RS2::EntityText) {
            name = GroupNameText;
        } else if (e->rtti() == RS2::EntityCharacter) {
            name = GroupNameCharacter;
        } else if (e->rtti() == RS2::EntityClipart) {
            name = GroupNameClipart;
        } else if (e->rtti() == RS2::EntityInsert) {
            name = GroupNameInsert;
        }
        writeContainer(displays, static_cast<RS_EntityContainer*>(e), container, name);
        break;
    }
    default:
        // Points, splines, hatches and the rest have no place in the format.
        break;
    }
}

void RS_FilterKEPRW::writeContainer(cJSON* displays, RS_EntityContainer* entity, RS_EntityContainer* container,
                                    const char* groupName)
{
    writeGroupDataItem(entity, container, groupName);
    for (RS_Entity* child : *entity) {
        writeEntity(displays, child, entity);
    }
}

void RS_FilterKEPRW::writeGroupDataItem(RS_EntityContainer* entity, RS_EntityContainer* container,
                                        const char* groupName)
{
    cJSON* item = cJSON_CreateObject();
    cJSON_AddStringToObject(item, KeyGroupName, groupName);
    cJSON_AddStringToObject(item, KeyGroupTag, container != nullptr ? uuidToString(container->getUuid()).c_str() : "");
    cJSON_AddBoolToObject(item, KeyVisible, true);
    cJSON_AddBoolToObject(item, KeyEnableTransform, true);
    // A container with a toolpath is milled as one shape, on its own layer.
    if (entity->getToolpathConfig(false) != nullptr) {
        writeLayerTag(item, entity);
    }
    writeToolpathTag(item, entity);
    writeHiddenLayer(item, entity);
    cJSON_AddItemToObject(groupTable, uuidToString(entity->getUuid()).c_str(), item);
}

void RS_FilterKEPRW::writeHiddenLayer(cJSON* object, const RS_Entity* entity)
{
    if (entity->isOnHiddenLayer()) {
        cJSON_AddStringToObject(object, KeyHiddenLayer, entity->getLayer(true)->getName().c_str());
    }
}

cJSON* RS_FilterKEPRW::writeShapeHeader(RS_Entity* entity, const char* type)
{
    cJSON* shape = cJSON_CreateObject();
    cJSON_AddStringToObject(shape, KeyId, uuidToString(entity->getUuid()).c_str());
    cJSON_AddNullToObject(shape, KeyName);
    cJSON_AddStringToObject(shape, KeyType, type);
    const RS_Vector start = entity->getStartpoint();
    cJSON_AddNumberToObject(shape, KeyX, start.x);
    cJSON_AddNumberToObject(shape, KeyY, start.y);
    const RS_Vector size = entity->getSize();
    cJSON_AddNumberToObject(shape, KeyWidth, size.x);
    cJSON_AddNumberToObject(shape, KeyHeight, size.y);
    return shape;
}

void RS_FilterKEPRW::writeLayerTag(cJSON* object, const RS_Entity* entity)
{
    if (const RS_EngraveConfig* config = entity->getEngraveConfig(true)) {
        cJSON_AddStringToObject(object, KeyLayerTag, kepLayerTag(config->id).c_str());
        if (const char* mode = modeText(config->mode)) {
            cJSON_AddStringToObject(object, KeyLayerMode, mode);
        }
    }
}

void RS_FilterKEPRW::writeShapeTail(cJSON* shape, RS_Entity* entity, RS_EntityContainer* container)
{
    writeLayerTag(shape, entity);
    cJSON_AddStringToObject(shape, KeyGroupTag, container != nullptr ? uuidToString(container->getUuid()).c_str() : "");
    writeToolpathTag(shape, entity);
    writeHiddenLayer(shape, entity);
}

void RS_FilterKEPRW::writeLine(cJSON* displays, RS_Line* line, RS_EntityContainer* container)
{
    cJSON* shape = writeShapeHeader(line, TypeLine);
    addPointObject(shape, KeyEndPoint, line->getEndpoint());
    writeShapeTail(shape, line, container);
    cJSON_AddItemToArray(displays, shape);
}

void RS_FilterKEPRW::writePolyline(cJSON* displays, RS_Polyline* polyline, RS_EntityContainer* container)
{
    cJSON* shape = writeShapeHeader(polyline, TypePolyline);
    writeShapeTail(shape, polyline, container);
    std::string path = "M";
    appendPathPoint(path, polyline->getStartpoint());
    std::vector<double> bulges;
    bool arcs = false;
    for (RS_Entity* segment : *polyline) {
        if (segment == nullptr) {
            continue;
        }
        // The path goes by end points; an arc's bulge goes beside it.
        path += " L";
        appendPathPoint(path, segment->getEndpoint());
        const bool arc = segment->rtti() == RS2::EntityArc;
        bulges.push_back(arc ? static_cast<RS_Arc*>(segment)->getBulge() : 0.0);
        arcs = arcs || arc;
    }
    if (polyline->isClosed()) {
        path += " Z";
    }
    cJSON_AddStringToObject(shape, KeyPath, path.c_str());
    if (arcs) {
        cJSON_AddItemToObject(shape, KeyBulges,
                              cJSON_CreateDoubleArray(bulges.data(), static_cast<int>(bulges.size())));
    }
    cJSON_AddItemToArray(displays, shape);
}

void RS_FilterKEPRW::writeBezier(cJSON* displays, RS_Bezier* bezier, RS_EntityContainer* container)
{
    cJSON* shape = writeShapeHeader(bezier, TypeBezier);
    writeShapeTail(shape, bezier, container);
    std::string path = "M";
    appendPathPoint(path, bezier->getStartpoint());
    for (RS_Entity* piece : *bezier) {
        if (piece == nullptr) {
            continue;
        }
        path += ' ';
        appendPathPoint(path, piece->getEndpoint());
    }
    cJSON_AddStringToObject(shape, KeyPath, path.c_str());
    cJSON_AddItemToArray(displays, shape);
}

void RS_FilterKEPRW::writePolybezier(cJSON* displays, RS_Polybezier* polybezier, RS_EntityContainer* container)
{
    cJSON* shape = writeShapeHeader(polybezier, TypePolybezier);
    writeShapeTail(shape, polybezier, container);
    std::string path = "M";
    appendPathPoint(path, polybezier->getStartpoint());
    for (RS_Entity* child : *polybezier) {
        if (child == nullptr || child->rtti() != RS2::EntityBezier) {
            // The closing line of a closed path comes back from the reader's "Z".
            continue;
        }
        const auto& points = static_cast<RS_Bezier*>(child)->getControlPoints();
        const std::uint64_t degree = static_cast<RS_Bezier*>(child)->getDegree();
        if (degree < 1 || degree > 3 || points.size() < degree + 1) {
            continue;
        }
        static const char* const commands[] = {"", " L", " Q", " C"};
        path += commands[degree];
        for (std::uint64_t i = 1; i <= degree; ++i) {
            if (i > 1) {
                path += ' ';
            }
            appendPathPoint(path, points[i]);
        }
    }
    if (polybezier->isClosed()) {
        path += " Z";
    }
    cJSON_AddStringToObject(shape, KeyPath, path.c_str());
    cJSON_AddItemToArray(displays, shape);
}

void RS_FilterKEPRW::writeEllipse(cJSON* displays, RS_Ellipse* ellipse, RS_EntityContainer* container)
{
    writeEllipseShape(displays, ellipse, ellipse->getData(), container);
}

void RS_FilterKEPRW::writeCircle(cJSON* displays, RS_Circle* circle, RS_EntityContainer* container)
{
    // The format has no circle: a whole ellipse of ratio 1 (both angles 0) holds it exactly.
    RS_EllipseData data;
    data.center = circle->getCenter();
    data.majorP = RS_Vector(circle->getRadius(), 0.0);
    data.ratio = 1.0;
    writeEllipseShape(displays, circle, data, container);
}

void RS_FilterKEPRW::writeArc(cJSON* displays, RS_Arc* arc, RS_EntityContainer* container)
{
    // With an unrotated major axis and ratio 1 the ellipse's parameter angles are the arc's polar angles.
    const RS_ArcData arcData = arc->getData();
    RS_EllipseData data;
    data.center = arcData.center;
    data.majorP = RS_Vector(arcData.radius, 0.0);
    data.ratio = 1.0;
    data.angle1 = arcData.angle1;
    data.angle2 = arcData.angle2;
    data.reversed = arcData.reversed;
    writeEllipseShape(displays, arc, data, container);
}

void RS_FilterKEPRW::writeEllipseShape(cJSON* displays, RS_Entity* entity, const RS_EllipseData& data,
                                       RS_EntityContainer* container)
{
    cJSON* shape = writeShapeHeader(entity, TypeEllipse);
    addPointObject(shape, KeyCenter, data.center);
    addPointObject(shape, KeyMajorP, data.majorP);
    cJSON_AddNumberToObject(shape, KeyRatio, data.ratio);
    cJSON_AddNumberToObject(shape, KeyAngle1, data.angle1);
    cJSON_AddNumberToObject(shape, KeyAngle2, data.angle2);
    cJSON_AddBoolToObject(shape, KeyReversed, data.reversed);
    writeShapeTail(shape, entity, container);
    cJSON_AddItemToArray(displays, shape);
}

void RS_FilterKEPRW::writeImage(cJSON* displays, RS_Image* image, RS_EntityContainer* container)
{
    const RS_ImageData data = image->getData();
    QByteArray bytes;
    std::string suffix;
    if (!pictureBytes(*image, bytes, suffix)) {
        // Leaving the picture out would lose it from the project without a word.
        failure = LC_FileFailure::PictureMissing;
        fail("the picture " + data.sourceFile + " cannot be read and the drawing holds no copy of it");
        return;
    }
    std::string url = DataUrlPrefix;
    url += suffix;
    url += DataUrlBase64;
    url += encodeBase64(reinterpret_cast<const unsigned char*>(bytes.constData()), static_cast<int>(bytes.size()));

    cJSON* shape = writeShapeHeader(image, TypeBitmap);
    cJSON_AddStringToObject(shape, KeyBase64, url.c_str());
    addPointObject(shape, KeyInsertionPoint, data.insertionPoint);
    addPointObject(shape, KeyUVector, data.uVector);
    addPointObject(shape, KeyVVector, data.vVector);
    cJSON_AddNumberToObject(shape, KeyOriginWidth, data.size.x);
    cJSON_AddNumberToObject(shape, KeyOriginHeight, data.size.y);
    const double matrix[] = {data.matrix.m11(), data.matrix.m12(), data.matrix.m21(),
                             data.matrix.m22(), data.matrix.dx(),  data.matrix.dy()};
    cJSON_AddItemToObject(shape, KeyMatrix, cJSON_CreateDoubleArray(matrix, 6));
    writeShapeTail(shape, image, container);
    cJSON_AddItemToArray(displays, shape);
}

namespace {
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
    out.size = std::strlen(out.text);
}
} // namespace

std::string RS_FilterKEPRW::printed() const
{
    PrintedText text;
    printDocument(document, text);
    return text.text != nullptr ? std::string(text.text, text.size) : std::string();
}

bool RS_FilterKEPRW::savedFile(const std::string& path)
{
    PrintedText text;
    printDocument(document, text);
    // The old project stays whole until the new text is complete on disk: a crash, a full disk or a
    // read-only folder can only fail the save, never truncate the file.
    const LC_SaveFileResult saved =
        LC_SaveFile::write(QString::fromStdString(path), text.text, static_cast<qint64>(text.size));
    if (saved.written())
        return true;
    failure = saved.failure;
    fail(saved.message("the project file " + path));
    return false;
}

std::string RS_FilterKEPRW::encodeBase64(const unsigned char* data, int length)
{
    std::string out;
    if (data == nullptr || length <= 0) {
        return out;
    }
    const auto n = static_cast<std::size_t>(length);
    out.reserve((n + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= n; i += 3) {
        const std::uint32_t v = (std::uint32_t(data[i]) << 16) | (std::uint32_t(data[i + 1]) << 8) | data[i + 2];
        out += Base64Alphabet[(v >> 18) & 0x3f];
        out += Base64Alphabet[(v >> 12) & 0x3f];
        out += Base64Alphabet[(v >> 6) & 0x3f];
        out += Base64Alphabet[v & 0x3f];
    }
    // The last short group is filled with zero bits; no "=" follows.
    if (n - i == 1) {
        const std::uint32_t v = std::uint32_t(data[i]) << 16;
        out += Base64Alphabet[(v >> 18) & 0x3f];
        out += Base64Alphabet[(v >> 12) & 0x3f];
    } else if (n - i == 2) {
        const std::uint32_t v = (std::uint32_t(data[i]) << 16) | (std::uint32_t(data[i + 1]) << 8);
        out += Base64Alphabet[(v >> 18) & 0x3f];
        out += Base64Alphabet[(v >> 12) & 0x3f];
        out += Base64Alphabet[(v >> 6) & 0x3f];
    }
    return out;
}

// ======================================================================== reading

std::string RS_FilterKEPRW::decodeBase64(const char* data, int length, int& outLength)
{
    std::string out;
    outLength = 0;
    if (data == nullptr || length <= 0) {
        return out;
    }
    out.resize(Base64Stream::room(static_cast<std::size_t>(length)));
    Base64Stream stream;
    const std::size_t written =
        stream.decode(data, static_cast<std::size_t>(length), reinterpret_cast<unsigned char*>(&out[0]));
    out.resize(written);
    outLength = static_cast<int>(written);
    return out;
}

bool RS_FilterKEPRW::fileImport(RS_Graphic& g, const std::string& path, RS2::FormatType)
{
    errorText.clear();
    failure = LC_FileFailure::Other;
    groups.clear();
    groupIndex.clear();
    toolpathsRead.clear();
    PaddedText text;
    std::string reason;
    if (!readWholeFile(path, text, reason)) {
        fail("Cannot open the project file " + path + ": " + reason);
        return false;
    }
    flattenedPieces = 0;
    const std::size_t size = text.size;
    flattenedPiecesLimit = std::min(FlattenedPiecesMax, FlattenedPiecesFloor + FlattenedPiecesPerByte * size);
    JsonItem panel;
    const bool parsed = parseProject(text.bytes.get(), size, panel);
    text = PaddedText(); // the parsed document holds what is needed from here on
    if (!parsed) {
        failure = LC_FileFailure::NotAProject;
        fail("The file " + path + " is not a project: " + errorText);
        releaseDocumentAside();
        return false;
    }
    // From here on the file is a project: the drawing takes its layers.
    graphic = &g;
    graphic->getLayerList()->clear();
    graphic->getEngraveLayerList()->clear();
    readLayers(objectItem(panel, KeyLayerData));
    readToolpaths(objectItem(panel, KeyToolpathData));
    readGroups(objectItem(panel, KeyGroupData));
    readShapes(objectItem(panel, KeyDisplays));
    releaseDocumentAside();
    if (flattenedPieces > flattenedPiecesLimit) {
        fail("Cannot open the project file " + path + ": its curves need more than "
             + std::to_string(flattenedPiecesLimit) + " line pieces");
        return false;
    }
    RS_EngraveLayerList* configs = graphic->getEngraveLayerList();
    configs->activate(configs->first());
    graphic->activateLayer(graphic->getLayerList()->first());
    return true;
}

bool RS_FilterKEPRW::parseProject(const char* text, std::size_t size, JsonItem& panel)
{
    clearDocument();
    parsedText = takeParser();
    simdjson::dom::element root;
    // The text carries the parser's padding behind it: no copy is made.
    const simdjson::error_code error = parsedText->parse(text, size, false).get(root);
    if (error != simdjson::SUCCESS) {
        errorText = jsonFailure(error);
        return false;
    }
    JsonItem first;
    objectItem(JsonItem(root), KeyCanvas).forEachEntry([&first](const JsonItem& entry) {
        first = entry;
        return false;
    });
    if (!first.isObject()) {
        errorText = "no canvas panel";
        return false;
    }
    panel = first;
    return true;
}

void RS_FilterKEPRW::readLayers(const JsonItem& layerData)
{
    RS_EngraveLayerList* configs = graphic->getEngraveLayerList();
    RS_LayerList* layers = graphic->getLayerList();
    layerData.forEachMember([&](const char* key, const JsonItem& member) {
        if (!member.isObject()) {
            return;
        }
        RS2::EngraveMode mode = RS2::EngraveLine;
        const int id = layerIdOf(key, stringItem(member, KeyMode), &mode);
        auto config = std::make_unique<RS_EngraveConfig>(id);
        config->mode = mode;
        if (const JsonItem item = objectItem(member, KeyMinPower); item.isNumber()) {
            config->minPower = item.integer();
        }
        if (const JsonItem item = objectItem(member, KeyMaxPower); item.isNumber()) {
            config->maxPower = item.integer();
        }
        if (const JsonItem item = objectItem(member, KeySpeed); item.isNumber()) {
            config->speed = item.integer();
        }
        if (const JsonItem item = objectItem(member, KeyOrder); item.isNumber()) {
            config->order = static_cast<std::uint16_t>(item.integer());
        }
        if (const JsonItem item = objectItem(member, KeyVisible); item.exists()) {
            config->visible = flagItem(item);
        }
        if (const JsonItem item = objectItem(member, KeyUseZOffset); item.exists()) {
            config->useZOffset = flagItem(item);
        }
        if (const JsonItem item = objectItem(member, KeyZOffset); item.isNumber() && std::isfinite(item.number())) {
            config->zOffset = item.number();
        }
        const char* name = stringItem(member, KeyName);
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

void RS_FilterKEPRW::readToolpaths(const JsonItem& toolpathData)
{
    RS_ToolpathList* list = graphic->getToolpathList();
    toolpathData.forEachEntry([&](const JsonItem& entry) {
        const JsonItem number = objectItem(entry, KeyId);
        const JsonItem type = objectItem(entry, KeyType);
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
        if (const char* name = stringItem(entry, KeyName)) {
            config->name = name;
        }
        // A value of the wrong kind leaves the default; the rest are held to what the toolpath forms accept.
        const auto integerOf = [&entry](const char* key, int fallback) {
            const JsonItem item = objectItem(entry, key);
            return item.isNumber() ? item.integer() : fallback;
        };
        const auto numberOf = [&entry](const char* key, double fallback) {
            const JsonItem item = objectItem(entry, key);
            return item.isNumber() ? item.number() : fallback;
        };
        config->toolId = integerOf(KeyToolId, config->toolId);
        config->featuresMode = static_cast<RS2::FeaturesMode>(integerOf(KeyFeaturesMode, config->featuresMode));
        config->startDepth = numberOf(KeyStartDepth, config->startDepth);
        config->maxDepth = numberOf(KeyMaxDepth, config->maxDepth);
        config->contourDirection =
            static_cast<RS2::ContourDirection>(integerOf(KeyContourDirection, config->contourDirection));
        if (const JsonItem item = objectItem(entry, KeyTabsEnabled); item.exists()) {
            config->tabsEnabled = flagItem(item);
        }
        config->tabsWidth = numberOf(KeyTabsWidth, config->tabsWidth);
        config->tabsHeight = numberOf(KeyTabsHeight, config->tabsHeight);
        config->tabsCount = integerOf(KeyTabsCount, config->tabsCount);
        config->pocketDirection =
            static_cast<RS2::PocketDirection>(integerOf(KeyPocketDirection, config->pocketDirection));
        config->scanAngle = numberOf(KeyScanAngle, config->scanAngle);
        config->holdToLimits();
        toolpathsRead.emplace(number.integer(), config.get());
        list->add(config.release());
        return true;
    });
}

RS_ToolpathConfig* RS_FilterKEPRW::toolpathOf(int number) const
{
    const auto found = toolpathsRead.find(number);
    return found != toolpathsRead.end() ? found->second : nullptr;
}

void RS_FilterKEPRW::readGroups(const JsonItem& groupData)
{
    if (!groupData.isObject()) {
        return;
    }
    std::vector<std::unique_ptr<RS_Group>> owned;
    std::vector<const char*> parentTags;
    groupData.forEachMember([&](const char* key, const JsonItem& member) {
        auto group = std::make_unique<RS_Group>(nullptr, true);
        boost::uuids::uuid uuid{};
        if (key != nullptr && parseUuid(key, uuid)) {
            group->setUuid(uuid);
        }
        if (const char* tag = stringItem(member, KeyLayerTag)) {
            RS2::EngraveMode mode = RS2::EngraveLine;
            const int id = layerIdOf(tag, stringItem(member, KeyLayerMode), &mode);
            // Only the group's own: its shapes come with layers of their own.
            group->RS_Entity::setEngraveConfig(engraveLayerFor(id, mode));
        }
        if (const char* hidden = stringItem(member, KeyHiddenLayer)) {
            group->setLayer(hiddenLayerNamed(hidden));
        }
        if (const JsonItem tag = objectItem(member, KeyToolpathId); tag.isNumber()) {
            // A container's toolpath counts for all it holds.
            group->RS_Entity::setToolpathConfig(toolpathOf(tag.integer()));
            if (group->getToolpathConfig(false) == nullptr) {
                qCWarning(lcFormats) << "group names a toolpath the file does not hold:" << tag.integer();
            }
        }
        groupIndex.emplace(group->getUuid(), groups.size());
        groups.push_back(group.get());
        owned.push_back(std::move(group));
        parentTags.push_back(stringItem(member, KeyGroupTag));
    });
    const int n = static_cast<int>(groups.size());
    // Parent index per group; -1 is the drawing. A missing, empty, malformed or unknown parent tag hangs the
    // group on the drawing, so that neither the group nor its shapes are lost.
    std::vector<int> parent(groups.size(), -1);
    for (int i = 0; i < n; ++i) {
        const char* tag = parentTags[i];
        boost::uuids::uuid uuid{};
        if (tag == nullptr || *tag == '\0' || !parseUuid(tag, uuid)) {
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
            if (d > MaxGroupDepth) {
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

void RS_FilterKEPRW::readShapes(const JsonItem& displays)
{
    if (!displays.isArray()) {
        return;
    }
    std::vector<JsonItem> items;
    displays.forEachEntry([&items](const JsonItem& item) {
        items.push_back(item);
        return true;
    });
    // Asked once, here: the provider is the application's and need not be callable from the reader threads.
    const std::string pictureDir = items.empty() ? std::string() : cacheDir();
    std::vector<MadeShape> made(items.size());
    makeShapes(items, pictureDir, made);

    // The drawing is only touched here, on the calling thread, in the order of the file.
    graphic->reserve(graphic->count() + made.size());
    std::vector<RS_Image*> pictures;
    for (std::size_t i = 0; i < made.size() && flattenedPieces <= flattenedPiecesLimit; ++i) {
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
    // Pictures decode once the shapes are in: on a machine of few cores their decoding would slow the read.
    if (flattenedPieces <= flattenedPiecesLimit) {
        for (RS_Image* picture : pictures) {
            picture->decodeInBackground();
        }
    }
}

void RS_FilterKEPRW::makeShapes(const std::vector<JsonItem>& items, const std::string& pictureDir,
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
                if (flattenedPieces > flattenedPiecesLimit) {
                    stop = true; // the open fails: nothing more is worth making
                    break;
                }
                MadeShape& shape = made[i];
                shape.entity = makeShape(items[i], pictureDir, contours, shape.decodeAside);
                shape.place = placeOf(items[i]);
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

std::unique_ptr<RS_Entity> RS_FilterKEPRW::makeShape(const JsonItem& item, const std::string& pictureDir,
                                                     RS_EntityContainer& contours, bool& decodeAside)
{
    decodeAside = false;
    const char* type = stringItem(item, KeyType);
    if (type == nullptr) {
        return nullptr;
    }
    const std::string_view kind = type;
    if (kind == TypeLine) {
        return makeLine(item);
    }
    if (kind == TypePolyline) {
        return makePolyline(item);
    }
    if (kind == TypePolybezier) {
        return makePolybezier(item, &contours);
    }
    if (kind == TypeEllipse) {
        return makeEllipse(item);
    }
    if (kind == TypeBitmap) {
        return makeImage(item, pictureDir, decodeAside);
    }
    // "BEZIER" and unknown types are not read.
    return nullptr;
}

RS_Group* RS_FilterKEPRW::findGroupByUuid(const boost::uuids::uuid& uuid) const
{
    const auto it = groupIndex.find(uuid);
    return it != groupIndex.end() ? groups[it->second] : nullptr;
}

RS_FilterKEPRW::ShapePlace RS_FilterKEPRW::placeOf(const JsonItem& item)
{
    ShapePlace place;
    if (const char* tag = stringItem(item, KeyLayerTag)) {
        place.tagged = true;
        place.layerId = layerIdOf(tag, stringItem(item, KeyLayerMode), &place.mode);
    }
    const char* group = stringItem(item, KeyGroupTag);
    place.grouped = group != nullptr && *group != '\0' && parseUuid(group, place.group);
    if (const JsonItem tag = objectItem(item, KeyToolpathId); tag.isNumber()) {
        place.carriesToolpath = true;
        place.toolpath = tag.integer();
    }
    place.hiddenLayer = stringItem(item, KeyHiddenLayer);
    return place;
}

void RS_FilterKEPRW::prepareShape(RS_Entity& entity, const ShapePlace& place) const
{
    if (!place.tagged) {
        return;
    }
    if (graphic->getEngraveLayerList()->getLayerParam(place.layerId) != nullptr) {
        entity.setEngraveLayerIndex(place.layerId);
    }
    entity.setLayer(graphic->getLayerList()->find(static_cast<unsigned int>(place.layerId)));
}

RS_EngraveConfig* RS_FilterKEPRW::engraveLayerFor(int id, RS2::EngraveMode mode)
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

RS_EntityContainer* RS_FilterKEPRW::containerFor(const ShapePlace& place) const
{
    RS_Group* group = place.grouped ? findGroupByUuid(place.group) : nullptr;
    return group != nullptr ? static_cast<RS_EntityContainer*>(group) : graphic;
}

void RS_FilterKEPRW::placeShape(std::unique_ptr<RS_Entity> entity, const ShapePlace& place)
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

RS_Layer* RS_FilterKEPRW::hiddenLayerNamed(const char* name)
{
    RS_LayerList* layers = graphic->getLayerList();
    std::string unique = name;
    for (RS_Layer* found = layers->find(unique); found != nullptr; found = layers->find(unique)) {
        if (found->isFrozen()) {
            return found;
        }
        // Merged into the shown layer of the name, the hidden shapes would show, or hide all of that layer.
        unique += HiddenLayerSuffix;
    }
    auto layer = std::make_unique<RS_Layer>(unique);
    layer->setId(HiddenLayerId);
    layer->freeze(true);
    RS_Layer* made = layer.get();
    layers->add(layer.release());
    return made;
}

void RS_FilterKEPRW::addShape(std::unique_ptr<RS_Entity> entity, const JsonItem& item)
{
    if (entity != nullptr) {
        const ShapePlace place = placeOf(item);
        prepareShape(*entity, place);
        placeShape(std::move(entity), place);
    }
}

void RS_FilterKEPRW::addLine(const JsonItem& item) { addShape(makeLine(item), item); }

void RS_FilterKEPRW::addPolyline(const JsonItem& item) { addShape(makePolyline(item), item); }

void RS_FilterKEPRW::addPolybezier(const JsonItem& item) { addShape(makePolybezier(item, graphic), item); }

void RS_FilterKEPRW::addEllipse(const JsonItem& item) { addShape(makeEllipse(item), item); }

void RS_FilterKEPRW::addImage(const JsonItem& item)
{
    bool decodeAside = false;
    std::unique_ptr<RS_Entity> image = makeImage(item, cacheDir(), decodeAside);
    auto* const picture = static_cast<RS_Image*>(image.get());
    addShape(std::move(image), item);
    if (decodeAside && picture != nullptr) {
        picture->decodeInBackground();
    }
}

std::unique_ptr<RS_Entity> RS_FilterKEPRW::makeLine(const JsonItem& item) const
{
    RS_Vector start;
    RS_Vector end;
    if (!pointItem(item, start) || !pointObjectItem(item, KeyEndPoint, end)) {
        qCWarning(lcFormats) << "line without its points skipped";
        return nullptr;
    }
    auto line = std::make_unique<RS_Line>(graphic, RS_LineData(start, end));
    line->update();
    return line;
}

std::unique_ptr<RS_Entity> RS_FilterKEPRW::makePolyline(const JsonItem& item) const
{
    auto polyline = std::make_unique<RS_Polyline>(graphic);
    if (const char* text = stringItem(item, KeyPath)) {
        // The bulges count only when there is one for each segment of the path; otherwise its arcs are lost, not
        // given to the wrong segments.
        std::vector<double> bulges;
        objectItem(item, KeyBulges).forEachEntry([&bulges](const JsonItem& bulge) {
            bulges.push_back(bulge.isNumber() && std::isfinite(bulge.number()) ? bulge.number() : 0.0);
            return true;
        });
        if (!bulges.empty()) {
            std::size_t vertices = 0;
            PathReader counter(text);
            while (!counter.atEnd()) {
                const char c = counter.next();
                RS_Vector p;
                vertices += (c == 'M' || c == 'L') && counter.readPoint(p) ? 1 : 0;
            }
            if (bulges.size() + 1 != vertices) {
                qCWarning(lcFormats) << "polyline whose bulges do not match its segments read straight";
                bulges.clear();
            }
        }
        PathReader reader(text);
        std::size_t vertex = 0;
        while (!reader.atEnd()) {
            const char c = reader.next();
            RS_Vector p;
            if (c == 'M' || c == 'L') {
                if (reader.readPoint(p)) {
                    // The bulge given with a vertex shapes the segment that leaves it.
                    polyline->addVertex(p, vertex < bulges.size() ? bulges[vertex] : 0.0, false);
                    ++vertex;
                }
            } else if (c == 'Z') {
                polyline->setClosed(true);
                polyline->endPolyline();
            }
        }
    }
    polyline->update();
    return polyline;
}

std::unique_ptr<RS_Entity> RS_FilterKEPRW::makePolybezier(const JsonItem& item, RS_EntityContainer* parent)
{
    const char* text = stringItem(item, KeyPath);
    if (text == nullptr) {
        qCWarning(lcFormats) << "path without its path text skipped";
        return nullptr;
    }
    // A move hands the contour before it to the parent.
    auto path = std::make_unique<RS_Polybezier>(parent);
    PathReader reader(text);
    // Segments from pendingFrom on are not flattened yet; their pieces are only estimated.
    std::size_t pendingFrom = 0;
    std::size_t pendingEstimate = 0;
    // Pieces of this path's segments flattened and counted while reading.
    std::size_t countedEarly = 0;
    while (!reader.atEnd() && flattenedPieces <= flattenedPiecesLimit) {
        const char c = reader.next();
        if (c == 'M' && pendingFrom < path->count()) {
            // A move hands the contour so far to the drawing: it goes there flattened and counted.
            flattenedPieces += flattenSegments(*path, pendingFrom);
            pendingFrom = path->count();
            pendingEstimate = 0;
        }
        const std::size_t segmentsBefore = path->count();
        RS_Vector p1;
        RS_Vector p2;
        RS_Vector p3;
        switch (c) {
        case 'M':
            if (reader.readPoint(p1)) {
                path->moveTo(p1);
            }
            break;
        case 'L':
            if (reader.readPoint(p1)) {
                path->lineTo(p1);
            }
            break;
        case 'Q':
            if (reader.readPoint(p1) && reader.readPoint(p2)) {
                path->quadTo(p1, p2);
            }
            break;
        case 'C':
            if (reader.readPoint(p1) && reader.readPoint(p2) && reader.readPoint(p3)) {
                path->cubicTo(p1, p2, p3);
            }
            break;
        case 'Z':
            path->setClosed(true);
            path->closePath();
            break;
        default:
            break;
        }
        if (path->count() < segmentsBefore) {
            pendingFrom = 0;
            pendingEstimate = 0;
            countedEarly = 0;
            continue;
        }
        for (std::size_t i = segmentsBefore; i < path->count(); ++i) {
            pendingEstimate += kepEstimatedPieces(path->entityAt(static_cast<int>(i)));
        }
        // Only a path of very large or very many curves is flattened as it is read, so that it cannot take
        // the memory before it is counted; every other path is flattened once, below.
        if (pendingEstimate > FlattenedPiecesCheckStep) {
            const std::size_t pieces = flattenSegments(*path, pendingFrom);
            flattenedPieces += pieces;
            countedEarly += pieces;
            pendingFrom = path->count();
            pendingEstimate = 0;
        }
    }
    if (flattenedPieces > flattenedPiecesLimit) {
        return nullptr;
    }
    path->update();
    const std::size_t pieces = kepFlattenedPieces(*path);
    flattenedPieces += pieces - std::min(countedEarly, pieces);
    if (flattenedPieces > flattenedPiecesLimit) {
        return nullptr;
    }
    return path;
}

std::size_t RS_FilterKEPRW::flattenSegments(RS_Polybezier& path, std::size_t from)
{
    std::size_t pieces = 0;
    for (std::size_t i = from; i < path.count(); ++i) {
        RS_Entity* segment = path.entityAt(static_cast<int>(i));
        if (segment != nullptr && segment->rtti() == RS2::EntityBezier) {
            segment->update();
            pieces += static_cast<RS_Bezier*>(segment)->count();
        }
    }
    return pieces;
}

std::unique_ptr<RS_Entity> RS_FilterKEPRW::makeEllipse(const JsonItem& item) const
{
    RS_EllipseData data;
    const JsonItem reversed = objectItem(item, KeyReversed);
    if (!pointObjectItem(item, KeyCenter, data.center) || !pointObjectItem(item, KeyMajorP, data.majorP)
        || !numberItem(item, KeyRatio, data.ratio) || !numberItem(item, KeyAngle1, data.angle1)
        || !numberItem(item, KeyAngle2, data.angle2) || !reversed.exists()) {
        qCWarning(lcFormats) << "ellipse without its geometry skipped";
        return nullptr;
    }
    data.reversed = flagItem(reversed);
    const double major = data.majorP.magnitude();
    if (!(major > 0.0) || !(data.ratio > 0.0) || major * data.ratio > MaxCoordinate) {
        qCWarning(lcFormats) << "ellipse without extent skipped";
        return nullptr;
    }
    auto ellipse = std::make_unique<RS_Ellipse>(graphic, data);
    ellipse->update();
    return ellipse;
}

std::unique_ptr<RS_Entity> RS_FilterKEPRW::makeImage(const JsonItem& item, const std::string& pictureDir,
                                                     bool& decodeAside) const
{
    decodeAside = false;
    const char* url = stringItem(item, KeyBase64);
    RS_ImageData data;
    double width = 0.0;
    double height = 0.0;
    std::array<double, 6> m{};
    // The first six entries, all finite numbers within the coordinate range; more may follow.
    std::size_t taken = 0;
    bool matrixOk = true;
    objectItem(item, KeyMatrix).forEachEntry([&](const JsonItem& number) {
        if (!number.isNumber() || !std::isfinite(number.number()) || std::fabs(number.number()) > MaxCoordinate) {
            matrixOk = false;
            return false;
        }
        m[taken++] = number.number();
        return taken < m.size();
    });
    matrixOk = matrixOk && taken == m.size();
    if (url == nullptr || !pointObjectItem(item, KeyInsertionPoint, data.insertionPoint)
        || !pointObjectItem(item, KeyUVector, data.uVector) || !pointObjectItem(item, KeyVVector, data.vVector)
        || !numberItem(item, KeyOriginWidth, width) || !numberItem(item, KeyOriginHeight, height) || !matrixOk) {
        qCWarning(lcFormats) << "picture without its placement skipped";
        return nullptr;
    }
    // The payload is decoded where it lies: the decoder passes over the commas and anything else outside base64.
    const std::string_view text = url;
    const auto comma = text.find(',');
    const std::string_view header = text.substr(0, comma);
    const std::string_view payload = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
    const QByteArray digest = base64Md5(payload);
    const std::string cachePath = pictureDir + "/" + digest.toStdString() + "." + suffixOfHeader(header);
    const QString qCachePath = QString::fromStdString(cachePath);
    if (!QFileInfo::exists(qCachePath)) {
        QDir().mkpath(QString::fromStdString(pictureDir));
        // Equal pictures share one file; a half-written one must never sit under a content name.
        const QByteArray bytes = base64Bytes(payload);
        const LC_SaveFileResult saved = LC_SaveFile::write(qCachePath, bytes);
        if (!saved.written()) {
            qCWarning(lcFormats) << "picture skipped: cannot write" << qCachePath << saved.reason;
            return nullptr;
        }
    }
    data.size = RS_Vector(width, height);
    data.file = cachePath;
    data.sourceFile = cachePath;
    data.matrix = RS_Matrix(m[0], m[1], m[2], m[3], m[4], m[5]);
    auto image = std::make_unique<RS_Image>(graphic, data);
    // The cache file never changes under its name: the picture's size comes from its header now, and the picture
    // decodes aside later.
    decodeAside = image->sizeFromHeader();
    return image;
}
