// Three-row Sierra error diffusion: 5 x 3 kernel, error / 32.
#ifndef LC_SIERRA3DITHERING_H
#define LC_SIERRA3DITHERING_H

#include "lc_errordiffusiondithering.h"

class LC_Sierra3Dithering : public LC_ErrorDiffusionDithering {
public:
    LC_Sierra3Dithering();
};

#endif
