// Sierra Lite error diffusion: 3 x 2 kernel, error / 4.
#ifndef LC_SIERRALITEDITHERING_H
#define LC_SIERRALITEDITHERING_H

#include "lc_errordiffusiondithering.h"

class LC_SierraLiteDithering : public LC_ErrorDiffusionDithering {
public:
    LC_SierraLiteDithering();
};

#endif
