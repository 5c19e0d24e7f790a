// Atkinson error diffusion: 4 x 3 kernel, error / 8, only 6/8 of it passed on.
#ifndef LC_ATKINSONDITHERING_H
#define LC_ATKINSONDITHERING_H

#include "lc_errordiffusiondithering.h"

class LC_AtkinsonDithering : public LC_ErrorDiffusionDithering {
public:
    LC_AtkinsonDithering();
};

#endif
