// The checks every box generator makes of its shared parameters before it lays its box out.
#include "lc_boxgenerator.h"

#include <QtGlobal>
#include <cmath>

// Prepares the target, checks the shared parameters and only then hands them to the derived
// generator's layOut, which can therefore rely on finite sizes and a positive groove left after
// the kerf.
LC_GeneratorResult LC_BoxGenerator::createBox()
{
    target.begin();
    if (const std::string problem = checkParameters(); !problem.empty()) {
        return target.refuse(problem);
    }
    return layOut(length, width, height, groove, thickness, laserOffset);
}

std::string LC_BoxGenerator::checkParameters() const
{
    // This comes first because NaN compares false with every limit below and would pass them all.
    for (double v : {length, width, height, groove, thickness, laserOffset}) {
        if (!std::isfinite(v)) {
            return QT_TRANSLATE_NOOP("LC_GeneratorResult", "Every box parameter must be a number.");
        }
    }
    if (length <= 0.0 || width <= 0.0 || height <= 0.0) {
        return QT_TRANSLATE_NOOP("LC_GeneratorResult", "Length, width and height must be greater than zero.");
    }
    if (groove <= 0.0) {
        return QT_TRANSLATE_NOOP("LC_GeneratorResult", "The groove must be greater than zero.");
    }
    if (thickness <= 0.0) {
        return QT_TRANSLATE_NOOP("LC_GeneratorResult", "The thickness must be greater than zero.");
    }
    // A groove of 12.5 takes offsets from 0 up to, but not including, 6.25.
    if (laserOffset < 0.0 || groove - 2.0 * laserOffset <= 0.0) {
        return QT_TRANSLATE_NOOP("LC_GeneratorResult", "The laser offset must lie between zero and half the groove.");
    }
    return {};
}
