// Dithering and grey-formula codes of image layers (RS2::DitheringMode, RS2::FormulaMode).
#ifndef LC_IMAGEMODES_H
#define LC_IMAGEMODES_H

// The drawing core's RS2 namespace owns these codes; until it is linked here, this header declares them.
#if __has_include("rs.h")
#include "rs.h"
#else
namespace RS2 {

// Stored as plain integers in engrave layers and project files: the values are fixed.
enum DitheringMode {
    Atkinson = 0,
    JarvisJudiceNinke = 1,
    RandomThreshold = 2,
    Stucki = 3,
    Ordered = 4,
    Newsprint = 5,
    GrayScale = 6,
    FloydSteinberg = 7,
    Burkes = 8,
    Sierra2 = 9,
    Sierra3 = 10,
    SierraLite = 11
};

// Grey weights of LC_ImageTransform::grayScale.
enum FormulaMode {
    FormulaEqual = 0,
    FormulaWeighted = 1,
    FormulaLuma601 = 2,
    FormulaCustom = 3
};

} // namespace RS2
#endif

#endif
