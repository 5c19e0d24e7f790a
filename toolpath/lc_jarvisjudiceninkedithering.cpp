// Jarvis, Judice and Ninke error diffusion: 5 x 3 kernel, error / 48.
#include "lc_jarvisjudiceninkedithering.h"

LC_JarvisJudiceNinkeDithering::LC_JarvisJudiceNinkeDithering()
    : LC_ErrorDiffusionDithering(newTable({5, 3, 0, 0, 0, 7, 5, 3, 5, 7, 5, 3, 1, 3, 5, 3, 1}), 48, false)
{}
