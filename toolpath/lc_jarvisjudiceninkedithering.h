// Jarvis, Judice and Ninke error diffusion: 5 x 3 kernel, error / 48.
#ifndef LC_JARVISJUDICENINKEDITHERING_H
#define LC_JARVISJUDICENINKEDITHERING_H

#include "lc_errordiffusiondithering.h"

class LC_JarvisJudiceNinkeDithering : public LC_ErrorDiffusionDithering {
public:
    LC_JarvisJudiceNinkeDithering();
};

#endif
