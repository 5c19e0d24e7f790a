// Stucki error diffusion: 5 x 3 kernel, error / 42.
#include "lc_stuckidithering.h"

LC_StuckiDithering::LC_StuckiDithering()
    : LC_ErrorDiffusionDithering(newTable({5, 3, 0, 0, 0, 8, 4, 2, 4, 8, 4, 2, 1, 2, 4, 2, 1}), 42, false)
{}
