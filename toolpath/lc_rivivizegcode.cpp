// G-code job writer: the file frame, the layer and block lines, and the move primitives with their exact words.
#include "lc_rivivizegcode.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <locale>
#include <optional>
#include <sstream>

#include "rs_engraveconfig.h"
#include "rs_engravelayerlist.h"
#include "rs_graphic.h"
#include "rs_utility.h"
#include "rs_constants.h"
#include "rs_units.h"
#include "lc_spindlestart.h"

namespace {
// Arcs whose written chord is shorter than this are cut straight: a G2/G3 whose end equals its start would be
// read as a full circle.
constexpr double MinArcChord = 0.002;

// Default stream format: six significant digits, shortest form.
std::string streamNumber(double value)
{
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << value;
    return out.str();
}

double parseNumber(const std::string& text)
{
    double value = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// The value a word's number text stands for. A decimal of few digits is read as a whole number over a power of ten: both
// are exact, so the division gives the double nearest to the decimal, as the general reader does, at a fraction
// of its cost.
double writtenNumber(const std::string& word)
{
    constexpr double Scales[] = {1.0, 10.0, 100.0, 1000.0};
    // Whole numbers of up to 14 digits are exact in a double.
    constexpr int MaxIntegerDigits = 11;
    const char* p = word.data();
    const char* end = p + word.size();
    const bool negative = p < end && *p == '-';
    p += negative ? 1 : 0;
    long long whole = 0;
    int integerDigits = 0;
    for (; p < end && *p >= '0' && *p <= '9' && integerDigits <= MaxIntegerDigits; ++p, ++integerDigits) {
        whole = whole * 10 + (*p - '0');
    }
    int decimals = 0;
    if (p < end && *p == '.') {
        for (++p; p < end && *p >= '0' && *p <= '9' && decimals < 3; ++p, ++decimals) {
            whole = whole * 10 + (*p - '0');
        }
    }
    if (p != end || integerDigits == 0 || integerDigits > MaxIntegerDigits) {
        return parseNumber(word);
    }
    const double value = static_cast<double>(whole) / Scales[decimals];
    return negative ? -value : value;
}

// The header's first line names the machine the job was made for. The name stays one comment: a line break in it
// would make the rest of the name a command, so control characters become blanks.
std::string madeForLine(const std::string& deviceName)
{
    std::string name = deviceName;
    std::replace_if(
        name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }, ' ');
    const bool named = name.find_first_not_of(' ') != std::string::npos;
    return named ? "; TavrinKep job for " + name : std::string("; TavrinKep job");
}

LC_JobWalk::Options walkOptions(const LC_Device::Settings& device, const LC_Stock::Settings& stock, bool keepArcs,
                                LC_RivivIzeGCode::Subject subject)
{
    LC_JobWalk::Options options;
    options.matrix = device.pageMatrix();
    options.positiveX = device.positiveX();
    options.positiveY = device.positiveY();
    options.order = LC_RivivIzeGCode::JobOrder;
    // A CNC layer header travels nowhere: its first entity travels itself.
    options.layerTravels = !device.mills();
    options.keepArcs = keepArcs;
    options.cncPasses = device.mills();
    options.toolpathsOnly = device.mills();
    options.fillOverscan = true;
    options.pictureOverscan = true;
    options.overscanTime = LC_RivivIzeGCode::OverscanTime;
    options.safeHeight = stock.safeHeight;
    if (subject == LC_RivivIzeGCode::Subject::AlignTarget) {
        options.order = LC_JobWalk::LayerOrder::FirstMet;
        options.keepArcs = false;
        options.ownFills = false;
        options.cncPasses = false;
        options.toolpathsOnly = false;
        options.fillRows = false;
    }
    return options;
}
} // namespace

LC_RivivIzeGCode::LC_RivivIzeGCode() : LC_RivivIzeGCode(LC_Device::snapshot(), LC_Stock::snapshot()) {}

