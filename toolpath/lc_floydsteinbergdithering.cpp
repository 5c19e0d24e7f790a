// Floyd and Steinberg error diffusion: 3 x 2 kernel, error / 16.
#include "lc_floydsteinbergdithering.h"

LC_FloydSteinbergDithering::LC_FloydSteinbergDithering()
    : LC_ErrorDiffusionDithering(newTable({3, 2, 0, 0, 7, 3, 5, 1}), 4, true)
{}
