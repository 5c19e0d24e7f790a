// Vendor controller job writer: the job frame, layer and array records, and the moves with their time.
#include "lc_rivivizeveltra.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>

#include "lc_veltralink.h"
#include "lc_veltraoutput.h"
#include "rs_engraveconfig.h"
#include "rs_engravelayerlist.h"
#include "rs_entity.h"
#include "rs_graphic.h"
#include "rs_units.h"

namespace {
// The layer records every job gives: the laser device, blower on, tube 1 alone, powers of laser 1.
constexpr int LaserDevice = 0;
constexpr int BlowerOn = 1;
constexpr int Tube1 = 1;
constexpr int Tube2 = 0;
constexpr int Laser1 = 1;
// Work modes of a layer record: outlines, or rows.
constexpr int WorkModeCut = 0;
constexpr int WorkModeRows = 1;
// The controller numbers layers in one byte.
constexpr unsigned LayerByte = 0xFFu;

LC_JobWalk::Options veltraWalkOptions(const LC_Device::Settings& device, LC_RivivIzeVeltra::Subject subject)
{
    LC_JobWalk::Options options;
    options.matrix = device.pageMatrix();
    options.positiveX = device.positiveX();
    options.positiveY = device.positiveY();
    options.order = LC_RivivIzeVeltra::JobOrder;
    // Every shape is an array block of its own that opens with its own travel, absolute after the array start.
    options.layerTravels = false;
    options.travelsInBlock = true;
    options.keepArcs = false;
    options.ownFills = false;
    options.cncPasses = false;
    options.fillOverscan = false;
    options.pictureOverscan = true;
    options.overscanTime = LC_RivivIzeVeltra::OverscanTime;
    options.dithering = LC_RivivIzeVeltra::JobDithering;
    // A fill layer is one array block, rows or not.
    options.emptyFillBlocks = true;
    options.fillRows = subject == LC_RivivIzeVeltra::Subject::Drawing;
    return options;
}

bool usableBox(const RS_Vector& lo, const RS_Vector& hi)
{
    return lo.valid && hi.valid && LC_JobWalk::isFinite(lo) && LC_JobWalk::isFinite(hi) && lo.x <= hi.x && lo.y <= hi.y;
}
} // namespace

LC_RivivIzeVeltra::LC_RivivIzeVeltra() : LC_RivivIzeVeltra(LC_Device::snapshot()) {}

LC_RivivIzeVeltra::LC_RivivIzeVeltra(const LC_Device::Settings& d, Subject what)
    : device(d),
      subject(what),
      originMode(LC_JobPlacement::originMode(d, LC_JobPlacement::Writer::Vendor)),
      walk(veltraWalkOptions(d, what))
{}

LC_RivivIzeVeltra::~LC_RivivIzeVeltra() = default;

// ---------------------------------------------------------------------------------------------------------
// Life cycle

bool LC_RivivIzeVeltra::generate(RS_Graphic* graphic)
{
    failureKind = LC_FileFailure::Other;
    if (generateFile && fileName.empty()) {
        failure = "No file name was given for the job.";
        return false;
    }
    LC_JobWalk::Plan held;
    if (graphic != nullptr) {
        // Asked before the file is begun or a call streamed: a file already at the path stays as it was, and the
        // controller is handed no job of nothing. The job is written from the same plan.
        held = planOf(*graphic);
        found = walk.content(held);
        if (found.holdsNothing()) {
            failure = found.nothingReason();
            failureKind = LC_FileFailure::NothingToWrite;
            return false;
        }
    }
    bool written = false;
    {
        LC_VeltraLink link;
        written = graphic != nullptr ? writePlan(held, link) : write(graphic, link);
    }
    if (!written && generateFile && started) {
        // Half a job must not be mistaken for a whole one; only a plain file is ours to remove.
        std::error_code ignored;
        if (std::filesystem::is_regular_file(fileName, ignored)) {
            std::filesystem::remove(fileName, ignored);
        }
    }
    return written;
}

bool LC_RivivIzeVeltra::write(RS_Graphic* graphic) { return generate(graphic); }

bool LC_RivivIzeVeltra::write(RS_Graphic* graphic, LC_VeltraOutput& target)
{
    if (graphic == nullptr) {
        calls = 0;
        started = false;
        stopped = false;
        estimatedTime = 0.0;
        failure = "There is no drawing to write.";
        return false;
    }
    return writePlan(planOf(*graphic), target);
}

bool LC_RivivIzeVeltra::writePlan(const LC_JobWalk::Plan& held, LC_VeltraOutput& target)
{
    calls = 0;
    started = false;
    stopped = false;
    failure.clear();
    estimatedTime = 0.0;
    output = &target;
    RS_Vector lo;
    RS_Vector hi;
    place(held, lo, hi);
    currentPosition = startPoint;

    writeFileHeader(lo, hi);
    walk.walkPlan(held, *this);
    put(LC_VeltraRecord::SetFileEnd);
    output = nullptr;
    return !stopped;
}

