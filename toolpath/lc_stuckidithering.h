// Stucki error diffusion: 5 x 3 kernel, error / 42.
#ifndef LC_STUCKIDITHERING_H
#define LC_STUCKIDITHERING_H

#include "lc_errordiffusiondithering.h"

class LC_StuckiDithering : public LC_ErrorDiffusionDithering {
public:
    LC_StuckiDithering();
};

#endif
