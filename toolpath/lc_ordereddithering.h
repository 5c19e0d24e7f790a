// Ordered dithering: the 8 x 8 ordered threshold table.
#ifndef LC_ORDEREDDITHERING_H
#define LC_ORDEREDDITHERING_H

#include "lc_halftonedithering.h"

class LC_OrderedDithering : public LC_HalftoneDithering {
public:
    LC_OrderedDithering();
};

#endif
