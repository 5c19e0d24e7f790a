// The path text of the project format: a shape's points as "M x,y L x,y ..." with six significant digits.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "rs_vector.h"

class LC_KepPathText {
public:
    LC_KepPathText() = delete;

    static void appendNumber(std::string& out, double value);
    // "x,y".
    static void appendPoint(std::string& out, const RS_Vector& p);
    // A whole finite number within the format's coordinate range, a leading "+" allowed.
    static bool parseNumber(const char* first, const char* last, double& out);

    // Reads the points of one path command; pos is just after the command letter and ends after the last point
    // read. readPoint is false, and reads nothing further of this command, when a point is missing or not two
    // numbers.
    class Reader {
    public:
        explicit Reader(std::string_view text) : text(text) {}

        bool atEnd() const { return pos >= text.size(); }
        char next() { return text[pos++]; }
        bool readPoint(RS_Vector& out);

    private:
        std::string_view text;
        std::size_t pos = 0;
    };
};
