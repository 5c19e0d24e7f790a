// Packing of the snap settings into the bit mask the settings file and the user interface keep.
#include "rs_snapmode.h"

RS_SnapMode& RS_SnapMode::clear()
{
    snapIntersection = false;
    snapOnEntity = false;
    snapCenter = false;
    snapDistance = false;
    snapMiddle = false;
    snapEndpoint = false;
    snapGrid = false;
    snapFree = false;
    snapReserved = false;
    snapQuadrant = false;
    restriction = RS2::RestrictNothing;
    return *this;
}

// Compares the packed forms, so a new flag counts here only once toInt packs it; fromInt needs the
// same addition.
bool RS_SnapMode::operator==(const RS_SnapMode& other) const { return toInt(*this) == toInt(other); }

unsigned RS_SnapMode::toInt(const RS_SnapMode& mode)
{
    // Each setting has its own bits, so they combine by OR: end point, grid and a restriction of
    // value 2 give 0x20 | 0x40 | 0x200 = 0x260.
    unsigned bits = 0;
    bits |= mode.snapIntersection ? IntersectionBit : 0u;
    bits |= mode.snapOnEntity ? OnEntityBit : 0u;
    bits |= mode.snapCenter ? CenterBit : 0u;
    bits |= mode.snapDistance ? DistanceBit : 0u;
    bits |= mode.snapMiddle ? MiddleBit : 0u;
    bits |= mode.snapEndpoint ? EndpointBit : 0u;
    bits |= mode.snapGrid ? GridBit : 0u;
    bits |= mode.snapFree ? FreeBit : 0u;
    // The mask keeps the restriction within its two bits: a value of 4 would shift to 0x400 and
    // otherwise set ReservedBit.
    bits |= (static_cast<unsigned>(mode.restriction) << RestrictionShift) & RestrictionMask;
    bits |= mode.snapReserved ? ReservedBit : 0u;
    bits |= mode.snapQuadrant ? QuadrantBit : 0u;
    return bits;
}

RS_SnapMode RS_SnapMode::fromInt(unsigned bits)
{
    RS_SnapMode mode;
    mode.snapIntersection = (bits & IntersectionBit) != 0;
    mode.snapOnEntity = (bits & OnEntityBit) != 0;
    mode.snapCenter = (bits & CenterBit) != 0;
    mode.snapDistance = (bits & DistanceBit) != 0;
    mode.snapMiddle = (bits & MiddleBit) != 0;
    mode.snapEndpoint = (bits & EndpointBit) != 0;
    mode.snapGrid = (bits & GridBit) != 0;
    mode.snapFree = (bits & FreeBit) != 0;
    // Masked first, then shifted down, so the cast sees only 0 to 3: 0x260 leaves 0x200, which
    // becomes 2.
    mode.restriction = static_cast<RS2::SnapRestriction>((bits & RestrictionMask) >> RestrictionShift);
    mode.snapReserved = (bits & ReservedBit) != 0;
    mode.snapQuadrant = (bits & QuadrantBit) != 0;
    return mode;
}
