// The box of what a job burns, in output (machine) points: the box a frame traces.
#pragma once

#include "lc_device.h"
#include "lc_jobsink.h"
#include "lc_jobwalk.h"

class RS_Graphic;

// Walks the drawing as a job does (hidden layers and whatever else the job leaves out are not met) and keeps the
// corners of the moves that burn: cuts with the beam on and power above zero, circles, pictures' areas. Travels
// and the rows' run-ons burn nothing and are left out.
class LC_JobBox : public LC_JobSink {
public:
    explicit LC_JobBox(const LC_Device::Settings& device);

    // The box of what the drawing's job burns; false when it burns nothing.
    static bool of(RS_Graphic& graphic, const LC_Device::Settings& device, RS_Vector& min, RS_Vector& max);

    void beginLayer(const Layer& layer) override;
    void endLayer(const Layer& layer) override;
    void beginBlock(const Block& block) override;
    void endBlock(const Block& block) override;
    void travel(const RS_Vector& to, const Feed& feed) override;
    void cut(const RS_Vector& to, const Feed& feed) override;
    bool arc(const Arc& arc, const Feed& feed) override;
    void circle(const RS_Vector& start, double radius, const Feed& feed) override;
    void plunge(double z, double feed, int power) override;
    void lift(double z) override;
    void beam(bool on) override;
    bool picture(const Picture& picture) override;

private:
    void add(const RS_Vector& p);

    LC_JobWalk walk;
    RS_Vector position{false};
    bool beamOn = true;
    bool found = false;
    RS_Vector low;
    RS_Vector high;
};