LC_JobWalk::Plan LC_RivivIzeVeltra::planOf(RS_Graphic& graphic) const
{
    // The borders the plan's boxes are read from are brought up to date with the drawing's.
    RS_Vector min;
    RS_Vector max;
    LC_JobWalk::drawingBox(graphic, min, max);
    return walk.plan(graphic);
}

void LC_RivivIzeVeltra::place(const LC_JobWalk::Plan& held, RS_Vector& lo, RS_Vector& hi)
{
    // The process box is that of what the job holds: shapes of hidden layers are no part of it.
    RS_Vector min;
    RS_Vector max;
    if (!LC_JobWalk::heldBox(held, min, max)) {
        min = max = RS_Vector(0.0, 0.0);
    }
    lo = convertToVeltra(min);
    hi = convertToVeltra(max);
    // Placed from the head, the job starts where its frame does, at the corner of what it holds that the machine's
    // axes run from, however the machine turns it.
    RS_Vector corner = lo;
    if (subject == Subject::Drawing) {
        walk.heldCorner(held, corner);
    }
    placed = LC_JobPlacement::of(device, corner, LC_JobPlacement::Writer::Vendor);
    startPoint = placed.zero();
}

LC_ExportContent LC_RivivIzeVeltra::contentOf(RS_Graphic& graphic) const { return walk.content(walk.plan(graphic)); }

bool LC_RivivIzeVeltra::processBox(RS_Graphic& graphic, RS_Vector& low, RS_Vector& high)
{
    RS_Vector lo;
    RS_Vector hi;
    const LC_JobWalk::Plan held = planOf(graphic);
    place(held, lo, hi);
    // A job that holds nothing moves nowhere.
    RS_Vector min;
    RS_Vector max;
    if (!LC_JobWalk::heldBox(held, min, max)) {
        return false;
    }
    const RS_Vector a = jobPoint(lo);
    const RS_Vector b = jobPoint(hi);
    low = RS_Vector(std::min(a.x, b.x), std::min(a.y, b.y));
    high = RS_Vector(std::max(a.x, b.x), std::max(a.y, b.y));
    return true;
}

LC_JobPlacement LC_RivivIzeVeltra::placementOf(RS_Graphic& graphic)
{
    RS_Vector lo;
    RS_Vector hi;
    place(planOf(graphic), lo, hi);
    return placed;
}

// ---------------------------------------------------------------------------------------------------------
// Records

bool LC_RivivIzeVeltra::put(LC_VeltraRecord::Call call, double a, double b, double c, double d)
{
    if (stopped) {
        return false;
    }
    LC_VeltraRecord record;
    record.call = call;
    record.args = {a, b, c, d};
    if (call == LC_VeltraRecord::StrtWFile && generateFile) {
        record.path = fileName.c_str();
    }
    ++calls;
    if (output->put(record) == 0) {
        started = started || call == LC_VeltraRecord::StrtWFile;
        return true;
    }
    stopped = true;
    if (call == LC_VeltraRecord::StrtWFile && generateFile) {
        failure = "The job file could not be created: " + fileName;
    } else {
        failure = record.refusalText(calls, generateFile);
    }
    return false;
}

void LC_RivivIzeVeltra::writeFileHeader(const RS_Vector& lo, const RS_Vector& hi)
{
    put(LC_VeltraRecord::StrtWFile);
    switch (originMode) {
    case RS2::CutOriginCurrent:
    case RS2::CutOriginUser:
        put(LC_VeltraRecord::SetRefPointMode, originMode);
        break;
    case RS2::CutOriginAbsolute:
        put(LC_VeltraRecord::SetRefPointMode, originMode);
        put(LC_VeltraRecord::SetAbsProcess);
        break;
    default:
        break;
    }
    put(LC_VeltraRecord::StrtProcess);
    put(LC_VeltraRecord::SetFeedRepeat, 0, 0.0);
    // The corners are not reordered under a mirroring machine transform: the controller takes them as given.
    const RS_Vector a = jobPoint(lo);
    const RS_Vector b = jobPoint(hi);
    put(LC_VeltraRecord::SetProcessTopLeft, a.x, a.y);
    put(LC_VeltraRecord::SetProcessBottomRight, b.x, b.y);
}

void LC_RivivIzeVeltra::writeLayerHeader(const RS_Vector& lo, const RS_Vector& hi, const RS_EngraveConfig& layer)
{
    const double n = layer.order & LayerByte;
    put(LC_VeltraRecord::SetLayerDevice, LaserDevice);
    put(LC_VeltraRecord::SetLayerBlower, BlowerOn);
    put(LC_VeltraRecord::SetLayerNum, n);
    put(LC_VeltraRecord::EnLaserTube, Tube1, Tube2);
    put(LC_VeltraRecord::PListVel, n,
        static_cast<float>(RS_Units::perMinuteToPerSecond(static_cast<float>(layer.speed))));
    put(LC_VeltraRecord::PListMinP, n, Laser1, layer.minPower);
    put(LC_VeltraRecord::PListMaxP, n, Laser1, layer.maxPower);
    put(LC_VeltraRecord::SetWorkMode, layer.mode != RS2::EngraveLine ? WorkModeRows : WorkModeCut);
    const RS_Vector a = jobPoint(lo);
    const RS_Vector b = jobPoint(hi);
    put(LC_VeltraRecord::SetPListMinPoint, n, a.x, a.y);
    put(LC_VeltraRecord::SetPListMaxPoint, n, b.x, b.y);
    // The slot's opaque colour as a signed 32-bit number.
    const auto colour = static_cast<std::int32_t>(RS_EngraveLayerList::getLayerColor(layer.id));
    put(LC_VeltraRecord::PListColor, n, colour);
}