LC_RivivIzeGCode::LC_RivivIzeGCode(const LC_Device::Settings& d, const LC_Stock::Settings& s, Subject what)
    : device(d),
      geometry(d.geometry()),
      stock(s),
      subject(what),
      originMode(LC_JobPlacement::originMode(d, LC_JobPlacement::Writer::GCode)),
      walk(walkOptions(d, s, arcsAsArcs(), what)),
      timer(d.motionLimits)
{}

LC_RivivIzeGCode::~LC_RivivIzeGCode() = default;

// ---------------------------------------------------------------------------------------------------------
// Life cycle

void LC_RivivIzeGCode::generate(RS_Graphic* g) { write(g); }

void LC_RivivIzeGCode::write(RS_Graphic* g)
{
    if (g != nullptr) {
        writePlan(*g, planJob(*g));
    }
}

LC_JobWalk::Plan LC_RivivIzeGCode::planJob(RS_Graphic& g)
{
    RS_Vector drawingMax;
    LC_JobWalk::drawingBox(g, drawingMin, drawingMax);
    LC_JobWalk::Plan held = walk.plan(g);
    found = walk.content(held);
    nothingReason = found.nothingReason();
    spindleStopped = device.mills() && walk.millsWithSpindleStopped(held);
    return held;
}

void LC_RivivIzeGCode::writePlan(RS_Graphic& g, const LC_JobWalk::Plan& held)
{
    graphic = &g;
    scale = 1.0;
    reachedMin = RS_Vector(false);
    reachedMax = RS_Vector(false);
    if (originMode == RS2::CutOriginAbsolute) {
        currentPosition = RS_Vector(0.0, 0.0, 0.0);
    } else {
        jobStart = startCorner(held, drawingMin);
        currentPosition = jobStart;
    }
    resetWrittenPosition();
    toolIn.reset();

    writeFileHeader(held);
    walk.walkPlan(held, *this);
    writeFileEnd();
    estimatedTime = timer.seconds();
    graphic = nullptr;
}

bool LC_RivivIzeGCode::savedFile(const std::string& path)
{
    // The frame of a job that cuts nothing is no program a machine takes whole, and a mill's cutter never goes
    // into the stock with its spindle stopped: no file of either is made.
    if (refused()) {
        return false;
    }
    return text.saveTo(path);
}

bool LC_RivivIzeGCode::movesBox(RS_Vector& min, RS_Vector& max) const
{
    if (!reachedMin.valid || geometry.rotary) {
        return false;
    }
    // A job from the head moves by the distances of its points from where it starts.
    const LC_JobPlacement placed = placement();
    min = placed.jobPoint(reachedMin);
    max = placed.jobPoint(reachedMax);
    return true;
}

LC_JobPlacement LC_RivivIzeGCode::placement() const
{
    return LC_JobPlacement::of(device, jobStart.valid ? jobStart : RS_Vector(0.0, 0.0), LC_JobPlacement::Writer::GCode);
}

LC_JobPlacement LC_RivivIzeGCode::placementOf(RS_Graphic& g) const
{
    RS_Vector min;
    RS_Vector max;
    LC_JobWalk::drawingBox(g, min, max);
    return LC_JobPlacement::of(device, startCorner(walk.plan(g), min), LC_JobPlacement::Writer::GCode);
}

bool LC_RivivIzeGCode::saveJob(RS_Graphic* g, const std::string& path)
{
    if (g == nullptr) {
        found = LC_ExportContent();
        nothingReason = found.nothingReason();
        spindleStopped = false;
        return false;
    }
    // Asked before the file is opened, so that a file already at the path stays as it was.
    const LC_JobWalk::Plan held = planJob(*g);
    if (refused()) {
        return false;
    }
    // A file that does not open still lets the job be walked for its time.
    text.openFile(path);
    writePlan(*g, held);
    return text.closeFile();
}

bool LC_RivivIzeGCode::refused() const { return found.holdsNothing() || spindleStopped; }

const std::string& LC_RivivIzeGCode::saveError() const
{
    static const std::string stopped = "A layer at 0 % power mills with the spindle stopped.";
    if (found.holdsNothing()) {
        return nothingReason;
    }
    return spindleStopped ? stopped : text.error();
}

