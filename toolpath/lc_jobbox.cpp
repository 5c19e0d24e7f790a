// The box of what a job burns, in output (machine) points.
#include "lc_jobbox.h"

#include <QImage>
#include <algorithm>

#include "rs_graphic.h"

namespace {
LC_JobWalk::Options boxWalkOptions(const LC_Device::Settings& device)
{
    LC_JobWalk::Options options;
    options.matrix = device.pageMatrix();
    options.keepArcs = false;
    // The frame goes round what the job cuts: a laser job burns a toolpath's shape as its outline.
    options.cncPasses = device.mills();
    options.toolpathsOnly = device.mills();
    // Run-ons beyond the rows' ends travel with the beam off.
    options.fillOverscan = false;
    options.pictureOverscan = false;
    return options;
}
} // namespace

LC_JobBox::LC_JobBox(const LC_Device::Settings& device) : walk(boxWalkOptions(device)) {}

bool LC_JobBox::of(RS_Graphic& graphic, const LC_Device::Settings& device, RS_Vector& min, RS_Vector& max)
{
    // The walk reads the entities' borders (fill rows among them): brought up to date first, as the writers do.
    RS_Vector drawingMin;
    RS_Vector drawingMax;
    LC_JobWalk::drawingBox(graphic, drawingMin, drawingMax);
    LC_JobBox box(device);
    box.walk.walkLayers(graphic, box);
    if (!box.found) {
        return false;
    }
    min = box.low;
    max = box.high;
    return true;
}

void LC_JobBox::add(const RS_Vector& p)
{
    if (!LC_JobWalk::isFinite(p)) {
        return;
    }
    if (!found) {
        low = RS_Vector(p.x, p.y, 0.0);
        high = low;
        found = true;
        return;
    }
    low.x = std::min(low.x, p.x);
    low.y = std::min(low.y, p.y);
    high.x = std::max(high.x, p.x);
    high.y = std::max(high.y, p.y);
}

// The layer's opening travel goes to its first path's start, which writes no travel of its own.
void LC_JobBox::beginLayer(const Layer& layer)
{
    if (layer.start.valid) {
        position = layer.start;
    }
}

void LC_JobBox::endLayer(const Layer&) {}

void LC_JobBox::beginBlock(const Block& block) { beamOn = block.kind == Block::Outline; }

void LC_JobBox::endBlock(const Block&) { beamOn = true; }

void LC_JobBox::travel(const RS_Vector& to, const Feed&) { position = to; }

void LC_JobBox::cut(const RS_Vector& to, const Feed& feed)
{
    if (beamOn && feed.power > 0) {
        if (position.valid) {
            add(position);
        }
        add(to);
    }
    position = to;
}

// Arcs come as the short lines the walk cuts them into.
bool LC_JobBox::arc(const Arc&, const Feed&) { return false; }

void LC_JobBox::circle(const RS_Vector& start, double radius, const Feed& feed)
{
    if (feed.power > 0) {
        for (const RS_Vector& p : LC_JobWalk::circlePoints(start, radius)) {
            add(p);
        }
    }
    position = start;
}

void LC_JobBox::plunge(double, double, int) {}

void LC_JobBox::lift(double) {}

void LC_JobBox::beam(bool on) { beamOn = on; }

bool LC_JobBox::picture(const Picture& picture)
{
    const double res = picture.resolution;
    if (res <= 0.0) {
        return true;
    }
    const double width = picture.raster.width() / res;
    const double height = picture.raster.height() / res;
    for (const RS_Vector& corner :
         {RS_Vector(0.0, 0.0), RS_Vector(width, 0.0), RS_Vector(0.0, height), RS_Vector(width, height)}) {
        add(walk.map(picture.min + corner));
    }
    return true;
}
