// Laser parameters of one engrave layer: mode, speed, power range, image options, visibility.
#pragma once

#include <cstdint>
#include <string>

#include "rs.h"

class RS_EngraveConfig {
public:
    // Low 16 bits of `id`: even ids are vector layers, odd ids the image layer of the same colour slot.
    explicit RS_EngraveConfig(int id);

    // A heap copy with every field equal; the caller owns it.
    RS_EngraveConfig* clone() const;

    RS2::EngraveMode mode = RS2::EngraveLine;
    RS2::DitheringMode imageMode = RS2::DitherNewsprint;
    bool valid = true; // in use by drawn entities; refreshed on every draw pass
    std::uint16_t id = 0;
    // Position in the laser palette. Unsigned: it is a list index, and the project file stores it as such.
    std::uint16_t order = 0;
    std::string name = "C00";
    double resolution = 10.0; // image pixels per mm
    struct Origin {
        double x = 0.0;
        double y = 0.0;
    } imageOrigin;                   // lower-left of the image being written (mm); scratch of the job writers
    int speed = 4800;                // mm/min
    int minPower = 0;                // percent of the device maximum
    int maxPower = 40;               // percent of the device maximum
    int reserved = 1;                // carried and copied only
    std::string laserOnCode = "M4";  // carried and copied only
    std::string laserOffCode = "M5"; // carried and copied only
    int scanPattern = 0;             // 0 rows, 1 columns, 2 diagonals
    bool greyScalePower = true;      // pixel power scales between min and max power by darkness
    bool oneDirection = false;       // false: odd image lines run backwards
    bool reservedFlag = true;        // carried and copied only
    int scanQuadrant = 0;            // from the signs of the device matrix diagonal; scratch of the image writers
    bool blankMoveG1 = true;         // blank image stretches move with G1 (true) or G0
    bool useZOffset = false;
    double zOffset = 0.0;  // mm
    bool negative = false; // invert image grey before dithering
    bool visible = true;
    bool output = true;
};
