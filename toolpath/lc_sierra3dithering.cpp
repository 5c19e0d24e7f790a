// Three-row Sierra error diffusion: 5 x 3 kernel, error / 32.
#include "lc_sierra3dithering.h"

LC_Sierra3Dithering::LC_Sierra3Dithering()
    : LC_ErrorDiffusionDithering(newTable({5, 3, 0, 0, 0, 5, 3, 2, 4, 5, 4, 2, 0, 2, 3, 2, 0}), 5, true)
{}
