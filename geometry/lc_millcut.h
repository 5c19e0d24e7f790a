// What a milling tool cuts with, and the tool library's table as the job threads and the project reader see it.
#pragma once

#include <optional>
#include <string>
#include <vector>

// The values are those of the end mill every tool library starts with.
struct LC_MillCut {
    // The numbers a job's tool change can name: the firmware takes T0 to T255, and T0 names no tool.
    static constexpr int MinNumber = 1;
    static constexpr int MaxNumber = 255;

    double diameter = 3.175;   // mm
    double feedRate = 500.0;   // mm/min along the cut
    double plungeRate = 100.0; // mm/min going down into the material
    int number = 102;          // the tool's number, as a tool change names it
    std::string name = "End Mill";

    double radius() const { return diameter / 2.0; }
    // A number a tool change can name, some width, and feeds to cut and go down at.
    bool canCut() const;
    // Whether the two cut alike under one number; the name is only what the user calls it.
    bool operator==(const LC_MillCut& other) const
    {
        return diameter == other.diameter && feedRate == other.feedRate && plungeRate == other.plungeRate
            && number == other.number;
    }
    bool operator!=(const LC_MillCut& other) const { return !(*this == other); }
};

// The tool library hands its tools over whenever they change; the project reader and the checks before a job read
// them on any thread.
class LC_MillTools {
public:
    // How a toolpath's kept tool stands against the library's tool of its number.
    enum class Match { Same, Missing, Different };

    static void setTools(const std::vector<LC_MillCut>& tools);
    // The library's tool of that number.
    static std::optional<LC_MillCut> ofNumber(int number);
    // The tool at a place in the library, as projects named their tool before they kept it.
    static std::optional<LC_MillCut> atPlace(int place);
    static Match matchOf(const LC_MillCut& kept);
};
