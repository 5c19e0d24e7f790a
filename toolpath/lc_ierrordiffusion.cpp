// The one interface of every dithering algorithm: quantise-and-spread for one pixel.
#include "lc_ierrordiffusion.h"

LC_IErrorDiffusion::~LC_IErrorDiffusion() = default;
