// Burkes error diffusion: 5 x 2 kernel, error / 32.
#ifndef LC_BURKESDITHERING_H
#define LC_BURKESDITHERING_H

#include "lc_errordiffusiondithering.h"

class LC_BurkesDithering : public LC_ErrorDiffusionDithering {
public:
    LC_BurkesDithering();
};

#endif
