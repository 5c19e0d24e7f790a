// Sierra Lite error diffusion: 3 x 2 kernel, error / 4.
#include "lc_sierralitedithering.h"

LC_SierraLiteDithering::LC_SierraLiteDithering()
    : LC_ErrorDiffusionDithering(newTable({3, 2, 0, 0, 2, 1, 1, 0}), 2, true)
{}
