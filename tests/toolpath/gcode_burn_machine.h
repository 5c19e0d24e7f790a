// A small GRBL-like reader for tests: follows G90/G91, M3/M4/M5 and X/Y/S words and records every burning G1 move.
#pragma once

#include <cctype>
#include <cstdlib>
#include <string>
#include <vector>

#include "lc_grblcommand.h"

// Replays a job line by line and keeps what a laser would have drawn. Each line's words first
// update the distance mode, power and beam state, and only then is its move judged, so an S or M
// word counts for the move on its own line. Position and modes carry over from one line, and from
// one run, to the next; use a fresh object for a separate job.
struct BurnMachine {
    struct Burn {
        double x0, y0, x1, y1;
        int s;
    };

    double x = 0.0;
    double y = 0.0;
    int s = 0;
    bool relative = false;
    bool beamOn = false; // a controller starts with the spindle (laser) off
    // Inverted until the first move, so that move sets both; only end points of moves count, not
    // the starting position.
    double minX = 1e300, maxX = -1e300;
    std::vector<Burn> burns;
    int moves = 0;
    // Moves made with the spindle on but meant to be dark (G0, or S0): a pen or an on/off laser draws them.
    int darkMovesWithBeamOn = 0;

    void run(const std::vector<LC_GrblCommand>& lines)
    {
        for (const LC_GrblCommand& line : lines) {
            step(line.toString());
        }
    }

    void step(const std::string& text)
    {
        if (text.empty() || text[0] == ';') {
            return;
        }
        // Motion is not modal here: a line with X or Y but no G0 or G1 of its own moves nothing.
        int g = -1;
        bool hasX = false, hasY = false;
        double wx = 0.0, wy = 0.0;
        std::size_t k = 0;
        while (k < text.size()) {
            const char letter = text[k];
            if (!std::isalpha(static_cast<unsigned char>(letter))) {
                ++k;
                continue;
            }
            // Without a number after the letter, strtod gives 0 and leaves end just past the
            // letter, so the loop still advances.
            char* end = nullptr;
            const double value = std::strtod(text.c_str() + k + 1, &end);
            k = static_cast<std::size_t>(end - text.c_str());
            switch (letter) {
            case 'G':
                if (value == 90) {
                    relative = false;
                } else if (value == 91) {
                    relative = true;
                } else if (value == 0 || value == 1) {
                    g = static_cast<int>(value);
                }
                break;
            case 'X':
                hasX = true;
                wx = value;
                break;
            case 'Y':
                hasY = true;
                wy = value;
                break;
            case 'S':
                s = static_cast<int>(value);
                break;
            case 'M':
                if (value == 3 || value == 4) {
                    beamOn = true;
                } else if (value == 5 || value == 2 || value == 30) {
                    beamOn = false;
                }
                break;
            default:
                break;
            }
        }
        if (g < 0 || (!hasX && !hasY)) {
            return;
        }
        // An axis not named keeps its position. From x = 10, X5 ends at 15 after G91 but at 5
        // after G90.
        const double nx = hasX ? (relative ? x + wx : wx) : x;
        const double ny = hasY ? (relative ? y + wy : wy) : y;
        ++moves;
        if (beamOn && (g == 0 || s <= 0) && (nx != x || ny != y)) {
            ++darkMovesWithBeamOn;
        }
        // A move that goes nowhere still counts in moves, but is neither a burn nor a dark move.
        if (g == 1 && s > 0 && beamOn && (nx != x || ny != y)) {
            burns.push_back({x, y, nx, ny, s});
        }
        x = nx;
        y = ny;
        minX = x < minX ? x : minX;
        maxX = x > maxX ? x : maxX;
    }
};