LC_FileFailure LC_RivivIzeGCode::saveFailure() const
{
    if (found.holdsNothing()) {
        return LC_FileFailure::NothingToWrite;
    }
    return spindleStopped ? LC_FileFailure::SpindleStopped : text.failureKind();
}

// ---------------------------------------------------------------------------------------------------------
// Frame

bool LC_RivivIzeGCode::machineCoordinates() const
{
    // G53 words are machine positions whatever the distance mode, so only absolute words may carry it.
    return originMode == RS2::CutOriginAbsolute && device.enableMachineCoordinates && !relativeMode;
}

bool LC_RivivIzeGCode::arcsAsArcs() const
{
    return !device.rotaryMode && !(originMode == RS2::CutOriginAbsolute && device.enableMachineCoordinates)
        && LC_JobWalk::keepsCircles(device.pageMatrix());
}

bool LC_RivivIzeGCode::lowersZ(const RS_EngraveConfig& layer) const
{
    return isLaser() && device.enableZAxis && layer.useZOffset;
}

void LC_RivivIzeGCode::setDistanceMode(bool relative)
{
    relativeMode = relative;
    printLine(relative ? "G91" : "G90");
}

void LC_RivivIzeGCode::resetWrittenPosition()
{
    writtenX = currentPosition.x * scale;
    writtenY = yTarget(currentPosition.y) * scale;
}

RS_Vector LC_RivivIzeGCode::convertToGCode(const RS_Vector& p) const { return walk.map(p); }

RS_Vector LC_RivivIzeGCode::startCorner(const LC_JobWalk::Plan& held, const RS_Vector& drawingMin) const
{
    // The head stands where the frame began, at the corner of what the job holds that the machine's axes run from
    // (the top one on a mill, whose Y runs negative): a corner taken from the whole drawing (shapes of hidden layers, a corner the machine turns to the top) moves the burn off the framed
    // box. The target is never framed: it keeps the placement of its own drawing.
    RS_Vector corner;
    if (subject == Subject::Drawing && walk.heldCorner(held, corner)) {
        return corner;
    }
    return convertToGCode(drawingMin);
}

void LC_RivivIzeGCode::writeFileHeader(const LC_JobWalk::Plan& held)
{
    printLine(madeForLine(device.deviceName));
    switch (originMode) {
    case RS2::CutOriginAbsolute:
        printLine("; GRBL device profile, absolute coords");
        break;
    case RS2::CutOriginCurrent:
        printLine("; GRBL device profile, current position");
        break;
    case RS2::CutOriginUser:
        printLine("; GRBL device profile, user origin");
        break;
    default:
        break;
    }

    // The first fill layer of the list that the job can hold decides the room its overscan needs.
    double ov = 0.0;
    if (graphic != nullptr) {
        for (const RS_EngraveConfig* layer : *graphic->getEngraveLayerList()) {
            if (layer != nullptr && layer->mode == RS2::EngraveFill && LC_JobWalk::holdsLayer(*layer)) {
                ov = walk.overscanOf(*layer);
                break;
            }
        }
    }

    // The bounds are those of what the job holds: a hidden layer's shapes are no part of it.
    const auto machineBox = [this](RS_Vector& lo, RS_Vector& hi) {
        lo = device.pageMatrix().map(lo);
        hi = device.pageMatrix().map(hi);
        if (lo.x > hi.x) {
            std::swap(lo.x, hi.x);
        }
        if (lo.y > hi.y) {
            std::swap(lo.y, hi.y);
        }
    };
    RS_Vector min(0.0, 0.0);
    RS_Vector max(0.0, 0.0);
    const bool holds = LC_JobWalk::heldBox(held, min, max);
    machineBox(min, max);
    const std::string bounds = subject == Subject::AlignTarget ? "; Bounds:  X" : "; Bounds: X";
    if (originMode == RS2::CutOriginAbsolute || originMode == RS2::CutOriginUser) {
        printLine(bounds + streamNumber(min.x - ov) + " Y" + streamNumber(min.y) + " to X" + streamNumber(max.x + ov)
                  + " Y" + streamNumber(max.y));
    } else if (originMode == RS2::CutOriginCurrent) {
        // Measured from where the job starts.
        if (!holds) {
            min = jobStart;
            max = jobStart;
        }
        printLine(bounds + streamNumber(min.x - jobStart.x - ov) + " Y" + streamNumber(min.y - jobStart.y) + " to X"
                  + streamNumber(max.x - jobStart.x + ov) + " Y" + streamNumber(max.y - jobStart.y));
    } else {
        printLine("");
    }

    if (!device.startGCode.empty()) {
        printLine("");
        printLine("; USER START SCRIPT");
        printLine(device.startGCode);
        printLine("; USER START SCRIPT");
    }
    printLine("");
    printLine("G00 G17 G40 G21 G54");

    switch (originMode) {
    case RS2::CutOriginCurrent:
        setDistanceMode(true);
        break;
    case RS2::CutOriginAbsolute:
        setDistanceMode(false);
        break;
    case RS2::CutOriginUser:
        setDistanceMode(false);
        // Up first: the head may stand where a stopped job left it, in the material.
        liftToTravelHeight();
        printLine("G0 X0 Y0");
        currentPosition = RS_Vector(0.0, 0.0, 0.0);
        reach(currentPosition);
        resetWrittenPosition();
        setDistanceMode(true);
        break;
    default:
        break;
    }

    // A mill's spindle is started where the cutter first goes down, at the speed it cuts at (plunge()).
    if (isLaser() && device.enablePWM) {
        printLine("M4");
    }
}

