// How the values of one DXF file read: its writer, its text encoding and its units.
#include "lc_dxffilevalues.h"

#include <cmath>
#include <string>
#include <vector>

#include "lc_dxfcodepage.h"
#include "lc_dxfextrusion.h"
#include "lc_dxfvalues.h"
#include "rs.h"
#include "rs_units.h"

namespace {

// The comment words that name the writer of a file.
const char* const DxfWriterDxflib = "dxflib";
const char* const DxfWriterDxfrw = "dxfrw";
// From this version on, DXF text is UTF-8; older files use their code page.
const char* const DxfFirstUnicodeVersion = "AC1021";
// The last version of the other library whose files stored construction layers as non-plotting ones.
constexpr int DxfOldConstructionVersion = 0x50C;

// Pieces of text split at sep, white space at the start of each skipped, empty pieces dropped.
std::vector<std::string> dxfSplit(const std::string& text, char sep)
{
    std::vector<std::string> pieces;
    std::size_t pos = 0;
    while (pos <= text.size()) {
        std::size_t end = text.find(sep, pos);
        if (end == std::string::npos) {
            end = text.size();
        }
        std::size_t first = pos;
        while (first < end && (text[first] == ' ' || text[first] == '\t' || text[first] == '\r')) {
            ++first;
        }
        if (first < end) {
            pieces.push_back(text.substr(first, end - first));
        }
        pos = end + 1;
    }
    return pieces;
}

bool dxfDecimal(const std::string& text, int& out)
{
    if (text.empty() || text.size() > 6) {
        return false;
    }
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
        value = value * 10 + (c - '0');
    }
    out = value;
    return true;
}

} // namespace

LC_DxfFileValues::LC_DxfFileValues() : codePage(std::make_unique<LC_DxfCodePage>(LC_DxfValues::DefaultCodePage)) {}

LC_DxfFileValues::~LC_DxfFileValues() = default;

void LC_DxfFileValues::scanComment(const std::string& comment)
{
    if (commentScanned) {
        return;
    }
    for (const std::string& line : dxfSplit(comment, '\n')) {
        const std::vector<std::string> words = dxfSplit(line, ' ');
        if (words.empty()) {
            continue;
        }
        if (words[0] == DxfWriterDxflib) {
            commentScanned = true;
            return;
        }
        if (words[0] == DxfWriterDxfrw) {
            commentScanned = true;
            const std::vector<std::string> parts =
                words.size() > 1 ? dxfSplit(words[1], '.') : std::vector<std::string>();
            int major = 0;
            int minor = 0;
            int patch = 0;
            // A version that is not three decimal numbers names no version.
            if (parts.size() >= 3 && dxfDecimal(parts[0], major) && dxfDecimal(parts[1], minor)
                && dxfDecimal(parts[2], patch)) {
                libDxfRwVersion = (major << 16) | (minor << 8) | patch;
            }
            return;
        }
    }
}

void LC_DxfFileValues::setVersion(const std::string& version) { unicodeFile = version >= DxfFirstUnicodeVersion; }

void LC_DxfFileValues::setCodePage(const std::string& name) { codePage = std::make_unique<LC_DxfCodePage>(name); }

void LC_DxfFileValues::setUnits(int units)
{
    // Unitless drawings and units the table does not know stay as they are.
    const double toMillimetres = RS_Units::getFactorToMM(RS_Units::dxfint2unit(units));
    const bool scales = units != static_cast<int>(RS2::None) && std::isfinite(toMillimetres) && toMillimetres > 0.0
        && toMillimetres != 1.0;
    factor = scales ? toMillimetres : 1.0;
}

std::string LC_DxfFileValues::text(const std::string& raw) const
{
    // From AC1021 on, text is UTF-8; older files hold it in their code page.
    return unicodeFile ? LC_DxfCodePage::unescape(raw) : codePage->decode(raw);
}

bool LC_DxfFileValues::point(double x, double y, RS_Vector& out) const
{
    const double sx = x * factor;
    const double sy = y * factor;
    if (!std::isfinite(sx) || !std::isfinite(sy)) {
        return false;
    }
    out = RS_Vector(sx, sy);
    return true;
}

bool LC_DxfFileValues::point(const LC_DxfExtrusion& plane, double x, double y, double z, RS_Vector& out) const
{
    // Only a tilted plane's height shows from above.
    const double height = plane.flat() ? 0.0 : z;
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(height)) {
        return false;
    }
    const RS_Vector p = plane.toDrawing(x, y, height);
    return point(p.x, p.y, out);
}

bool LC_DxfFileValues::length(double value, double& out) const
{
    out = value * factor;
    return std::isfinite(out);
}

bool LC_DxfFileValues::constructionAsNoPlot() const
{
    return libDxfRwVersion.has_value() && *libDxfRwVersion <= DxfOldConstructionVersion;
}
