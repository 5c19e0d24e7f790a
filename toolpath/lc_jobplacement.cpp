// Where a job placed by its Start From runs on the machine's axes.
#include "lc_jobplacement.h"

#include "lc_rivivizegcode.h"
#include "lc_rivivizeveltra.h"
#include "lc_stock.h"

RS2::CutOrigin LC_JobPlacement::originMode(const LC_Device::Settings& device, Writer writer)
{
    // A mill's job starts at the work zero the user set on the stock.
    return writer == Writer::GCode && device.mills() ? RS2::CutOriginUser : device.cutOrigin;
}

LC_JobPlacement LC_JobPlacement::of(const LC_Device::Settings& device, const RS_Vector& corner, Writer writer)
{
    const bool vendor = writer == Writer::Vendor;
    LC_JobPlacement placement;
    placement.matrix = device.pageMatrix();
    const RS_Vector start(corner.x, corner.y);
    switch (originMode(device, writer)) {
    case RS2::CutOriginCurrent:
        placement.origin = From::FromHead;
        placement.corner = start;
        break;
    case RS2::CutOriginUser:
        placement.origin = From::FromWorkZero;
        // A G-code job goes to the work zero first and moves by its output points from there; the vendor's job
        // counts them from its corner, which the controller sets on its own user origin.
        if (vendor) {
            placement.corner = start;
            placement.unreported = true;
        }
        break;
    default:
        // G-code words without G53 are work coordinates: such an absolute job runs from the work zero, as its frame
        // does. The vendor's absolute job is in the controller's own points.
        placement.origin = vendor || device.enableMachineCoordinates ? From::Machine : From::FromWorkZero;
        break;
    }
    return placement;
}

LC_JobPlacement LC_JobPlacement::ofDrawing(RS_Graphic& graphic, const LC_Device::Settings& device)
{
    if (device.veltraJobs) {
        return LC_RivivIzeVeltra(device).placementOf(graphic);
    }
    return LC_RivivIzeGCode(device, LC_Stock::Settings{}).placementOf(graphic);
}

RS_Vector LC_JobPlacement::jobPoint(const RS_Vector& output) const
{
    return RS_Vector(output.x - corner.x, output.y - corner.y);
}

RS_Vector LC_JobPlacement::machinePoint(const RS_Vector& output, const RS_Vector& head,
                                        const RS_Vector& workOffset) const
{
    RS_Vector at = jobPoint(output);
    if (origin == From::FromHead) {
        at = RS_Vector(at.x + head.x, at.y + head.y);
    } else if (origin == From::FromWorkZero) {
        at = RS_Vector(at.x + workOffset.x, at.y + workOffset.y);
    }
    return at;
}

RS_Vector LC_JobPlacement::drawingShift(const RS_Vector& head, const RS_Vector& workOffset) const
{
    bool invertible = false;
    const RS_Matrix toDrawing = matrix.inverted(&invertible);
    if (unreported || !invertible) {
        return RS_Vector(0.0, 0.0);
    }
    // The output points move by a constant step; through an affine map the drawing's move by one too.
    const RS_Vector step = machinePoint(RS_Vector(0.0, 0.0), head, workOffset);
    const RS_Vector from = toDrawing.map(RS_Vector(0.0, 0.0));
    const RS_Vector to = toDrawing.map(step);
    return RS_Vector(to.x - from.x, to.y - from.y);
}

LC_JobPlacement LC_JobPlacement::framed() const
{
    LC_JobPlacement placement = *this;
    if (unreported) {
        placement.origin = From::FromHead;
        placement.unreported = false;
    }
    return placement;
}

bool LC_JobPlacement::operator==(const LC_JobPlacement& other) const
{
    return origin == other.origin && corner.x == other.corner.x && corner.y == other.corner.y && matrix == other.matrix
        && unreported == other.unreported;
}