void LC_RivivIzeGCode::writeFileEnd()
{
    printLine("M9");
    // A job that fed nowhere (a fill layer without rows) has no feed rate in force, and GRBL refuses a G1 then
    // (error 22), even one that moves nothing.
    printLine(timer.feedInForce() ? "G1 S0" : "S0");
    lastPower = 0;
    spindleReady = NotReady;
    if (device.enablePWM) {
        spindleOff();
    }
    // The target job stops where its last cut does.
    if (subject == Subject::Drawing) {
        writeEndMoves();
    }
    if (!device.endGCode.empty()) {
        printLine("");
        printLine("; USER END SCRIPT");
        printLine(device.endGCode);
        printLine("; USER END SCRIPT");
    }
    printLine("M2");
}

void LC_RivivIzeGCode::liftToTravelHeight()
{
    const std::optional<double> height = LC_Stock::travelHeight(device, stock);
    if (!height) {
        return;
    }
    // Written whatever Z the job believes the head at: under G90 the word puts it there from anywhere.
    printLine("G0 Z" + streamNumber(*height));
    currentZ = *height;
    writtenZ = parseNumber(streamNumber(*height));
}

RS_Vector LC_RivivIzeGCode::endPoint(const RS_Vector& start) const
{
    if (subject != Subject::Drawing) {
        return RS_Vector(false);
    }
    if (originMode == RS2::CutOriginCurrent) {
        return start.valid ? start : RS_Vector(0.0, 0.0);
    }
    if (device.enableFinish && !device.rotaryMode) {
        return RS_Vector(device.finishPosition.x, device.finishPosition.y);
    }
    return RS_Vector(false);
}

std::pair<RS_Vector, RS_Vector> LC_RivivIzeGCode::headEnds(RS_Graphic& g, LC_JobPlacement* placed) const
{
    // An absolute job starts from its origin, a user-origin one travels to its origin first, one from the head
    // starts at its corner.
    const LC_JobPlacement placement = placementOf(g);
    if (placed != nullptr) {
        *placed = placement;
    }
    const RS_Vector start = placement.zero();
    return {start, endPoint(start)};
}

void LC_RivivIzeGCode::writeEndMoves()
{
    const RS_Vector end = endPoint(jobStart);
    if (originMode == RS2::CutOriginCurrent) {
        printLine("; return to starting pos");
        gcodePathFastMoveTo(end);
        return;
    }
    setDistanceMode(false);
    liftToTravelHeight();
    if (end.valid) {
        printLine("; return to user-defined finish pos");
        printLine("G0 X" + streamNumber(end.x) + " Y" + streamNumber(end.y));
        reach(end);
    }
}

