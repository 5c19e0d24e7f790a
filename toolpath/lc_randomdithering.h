// Random-threshold dithering: a pixel turns light with a probability equal to its luminance / 256.
#ifndef LC_RANDOMDITHERING_H
#define LC_RANDOMDITHERING_H

#include "lc_ierrordiffusion.h"

class LC_RandomDithering : public LC_IErrorDiffusion {
public:
    // Every constructor re-seeds the process-wide rand() generator, with the time in seconds unless given a seed.
    LC_RandomDithering();
    explicit LC_RandomDithering(int seed);
    LC_RandomDithering(int dark, int light);
    LC_RandomDithering(int seed, int dark, int light);

    void diffuse(int* pixels, int oldPixel, int newPixel, int x, int y, int width, int height) override;

    int lightColor() const { return m_light; }
    int darkColor() const { return m_dark; }

private:
    int m_light;
    int m_dark;
};

#endif
