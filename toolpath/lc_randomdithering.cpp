// Random-threshold dithering: a pixel turns light with a probability equal to its luminance / 256.
#include "lc_randomdithering.h"

#include <cstddef>
#include <cstdlib>
#include <ctime>

namespace {
// Replaces each pixel by the light or dark colour, drawn at random against the luminance of its
// old value. No error is passed on to neighbours, so a result depends only on that pixel and the
// next rand() number. That generator is shared by the process: making another object restarts the
// sequence for those already in use.
const int kDefaultLight = static_cast<int>(0xFFFFFFFFu);
const int kDefaultDark = static_cast<int>(0xFF000000u);

unsigned int timeSeed() { return static_cast<unsigned int>(std::time(nullptr)); }
} // namespace

LC_RandomDithering::LC_RandomDithering() : m_light(kDefaultLight), m_dark(kDefaultDark) { std::srand(timeSeed()); }

LC_RandomDithering::LC_RandomDithering(int seed) : m_light(kDefaultLight), m_dark(kDefaultDark)
{
    std::srand(static_cast<unsigned int>(seed));
}

LC_RandomDithering::LC_RandomDithering(int dark, int light) : m_light(light), m_dark(dark) { std::srand(timeSeed()); }

LC_RandomDithering::LC_RandomDithering(int seed, int dark, int light) : m_light(light), m_dark(dark)
{
    std::srand(static_cast<unsigned int>(seed));
}

void LC_RandomDithering::diffuse(int* pixels, int oldPixel, int /*newPixel*/, int x, int y, int width, int /*height*/)
{
    int& pixel = pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + x];
    // A pixel of value 0, transparent black, stays as it is and uses up no random number.
    if (pixel == 0)
        return;
    const unsigned int p = static_cast<unsigned int>(oldPixel);
    // Same exact integer luminance as the black-and-white threshold of LC_ImageTransform.
    const int level = (299 * static_cast<int>((p >> 16) & 0xFF) + 587 * static_cast<int>((p >> 8) & 0xFF)
                       + 114 * static_cast<int>(p & 0xFF))
        / 1000;
    // Pure red has level 76 and turns light for r from 0 to 75. Black is always dark, while white
    // still turns dark when r is 255.
    const int r = std::rand() % 256;
    pixel = r < level ? m_light : m_dark;
}