// ---------------------------------------------------------------------------------------------------------
// What the walk tells

void LC_RivivIzeGCode::beginLayer(const Layer& layer)
{
    const RS_EngraveConfig& config = layer.config;
    const char* kind = "Cut";
    if (config.mode == RS2::EngraveFill) {
        kind = "Scan";
    } else if (config.mode == RS2::EngraveImage) {
        kind = "Image";
    }
    printLine(std::string("; ") + kind + " @ " + std::to_string(RS_Units::wholePerSecond(config.speed)) + " mm/sec, "
              + std::to_string(config.maxPower) + "% power");
    printLine("M8");
    if (!device.enablePWM) {
        spindleOff();
    }
    // A CNC layer travels nowhere here; its first entity travels itself.
    if (isLaser()) {
        if (layer.start.valid) {
            gcodePathFastMoveTo(layer.start);
        }
        if (originMode == RS2::CutOriginAbsolute && lowersZ(config)) {
            gcodePathZTo(-config.zOffset, false);
        }
        // The target is engraved on the work surface, whatever Z the head was left at.
        if (subject == Subject::AlignTarget && originMode == RS2::CutOriginAbsolute && device.enableZAxis) {
            printLine("G0 Z0");
            currentZ = 0.0;
            writtenZ = 0.0;
        }
    }
    printLine("; Layer " + config.name);
    // Fill and image rows are written in relative words.
    if (originMode == RS2::CutOriginAbsolute && (config.mode == RS2::EngraveFill || config.mode == RS2::EngraveImage)) {
        setDistanceMode(true);
    }
}

void LC_RivivIzeGCode::endLayer(const Layer& layer)
{
    if (originMode == RS2::CutOriginAbsolute
        && (layer.config.mode == RS2::EngraveFill || layer.config.mode == RS2::EngraveImage)) {
        setDistanceMode(false);
    }
}

void LC_RivivIzeGCode::beginBlock(const Block& block)
{
    if (lowersZ(block.config)) {
        gcodePathZTo(-block.config.zOffset, false);
    }
    // Without PWM the laser obeys M3/M5 alone: an outline burns from its start to its end, rows switch it per run.
    if (block.kind == Block::Outline && !device.enablePWM) {
        printLine("M3");
    }
}

void LC_RivivIzeGCode::endBlock(const Block& block)
{
    if (lowersZ(block.config)) {
        gcodePathZTo(0.0, true);
    }
    if (block.kind == Block::Outline && !device.enablePWM) {
        spindleOff();
    }
}

void LC_RivivIzeGCode::travel(const RS_Vector& to, const Feed& feed) { gcodePathMoveTo(to, feed); }

void LC_RivivIzeGCode::cut(const RS_Vector& to, const Feed& feed) { gcodePathLineTo(to, feed); }

bool LC_RivivIzeGCode::arc(const Arc& arc, const Feed& feed)
{
    // Where the end word will put the head, against where it stands as written.
    const double endX = arc.end.x * scale;
    const double endY = arc.end.y * scale;
    std::string ignored;
    const double wx = relativeMode ? writtenX + appendRounded(ignored, endX - writtenX) : appendRounded(ignored, endX);
    const double wy = relativeMode ? writtenY + appendRounded(ignored, endY - writtenY) : appendRounded(ignored, endY);
    const bool shortChord = std::hypot(wx - writtenX, wy - writtenY) < MinArcChord;
    // An arc that goes more than half way round between two close points is a loop: a straight step would lose
    // it, so the walk cuts it as short lines.
    if (shortChord && arc.sweep > RS_Const::Pi) {
        return false;
    }
    if (shortChord) {
        gcodePathLineTo(arc.end, feed);
    } else {
        gcodePathArcTo(arc, feed);
    }
    return true;
}

void LC_RivivIzeGCode::circle(const RS_Vector& start, double radius, const Feed& feed)
{
    gcodePathCircle(start, radius, feed);
}

void LC_RivivIzeGCode::plunge(double z, double feed, int power)
{
    // The cutter goes into the stock only behind a spindle turning at the speed it cuts at: started, or brought to
    // a new speed, where the head stands above the stock, with the time to get there.
    if (device.mills() && spindleReady != std::clamp(power, 0, 100)) {
        spinUp(power);
    }
    gcodePathZTo(z, true, feed, power);
}

