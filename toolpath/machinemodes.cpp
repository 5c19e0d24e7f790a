// A block of G-code read in the modes before it, as the firmware reads it: units, distances, plane, motion and feed.
#include "machinemodes.h"

#include <cmath>
#include <optional>

namespace {
constexpr int kInches = 200;
constexpr int kMillimetres = 210;
constexpr int kAbsolute = 900;
constexpr int kIncremental = 910;
constexpr int kInverseTime = 930;
constexpr int kUnitsPerMinute = 940;

// G10, G28, G30, G43.1 and G92: the block's axis words are theirs, not a move's.
bool takesAxisWords(int code) { return code == 100 || code == 280 || code == 300 || code == 431 || code == 920; }

bool isAxis(char letter) { return letter == 'X' || letter == 'Y' || letter == 'Z' || letter == 'A'; }
} // namespace

MachineModes::Block MachineModes::read(const MachineLine::Words& words, MachineModes& after) const
{
    after = *this;
    Block block;
    std::optional<double> f;
    for (const MachineLine::Word& word : words.list) {
        if (word.letter == 'G') {
            const int code = static_cast<int>(std::lround(word.value * 10.0));
            if (isMotion(code)) {
                after.motionCode = code;
                block.ownMotion = true;
            } else if (code == kPlaneXY || code == kPlaneZX || code == kPlaneYZ) {
                after.planeCode = code;
            } else if (code == kInches || code == kMillimetres) {
                after.inch = code == kInches;
            } else if (code == kAbsolute || code == kIncremental) {
                after.incremental = code == kIncremental;
            } else if (code == kInverseTime || code == kUnitsPerMinute) {
                after.inverse = code == kInverseTime;
            } else {
                block.axisWordsTaken = block.axisWordsTaken || takesAxisWords(code);
            }
        } else if (word.letter == 'F') {
            f = word.value;
        } else if (isAxis(word.letter)) {
            block.axisWords = true;
        }
    }
    block.endsProgram = MachineLine::endsProgram(words);
    // Every word of the block counts in its units, F too: a feed given in millimetres stays in millimetres after a
    // later G20.
    block.unit = after.inch ? kMmPerInch : 1.0;
    block.relative = after.incremental;
    block.motion = after.motionCode;
    block.inverseTime = after.inverse;
    block.moves = block.motion != kMotionCancel && (block.ownMotion || (block.axisWords && !block.axisWordsTaken));
    if (after.inverse)
        block.feed = f.value_or(0.0);
    else if (f)
        // The firmware converts a feed only while the block before was in units per minute too: one given as the
        // block leaves inverse time is taken as it stands, in millimetres.
        block.feed = inverse ? *f : *f * block.unit;
    else
        // Leaving inverse time leaves no feed rate behind.
        block.feed = inverse ? 0.0 : feedRate;
    const bool feeds = block.moves && block.motion != kRapid;
    if (feeds && !std::isnan(block.feed) && !(block.feed > 0.0))
        block.missingFeed = after.inverse ? MissingFeed::OnInverseTime : MissingFeed::InForce;
    // The firmware keeps the block's feed rate, whatever the block does.
    after.feedRate = block.feed;
    if (block.endsProgram) {
        after.motionCode = kLinear;
        after.planeCode = kPlaneXY;
        after.incremental = false;
        after.inverse = false;
    }
    return block;
}

MachineModes::Block MachineModes::take(const MachineLine::Words& words)
{
    MachineModes after;
    const Block block = read(words, after);
    if (block.missingFeed == MissingFeed::None)
        *this = after;
    return block;
}

MachineModes::Block MachineModes::readJog(const MachineLine::Words& words) const
{
    MachineModes after;
    Block block = read(words, after);
    block.motion = kLinear;
    block.ownMotion = false;
    block.moves = block.axisWords;
    block.inverseTime = false;
    const std::optional<double> f = words.value('F');
    block.feed = f ? *f * block.unit : 0.0;
    block.missingFeed = block.feed > 0.0 ? MissingFeed::None : MissingFeed::OnJog;
    return block;
}

void MachineModes::takeReport(const MachineLine::Words& words)
{
    for (const MachineLine::Word& word : words.list) {
        if (word.letter == 'G') {
            const int code = static_cast<int>(std::lround(word.value * 10.0));
            if (isMotion(code))
                motionCode = code;
            else if (code == kPlaneXY || code == kPlaneZX || code == kPlaneYZ)
                planeCode = code;
            else if (code == kInches || code == kMillimetres)
                inch = code == kInches;
            else if (code == kAbsolute || code == kIncremental)
                incremental = code == kIncremental;
            else if (code == kInverseTime || code == kUnitsPerMinute)
                inverse = code == kInverseTime;
        } else if (word.letter == 'F') {
            // Reported in millimetres a minute, as the machine reports with $13=0.
            feedRate = word.value;
        }
    }
}
