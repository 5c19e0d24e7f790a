// Newsprint dithering: the 8 x 8 clustered-dot threshold table.
#ifndef LC_NEWSPRINTDITHERING_H
#define LC_NEWSPRINTDITHERING_H

#include "lc_halftonedithering.h"

class LC_NewsprintDithering : public LC_HalftoneDithering {
public:
    LC_NewsprintDithering();
};

#endif