void LC_RivivIzeGCode::spinUp(int power)
{
    power = std::clamp(power, 0, 100);
    for (const std::string& line : LC_SpindleStart::lines(powerWord(power))) {
        printLine(line);
    }
    lastPower = power;
    spindleReady = power;
}

void LC_RivivIzeGCode::spindleOff()
{
    printLine("M5");
    spindleReady = NotReady;
}

void LC_RivivIzeGCode::lift(double z) { gcodePathZTo(z, false); }

void LC_RivivIzeGCode::millTool(const LC_MillCut& tool)
{
    // The job's first toolpath names its tool too: the machine is asked for the tool the job cuts with, never for
    // one of no toolpath. Tools of one number that cut differently are asked for each time.
    if (!device.mills() || toolIn == tool) {
        return;
    }
    // The tool is changed by hand at the safe height with the spindle stopped; the next plunge starts the spindle
    // again and waits for it to reach its speed, as before the first cut.
    const std::optional<double> height = LC_Stock::travelHeight(device, stock);
    if (height && std::fabs(currentZ - *height) > Tolerance) {
        gcodePathZTo(*height, false);
    }
    spindleOff();
    printLine("T" + std::to_string(tool.number) + "M6");
    toolIn = tool;
}

// The job burns the walk's runs.
bool LC_RivivIzeGCode::picture(const Picture&) { return false; }

void LC_RivivIzeGCode::beam(bool on)
{
    // Lasers without PWM and pen tools obey M3/M5 alone, whatever S says.
    if (!device.enablePWM) {
        if (on) {
            printLine("M3");
        } else {
            spindleOff();
        }
    }
}

// ---------------------------------------------------------------------------------------------------------
// Numbers and words

std::string LC_RivivIzeGCode::numGCode(double value) { return RS_Utility::doubleToString(value, WordDecimals); }

double LC_RivivIzeGCode::appendRounded(std::string& line, double value) const
{
    const std::string word = numGCode(value);
    line += word;
    return writtenNumber(word);
}

void LC_RivivIzeGCode::appendAxisWords(std::string& line, const RS_Vector& p)
{
    if (std::fabs(currentPosition.x - p.x) > Tolerance) {
        const double target = p.x * scale;
        line += 'X';
        if (relativeMode) {
            writtenX += appendRounded(line, target - writtenX);
        } else {
            writtenX = appendRounded(line, target);
        }
    }
    if (std::fabs(currentPosition.y - p.y) > Tolerance) {
        const double target = yTarget(p.y) * scale;
        line += geometry.yAxis();
        if (relativeMode) {
            writtenY += appendRounded(line, target - writtenY);
        } else {
            writtenY = appendRounded(line, target);
        }
    }
}

void LC_RivivIzeGCode::appendBothAxisWords(std::string& line, const RS_Vector& p)
{
    const double tx = p.x * scale;
    const double ty = yTarget(p.y) * scale;
    line += 'X';
    if (relativeMode) {
        writtenX += appendRounded(line, tx - writtenX);
    } else {
        writtenX = appendRounded(line, tx);
    }
    line += geometry.yAxis();
    if (relativeMode) {
        writtenY += appendRounded(line, ty - writtenY);
    } else {
        writtenY = appendRounded(line, ty);
    }
}

const std::string& LC_RivivIzeGCode::powerWord(int power)
{
    // The S value is the percentage of the machine's maximum, cut to a whole number. A picture changes power at
    // nearly every run, among a few values: each word is made once. A power past 0..100 % (a damaged project file)
    // stays in the machine's scale, which a word past it would leave at full power.
    power = std::clamp(power, 0, 100);
    std::string& word = powerWords[static_cast<std::size_t>(power)];
    if (word.empty()) {
        word = numGCode(static_cast<double>(static_cast<long long>(power / 100.0 * device.powerValueMax)));
    }
    return word;
}

