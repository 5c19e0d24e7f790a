// Ordered dithering: the 8 x 8 ordered threshold table.
#include "lc_ordereddithering.h"

// The thresholds repeat (the table is not a permutation of 64 levels); engraved results depend on them as listed.
LC_OrderedDithering::LC_OrderedDithering()
    : LC_HalftoneDithering(
        newTable({8,   8,   246, 128, 216, 98,  226, 118, 196, 88,  78,  187, 49,  157, 68,  177, 39,
                  147, 196, 88,  226, 118, 187, 78,  216, 98,  39,  147, 59,  167, 19,  128, 49,  157,
                  236, 118, 206, 88,  236, 118, 206, 88,  68,  177, 39,  147, 68,  177, 39,  147, 187,
                  78,  216, 108, 196, 78,  216, 108, 9,   137, 49,  157, 29,  137, 49,  157}),
        kTableMask, false)
{}
