// Snap settings of the canvas, exchanged with the user interface and the settings file as one bit mask.
#pragma once

#include "rs.h"

struct RS_SnapMode {
    // Bits of the packed form; the restriction takes the two bits from RestrictionShift.
    static constexpr unsigned IntersectionBit = 0x1;
    static constexpr unsigned OnEntityBit = 0x2;
    static constexpr unsigned CenterBit = 0x4;
    static constexpr unsigned DistanceBit = 0x8;
    static constexpr unsigned MiddleBit = 0x10;
    static constexpr unsigned EndpointBit = 0x20;
    static constexpr unsigned GridBit = 0x40;
    static constexpr unsigned FreeBit = 0x80;
    static constexpr unsigned RestrictionShift = 8;
    static constexpr unsigned RestrictionMask = 0x300;
    static constexpr unsigned ReservedBit = 0x400;
    static constexpr unsigned QuadrantBit = 0x800;

    bool snapIntersection = false;
    bool snapOnEntity = false;
    bool snapCenter = false;
    bool snapDistance = false;
    bool snapMiddle = false;
    bool snapEndpoint = false;
    bool snapGrid = false;
    bool snapFree = false;
    // Carried and compared; snapping never reads it.
    bool snapReserved = false;
    bool snapQuadrant = false;
    RS2::SnapRestriction restriction = RS2::RestrictNothing;
    // On-entity snapping is tried only when the best snap so far is farther than this (drawing units).
    double entityDistance = 5.0;
    // Catch radius in screen pixels.
    double rangePixels = 10.0;

    // Every flag off and no restriction; the two distances stay.
    RS_SnapMode& clear();
    // The flags and the restriction; the distances are not compared.
    bool operator==(const RS_SnapMode& other) const;
    bool operator!=(const RS_SnapMode& other) const { return !(*this == other); }

    static unsigned toInt(const RS_SnapMode& mode);
    // Bits from 0x1000 up are ignored; the distances take their defaults.
    static RS_SnapMode fromInt(unsigned bits);
};