void LC_RivivIzeGCode::appendPowerWord(std::string& line, int power)
{
    power = std::clamp(power, 0, 100);
    line += 'S';
    line += powerWord(power);
    // A spindle given another speed is not at it yet.
    if (power != spindleReady) {
        spindleReady = NotReady;
    }
}

std::string LC_RivivIzeGCode::zWord(double z)
{
    std::string word;
    if (relativeMode) {
        word = streamNumber(z - writtenZ);
        writtenZ += parseNumber(word);
    } else {
        word = streamNumber(z);
        writtenZ = parseNumber(word);
    }
    return word;
}

void LC_RivivIzeGCode::reach(const RS_Vector& p)
{
    const RS_Vector point(p.x, p.y, 0.0);
    reachedMin = RS_Vector::minimum(reachedMin, point);
    reachedMax = RS_Vector::maximum(reachedMax, point);
}

void LC_RivivIzeGCode::reachArc(const Arc& arc)
{
    const RS_Vector from = currentPosition;
    reach(from);
    reach(arc.end);
    const double radius = from.distanceTo(arc.centre);
    const double startAngle = std::atan2(from.y - arc.centre.y, from.x - arc.centre.x);
    // Each point where the arc is furthest along an axis, when the sweep passes it.
    for (int quarter = 0; quarter < 4; ++quarter) {
        const double angle = quarter * RS_Const::Pi / 2.0;
        double turned = arc.clockwise ? startAngle - angle : angle - startAngle;
        turned = std::fmod(turned, RS_Const::TwoPi);
        if (turned < 0.0) {
            turned += RS_Const::TwoPi;
        }
        if (turned <= arc.sweep) {
            reach(RS_Vector(arc.centre.x + radius * std::cos(angle), arc.centre.y + radius * std::sin(angle)));
        }
    }
}

// ---------------------------------------------------------------------------------------------------------
// Move primitives

void LC_RivivIzeGCode::gcodePathMoveTo(const RS_Vector& p, const Feed& feed)
{
    std::string& line = scratch;
    line.assign(machineCoordinates() ? "G53 " : "");
    // Fill and image layers travel at speed with the beam at zero, so that rows keep their pace.
    line += feed.rows ? "G1 " : "G0 ";
    if (LC_JobWalk::isFinite(p)) {
        appendAxisWords(line, p);
        if (feed.rows) {
            if (feed.speed != lastSpeed) {
                line += 'F';
                line += numGCode(feed.speed);
                lastSpeed = feed.speed;
            }
            appendPowerWord(line, 0);
            lastPower = 0;
        }
        currentPosition = p;
        reach(p);
    }
    // A broken point is left out; the head stays where it is known to be.
    printLine(line);
}

void LC_RivivIzeGCode::gcodePathLineTo(const RS_Vector& p, const Feed& feed)
{
    std::string& line = scratch;
    line.assign(machineCoordinates() ? "G53 G1 " : "G1 ");
    if (!LC_JobWalk::isFinite(p)) {
        printLine(line);
        return;
    }
    const RS_Vector from = currentPosition;
    appendAxisWords(line, p);
    const int speed = feed.speed;
    std::string f;
    if (speed != lastSpeed) {
        f = numGCode(geometry.speedToDegree(p.x - from.x, p.y - from.y, speed));
        lastSpeed = speed;
    } else if (geometry.rotary && std::fabs(from.y - p.y) > Tolerance) {
        f = numGCode(geometry.speedToDegree(p.x - from.x, p.y - from.y, speed));
    }
    if (!f.empty()) {
        line += 'F';
        line += f;
        // A feed turned for the rotary axis is not the layer speed: the next cut writes its own.
        if (f != numGCode(speed)) {
            lastSpeed = -1;
        }
    }
    if (feed.power != lastPower) {
        appendPowerWord(line, feed.power);
        lastPower = feed.power;
    }
    currentPosition = p;
    reach(p);
    printLine(line);
}

void LC_RivivIzeGCode::gcodePathFastMoveTo(const RS_Vector& p)
{
    std::string& line = scratch;
    line.assign(machineCoordinates() ? "G53 G0 " : "G0 ");
    if (LC_JobWalk::isFinite(p)) {
        appendBothAxisWords(line, p);
        currentPosition = p;
        reach(p);
    }
    printLine(line);
}

