// What a milling tool cuts with, and the table where a job finds it by a toolpath's tool (its place in the library).
#pragma once

#include <vector>

// The values are those of the end mill every tool library starts with.
struct LC_MillCut {
    double diameter = 3.175;   // mm
    double feedRate = 500.0;   // mm/min along the cut
    double plungeRate = 100.0; // mm/min going down into the material
    int number = 102;          // the tool's number, as a tool change names it

    double radius() const { return diameter / 2.0; }
    bool operator==(const LC_MillCut& other) const
    {
        return diameter == other.diameter && feedRate == other.feedRate && plungeRate == other.plungeRate
            && number == other.number;
    }
    bool operator!=(const LC_MillCut& other) const { return !(*this == other); }
};

// The tool library hands its tools over whenever they change; jobs read them on their own threads. A place
// outside the table, or any place before the library has handed anything over, gives the default end mill.
class LC_MillTools {
public:
    static void setTools(const std::vector<LC_MillCut>& tools);
    static LC_MillCut cutOf(int toolId);
};
