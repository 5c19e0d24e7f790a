// Where a job placed by its Start From runs on the machine's axes: the one rule its writers, its frame, the start
// check and the preview follow.
#pragma once

#include "lc_device.h"
#include "rs.h"
#include "rs_matrix.h"
#include "rs_vector.h"

class RS_Graphic;

// A job's moves are its output points (the drawing through the device matrix) counted from an origin on the
// machine: the machine's zero, the work zero, or the head where it stands when the job starts. A job from the head
// counts them from its start corner, the corner of what it holds that the machine's axes run from
// (LC_JobWalk::heldCorner); so does the vendor controller's job from its user origin.
class LC_JobPlacement {
public:
    // What the job's moves count from on the machine.
    enum class From {
        Machine,      // the machine's own zero
        FromHead,     // the head, where it stands when the job starts
        FromWorkZero, // the work zero: the work offset the machine reports
    };

    // The job's kind: G-code, or the vendor controller's records.
    enum class Writer { GCode, Vendor };

    LC_JobPlacement() = default;

    // The Start From a job of these settings is written with: a G-code job for a mill from the work zero set on
    // the stock, any other as the user chose.
    static RS2::CutOrigin originMode(const LC_Device::Settings& device, Writer writer);
    // Where a job of these settings runs whose start corner (output points) is corner.
    static LC_JobPlacement of(const LC_Device::Settings& device, const RS_Vector& corner, Writer writer);
    // Where the drawing's job runs on the machine these settings are for (the kind of job it gets), its start
    // corner found as its writer finds it.
    static LC_JobPlacement ofDrawing(RS_Graphic& graphic, const LC_Device::Settings& device);

    From from() const { return origin; }
    // The output point that lands on the origin: the start corner when the moves count from it, (0, 0) otherwise.
    RS_Vector zero() const { return corner; }
    // An output point as the job's moves give it, counted from the origin.
    RS_Vector jobPoint(const RS_Vector& output) const;
    // Where an output point lies on the machine's axes, the head and the work offset (machine mm) as the machine
    // last reported them.
    RS_Vector machinePoint(const RS_Vector& output, const RS_Vector& head, const RS_Vector& workOffset) const;
    // How far (drawing mm) the drawing's job lies from its place on the page once it runs, the head and the work
    // offset as the machine last reported them; none while where it runs is not known to the program.
    RS_Vector drawingShift(const RS_Vector& head, const RS_Vector& workOffset) const;
    // The placement its frame is traced in: the job's own, except that the vendor controller's user origin is its
    // own, which it never reports; that frame goes from the head.
    LC_JobPlacement framed() const;

    bool operator==(const LC_JobPlacement& other) const;
    bool operator!=(const LC_JobPlacement& other) const { return !(*this == other); }

private:
    From origin = From::Machine;
    RS_Vector corner{0.0, 0.0};
    // Drawing to output points, for the drawing's shift.
    RS_Matrix matrix;
    // The origin is the vendor controller's own, unknown to the program.
    bool unreported = false;
};
