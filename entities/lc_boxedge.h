// One edge of a box part as straight steps along the edge and out of the part (fingers, slots, notches, tabs).
#pragma once

#include <vector>

#include "rs_vector.h"

class RS_Polybezier;

class LC_BoxEdge {
public:
    // One relative step in the edge's frame: along its direction of travel and out of the part.
    struct Step {
        double along = 0.0;
        double out = 0.0;
    };

    // A straight run along the edge; a run that is not longer than zero makes the edge unusable.
    void run(double length);
    // Out by depth (a negative depth goes into the part), along by width, and back.
    void tooth(double depth, double width);
    // An end run, count teeth with runs between them, and the end run again.
    void teeth(int count, double endRun, double between, double depth, double width);
    // Marks the edge unusable: its spacing leaves no room.
    void refuse() { usable = false; }

    // Every run and tooth has a positive length.
    bool isUsable() const { return usable; }
    const std::vector<Step>& getSteps() const { return steps; }
    // Distance covered along the edge.
    double length() const;
    // Appends the steps as relative straight lines, travelling in direction (a unit vector); out is to its right,
    // which is outside for an outline that runs counter-clockwise.
    void appendTo(RS_Polybezier& path, const RS_Vector& direction) const;

private:
    std::vector<Step> steps;
    bool usable = true;
};