void LC_RivivIzeVeltra::writeEntityHeader(const RS_Vector& lo, const RS_Vector& hi)
{
    const RS_Vector a = jobPoint(lo);
    const RS_Vector b = jobPoint(hi);
    put(LC_VeltraRecord::ArrayStrt, 0);
    put(LC_VeltraRecord::ArrayMinPoint, a.x, a.y);
    put(LC_VeltraRecord::ArrayMaxPoint, b.x, b.y);
    put(LC_VeltraRecord::ArrayAdd, 0.0, 0.0);
    put(LC_VeltraRecord::ArrayMirror, 0, 0, 0, 0);
    put(LC_VeltraRecord::ArrayRepeat, 1, 1, 0.0, 0.0);
}

void LC_RivivIzeVeltra::veltraPath(LC_VeltraRecord::Call move, const RS_Vector& p, int speed)
{
    // The library would write a point that is no number as 0: such a point is left out.
    if (!LC_JobWalk::isFinite(p)) {
        return;
    }
    const RS_Vector q = jobPoint(p);
    put(move, q.x, q.y);
    estimatedTime += moveSeconds(currentPosition, p, speed);
    currentPosition = p;
}

// ---------------------------------------------------------------------------------------------------------
// What the walk tells

void LC_RivivIzeVeltra::beginLayer(const Layer& layer)
{
    RS_Vector min(false);
    RS_Vector max(false);
    for (const RS_Entity* e : layer.entities) {
        const RS_Vector lo = e->getMin();
        const RS_Vector hi = e->getMax();
        if (usableBox(lo, hi)) {
            min = min.valid ? RS_Vector::minimum(min, lo) : lo;
            max = max.valid ? RS_Vector::maximum(max, hi) : hi;
        }
    }
    if (!min.valid) {
        // Nothing of the layer has an extent: its box is the drawing's origin.
        min = max = RS_Vector(0.0, 0.0);
    }
    layerMin = convertToVeltra(min);
    layerMax = convertToVeltra(max);
    writeLayerHeader(layerMin, layerMax, layer.config);
}

void LC_RivivIzeVeltra::endLayer(const Layer&) { put(LC_VeltraRecord::SetBlockEnd); }

void LC_RivivIzeVeltra::beginBlock(const Block& block)
{
    RS_Vector lo = layerMin;
    RS_Vector hi = layerMax;
    // A shape's or picture's array has its own box; the rows of a fill layer have the layer's.
    if (block.entity != nullptr && usableBox(block.entity->getMin(), block.entity->getMax())) {
        lo = convertToVeltra(block.entity->getMin());
        hi = convertToVeltra(block.entity->getMax());
    }
    writeEntityHeader(lo, hi);
    inRows = block.kind == Block::Rows;
    beamOn = false;
}

void LC_RivivIzeVeltra::endBlock(const Block&)
{
    put(LC_VeltraRecord::ArrayEnd);
    inRows = false;
}

void LC_RivivIzeVeltra::travel(const RS_Vector& to, const Feed& feed)
{
    veltraPath(LC_VeltraRecord::MoveTo, to, feed.speed);
}

void LC_RivivIzeVeltra::cut(const RS_Vector& to, const Feed& feed)
{
    // No record carries a run's power: the controller burns every line at the layer's. A run of rows that
    // burns nothing (white pixels, overscan, the steps between rows) must therefore be a move.
    if (inRows && !beamOn) {
        veltraPath(LC_VeltraRecord::MoveTo, to, feed.speed);
    } else {
        veltraPath(LC_VeltraRecord::LineTo, to, feed.speed);
    }
}

// The job keeps no arcs: the walk cuts them as short lines.
bool LC_RivivIzeVeltra::arc(const Arc&, const Feed&) { return false; }

void LC_RivivIzeVeltra::circle(const RS_Vector& start, double radius, const Feed& feed)
{
    for (const RS_Vector& p : LC_JobWalk::circlePoints(start, radius)) {
        veltraPath(LC_VeltraRecord::LineTo, p, feed.speed);
    }
}

// The job has no Z records; the walk plans no CNC passes for it.
void LC_RivivIzeVeltra::plunge(double, double, int) {}

void LC_RivivIzeVeltra::lift(double) {}

void LC_RivivIzeVeltra::beam(bool on) { beamOn = on; }

// The job burns the walk's runs.
bool LC_RivivIzeVeltra::picture(const Picture&) { return false; }
