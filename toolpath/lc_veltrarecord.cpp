// Names and text of the job calls, for messages and tests.
#include "lc_veltrarecord.h"

#include <cstring>
#include <locale>
#include <sstream>
#include <string>

namespace {
// Gives job calls their printable form and compares them. One table, indexed by the enum value,
// supplies the export name and argument count from which toString() builds the call's text;
// refusalText() wraps that text into the message a replay reports when a call is refused.
struct CallInfo {
    const char* name;
    int arguments;
};

// Rows must stand in the order of the enumerators: SetRefPointMode is 1 and so reads the second
// row. StrtWFile counts 0 arguments because its path is not in args.
constexpr CallInfo Calls[] = {
    {"VT_StrtWFile", 0},
    {"VT_wSetRefPointMode", 1},
    {"VT_wSetAbsProcess", 0},
    {"VT_wStrtProcess", 0},
    {"VT_wSetFeedRepeat", 2},
    {"VT_wSetProcessTopLeft", 2},
    {"VT_wSetProcessBottomRight", 2},
    {"VT_wSetLayerDevice", 1},
    {"VT_wSetLayerBlower", 1},
    {"VT_wSetLayerNum", 1},
    {"VT_wEnLaserTube", 2},
    {"VT_wPListVel", 2},
    {"VT_wPListMinP", 3},
    {"VT_wPListMaxP", 3},
    {"VT_wSetWorkMode", 1},
    {"VT_wSetPListMinPoint", 3},
    {"VT_wSetPListMaxPoint", 3},
    {"VT_wPListColor", 2},
    {"VT_wArrayStrt", 1},
    {"VT_wArrayMinPoint", 2},
    {"VT_wArrayMaxPoint", 2},
    {"VT_wArrayAdd", 2},
    {"VT_wArrayMirror", 4},
    {"VT_wArrayRepeat", 4},
    {"VT_wMoveTo", 2},
    {"VT_wLineTo", 2},
    {"VT_wArrayEnd", 0},
    {"VT_wSetBlockEnd", 0},
    {"VT_wSetFileEnd", 0},
};
// Catches a missing or surplus row, not two swapped ones, and only while SetFileEnd stays the last
// enumerator.
static_assert(sizeof(Calls) / sizeof(Calls[0]) == LC_VeltraRecord::SetFileEnd + 1, "one entry per call");
} // namespace

const char* LC_VeltraRecord::exportName(Call call) { return Calls[call].name; }

int LC_VeltraRecord::argumentCount(Call call) { return Calls[call].arguments; }

std::string LC_VeltraRecord::toString() const
{
    std::ostringstream out;
    // Keeps the decimal point whatever the global locale is: a decimal comma would look like the
    // separator between arguments.
    out.imbue(std::locale::classic());
    out << exportName(call) << '(';
    if (call == StrtWFile) {
        // Streaming a null char pointer is undefined, so null is spelled out.
        out << (path != nullptr ? path : "null");
    }
    for (int k = 0; k < argumentCount(call); ++k) {
        // The stream's default precision gives six significant digits: 1234.5678 reads 1234.57.
        out << (k > 0 ? ", " : "") << args[static_cast<std::size_t>(k)];
    }
    out << ')';
    return out.str();
}

std::string LC_VeltraRecord::refusalText(std::size_t number, bool toFile) const
{
    const std::string where = toString() + ", call " + std::to_string(number) + " of the job,";
    return toFile ? "Writing the job file failed: " + where + " was refused."
                  : "The controller did not take the job: " + where + " was refused.";
}

bool LC_VeltraRecord::operator==(const LC_VeltraRecord& other) const
{
    // strcmp runs only when both paths are set; a null path and an empty one differ.
    const bool samePath =
        (path == nullptr) == (other.path == nullptr) && (path == nullptr || std::strcmp(path, other.path) == 0);
    // All four args count, even those the export does not take, so unused ones must stay 0 for
    // equal calls to match.
    return call == other.call && args == other.args && samePath;
}