void LC_RivivIzeGCode::gcodePathCircle(const RS_Vector& start, double radius, const Feed& feed)
{
    // The end point (the start again) in the distance mode in force, so that a G90 job closes the circle where
    // it began instead of near the origin.
    std::string& line = scratch;
    line.assign("G3 ");
    appendBothAxisWords(line, start);
    line += 'I';
    line += numGCode(-radius * scale);
    line += "J0";
    appendPowerWord(line, feed.power);
    line += 'F';
    line += numGCode(feed.speed);
    // Round from start about (start.x - radius, start.y).
    reach(start);
    reach(RS_Vector(start.x - 2.0 * radius, start.y - radius));
    reach(RS_Vector(start.x, start.y + radius));
    // F and S are modal: the next cut must know what the circle left in force.
    lastSpeed = feed.speed;
    lastPower = feed.power;
    printLine(line);
}

void LC_RivivIzeGCode::gcodePathArcTo(const Arc& arc, const Feed& feed)
{
    // The centre offset is taken from the position as written, so the controller's radius check holds.
    std::string i = numGCode(arc.centre.x * scale - writtenX);
    std::string j = numGCode(arc.centre.y * scale - writtenY);
    // An offset that rounds to nothing is written as plain 0.
    if (i == "-0") {
        i = "0";
    }
    if (j == "-0") {
        j = "0";
    }
    std::string& line = scratch;
    line.assign(arc.clockwise ? "G2 " : "G3 ");
    appendAxisWords(line, arc.end);
    line += 'I';
    line += i;
    line += 'J';
    line += j;
    if (feed.speed != lastSpeed) {
        line += 'F';
        line += numGCode(feed.speed);
        lastSpeed = feed.speed;
    }
    if (feed.power != lastPower) {
        appendPowerWord(line, feed.power);
        lastPower = feed.power;
    }
    reachArc(arc);
    currentPosition = arc.end;
    printLine(line);
}

void LC_RivivIzeGCode::gcodePathZTo(double z, bool atFeed, double feed, int power)
{
    std::string& line = scratch;
    line.clear();
    // A move to the Z the head has is an empty line.
    if (std::fabs(currentZ - z) > Tolerance) {
        line.assign(machineCoordinates() ? "G53 " : "");
        line += atFeed ? "G1 Z" : "G0 Z";
        line += zWord(z);
        if (atFeed) {
            line += 'F';
            line += numGCode(feed);
            // The S word of a laser job would fire the beam while the head moves in Z; a mill's spindle keeps the
            // speed it cuts at.
            const int zPower = isLaser() ? 0 : power;
            appendPowerWord(line, zPower);
            // F and S are modal: the next cut writes its own unless it runs at this very feed and power.
            lastSpeed = feed == std::floor(feed) ? static_cast<int>(feed) : -1;
            lastPower = zPower;
        }
    }
    currentZ = z;
    printLine(line);
}

// ---------------------------------------------------------------------------------------------------------
// The image raster chain

void LC_RivivIzeGCode::extractSegment(int* pixels, int width, int height, RS_EngraveConfig* layer)
{
    rasterSegmentList.clear();
    if (pixels == nullptr || layer == nullptr || width < 0 || height <= 0) {
        return;
    }
    LC_RasterChain chain = walk.chainOf(*layer);
    for (int y = 0; y < height; ++y) {
        chain.row(pixels, width, y, rasterSegmentList);
    }
}

int LC_RivivIzeGCode::getPixelColor(int* pixels, int width, int height, int x, int y, RS_EngraveConfig* layer) const
{
    if (pixels == nullptr || layer == nullptr || x < 0 || y < 0 || x >= width || y >= height) {
        return 0;
    }
    const int pixel = pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + x];
    return LC_RasterChain::pixelPower(pixel, layer->minPower, layer->maxPower);
}

void LC_RivivIzeGCode::addSegment(int x, int y, int power) { LC_RasterChain::add(rasterSegmentList, x, y, power); }
