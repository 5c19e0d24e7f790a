// G-code job writer: file frame, layer walk, move primitives and the vector-path writers of every entity kind.
#include "lc_rivivizegcode.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <locale>
#include <memory>
#include <sstream>
#include <unordered_map>

#include "lc_clipperpaths.h"
#include "lc_polygon.h"
#include "rs_arc.h"
#include "rs_bezier.h"
#include "rs_character.h"
#include "rs_circle.h"
#include "rs_clipart.h"
#include "rs_document.h"
#include "rs_ellipse.h"
#include "rs_engraveconfig.h"
#include "rs_engravelayerlist.h"
#include "rs_entitycontainer.h"
#include "rs_graphic.h"
#include "rs_group.h"
#include "rs_image.h"
#include "rs_line.h"
#include "rs_polybezier.h"
#include "rs_polyline.h"
#include "rs_text.h"
#include "rs_toolpathconfig.h"
#include "rs_utility.h"

namespace {
constexpr double GcodePi = 3.141592653589793;
// Spindle word of a CNC Z feed; laser jobs write S0 there so the beam stays off while Z moves.
constexpr int CncZFeedSpindle = 12000;
// Arcs whose written chord is shorter than this are cut straight: a G2/G3 whose end equals its start
// would be read as a full circle.
constexpr double MinArcChord = 0.002;
constexpr double MinArcRadius = 0.001;
// Tolerance of the machine-matrix tests for a mapping that keeps circles circles.
constexpr double ConformalTolerance = 1e-9;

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

bool isFiniteVector(const RS_Vector& v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Removes a job file that may hold an older or a partial job; never a directory or a device.
void removeStaleJob(const std::string& path)
{
    std::error_code ec;
    if (std::filesystem::is_regular_file(std::filesystem::symlink_status(path, ec))) {
        std::filesystem::remove(path, ec);
    }
}
} // namespace

LC_RivivIzeGCode::LC_RivivIzeGCode() : LC_RivivIzeGCode(LC_Device::snapshot(), LC_Stock::snapshot()) {}

LC_RivivIzeGCode::LC_RivivIzeGCode(const LC_Device::Settings& d, const LC_Stock::Settings& s) : device(d), stock(s) {}

LC_RivivIzeGCode::~LC_RivivIzeGCode() = default;

// ---------------------------------------------------------------------------------------------------------
// Life cycle

void LC_RivivIzeGCode::generate(RS_Graphic* g) { write(g); }

void LC_RivivIzeGCode::write(RS_Graphic* g)
{
    if (g == nullptr) {
        return;
    }
    processType = device.processType;
    if (processType == RS2::ProcessCNC) {
        originMode = RS2::CutOriginUser;
    } else if (processType == RS2::ProcessLaser) {
        originMode = device.cutOrigin;
    }

    graphic = g;
    graphic->calculateBorders();
    RS_Vector min(0.0, 0.0, 0.0);
    RS_Vector max(0.0, 0.0, 0.0);
    if (graphic->countVisible() > 0 && isFiniteVector(graphic->getMin()) && isFiniteVector(graphic->getMax())
        && graphic->getMin().x <= graphic->getMax().x && graphic->getMin().y <= graphic->getMax().y) {
        min = graphic->getMin();
        max = graphic->getMax();
    }

    scale = 1.0;
    if (originMode == RS2::CutOriginAbsolute) {
        currentPosition = RS_Vector(0.0, 0.0, 0.0);
    } else {
        drawingMinimum = min;
        currentPosition = convertToGCode(min);
    }
    resetWrittenPosition();

    writeFileHeader(min, max);
    writeLayers(graphic);
    writeFileEnd();
}

bool LC_RivivIzeGCode::savedFile(const std::string& path)
{
    std::vector<LC_GrblCommand> lines;
    lines.swap(commandList);
    if (path.empty()) {
        return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        // A job file left from an earlier run must not be taken for this one.
        removeStaleJob(path);
        return false;
    }
    bool ok = true;
    for (const LC_GrblCommand& command : lines) {
        const std::string text = command.toString();
        if ((!text.empty() && std::fwrite(text.data(), 1, text.size(), file) != text.size())
            || std::fputc('\n', file) == EOF) {
            ok = false;
            break;
        }
    }
    if (std::fflush(file) != 0 || std::ferror(file) != 0) {
        ok = false;
    }
    if (std::fclose(file) != 0) {
        ok = false;
    }
    if (!ok) {
        removeStaleJob(path);
    }
    return ok;
}

// ---------------------------------------------------------------------------------------------------------
// Frame

void LC_RivivIzeGCode::append(const std::string& text) { commandList.emplace_back(text, 0, false); }

bool LC_RivivIzeGCode::machineCoordinates() const
{
    // G53 words are machine positions whatever the distance mode, so only absolute words may carry it.
    return originMode == RS2::CutOriginAbsolute && device.enableMachineCoordinates && !relativeMode;
}

bool LC_RivivIzeGCode::isFillLayer(const RS_EngraveConfig* layer)
{
    return layer != nullptr && layer->mode == RS2::EngraveFill;
}

bool LC_RivivIzeGCode::isFillOrImageLayer(const RS_EngraveConfig* layer)
{
    return layer != nullptr && (layer->mode == RS2::EngraveFill || layer->mode == RS2::EngraveImage);
}

void LC_RivivIzeGCode::setDistanceMode(bool relative)
{
    relativeMode = relative;
    append(relative ? "G91" : "G90");
}

void LC_RivivIzeGCode::resetWrittenPosition()
{
    writtenX = currentPosition.x * scale;
    writtenY = yTarget(currentPosition.y) * scale;
}

RS_Vector LC_RivivIzeGCode::convertToGCode(const RS_Vector& p) const { return device.matrix.map(p) + originOffset; }

void LC_RivivIzeGCode::writeFileHeader(RS_Vector min, RS_Vector max)
{
    append("; Brindle Android");
    switch (originMode) {
    case RS2::CutOriginAbsolute:
        append("; GRBL device profile, absolute coords");
        break;
    case RS2::CutOriginCurrent:
        append("; GRBL device profile, current position");
        break;
    case RS2::CutOriginUser:
        append("; GRBL device profile, user origin");
        break;
    default:
        break;
    }

    double ov = 0.0;
    if (graphic != nullptr) {
        for (RS_EngraveConfig* layer : *graphic->getEngraveLayerList()) {
            if (layer != nullptr && layer->mode == RS2::EngraveFill) {
                ov = overscan ? overscanTime * (layer->speed / 60.0) : 0.0;
                break;
            }
        }
    }

    min = device.matrix.map(min);
    max = device.matrix.map(max);
    if (min.x > max.x) {
        std::swap(min.x, max.x);
    }
    if (min.y > max.y) {
        std::swap(min.y, max.y);
    }
    if (originMode == RS2::CutOriginAbsolute || originMode == RS2::CutOriginUser) {
        append("; Bounds: X" + streamNumber(min.x - ov) + " Y" + streamNumber(min.y) + " to X"
               + streamNumber(max.x + ov) + " Y" + streamNumber(max.y));
    } else if (originMode == RS2::CutOriginCurrent) {
        append("; Bounds: X" + streamNumber(0.0 - ov) + " Y" + streamNumber(0.0) + " to X"
               + streamNumber(max.x - min.x + ov) + " Y" + streamNumber(max.y - min.y));
    } else {
        append("");
    }

    if (!device.startGCode.empty()) {
        append("");
        append("; USER START SCRIPT");
        append(device.startGCode);
        append("; USER START SCRIPT");
    }
    append("");
    append("G00 G17 G40 G21 G54");

    switch (originMode) {
    case RS2::CutOriginCurrent:
        setDistanceMode(true);
        break;
    case RS2::CutOriginAbsolute:
        setDistanceMode(false);
        break;
    case RS2::CutOriginUser:
        setDistanceMode(false);
        if (!isLaser()) {
            append("T1M6");
        }
        append("G0 X0 Y0");
        currentPosition = RS_Vector(0.0, 0.0, 0.0);
        resetWrittenPosition();
        if (!isLaser()) {
            append("G0 Z" + streamNumber(stock.safeHeight));
            currentZ = stock.safeHeight;
            writtenZ = stock.safeHeight;
        }
        setDistanceMode(true);
        break;
    default:
        break;
    }

    if (isLaser() && device.enablePWM) {
        append("M4");
    } else if (processType == RS2::ProcessCNC) {
        append("M3");
    }
}

void LC_RivivIzeGCode::writeLayers(RS_Document* document)
{
    if (document == nullptr) {
        return;
    }
    RS_EngraveLayerList* layers = document->getEngraveLayerList();
    if (layers == nullptr) {
        return;
    }

    // Leaves by layer id, in the order met; groups are opened with a stack (last child first).
    std::unordered_map<int, std::vector<RS_Entity*>> leaves;
    auto addLeaf = [&leaves](int id, RS_Entity* e) { leaves[id].push_back(e); };
    for (RS_Entity* top : *document) {
        if (top == nullptr || !top->isVisible()) {
            continue;
        }
        if (top->rtti() != RS2::EntityGroup) {
            const RS_EngraveConfig* c = top->getEngraveConfig(true);
            addLeaf(c != nullptr ? c->id : -1, top);
            continue;
        }
        int previousId = -1;
        std::vector<RS_Entity*> stack{top};
        while (!stack.empty()) {
            RS_Entity* e = stack.back();
            stack.pop_back();
            if (e->rtti() == RS2::EntityGroup) {
                for (RS_Entity* child : *static_cast<RS_EntityContainer*>(e)) {
                    if (child != nullptr && child->isVisible()) {
                        stack.push_back(child);
                    }
                }
                continue;
            }
            const RS_EngraveConfig* c = e->getEngraveConfig(true);
            const int id = c != nullptr ? c->id : previousId;
            addLeaf(id, e);
            previousId = id;
        }
    }

    for (RS_EngraveConfig* layer : *layers) {
        if (layer == nullptr) {
            continue;
        }
        auto found = leaves.find(layer->id);
        if (found == leaves.end() || found->second.empty()) {
            continue;
        }
        std::vector<RS_Entity*> entities = std::move(found->second);
        leaves.erase(found);
        // By drawing order; equal orders keep the order in which they were met.
        std::stable_sort(entities.begin(), entities.end(),
                         [](const RS_Entity* a, const RS_Entity* b) { return a->getOrder() < b->getOrder(); });

        RS_Vector start(false);
        for (RS_Entity* e : entities) {
            start = pathStart(e);
            if (start.valid) {
                break;
            }
        }
        currentLayer = layer;
        writeLayerHeader(start, layer);
        // Only a header that travelled to the first path lets that path leave out its own travel; a CNC
        // header travels nowhere, and a first cut from wherever the head stood would be a wrong cut.
        firstMove = isLaser() && start.valid;
        if (layer->mode == RS2::EngraveFill) {
            // A parentless bucket that does not own the entities.
            RS_Group bucket(nullptr, false);
            for (RS_Entity* e : entities) {
                bucket.addEntity(e);
            }
            writeFillLayer(&bucket, layer);
            bucket.clear();
        } else {
            for (RS_Entity* e : entities) {
                writeEntity(e);
            }
        }
        writeLayerEnd(layer);
        currentLayer = nullptr;
    }
}

void LC_RivivIzeGCode::writeLayerHeader(const RS_Vector& start, RS_EngraveConfig* layer)
{
    if (layer == nullptr) {
        return;
    }
    const char* kind = "Cut";
    if (layer->mode == RS2::EngraveFill) {
        kind = "Scan";
    } else if (layer->mode == RS2::EngraveImage) {
        kind = "Image";
    }
    append(std::string("; ") + kind + " @ " + std::to_string(layer->speed / 60) + " mm/sec, "
           + std::to_string(layer->maxPower) + "% power");
    append("M8");
    if (!device.enablePWM) {
        append("M5");
    }
    if (isLaser()) {
        if (start.valid) {
            append(gcodePathFastMoveTo(start));
        }
        if (originMode == RS2::CutOriginAbsolute && device.enableZAxis && layer->useZOffset) {
            append(gcodePathMoveZTo(-layer->zOffset, layer));
        }
    }
    append("; Layer " + layer->name);
    if (originMode == RS2::CutOriginAbsolute && isFillOrImageLayer(layer)) {
        setDistanceMode(true);
    }
}

void LC_RivivIzeGCode::writeLayerEnd(RS_EngraveConfig* layer)
{
    if (originMode == RS2::CutOriginAbsolute && isFillOrImageLayer(layer)) {
        setDistanceMode(false);
    }
}

void LC_RivivIzeGCode::writeFileEnd()
{
    append("M9");
    append("G1 S0");
    lastPower = 0;
    if (device.enablePWM) {
        append("M5");
    }
    if (originMode == RS2::CutOriginCurrent) {
        append("; return to starting pos");
        append(gcodePathFastMoveTo(convertToGCode(drawingMinimum.valid ? drawingMinimum : RS_Vector(0.0, 0.0))));
    } else {
        setDistanceMode(false);
        if (device.enableFinish && !device.rotaryMode) {
            append("; return to user-defined finish pos");
            append("G0 X" + streamNumber(device.finishPosition.x) + " Y" + streamNumber(device.finishPosition.y));
        }
    }
    if (!device.endGCode.empty()) {
        append("");
        append("; USER END SCRIPT");
        append(device.endGCode);
        append("; USER END SCRIPT");
    }
    append("M2");
}

void LC_RivivIzeGCode::writeEntity(RS_Entity* entity)
{
    if (entity == nullptr || !entity->isVisible()) {
        return;
    }
    switch (entity->rtti()) {
    case RS2::EntityInsert:
        writeInsert(static_cast<RS_EntityContainer*>(entity));
        break;
    case RS2::EntityLine:
        writeLine(static_cast<RS_Line*>(entity));
        break;
    case RS2::EntityBezier:
        writeBezier(static_cast<RS_Bezier*>(entity));
        break;
    case RS2::EntityPolyline:
        writePolyline(static_cast<RS_Polyline*>(entity));
        break;
    case RS2::EntityPolybezier:
        writePolybezier(static_cast<RS_Polybezier*>(entity));
        break;
    case RS2::EntityCharacter:
        writeCharacter(static_cast<RS_Character*>(entity));
        break;
    case RS2::EntityCircle:
        writeCircle(static_cast<RS_Circle*>(entity));
        break;
    case RS2::EntityEllipse:
        writeEllipse(static_cast<RS_Ellipse*>(entity));
        break;
    case RS2::EntityText:
    case RS2::EntityGroup:
        writeContainerChildren(static_cast<RS_EntityContainer*>(entity));
        break;
    case RS2::EntityImage:
        writeImage(static_cast<RS_Image*>(entity));
        break;
    case RS2::EntityClipart:
        writeClipart(static_cast<RS_Clipart*>(entity));
        break;
    default:
        break;
    }
}

void LC_RivivIzeGCode::writeEntityHeader(RS_EngraveConfig* layer)
{
    if (isLaser() && device.enableZAxis && layer != nullptr && layer->useZOffset) {
        append(gcodePathMoveZTo(-layer->zOffset, layer));
    }
    if (!device.enablePWM) {
        append("M3");
    }
}

void LC_RivivIzeGCode::writeEntityEnd(RS_EngraveConfig* layer)
{
    if (isLaser() && device.enableZAxis && layer != nullptr && layer->useZOffset) {
        append(gcodePathLineZTo(0.0, layer));
    }
    if (!device.enablePWM) {
        append("M5");
    }
}

// ---------------------------------------------------------------------------------------------------------
// Numbers and words

std::string LC_RivivIzeGCode::numGCode(double value) { return RS_Utility::doubleToString(value, WordDecimals); }

std::string LC_RivivIzeGCode::lengthGCode(double value) const
{
    return RS_Utility::doubleToString(scale * value, WordDecimals);
}

double LC_RivivIzeGCode::lengthToDegree(double length) const
{
    if (!device.rotaryMode) {
        return length;
    }
    const double d = device.rotaryIsChuck ? device.rotaryObjDiameter : device.rotaryDiameter;
    return length / (GcodePi * d) * 360.0;
}

double LC_RivivIzeGCode::speedToDegree(const RS_Vector& from, const RS_Vector& to, double speed) const
{
    if (!device.rotaryMode) {
        return speed;
    }
    const RS_Vector delta = to - from;
    const double length = std::hypot(delta.x, delta.y);
    if (length <= 0.0) {
        // A move of no length: the plain speed.
        return speed;
    }
    const double ratio = std::fabs(delta.x) / length;
    if (std::fabs(ratio - 1.0) < Tolerance) {
        return speed;
    }
    if (std::fabs(ratio) >= Tolerance) {
        return ratio * speed;
    }
    const double d = device.rotaryIsChuck ? device.rotaryObjDiameter : device.rotaryDiameter;
    return speed * 360.0 / (GcodePi * d);
}

double LC_RivivIzeGCode::yTarget(double y) const { return device.rotaryMode ? lengthToDegree(y) : y; }

double LC_RivivIzeGCode::roundWord(double value, std::string& text) const
{
    text = numGCode(value);
    return parseNumber(text);
}

std::string LC_RivivIzeGCode::axisWords(const RS_Vector& p)
{
    std::string out;
    std::string text;
    if (std::fabs(currentPosition.x - p.x) > Tolerance) {
        const double target = p.x * scale;
        if (relativeMode) {
            writtenX += roundWord(target - writtenX, text);
        } else {
            writtenX = roundWord(target, text);
        }
        out += 'X';
        out += text;
    }
    if (std::fabs(currentPosition.y - p.y) > Tolerance) {
        const double target = yTarget(p.y) * scale;
        if (relativeMode) {
            writtenY += roundWord(target - writtenY, text);
        } else {
            writtenY = roundWord(target, text);
        }
        out += device.rotaryMode ? 'A' : 'Y';
        out += text;
    }
    return out;
}

std::string LC_RivivIzeGCode::zWord(double z)
{
    std::string text;
    if (relativeMode) {
        text = streamNumber(z - writtenZ);
        writtenZ += parseNumber(text);
    } else {
        text = streamNumber(z);
        writtenZ = parseNumber(text);
    }
    return text;
}

// ---------------------------------------------------------------------------------------------------------
// Move primitives

std::string LC_RivivIzeGCode::gcodePathMoveTo(const RS_Vector& p, RS_EngraveConfig* layer)
{
    const bool fillOrImage = isFillOrImageLayer(layer);
    std::string line = machineCoordinates() ? "G53 " : "";
    line += fillOrImage ? "G1 " : "G0 ";
    if (!isFiniteVector(p)) {
        // A broken point is left out; the head stays where it is known to be.
        return line;
    }
    line += axisWords(p);
    const int speed = layer != nullptr ? layer->speed : 0;
    if (fillOrImage) {
        if (speed != lastSpeed) {
            line += 'F';
            line += numGCode(speed);
            lastSpeed = speed;
        }
        line += "S0";
        lastPower = 0;
    }
    if (speed > 0 && currentPosition.valid) {
        estimatedTime += (p - currentPosition).magnitude() / (speed / 60.0);
    }
    currentPosition = p;
    return line;
}

std::string LC_RivivIzeGCode::gcodePathLineTo(const RS_Vector& p, RS_EngraveConfig* layer)
{
    std::string line = machineCoordinates() ? "G53 G1 " : "G1 ";
    if (!isFiniteVector(p)) {
        return line;
    }
    const RS_Vector from = currentPosition;
    line += axisWords(p);
    const int speed = layer != nullptr ? layer->speed : 0;
    const int power = layer != nullptr ? layer->maxPower : 0;
    std::string feed;
    if (speed != lastSpeed) {
        feed = numGCode(device.rotaryMode ? speedToDegree(from, p, speed) : speed);
        lastSpeed = speed;
    } else if (device.rotaryMode && std::fabs(from.y - p.y) > Tolerance) {
        feed = numGCode(speedToDegree(from, p, speed));
    }
    if (!feed.empty()) {
        line += 'F' + feed;
        // A feed turned for the rotary axis is not the layer speed: the next cut writes its own.
        if (feed != numGCode(speed)) {
            lastSpeed = -1;
        }
    }
    if (power != lastPower) {
        line += 'S';
        line += numGCode(static_cast<double>(static_cast<long long>(power / 100.0 * device.powerValueMax)));
        lastPower = power;
    }
    if (speed > 0 && from.valid) {
        estimatedTime += (p - from).magnitude() / (speed / 60.0);
    }
    currentPosition = p;
    return line;
}

std::string LC_RivivIzeGCode::gcodePathFastMoveTo(const RS_Vector& p)
{
    std::string line = machineCoordinates() ? "G53 G0 " : "G0 ";
    if (!isFiniteVector(p)) {
        return line;
    }
    std::string text;
    const double tx = p.x * scale;
    const double ty = yTarget(p.y) * scale;
    if (relativeMode) {
        writtenX += roundWord(tx - writtenX, text);
        line += 'X' + text;
        writtenY += roundWord(ty - writtenY, text);
    } else {
        writtenX = roundWord(tx, text);
        line += 'X' + text;
        writtenY = roundWord(ty, text);
    }
    line += device.rotaryMode ? 'A' : 'Y';
    line += text;
    currentPosition = p;
    return line;
}

std::string LC_RivivIzeGCode::gcodePathCircle(const RS_Vector& start, double radius, RS_EngraveConfig* layer)
{
    // The end point (the start again) in the distance mode in force, so that a G90 job closes the circle
    // where it began instead of near the origin.
    std::string line = "G3 ";
    std::string text;
    const double tx = start.x * scale;
    const double ty = start.y * scale;
    if (relativeMode) {
        writtenX += roundWord(tx - writtenX, text);
        line += 'X' + text;
        writtenY += roundWord(ty - writtenY, text);
    } else {
        writtenX = roundWord(tx, text);
        line += 'X' + text;
        writtenY = roundWord(ty, text);
    }
    line += 'Y' + text;
    line += 'I' + numGCode(-radius * scale);
    line += "J0";
    const int power = layer != nullptr ? layer->maxPower : 0;
    const int speed = layer != nullptr ? layer->speed : 0;
    line += 'S' + numGCode(static_cast<double>(static_cast<long long>(power / 100.0 * device.powerValueMax)));
    line += 'F' + numGCode(speed);
    // F and S are modal: the next cut must know what the circle left in force.
    lastSpeed = speed;
    lastPower = power;
    return line;
}

std::string LC_RivivIzeGCode::gcodePathArcTo(const RS_Vector& end, const RS_Vector& centre, bool clockwise,
                                             double length, RS_EngraveConfig* layer)
{
    // The centre offset is taken from the position as written, so the controller's radius check holds.
    std::string i;
    std::string j;
    roundWord(centre.x * scale - writtenX, i);
    roundWord(centre.y * scale - writtenY, j);
    // An offset that rounds to nothing is written as plain 0.
    if (i == "-0") {
        i = "0";
    }
    if (j == "-0") {
        j = "0";
    }
    std::string line = clockwise ? "G2 " : "G3 ";
    line += axisWords(end);
    line += 'I' + i;
    line += 'J' + j;
    const int speed = layer != nullptr ? layer->speed : 0;
    const int power = layer != nullptr ? layer->maxPower : 0;
    if (speed != lastSpeed) {
        line += 'F' + numGCode(speed);
        lastSpeed = speed;
    }
    if (power != lastPower) {
        line += 'S' + numGCode(static_cast<double>(static_cast<long long>(power / 100.0 * device.powerValueMax)));
        lastPower = power;
    }
    if (speed > 0) {
        estimatedTime += length / (speed / 60.0);
    }
    currentPosition = end;
    return line;
}

std::string LC_RivivIzeGCode::gcodePathMoveZTo(double z, RS_EngraveConfig*)
{
    if (std::fabs(currentZ - z) <= Tolerance) {
        currentZ = z;
        return "";
    }
    std::string line = machineCoordinates() ? "G53 G0 Z" : "G0 Z";
    line += zWord(z);
    currentZ = z;
    return line;
}

std::string LC_RivivIzeGCode::gcodePathLineZTo(double z, RS_EngraveConfig*)
{
    if (std::fabs(currentZ - z) <= Tolerance) {
        currentZ = z;
        return "";
    }
    std::string line = machineCoordinates() ? "G53 G1 Z" : "G1 Z";
    line += zWord(z);
    line += 'F' + numGCode(ZFeed);
    // The S word of a laser job would fire the beam while the head moves in Z.
    line += isLaser() ? std::string("S0") : 'S' + std::to_string(CncZFeedSpindle);
    // F and S are modal: the next cut must write its own.
    lastSpeed = static_cast<int>(ZFeed);
    lastPower = isLaser() ? 0 : -1;
    currentZ = z;
    return line;
}

// ---------------------------------------------------------------------------------------------------------
// Entity writers

RS_EngraveConfig* LC_RivivIzeGCode::layerOf(const RS_Entity* entity) const
{
    // A grouped entity without a layer of its own was put on the layer of the one before it.
    RS_EngraveConfig* own = entity->getEngraveConfig(true);
    return own != nullptr ? own : currentLayer;
}

// Travels to an entity's start and writes its header; false, writing nothing, when the start is not a usable point.
bool LC_RivivIzeGCode::openEntity(const RS_Entity* entity, RS_EngraveConfig*& layer)
{
    const RS_Vector start = entity->getStartpoint();
    if (!start.valid || !isFiniteVector(start)) {
        return false;
    }
    layer = layerOf(entity);
    openPath(convertToGCode(start), layer);
    writeEntityHeader(layer);
    return true;
}

void LC_RivivIzeGCode::openPath(const RS_Vector& start, RS_EngraveConfig* layer)
{
    if (firstMove) {
        firstMove = false;
        return;
    }
    append(gcodePathMoveTo(start, layer));
}

void LC_RivivIzeGCode::writeLine(RS_Line* line)
{
    RS_EngraveConfig* layer = nullptr;
    if (!openEntity(line, layer)) {
        return;
    }
    append(gcodePathLineTo(convertToGCode(line->getEndpoint()), layer));
    writeEntityEnd(layer);
}

void LC_RivivIzeGCode::writePolyline(RS_Polyline* polyline)
{
    RS_EngraveConfig* layer = nullptr;
    if (!openEntity(polyline, layer)) {
        return;
    }
    if (isFillLayer(layer)) {
        writeFillOutline(polyline, LC_ClipperPaths::breakPolyline(polyline), Clip::FillRule::NonZero, layer);
    } else {
        for (RS_Entity* child : *polyline) {
            if (child == nullptr || !child->isAtomic()) {
                continue;
            }
            if (child->rtti() == RS2::EntityArc) {
                writeArcCut(static_cast<RS_Arc*>(child), layer);
            } else {
                append(gcodePathLineTo(convertToGCode(child->getEndpoint()), layer));
            }
        }
    }
    // Also after a fill: the header's Z lowering and laser switch need their counterpart.
    writeEntityEnd(layer);
}

void LC_RivivIzeGCode::writeArcCut(const RS_Arc* arc, RS_EngraveConfig* layer)
{
    const RS_Vector end = convertToGCode(arc->getEndpoint());
    const double radius = arc->getRadius() * matrixScale();
    if (!isFiniteVector(end) || !isFiniteVector(arc->getCenter()) || !std::isfinite(radius)) {
        append(gcodePathLineTo(end, layer));
        return;
    }
    // Where the end word will put the head, against where it stands as written.
    const double endX = end.x * scale;
    const double endY = end.y * scale;
    std::string ignored;
    const double wx = relativeMode ? writtenX + roundWord(endX - writtenX, ignored) : roundWord(endX, ignored);
    const double wy = relativeMode ? writtenY + roundWord(endY - writtenY, ignored) : roundWord(endY, ignored);
    const bool shortChord = std::hypot(wx - writtenX, wy - writtenY) < MinArcChord;
    // An arc that goes more than half way round between two close points is a loop: a straight step
    // would lose it, so it is cut as short lines like arcs that cannot be written as arcs.
    if (!arcsAsArcs() || radius < MinArcRadius || (shortChord && arc->getAngleLength() > GcodePi)) {
        LC_Polygon samples;
        LC_ClipperPaths::createEllipse(samples, arc->getCenter(), arc->getRadius(), arc->getRadius(), 0.0,
                                       arc->getAngle1(), arc->getAngle2(), arc->isReversed());
        for (std::size_t k = 1; k + 1 < samples.size(); ++k) {
            append(gcodePathLineTo(convertToGCode(samples[k]), layer));
        }
        append(gcodePathLineTo(end, layer));
        return;
    }
    if (shortChord) {
        append(gcodePathLineTo(end, layer));
        return;
    }
    const bool clockwise = arc->isReversed() != matrixMirrors();
    append(gcodePathArcTo(end, convertToGCode(arc->getCenter()), clockwise, arc->getLength() * matrixScale(), layer));
}

bool LC_RivivIzeGCode::arcsAsArcs() const
{
    // G2/G3 cannot carry G53, so jobs in machine coordinates cut their arcs as short lines like the rest.
    if (device.rotaryMode || (originMode == RS2::CutOriginAbsolute && device.enableMachineCoordinates)) {
        return false;
    }
    const RS_Matrix& m = device.matrix;
    const bool rotation =
        std::fabs(m.m11() - m.m22()) < ConformalTolerance && std::fabs(m.m12() + m.m21()) < ConformalTolerance;
    const bool reflection =
        std::fabs(m.m11() + m.m22()) < ConformalTolerance && std::fabs(m.m12() - m.m21()) < ConformalTolerance;
    return (rotation || reflection) && matrixScale() > 0.0;
}

double LC_RivivIzeGCode::matrixScale() const
{
    const RS_Matrix& m = device.matrix;
    return std::sqrt(std::fabs(m.m11() * m.m22() - m.m12() * m.m21()));
}

bool LC_RivivIzeGCode::matrixMirrors() const
{
    const RS_Matrix& m = device.matrix;
    return m.m11() * m.m22() - m.m12() * m.m21() < 0.0;
}

RS_Vector LC_RivivIzeGCode::circleStart(const RS_Circle* circle) const
{
    const RS_Vector c = convertToGCode(circle->getCenter());
    return RS_Vector(c.x + circle->getRadius() * matrixScale(), c.y, 0.0);
}

void LC_RivivIzeGCode::writeCircle(RS_Circle* circle)
{
    if (!isFiniteVector(circleStart(circle))) {
        return;
    }
    RS_EngraveConfig* layer = layerOf(circle);
    if (isFillLayer(layer)) {
        // Without PWM only M3 lets the rows burn; the Z offset is lowered and raised around them too.
        writeEntityHeader(layer);
        writeFillOutline(circle, LC_ClipperPaths::breakCircle(circle), Clip::FillRule::NonZero, layer);
        writeEntityEnd(layer);
        return;
    }
    if (!arcsAsArcs()) {
        // A rotary axis or a distorting machine mapping: the circle is no circle on the machine.
        LC_Polygon samples;
        LC_ClipperPaths::createEllipse(samples, circle->getCenter(), circle->getRadius(), circle->getRadius(), 0.0, 0.0,
                                       0.0, false);
        writePolygonOutline(samples, layer);
        return;
    }
    const RS_Vector start = circleStart(circle);
    const double radius = circle->getRadius() * matrixScale();
    openPath(start, layer);
    writeEntityHeader(layer);
    // A circle without a centre offset is refused by the controller, which would stop the job there.
    if (radius >= MinArcRadius) {
        append(gcodePathCircle(start, radius, layer));
    }
    writeEntityEnd(layer);
}

void LC_RivivIzeGCode::writePolygonOutline(const LC_Polygon& polygon, RS_EngraveConfig* layer)
{
    if (polygon.empty() || !isFiniteVector(polygon.front())) {
        return;
    }
    openPath(convertToGCode(polygon.front()), layer);
    writeEntityHeader(layer);
    for (std::size_t k = 1; k < polygon.size(); ++k) {
        append(gcodePathLineTo(convertToGCode(polygon[k]), layer));
    }
    writeEntityEnd(layer);
}

void LC_RivivIzeGCode::writeEllipse(RS_Ellipse* ellipse)
{
    LC_Polygon outline;
    LC_ClipperPaths::createEllipse(outline, ellipse->getCenter(), ellipse->getMajorRadius(), ellipse->getMinorRadius(),
                                   ellipse->getAngle(), ellipse->getAngle1(), ellipse->getAngle2(),
                                   ellipse->isReversed());
    if (outline.empty() || !isFiniteVector(outline.front())) {
        // A broken ellipse is left out, as its start is by the layer walk.
        return;
    }
    RS_EngraveConfig* layer = layerOf(ellipse);
    if (isFillLayer(layer)) {
        writeEntityHeader(layer);
        writeFillOutline(ellipse, LC_ClipperPaths::breakPolygon(&outline), Clip::FillRule::NonZero, layer);
        writeEntityEnd(layer);
        return;
    }
    if (ellipse->getToolpathConfig(true) != nullptr) {
        writeCncPasses(ellipse, outline);
        return;
    }
    writePolygonOutline(outline, layer);
}

void LC_RivivIzeGCode::writeCncPasses(RS_Ellipse* ellipse, const LC_Polygon& outline)
{
    const RS_ToolpathConfig* toolpath = ellipse->getToolpathConfig(true);
    RS_EngraveConfig* layer = layerOf(ellipse);
    std::vector<LC_Polygon> rings;
    if (toolpath->type == 1) {
        rings = outline.repeatOffset(PocketStep, true);
    } else if (toolpath->type == 0) {
        rings = outline.offset(ContourOffset, true);
    }
    const int passes = static_cast<int>(std::ceil((toolpath->maxDepth - toolpath->startDepth) / DepthStep));
    for (int pass = 0; pass <= passes; ++pass) {
        // Single precision, so that the last pass lands on the maximum depth as the depth table does.
        const float stepped = static_cast<float>(toolpath->startDepth + pass * DepthStep);
        const double depth = std::min(static_cast<double>(stepped), toolpath->maxDepth);
        bool first = true;
        for (const LC_Polygon& ring : rings) {
            for (const RS_Vector& point : ring) {
                const RS_Vector p = convertToGCode(point);
                if (first) {
                    append(gcodePathMoveTo(p, layer));
                    append(gcodePathLineZTo(-depth, layer));
                    first = false;
                } else {
                    append(gcodePathLineTo(p, layer));
                }
            }
        }
    }
    firstMove = false;
    append(gcodePathMoveZTo(stock.safeHeight, layer));
}

void LC_RivivIzeGCode::writeBezier(RS_Bezier* bezier)
{
    RS_EngraveConfig* layer = nullptr;
    if (!openEntity(bezier, layer)) {
        return;
    }
    for (RS_Entity* child : *bezier) {
        if (child != nullptr && child->isAtomic()) {
            append(gcodePathLineTo(convertToGCode(child->getEndpoint()), layer));
        }
    }
    writeEntityEnd(layer);
}

void LC_RivivIzeGCode::writePolybezier(RS_Polybezier* path)
{
    RS_EngraveConfig* layer = nullptr;
    if (!openEntity(path, layer)) {
        return;
    }
    if (isFillLayer(layer)) {
        writeFillOutline(path, LC_ClipperPaths::breakPolybezier(path), Clip::FillRule::NonZero, layer);
    } else {
        RS_Vector at = path->getStartpoint();
        for (RS_Entity* child : *path) {
            if (child == nullptr) {
                continue;
            }
            if (child->rtti() == RS2::EntityBezier) {
                for (RS_Entity* piece : *static_cast<RS_EntityContainer*>(child)) {
                    if (piece != nullptr && piece->isAtomic()) {
                        at = piece->getEndpoint();
                        append(gcodePathLineTo(convertToGCode(at), layerOf(piece)));
                    }
                }
            } else if (child->rtti() == RS2::EntityLine) {
                // The straight closing edge of a closed path, whichever way round it was made.
                const RS_Vector a = child->getStartpoint();
                const RS_Vector b = child->getEndpoint();
                at = at.distanceTo(a) <= at.distanceTo(b) ? b : a;
                append(gcodePathLineTo(convertToGCode(at), layerOf(child)));
            }
        }
    }
    writeEntityEnd(layer);
}

void LC_RivivIzeGCode::writeContainerChildren(RS_EntityContainer* container)
{
    for (RS_Entity* child : *container) {
        writeEntity(child);
    }
}

void LC_RivivIzeGCode::writeCharacter(RS_Character* character)
{
    RS_EngraveConfig* layer = layerOf(character);
    if (isFillLayer(layer)) {
        writeEntityHeader(layer);
        writeFillOutline(character, LC_ClipperPaths::breakCharacter(character), Clip::FillRule::EvenOdd, layer);
        writeEntityEnd(layer);
        return;
    }
    writeContainerChildren(character);
}

void LC_RivivIzeGCode::writeText(RS_Text* text) { writeContainerChildren(text); }

void LC_RivivIzeGCode::writeGroup(RS_Group* group) { writeContainerChildren(group); }

void LC_RivivIzeGCode::writeInsert(RS_EntityContainer* insert)
{
    RS_EngraveConfig* layer = layerOf(insert);
    if (isFillLayer(layer)) {
        writeEntityHeader(layer);
        writeFillOutline(insert, LC_ClipperPaths::breakInsert(insert), Clip::FillRule::EvenOdd, layer);
        writeEntityEnd(layer);
        return;
    }
    writeContainerChildren(insert);
}

void LC_RivivIzeGCode::writeClipart(RS_Clipart* clipart)
{
    RS_EngraveConfig* layer = layerOf(clipart);
    if (isFillLayer(layer)) {
        writeEntityHeader(layer);
        writeFillOutline(clipart, LC_ClipperPaths::breakClipart(clipart), Clip::FillRule::EvenOdd, layer);
        writeEntityEnd(layer);
        return;
    }
    writeContainerChildren(clipart);
}

void LC_RivivIzeGCode::writeFillOutline(RS_Entity* entity, const Clip::PathsD& outline, Clip::FillRule rule,
                                        RS_EngraveConfig* layer)
{
    firstMove = false;
    const RS_Vector min = entity->getMin();
    const RS_Vector max = entity->getMax();
    if (outline.empty() || !isFiniteVector(min) || !isFiniteVector(max)) {
        return;
    }
    Clip::PathsD lines;
    for (double y = min.y + OwnFillSpacing; y < max.y; y += OwnFillSpacing) {
        lines.push_back({Clip::PointD(min.x, y), Clip::PointD(max.x, y)});
    }
    if (lines.empty()) {
        return;
    }
    Clip::ClipperD clipper(ClipPrecision);
    clipper.AddOpenSubject(lines);
    clipper.AddClip(outline);
    Clip::PathsD closed;
    Clip::PathsD open;
    if (!clipper.Execute(Clip::ClipType::Intersection, rule, closed, open)) {
        return;
    }
    for (const Clip::PathD& piece : open) {
        if (piece.empty()) {
            continue;
        }
        const RS_Vector first = convertToGCode(RS_Vector(piece.front().x, piece.front().y, 0.0));
        append(gcodePathMoveTo(first, layer));
        for (std::size_t k = 1; k < piece.size(); ++k) {
            append(gcodePathLineTo(convertToGCode(RS_Vector(piece[k].x, piece[k].y, 0.0)), layer));
        }
        append(gcodePathLineTo(first, layer));
    }
}

RS_Vector LC_RivivIzeGCode::pathStart(RS_Entity* entity)
{
    if (entity == nullptr || !entity->isVisible()) {
        return RS_Vector(false);
    }
    // The writers leave out an entity whose start is no number, so the layer's travel must not go there.
    const auto finite = [](const RS_Vector& s) { return isFiniteVector(s) ? s : RS_Vector(false); };
    switch (entity->rtti()) {
    case RS2::EntityLine:
    case RS2::EntityPolyline:
    case RS2::EntityBezier:
    case RS2::EntityPolybezier: {
        const RS_Vector s = entity->getStartpoint();
        return s.valid ? finite(convertToGCode(s)) : RS_Vector(false);
    }
    case RS2::EntityCircle: {
        auto* circle = static_cast<RS_Circle*>(entity);
        if (arcsAsArcs() || isFillLayer(layerOf(circle))) {
            return finite(circleStart(circle));
        }
        return finite(convertToGCode(circle->getCenter() + RS_Vector(circle->getRadius(), 0.0)));
    }
    case RS2::EntityEllipse: {
        auto* ellipse = static_cast<RS_Ellipse*>(entity);
        LC_Polygon outline;
        LC_ClipperPaths::createEllipse(outline, ellipse->getCenter(), ellipse->getMajorRadius(),
                                       ellipse->getMinorRadius(), ellipse->getAngle(), ellipse->getAngle1(),
                                       ellipse->getAngle2(), ellipse->isReversed());
        return outline.empty() ? RS_Vector(false) : finite(convertToGCode(outline.front()));
    }
    case RS2::EntityImage:
        return convertToGCode(entity->getMin());
    case RS2::EntityInsert:
    case RS2::EntityCharacter:
    case RS2::EntityText:
    case RS2::EntityGroup:
    case RS2::EntityClipart:
        for (RS_Entity* child : *static_cast<RS_EntityContainer*>(entity)) {
            const RS_Vector s = pathStart(child);
            if (s.valid) {
                return s;
            }
        }
        return RS_Vector(false);
    default:
        return RS_Vector(false);
    }
}
