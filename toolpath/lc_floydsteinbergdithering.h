// Floyd and Steinberg error diffusion: 3 x 2 kernel, error / 16.
#ifndef LC_FLOYDSTEINBERGDITHERING_H
#define LC_FLOYDSTEINBERGDITHERING_H

#include "lc_errordiffusiondithering.h"

class LC_FloydSteinbergDithering : public LC_ErrorDiffusionDithering {
public:
    LC_FloydSteinbergDithering();
};

#endif
