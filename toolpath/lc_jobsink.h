// What the drawing walk tells a job writer: layers, blocks of cuts and the head's moves, in job order.
#pragma once

#include <cmath>
#include <vector>

#include "lc_millcut.h"
#include "rs_units.h"
#include "rs_vector.h"

class QImage;
class RS_EngraveConfig;
class RS_Entity;

// The walk (LC_JobWalk) decides what is cut, in which order and with which feed and power; a writer turns
// these calls into its own records (G-code lines, controller records, preview points) and keeps its own
// state (position, words in force, time). Every point is an output point: the machine transform applied.
class LC_JobSink {
public:
    // Feed and power of a move, taken as values from the layer the move belongs to.
    struct Feed {
        int speed = 0;     // mm/min
        int power = 0;     // percent of the machine's maximum
        bool rows = false; // a fill or image layer: its travels run at speed with the beam at zero, not as rapids
    };

    // A circular arc from the head's position to end.
    struct Arc {
        RS_Vector end;
        RS_Vector centre;
        bool clockwise = false;
        double length = 0.0; // mm along the arc
        double sweep = 0.0;  // radians, without sign
    };

    // One engrave layer of the job and the entities the walk gathered for it, in walk order.
    struct Layer {
        const RS_EngraveConfig& config;
        RS_Vector start; // where its first path begins; invalid when it has none
        const std::vector<RS_Entity*>& entities;
    };

    // Cuts that belong together: one shape's outline (or its own fill), or the rows of a fill layer or a picture.
    struct Block {
        enum Kind {
            Outline, // the beam is wanted on from the block's start to its end
            Rows,    // the walk switches the beam run by run (beam())
        };
        Kind kind;
        const RS_EngraveConfig& config;
        const RS_Entity* entity; // the shape or picture; null for the rows of a whole fill layer
    };

    // A picture painted for its layer, grey and dithered. Pixel column j and row i cover the drawing square from
    // (min.x + j / resolution, min.y + i / resolution), row 0 at the bottom; min is a drawing point, not mapped.
    struct Picture {
        const RS_EngraveConfig& config;
        const RS_Entity& image;
        const QImage& raster;
        RS_Vector min;
        double resolution;
    };

    virtual ~LC_JobSink() = default;

    // Seconds a straight move between output points takes at speed (mm/min); 0 without a speed or a known start.
    static double moveSeconds(const RS_Vector& from, const RS_Vector& to, int speed)
    {
        if (speed <= 0 || !from.valid) {
            return 0.0;
        }
        const double dx = to.x - from.x;
        const double dy = to.y - from.y;
        return std::sqrt(dx * dx + dy * dy) / RS_Units::perMinuteToPerSecond(speed);
    }

    virtual void beginLayer(const Layer& layer) = 0;
    virtual void endLayer(const Layer& layer) = 0;
    virtual void beginBlock(const Block& block) = 0;
    virtual void endBlock(const Block& block) = 0;

    virtual void travel(const RS_Vector& to, const Feed& feed) = 0;
    virtual void cut(const RS_Vector& to, const Feed& feed) = 0;
    // False when the writer cannot keep this arc as an arc: the walk then cuts it as short lines.
    virtual bool arc(const Arc& arc, const Feed& feed) = 0;
    // A whole counter-clockwise circle from start back to start, around (start.x - radius, start.y).
    virtual void circle(const RS_Vector& start, double radius, const Feed& feed) = 0;
    // Z at a feed in mm/min with the spindle at power (percent of the machine's maximum, the layer's: a plunge),
    // and as a travel (a retract), in mm.
    virtual void plunge(double z, double feed, int power) = 0;
    virtual void lift(double z) = 0;
    // A CNC toolpath's passes begin, cut with this tool; told before their first travel. Only a writer that names
    // tools needs it.
    virtual void millTool(const LC_MillCut& tool) { (void)tool; }
    // Inside a Rows block: a burning run begins (true) or ends (false).
    virtual void beam(bool on) = 0;
    // Inside a picture's Rows block: true when the writer has read the raster itself; false for the walk's runs
    // (cuts with the beam switched run by run).
    virtual bool picture(const Picture& picture) = 0;
};
