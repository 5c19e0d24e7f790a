// Two-row Sierra error diffusion: 5 x 2 kernel, error / 16.
#include "lc_sierra2dithering.h"

LC_Sierra2Dithering::LC_Sierra2Dithering()
    : LC_ErrorDiffusionDithering(newTable({5, 2, 0, 0, 0, 4, 3, 1, 2, 3, 2, 1}), 4, true)
{}
