// The one interface of every dithering algorithm: quantise-and-spread for one pixel.
#ifndef LC_IERRORDIFFUSION_H
#define LC_IERRORDIFFUSION_H

class LC_IErrorDiffusion {
public:
    // pixels: the whole 0xAARRGGBB buffer; oldPixel: value before quantising; newPixel: the quantised value.
    virtual void diffuse(int* pixels, int oldPixel, int newPixel, int x, int y, int width, int height) = 0;
    virtual ~LC_IErrorDiffusion();
};

#endif
