// The project file format's words and small rules, which its writer and reader share: the keys and names it
// writes, the limits its reader holds values to, and how layers, modes, group names and picture suffixes are
// written.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include <boost/uuid/uuid.hpp>

#include "rs.h"

namespace LC_KepFormat {

// Written into every project; readers do not check it.
inline constexpr const char* FormatVersion = "0.0.4";

// Root, panel and shape keys of the project format.
inline constexpr const char* KeyCanvasId = "canvasId";
inline constexpr const char* KeyCanvas = "canvas";
inline constexpr const char* KeyVersion = "version";
inline constexpr const char* KeyCreated = "created";
inline constexpr const char* KeyModify = "modify";
inline constexpr const char* KeyId = "id";
inline constexpr const char* KeyTitle = "title";
inline constexpr const char* KeyLayerData = "layerData";
inline constexpr const char* KeyGroupData = "groupData";
inline constexpr const char* KeyDisplays = "displays";
inline constexpr const char* KeyName = "name";
inline constexpr const char* KeyMode = "mode";
inline constexpr const char* KeyMinPower = "minPower";
inline constexpr const char* KeyMaxPower = "maxPower";
inline constexpr const char* KeySpeed = "speed";
inline constexpr const char* KeyOrder = "order";
inline constexpr const char* KeyVisible = "visible";
inline constexpr const char* KeyUseZOffset = "useZOffset";
inline constexpr const char* KeyZOffset = "zOffset";
inline constexpr const char* KeyGroupName = "groupName";
inline constexpr const char* KeyGroupTag = "groupTag";
inline constexpr const char* KeyEnableTransform = "enableTransform";
inline constexpr const char* KeyType = "type";
inline constexpr const char* KeyX = "x";
inline constexpr const char* KeyY = "y";
inline constexpr const char* KeyWidth = "width";
inline constexpr const char* KeyHeight = "height";
inline constexpr const char* KeyEndPoint = "endPoint";
inline constexpr const char* KeyLayerTag = "layerTag";
inline constexpr const char* KeyLayerMode = "layerMode";
inline constexpr const char* KeyPath = "dPath";
inline constexpr const char* KeyCenter = "center";
inline constexpr const char* KeyMajorP = "majorP";
inline constexpr const char* KeyRatio = "ratio";
inline constexpr const char* KeyAngle1 = "angle1";
inline constexpr const char* KeyAngle2 = "angle2";
inline constexpr const char* KeyReversed = "reversed";
inline constexpr const char* KeyBase64 = "base64";
inline constexpr const char* KeyInsertionPoint = "insertionPoint";
inline constexpr const char* KeyUVector = "uVector";
inline constexpr const char* KeyVVector = "vVector";
inline constexpr const char* KeyOriginWidth = "originWidth";
inline constexpr const char* KeyOriginHeight = "originHeight";
inline constexpr const char* KeyMatrix = "matrix";
// The toolpaths: a panel's table of them, and the number by which a shape or container names the one it carries.
// Files without them read as before, and older readers pass over them.
inline constexpr const char* KeyToolpathData = "toolpathData";
inline constexpr const char* KeyToolpathId = "toolpathId";
// Projects of before they kept their tools named one by its place in the tool library of the session.
inline constexpr const char* KeyToolId = "toolId";
// The tool a toolpath was made with, kept whole: its number, name, diameter, and feeds along the cut and down.
inline constexpr const char* KeyTool = "tool";
inline constexpr const char* KeyToolNumber = "number";
inline constexpr const char* KeyDiameter = "diameter";
inline constexpr const char* KeyFeedRate = "feedRate";
inline constexpr const char* KeyPlungeRate = "plungeRate";
inline constexpr const char* KeyFeaturesMode = "featuresMode";
inline constexpr const char* KeyStartDepth = "startDepth";
inline constexpr const char* KeyMaxDepth = "maxDepth";
inline constexpr const char* KeyContourDirection = "contourDirection";
inline constexpr const char* KeyTabsEnabled = "tabsEnabled";
inline constexpr const char* KeyTabsWidth = "tabsWidth";
inline constexpr const char* KeyTabsHeight = "tabsHeight";
inline constexpr const char* KeyTabsCount = "tabsCount";
inline constexpr const char* KeyPocketDirection = "pocketDirection";
inline constexpr const char* KeyScanAngle = "scanAngle";
// A toolpath switched off is left out of the job until switched on. Files without it read every toolpath as on, and
// their table's order is the order the job mills the toolpaths in.
inline constexpr const char* KeyEnabled = "enabled";
// A polyline's arcs: the bulge of each segment in the order of its path, written when it has an arc. Files without
// them read as straight segments, as older readers read them.
inline constexpr const char* KeyBulges = "bulges";
// The hidden CAD layer a shape or container is on: it is kept in the file, and read back on a hidden layer of that
// name, so that it is still neither drawn nor cut.
inline constexpr const char* KeyHiddenLayer = "hiddenLayer";

inline constexpr const char* PanelTitle = "{panel}1";
inline constexpr const char* TypeLine = "LINE";
inline constexpr const char* TypePolyline = "POLYLINE";
inline constexpr const char* TypeBezier = "BEZIER";
inline constexpr const char* TypePolybezier = "POLYBEZIER";
inline constexpr const char* TypeEllipse = "ELLIPSE";
inline constexpr const char* TypeBitmap = "BITMAP";
inline constexpr const char* ModeLine = "line";
inline constexpr const char* ModeFill = "fill";
inline constexpr const char* ModeImage = "image";
inline constexpr const char* DataUrlPrefix = "data:image/";
inline constexpr const char* DataUrlBase64 = ";base64,";

inline constexpr const char* GroupNameInsert = "insert";
inline constexpr const char* GroupNameCharacter = "character";
inline constexpr const char* GroupNameText = "text";
inline constexpr const char* GroupNameGroup = "";
inline constexpr const char* GroupNameClipart = "clipart";

// A picture whose file is gone is embedded from memory in a lossless format every reader decodes.
inline constexpr const char* PictureFallbackFormat = "PNG";
inline constexpr const char* PictureFallbackSuffix = "png";

// Path texts keep six significant digits, as a default-formatted stream writes a double.
inline constexpr int PathDigits = 6;
// Coordinates beyond a kilometre belong to no desk machine's drawing; curves that large would be flattened
// into millions of pieces, so the reader takes such values as damage.
inline constexpr double MaxCoordinate = 1.0e6;
// A hidden layer read from a project is found by name only: no engrave layer's id lands on it.
inline constexpr unsigned short HiddenLayerId = 0xffff;
// Added to a hidden layer's name that a shown layer has already.
inline constexpr const char* HiddenLayerSuffix = " (hidden)";
// Deeper group chains are hung on the drawing: the entity walks recurse once per level.
inline constexpr int MaxGroupDepth = 256;
// A picture file suffix is a few letters or digits; anything else would let the file shape the cache path.
inline constexpr std::size_t MaxSuffixLength = 16;

// The tag a layer of that id is written under: its colour's tag, slots past the coloured ones numbered.
std::string layerTag(int id);
// The even id of a tag, the slot-numbered black tags included; 0 for any unknown text.
int layerIdOfTag(const std::string& tag);
// The engrave-layer id named by a tag and a mode text, and the engrave mode the text gives.
int layerIdOf(const char* tag, const char* modeText, RS2::EngraveMode* mode = nullptr);
// The text of an engrave mode; null for none the format knows.
const char* modeText(int mode);
// False, with a warning, for a text that is no UUID.
bool parseUuid(const char* text, boost::uuids::uuid& out);
// 8-4-4-4-12 lower-case hexadecimal, as UUIDs are written.
std::string uuidText(const boost::uuids::uuid& uuid);
// Text after the last "." of a path; the whole path when it has none.
std::string suffixOf(const std::string& path);
// Letters and digits of a data URL header after its "/", up to the first ";".
std::string suffixOfHeader(std::string_view header);

} // namespace LC_KepFormat
