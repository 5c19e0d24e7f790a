// The project file format's words and small rules: layer tags and modes, UUIDs and picture suffixes.
#include "lc_kepformat.h"

#include <exception>

#include <boost/uuid/string_generator.hpp>
#include <boost/uuid/uuid_io.hpp>

#include "lc_formatslog.h"
#include "rs_engravelayerlist.h"

namespace {

// Slots past the five coloured ones share the black tag; each keeps a tag of its own as the black tag, this
// separator and its slot number, so that their settings do not merge when the project is opened again.
const char* const SlotTagSeparator = ":";
constexpr int FirstUncolouredSlot = 6;
constexpr int LastSlot = 0xffff >> 1;

} // namespace

namespace LC_KepFormat {

std::string layerTag(int id)
{
    const int slot = (id & 0xffff) >> 1;
    const std::string tag = RS_EngraveLayerList::getLayerTag(id);
    return slot >= FirstUncolouredSlot ? tag + SlotTagSeparator + std::to_string(slot) : tag;
}

int layerIdOfTag(const std::string& tag)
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

int layerIdOf(const char* tag, const char* modeText, RS2::EngraveMode* mode)
{
    int id = layerIdOfTag(tag != nullptr ? tag : "");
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

std::string uuidText(const boost::uuids::uuid& uuid) { return boost::uuids::to_string(uuid); }

std::string suffixOf(const std::string& path)
{
    const auto dot = path.rfind('.');
    return dot == std::string::npos ? path : path.substr(dot + 1);
}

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

} // namespace LC_KepFormat
