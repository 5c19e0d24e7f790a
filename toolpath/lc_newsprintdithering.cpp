// Newsprint dithering: the 8 x 8 clustered-dot threshold table.
#include "lc_newsprintdithering.h"

// Hands the base class its thresholds, which run from 8 to 246 and repeat, so cells with equal
// values share one level. The order of the list fixes where each threshold sits.
LC_NewsprintDithering::LC_NewsprintDithering()
    : LC_HalftoneDithering(newTable({8,   8,   157, 216, 167, 137, 118, 88,  88, 128, 206, 246, 216, 167, 78,  39,  39,
                                     98,  196, 236, 226, 177, 68,  29,  19,  49, 157, 196, 187, 137, 118, 59,  59,  98,
                                     118, 88,  88,  128, 147, 206, 157, 128, 78, 39,  39,  98,  196, 236, 206, 157, 68,
                                     29,  9,   49,  196, 226, 216, 167, 118, 68, 59,  108, 147, 187, 177, 137}),
                           kTableMask, false)
{}
