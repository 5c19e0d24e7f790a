// Burkes error diffusion: 5 x 2 kernel, error / 32.
#include "lc_burkesdithering.h"

LC_BurkesDithering::LC_BurkesDithering()
    : LC_ErrorDiffusionDithering(newTable({5, 2, 0, 0, 0, 8, 4, 2, 4, 8, 4, 2}), 5, true)
{}
