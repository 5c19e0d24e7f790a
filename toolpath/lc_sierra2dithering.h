// Two-row Sierra error diffusion: 5 x 2 kernel, error / 16.
#ifndef LC_SIERRA2DITHERING_H
#define LC_SIERRA2DITHERING_H

#include "lc_errordiffusiondithering.h"

class LC_Sierra2Dithering : public LC_ErrorDiffusionDithering {
public:
    LC_Sierra2Dithering();
};

#endif
