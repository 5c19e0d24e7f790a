// Atkinson error diffusion: 4 x 3 kernel, error / 8, only 6/8 of it passed on.
#include "lc_atkinsondithering.h"

LC_AtkinsonDithering::LC_AtkinsonDithering()
    : LC_ErrorDiffusionDithering(newTable({4, 3, 0, 0, 1, 1, 1, 1, 1, 0, 0, 1, 0, 0}), 3, true)
{}
